// The analysis state: every item that the parts of a run share.
//
// One instance lives in static storage behind the entry point; every run
// starts from reset_analysis_state (all numbers 0, all text blanks) and the
// run presets. Procedures take it by reference and read and write the items
// directly. Private working data of the capacity step, the
// soil-profile step and the load-settlement analysis are grouped in their
// own structs, reset with the rest.
#pragma once

#include <cstdint>

#include "capacity/capacity_work.h"
#include "profile/profile_work.h"
#include "settlement/settlement_data.h"
#include "state/array.h"
#include "state/f32.h"

namespace pileaxial {

// Capacities and fixed values.
inline constexpr int soil_point_limit = 80;
inline constexpr int segment_limit = 500;
inline constexpr int grid_point_limit = 500;
inline constexpr int cpt_point_limit = 1000;
inline constexpr int verification_depth_limit = 100;
inline constexpr int area_point_limit = 100;
inline constexpr int method_columns = 9;
inline constexpr int plug_friction_slices = 8;
inline constexpr double unlimited_value = 9999999.0;
inline constexpr double water_table_sentinel = 99999.0;
inline const double count_tolerance = f32(1e-6);

// Method order (method_flags, method_cumulative_friction, load_transfer_method).
enum MethodOrder : int {
    order_fhwa = 1,
    order_usace = 2,
    order_lambda = 3,
    order_api = 4,
    order_user = 5,
    order_ngi = 6,
    order_icp = 7,
    order_fugro = 8,
    order_uwa = 9,
};

// Method code (method_code, plug_flag, method_plug_unit_friction).
enum MethodCode : int {
    code_fhwa = 1,
    code_usace = 2,
    code_lambda = 3,
    code_api = 4,
    code_ngi = 5,
    code_icp = 6,
    code_fugro = 7,
    code_uwa = 8,
    code_user = 9,
};

// Method order k to method code: k for 1..4, 9 for 5, k - 1 for 6..9.
constexpr int method_code_of_order(int k) { return k <= 4 ? k : (k == 5 ? 9 : k - 1); }

using Path = Text<255>;
using Seg = Array<double, segment_limit>;
using SegPairs = PairArray<double, segment_limit>;
using Grid = Array<double, grid_point_limit>;
using Soil = Array<double, soil_point_limit>;

struct AnalysisState {
    // Run scalars.
    int run_status;
    int analysis_pass;
    int method_code;
    int segment_count;
    int grid_point_count;
    int node_count;
    int method_table_count;
    int soil_test_data_flag;

    // Paths and heading texts.
    Path input_file_name;
    Path report_file_name;
    Path plot_file_name;
    Path cpt_file_name;
    Text<255> title_line;
    Text<255> designer_name;
    Text<255> job_number;

    // Pile geometry and options.
    int unit_system;
    double noncircular_perimeter;
    double outside_diameter;
    double outside_diameter_as_read;
    double circular_inside_diameter;
    double inside_diameter;
    double end_section_length;
    double tip_area;
    double tip_area_as_read;
    double section_area;
    double input_section_area;
    double elastic_modulus;
    double pile_length;
    double stickup_length;
    double batter_angle;
    double batter_cosine;  // cos(batter) formed from the degrees by the validation
    double zero_friction_length;
    double length_increment;
    double vertical_increment;
    int pile_type;
    double taper_angle;
    int closed_end_flag;
    double water_table_depth;
    double soil_profile_depth;
    int output_step;
    Array<int, method_columns> method_flags;
    int load_transfer_method;
    int reduced_friction_flag;
    int loading_type;
    double tension_factor;
    int clay_drained_flag;
    int plug_condition;
    int long_pile_option;
    int critical_depth_option;
    double critical_depth;
    int soil_point_count;
    int verification_print_flag;
    int verification_depth_count;
    Array<double, verification_depth_limit> verification_depths;
    int area_mode;
    int area_point_count;
    Array<double, area_point_limit> area_point_distance;
    Array<double, area_point_limit> area_point_value;

    // Soil points.
    Soil soil_point_depth;
    Soil soil_point_type;
    Soil soil_point_earth_pressure;
    Soil soil_point_unit_weight;
    Soil soil_point_friction_angle;
    Soil soil_point_bearing_factor;
    Soil soil_point_max_unit_friction;
    Soil soil_point_max_unit_bearing;
    Soil soil_point_undrained_strength;
    Soil soil_point_remolded_strength;
    Soil soil_point_blow_count;
    Soil soil_point_plasticity_index;
    Soil soil_point_cpt_qc;
    Soil soil_point_user_unit_friction;
    Soil soil_point_user_unit_bearing;
    Soil soil_point_lrfd_friction;
    Soil soil_point_lrfd_bearing;
    Soil soil_point_override_value;
    Array<int, soil_point_limit> unlimited_friction_mark;
    Array<int, soil_point_limit> unlimited_bearing_mark;
    Soil saved_plasticity_index;
    Soil saved_cpt_qc;

    // CPT profile.
    int cpt_count;
    Array<double, cpt_point_limit> cpt_depth;
    Array<double, cpt_point_limit> cpt_qc;

    // Segments.
    Seg segment_top_depth;
    Seg segment_bottom_depth;
    Seg segment_soil_type;
    Seg segment_earth_pressure;
    Seg segment_unit_weight;
    Seg segment_friction_angle;
    Seg segment_bearing_factor;
    Seg segment_max_unit_friction;
    Seg segment_max_unit_bearing;
    Seg segment_undrained_strength;
    Seg segment_remolded_strength;
    Seg segment_blow_count;
    Seg segment_plasticity_index;
    Seg segment_cpt_qc;
    Seg segment_user_unit_friction;
    Seg segment_user_unit_bearing;
    Seg segment_lrfd_friction;
    Seg segment_lrfd_bearing;
    Seg segment_adhesion_case;
    Seg segment_tip_reference_movement;
    Seg segment_thickness;

    // Segment pairs: (1, i) top, (2, i) bottom.
    SegPairs segment_vertical_stress;
    SegPairs segment_limited_vertical_stress;
    SegPairs segment_unit_bearing;
    SegPairs segment_tip_force;
    SegPairs segment_unit_friction;

    // Grid.
    Grid grid_depth;
    Grid grid_unit_friction;
    Grid grid_increment_friction;
    Grid grid_cumulative_friction;
    Grid grid_factored_cumulative_friction;
    Grid grid_limited_unit_friction;
    Grid grid_tip_resistance;
    Grid grid_annulus_resistance;
    Grid grid_fhwa_unit_friction;
    Grid grid_fhwa_cumulative_friction;
    Grid grid_fhwa_tip_resistance;
    Grid grid_usace_tip_resistance;
    Grid grid_lambda_unit_friction;
    Grid grid_lambda_cumulative_friction;
    Grid grid_user_cumulative_friction;
    Grid grid_user_tip_resistance;
    Grid grid_saved_tip_resistance;
    Grid grid_fhwa_total_capacity;
    Grid grid_usace_total_capacity;
    Grid grid_lambda_total_capacity;
    Grid grid_user_total_capacity;
    Grid grid_total_capacity;
    Grid grid_unfactored_tip_resistance;  // tip handed over, kept before its LRFD bearing factor

    // Per-method tables.
    Table<int, grid_point_limit, method_columns> plug_flag;                      // (j, method code)
    Array<SegPairs, plug_friction_slices> method_plug_unit_friction;             // (code)(end, i)
    Table<double, grid_point_limit, method_columns> method_cumulative_friction;  // (j, method order)
    double adhesion_factor;

    // Unit labels and scratch texts of the echo.
    Text<3> label_length;
    Text<3> label_small_length;
    Text<3> label_force;
    Text<3> label_stress;
    Text<5> label_unit_weight;
    Text<3> label_area;
    Text<3> label_modulus;
    Text<4> soil_type_word;

    // Private working data of single parts, reset with the rest.
    ProfileWork profile;
    CapacityWork capacity;
    SettlementData settlement;
};

// Brings every item to the fresh state: numbers 0, texts blank.
void reset_analysis_state(AnalysisState& s);

// Sets the unit labels from unit_system (1 English, any other value SI).
void set_unit_labels(AnalysisState& s);

// The one instance behind the entry point.
AnalysisState& analysis_state();

}  // namespace pileaxial
