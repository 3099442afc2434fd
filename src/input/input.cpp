#include "input/input.h"

#include "report/messages.h"
#include "textio/textio.h"

namespace pileaxial {

namespace {

bool reject_and_close(AnalysisState& s, int unit, std::string_view reason) {
    reject_invalid_input(s, reason);
    close_text_file(unit);
    return false;
}

// Both records of soil point j, with the changes that belong to reading:
// a sand point's blow count, the saved test columns, the water table, the
// English psf-to-ksf conversion and the not-limited marks.
void read_soil_point(AnalysisState& s, int j) {
    s.unlimited_friction_mark(j) = 0;
    s.unlimited_bearing_mark(j) = 0;
    read_free_form(unit_input, {s.soil_point_depth(j), s.soil_point_type(j), s.soil_point_earth_pressure(j),
                                s.soil_point_unit_weight(j), s.soil_point_friction_angle(j),
                                s.soil_point_bearing_factor(j)});
    read_free_form(unit_input,
                   {s.soil_point_max_unit_friction(j), s.soil_point_max_unit_bearing(j),
                    s.soil_point_undrained_strength(j), s.soil_point_remolded_strength(j), s.soil_point_blow_count(j),
                    s.soil_point_plasticity_index(j), s.soil_point_cpt_qc(j), s.soil_point_user_unit_friction(j),
                    s.soil_point_user_unit_bearing(j), s.soil_point_lrfd_friction(j), s.soil_point_lrfd_bearing(j),
                    s.soil_point_override_value(j)});

    // A sand point gives its blow count in the remolded strength column.
    if (s.soil_point_type(j) == 1.0) {
        s.soil_point_blow_count(j) = s.soil_point_remolded_strength(j);
        s.soil_point_remolded_strength(j) = 0.0;
    }
    s.saved_plasticity_index(j) = s.soil_point_plasticity_index(j);
    s.saved_cpt_qc(j) = s.soil_point_cpt_qc(j);

    // The first point lighter than the submerged threshold sets the water
    // table.
    if (s.water_table_depth >= f32(99999.0)) {
        const bool submerged = (s.unit_system == 1 && s.soil_point_unit_weight(j) < f32(75.0)) ||
                               (s.unit_system == 2 && s.soil_point_unit_weight(j) < f32(12.0));
        if (submerged) s.water_table_depth = s.soil_point_depth(j);
    }

    // English stresses are given in psf and kept in ksf; the plasticity
    // index and cone resistance columns carry the user values in ksf until
    // the echo puts the test values back.
    if (s.unit_system == 1) {
        s.soil_point_max_unit_friction(j) = s.soil_point_max_unit_friction(j) / f32(1000.0);
        s.soil_point_max_unit_bearing(j) = s.soil_point_max_unit_bearing(j) / f32(1000.0);
        s.soil_point_undrained_strength(j) = s.soil_point_undrained_strength(j) / f32(1000.0);
        s.soil_point_remolded_strength(j) = s.soil_point_remolded_strength(j) / f32(1000.0);
        s.soil_point_plasticity_index(j) = s.soil_point_user_unit_friction(j) / f32(1000.0);
        s.soil_point_cpt_qc(j) = s.soil_point_user_unit_bearing(j) / f32(1000.0);
    }

    // A maximum given as zero or negative means no limit.
    if (s.soil_point_max_unit_friction(j) < f32(1e-10)) {
        s.unlimited_friction_mark(j) = 1;
        s.soil_point_max_unit_friction(j) = unlimited_value;
    }
    if (s.soil_point_max_unit_bearing(j) < f32(1e-10)) {
        s.unlimited_bearing_mark(j) = 1;
        s.soil_point_max_unit_bearing(j) = unlimited_value;
    }
}

}  // namespace

bool read_input_file(AnalysisState& s) {
    read_text_line(unit_input, 72, s.title_line);
    read_text_line(unit_input, 72, s.designer_name);
    read_text_line(unit_input, 72, s.job_number);

    read_free_form(unit_input, {s.unit_system, s.output_step, s.soil_point_count, s.closed_end_flag});
    if (s.soil_point_count < 1 || s.soil_point_count > soil_point_limit)
        return reject_and_close(s, unit_input, "THE NUMBER OF SOIL POINTS MUST BE 1 TO 80");

    read_free_form(unit_input, {s.noncircular_perimeter, s.tip_area, s.outside_diameter, s.circular_inside_diameter,
                                s.elastic_modulus, s.pile_length, s.stickup_length});
    s.outside_diameter_as_read = s.outside_diameter;
    s.tip_area_as_read = s.tip_area;
    if (s.unit_system == 1) s.tip_area = s.tip_area / f32(144.0);
    // A noncircular section is taken as the circle of the same perimeter.
    if (s.noncircular_perimeter > f32(1e-10)) {
        s.outside_diameter = s.noncircular_perimeter / f32(3.1416);
        s.circular_inside_diameter = 0.0;
    }

    read_free_form(unit_input, {s.end_section_length, s.inside_diameter, s.batter_angle});
    // Without an enhanced end section the shaft runs to the tip.
    if (s.end_section_length < f32(1e-5)) {
        s.inside_diameter = s.circular_inside_diameter;
        s.end_section_length = s.pile_length - f32(1e-7);
    }

    read_free_form(unit_input, {s.zero_friction_length, s.length_increment, s.pile_type, s.taper_angle,
                                s.load_transfer_method, s.soil_test_data_flag, s.reduced_friction_flag});
    read_free_form(unit_input, {s.method_flags(1), s.method_flags(2), s.method_flags(3), s.method_flags(4),
                                s.method_flags(5), s.method_flags(6), s.method_flags(7), s.method_flags(8),
                                s.method_flags(9)});
    read_free_form(unit_input, {s.soil_profile_depth, s.input_section_area});
    s.section_area = s.input_section_area;

    for (int j = 1; j <= s.soil_point_count; ++j) read_soil_point(s, j);

    read_free_form(unit_input, {s.verification_print_flag});
    if (s.verification_print_flag == 1) {
        read_free_form(unit_input, {s.verification_depth_count});
        if (s.verification_depth_count > verification_depth_limit)
            return reject_and_close(s, unit_input, "THE NUMBER OF VERIFICATION DEPTHS MUST NOT EXCEED 100");
        for (int k = 1; k <= s.verification_depth_count; ++k) read_free_form(unit_input, {s.verification_depths(k)});
    }

    read_free_form(unit_input, {s.loading_type, s.tension_factor});
    read_free_form(unit_input, {s.clay_drained_flag, s.plug_condition, s.long_pile_option});
    read_free_form(unit_input, {s.area_point_count, s.area_mode});
    if (s.area_point_count > area_point_limit)
        return reject_and_close(s, unit_input, "THE NUMBER OF AREA POINTS MUST NOT EXCEED 100");
    for (int k = 1; k <= s.area_point_count; ++k)
        read_free_form(unit_input, {s.area_point_distance(k), s.area_point_value(k)});
    read_free_form(unit_input, {s.critical_depth_option, s.critical_depth});
    close_text_file(unit_input);

    set_unit_labels(s);

    // Input that would leave the grid without rows or spacing, or the pile
    // without an embedded part.
    if (s.output_step < 1) {
        reject_invalid_input(s, "THE OUTPUT STEP MUST BE AT LEAST 1");
        return false;
    }
    if (s.length_increment <= 0.0) {
        reject_invalid_input(s, "THE INCREMENT OF PILE LENGTH MUST BE POSITIVE");
        return false;
    }
    if (s.stickup_length > s.pile_length) {
        reject_invalid_input(s, "THE STICK-UP LENGTH EXCEEDS THE PILE LENGTH");
        return false;
    }
    return true;
}

bool read_cpt_file(AnalysisState& s) {
    int unused = 0;
    read_free_form(unit_cpt, {unused, s.cpt_count});
    if (s.cpt_count > cpt_point_limit)
        return reject_and_close(s, unit_cpt, "THE NUMBER OF CPT POINTS MUST NOT EXCEED 1000");
    for (int k = 1; k <= s.cpt_count; ++k) read_free_form(unit_cpt, {s.cpt_depth(k), s.cpt_qc(k)});
    close_text_file(unit_cpt);
    return true;
}

}  // namespace pileaxial
