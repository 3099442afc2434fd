#include "profile/profile.h"

#include <cmath>

#include "report/messages.h"
#include "textio/textio.h"

namespace pileaxial {

long long whole_increments(double length, double increment) {
    const double ratio = length / increment + count_tolerance;
    if (std::isnan(ratio)) return 0;
    if (ratio > 1e9) return 1000000000;
    if (ratio < -1e9) return -1000000000;
    return static_cast<long long>(ratio);
}

namespace {

// Moves each soil point that lies less than a whole increment below its
// predecessor: less than half an increment joins the predecessor, otherwise
// it goes to one increment below it.
void snap_soil_point_depths(AnalysisState& s, double dz) {
    const int last = s.soil_point_count < soil_point_limit ? s.soil_point_count : soil_point_limit;
    for (int j = 1; j <= last - 1; ++j) {
        const double gap = s.soil_point_depth(j + 1) - s.soil_point_depth(j);
        if (gap < f32(0.5) * dz) {
            s.soil_point_depth(j + 1) = s.soil_point_depth(j);
        } else if (gap < dz) {
            s.soil_point_depth(j + 1) = s.soil_point_depth(j) + dz;
        }
    }
}

}  // namespace

bool build_segments(AnalysisState& s) {
    const double dz = s.length_increment;
    const long long n = whole_increments(s.soil_profile_depth, dz);
    snap_soil_point_depths(s, dz);

    if (n > segment_limit) {
        static constexpr std::string_view layout =
            "/ / skip 1, \"YOUR NUMBERS OF SEGMENT \", I4, \" IS LARGER THAN\" / skip 1, \"DEFAULT VALUE 500. YOU "
            "MIGHT WANT TO CHANGE THE LENGTH OF \" / skip 1, \"SEGMENT OR CONSULT TALREX, INC. FOR CHANGING THE "
            "DEFAULT VALUE\"";
        write_record(unit_console, layout, {n});
        write_record(unit_report, layout, {n});
        s.run_status = 1;
        return false;
    }
    if (n < 1) {
        reject_invalid_input(s, "THE SOIL PROFILE DEPTH IS LESS THAN ONE INCREMENT OF PILE LENGTH");
        return false;
    }
    if (whole_increments(s.pile_length, dz) + 1 > grid_point_limit) {
        reject_invalid_input(s, "THE PILE LENGTH GIVES MORE THAN 500 GRID POINTS");
        return false;
    }

    s.profile.segment_total = static_cast<int>(n);
    s.vertical_increment = dz * s.batter_cosine;
    s.analysis_pass = 1;
    return true;
}

void interpolate_segment_columns(AnalysisState& s) {
    const int n = s.profile.segment_total;
    const double h = s.vertical_increment;
    const bool english = s.unit_system == 1;
    // The deepest soil point that the interval search may reach.
    int last = s.soil_point_count < soil_point_limit ? s.soil_point_count : soil_point_limit;
    if (last < 1) last = 1;
    const Soil& depth = s.soil_point_depth;

    double top = 0.0;
    int j = 1;
    for (int i = 1; i <= n; ++i) {
        // The interval that holds the segment's top; a top at or below the
        // deepest soil point stays with that point.
        while (j < last && depth(j + 1) - top <= count_tolerance) ++j;
        // Below the deepest point, and in an interval of no thickness, the
        // segment takes the upper point's values.
        const bool interval = j < last && depth(j + 1) - depth(j) > 0.0;

        s.segment_soil_type(i) = s.soil_point_type(j);
        s.segment_top_depth(i) = top;
        s.segment_bottom_depth(i) = top + h;
        const double zm = top + f32(0.5) * h;

        // Linear in the interval, extended past its lower point when the
        // middle lies below it.
        auto at_middle = [&](const Soil& c) {
            if (!interval) return c(j);
            return ((c(j + 1) - c(j)) / (depth(j + 1) - depth(j))) * (zm - depth(j)) + c(j);
        };
        // A limit between a point without limit and one with a limit has no
        // meaningful line: the upper point's limit holds.
        auto limit_at_middle = [&](const Soil& c) {
            if (interval && (c(j) == unlimited_value || c(j + 1) == unlimited_value)) return c(j);
            return at_middle(c);
        };

        s.segment_earth_pressure(i) = at_middle(s.soil_point_earth_pressure);
        s.segment_unit_weight(i) = at_middle(s.soil_point_unit_weight);
        s.segment_friction_angle(i) = at_middle(s.soil_point_friction_angle);
        s.segment_bearing_factor(i) = at_middle(s.soil_point_bearing_factor);
        s.segment_max_unit_friction(i) = limit_at_middle(s.soil_point_max_unit_friction);
        s.segment_max_unit_bearing(i) = limit_at_middle(s.soil_point_max_unit_bearing);
        s.segment_undrained_strength(i) = at_middle(s.soil_point_undrained_strength);
        s.segment_remolded_strength(i) = at_middle(s.soil_point_remolded_strength);
        s.segment_blow_count(i) = at_middle(s.soil_point_blow_count);
        s.segment_plasticity_index(i) = at_middle(s.soil_point_plasticity_index);
        s.segment_cpt_qc(i) = at_middle(s.soil_point_cpt_qc);
        s.segment_lrfd_friction(i) = at_middle(s.soil_point_lrfd_friction);
        s.segment_lrfd_bearing(i) = at_middle(s.soil_point_lrfd_bearing);
        const double override_value = at_middle(s.soil_point_override_value);
        s.segment_adhesion_case(i) = override_value;
        s.segment_tip_reference_movement(i) = override_value;

        // English user values are read in psf: to ksf, reduced by the
        // tension factor.
        const double friction = at_middle(s.soil_point_user_unit_friction);
        const double bearing = at_middle(s.soil_point_user_unit_bearing);
        s.segment_user_unit_friction(i) = english ? friction * s.tension_factor / f32(1000.0) : friction;
        s.segment_user_unit_bearing(i) = english ? bearing * s.tension_factor / f32(1000.0) : bearing;

        top = s.segment_bottom_depth(i);
    }

    s.segment_count = n;
    s.grid_point_count = static_cast<int>(whole_increments(s.pile_length, s.length_increment) + 1);
    if (s.critical_depth_option == 1) s.critical_depth = 0.0;
}

}  // namespace pileaxial
