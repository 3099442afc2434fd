#include "entry/passes.h"

#include <algorithm>

#include "capacity/capacity.h"
#include "profile/profile.h"
#include "report/tables.h"
#include "settlement/settlement.h"
#include "textio/textio.h"

namespace pileaxial {

namespace {

void run_capacity_step(AnalysisState& s, int code) {
    s.method_code = code;
    capacity_step(s);
}

// Steps that open both passes: segments and their soil columns, stresses
// and critical depth, the capacity steps that give the segment thickness and
// the plug flags of the first three methods, and the table counts.
void begin_pass(AnalysisState& s) {
    interpolate_segment_columns(s);
    vertical_stress_profile(s);
    run_capacity_step(s, code_fhwa);
    run_capacity_step(s, code_usace);
    run_capacity_step(s, code_lambda);
    s.node_count = capacity_row_count(s.grid_point_count, s.output_step);
    s.method_table_count = count_method_tables(s);
}

void write_table_if_flagged(AnalysisState& s, int order) {
    if (s.method_flags(order) == 1) write_capacity_table(s, order);
}

// The user-specified method: its own skin friction and tip, or under tension
// the self weight in place of the tip.
void run_user_method(AnalysisState& s) {
    user_load_transfer(s);
    if (s.loading_type == 1) run_capacity_step(s, code_user);
    post_process_user_method(s);
    if (s.method_flags(order_user) == 1) {
        rebuild_grid_depths(s);
        write_capacity_table(s, order_user);
    }
}

void pass_one(AnalysisState& s) {
    begin_pass(s);
    write_plot_header_record(s);
    rebuild_grid_depths(s);
    if (user_data_present(s)) run_user_method(s);

    compute_fhwa_friction(s);
    run_capacity_step(s, code_fhwa);
    rebuild_grid_depths(s);
    compute_usace_friction(s);
    run_capacity_step(s, code_usace);
    rebuild_grid_depths(s);
    compute_lambda_friction(s);
    run_capacity_step(s, code_lambda);

    post_process_pass_one(s);
    rebuild_grid_depths(s);
    write_table_if_flagged(s, order_fhwa);
    write_table_if_flagged(s, order_usace);
    write_table_if_flagged(s, order_lambda);
}

// One method of pass 2: its skin friction, its capacity step, factored tips
// and totals, and its table.
void run_pass_two_method(AnalysisState& s, void (*compute_friction)(AnalysisState&), int order) {
    compute_friction(s);
    run_capacity_step(s, method_code_of_order(order));
    rebuild_grid_depths(s);
    post_process_pass_two(s, order);
    write_table_if_flagged(s, order);
}

void pass_two(AnalysisState& s) {
    begin_pass(s);
    rebuild_grid_depths(s);
    // The tips of the capacity steps that opened this pass are the FHWA,
    // USACE and Revised Lambda tips that the hand-over uses.
    post_process_pass_one(s);
    run_pass_two_method(s, compute_api_friction, order_api);
    if (s.soil_test_data_flag == 1) {
        run_pass_two_method(s, compute_ngi_friction, order_ngi);
        run_pass_two_method(s, compute_icp_friction, order_icp);
        run_pass_two_method(s, compute_fugro_friction, order_fugro);
        run_pass_two_method(s, compute_uwa_friction, order_uwa);
    }
}

}  // namespace

double lrfd_bearing_factor(const AnalysisState& s, int j) {
    // The grid can reach one point below the last segment (the pile tip at
    // the bottom of the last segment); that point takes the last segment's
    // factor, not the empty element below it.
    return s.segment_lrfd_bearing(std::max(1, std::min(j, s.segment_count)));
}

bool user_data_present(const AnalysisState& s) {
    for (int i = 1; i <= s.segment_count; ++i) {
        if (s.segment_user_unit_friction(i) != 0.0 || s.segment_user_unit_bearing(i) != 0.0) return true;
    }
    return false;
}

int count_method_tables(const AnalysisState& s) {
    int count = 0;
    for (int k = order_fhwa; k <= order_api; ++k) count += s.method_flags(k) == 1 ? 1 : 0;
    if (s.method_flags(order_user) == 1 && user_data_present(s)) ++count;
    if (s.soil_test_data_flag == 1) {
        for (int k = order_ngi; k <= order_uwa; ++k) count += s.method_flags(k) == 1 ? 1 : 0;
    }
    return count;
}

void rebuild_grid_depths(AnalysisState& s) {
    for (int j = 1; j <= s.grid_point_count; ++j) s.grid_depth(j) = (j - 1) * s.length_increment;
}

void post_process_user_method(AnalysisState& s) {
    const bool handed_over = s.load_transfer_method == order_user;
    for (int j = 1; j <= s.grid_point_count; ++j) {
        if (handed_over) s.grid_unfactored_tip_resistance(j) = s.grid_user_tip_resistance(j);
        s.grid_user_tip_resistance(j) = s.grid_user_tip_resistance(j) * lrfd_bearing_factor(s, j);
        s.grid_user_total_capacity(j) = s.grid_user_tip_resistance(j) + s.grid_user_cumulative_friction(j);
    }
}

void post_process_pass_one(AnalysisState& s) {
    const int chosen = s.load_transfer_method;
    for (int j = 1; j <= s.grid_point_count; ++j) {
        const double factor = lrfd_bearing_factor(s, j);
        if (chosen == order_fhwa) s.grid_unfactored_tip_resistance(j) = s.grid_fhwa_tip_resistance(j);
        if (chosen == order_usace) s.grid_unfactored_tip_resistance(j) = s.grid_usace_tip_resistance(j);
        if (chosen == order_lambda) s.grid_unfactored_tip_resistance(j) = s.grid_tip_resistance(j);
        s.grid_tip_resistance(j) = s.grid_tip_resistance(j) * factor;
        s.grid_usace_tip_resistance(j) = s.grid_usace_tip_resistance(j) * factor;
        s.grid_fhwa_tip_resistance(j) = s.grid_fhwa_tip_resistance(j) * factor;
        s.grid_lambda_total_capacity(j) = s.grid_lambda_cumulative_friction(j) + s.grid_tip_resistance(j);
        s.grid_saved_tip_resistance(j) = s.grid_tip_resistance(j);
        s.grid_usace_total_capacity(j) = s.grid_cumulative_friction(j) + s.grid_usace_tip_resistance(j);
        s.grid_fhwa_total_capacity(j) = s.grid_fhwa_cumulative_friction(j) + s.grid_fhwa_tip_resistance(j);
    }
}

void post_process_pass_two(AnalysisState& s, int order) {
    const bool handed_over = order == s.load_transfer_method;
    for (int j = 1; j <= s.grid_point_count; ++j) {
        if (handed_over) s.grid_unfactored_tip_resistance(j) = s.grid_tip_resistance(j);
        s.grid_tip_resistance(j) = s.grid_tip_resistance(j) * lrfd_bearing_factor(s, j);
        s.grid_total_capacity(j) = s.grid_cumulative_friction(j) + s.grid_tip_resistance(j);
        if (handed_over) s.grid_user_tip_resistance(j) = s.grid_tip_resistance(j);
    }
}

void write_plot_header_record(const AnalysisState& s) {
    write_free_form_integers(unit_plot, {s.method_table_count, s.node_count, s.unit_system, s.load_transfer_method});
}

void hand_over_to_load_settlement(AnalysisState& s) {
    const int c = s.load_transfer_method;
    // A CPT-based method that did not run, or no method at all, hands over
    // no skin friction and no tip.
    const bool computed = c >= order_fhwa && c <= order_uwa && (c < order_ngi || s.soil_test_data_flag == 1);
    for (int j = 1; j <= s.grid_point_count; ++j) {
        if (!computed) {
            s.grid_cumulative_friction(j) = 0.0;
            s.grid_tip_resistance(j) = 0.0;
            continue;
        }
        double factored_tip = s.grid_user_tip_resistance(j);
        if (c == order_fhwa) factored_tip = s.grid_fhwa_tip_resistance(j);
        if (c == order_usace) factored_tip = s.grid_usace_tip_resistance(j);
        if (c == order_lambda) factored_tip = s.grid_saved_tip_resistance(j);
        s.grid_cumulative_friction(j) =
            c == order_user ? s.grid_user_cumulative_friction(j) : s.method_cumulative_friction(j, c);
        // A bearing factor of 0 leaves nothing to divide by: the tip kept
        // before the factor goes over instead.
        const double factor = lrfd_bearing_factor(s, j);
        s.grid_tip_resistance(j) = factor != 0.0 ? factored_tip / factor : s.grid_unfactored_tip_resistance(j);
    }
}

void run_computation_passes(AnalysisState& s) {
    pass_one(s);
    s.analysis_pass = 2;
    pass_two(s);
    hand_over_to_load_settlement(s);
    run_load_settlement(s);
    if (s.verification_depth_count > 0) print_verification_tz_curves(s);
}

}  // namespace pileaxial
