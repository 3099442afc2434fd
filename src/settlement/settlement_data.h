// Private working data of the load-settlement analysis, kept in the analysis
// state and reset with it: the t-z curve store, the tip Q-z curve, the
// axial stiffness table and the arrays of the load-transfer solution.
//
// Units follow the analysis: English depths, lengths and movements in
// inches, forces in lb, unit side resistance in psi; SI m, kN, kPa.
#pragma once

#include "state/array.h"

namespace pileaxial {

// Capacities of the load-settlement analysis.
inline constexpr int tz_curve_limit = 500;        // curves of one set (layer, node or verification)
inline constexpr int tz_curve_point_limit = 10;   // points of every t-z curve
inline constexpr int tip_curve_point_limit = 50;  // points of the tip Q-z curve (10 used)
inline constexpr int tz_node_limit = 903;         // nodes of the solution (segments + 1)
inline constexpr int axial_stiffness_limit = 100; // points of the axial stiffness table
inline constexpr int tip_movement_limit = 100;    // assumed tip movements (9 used)

struct SettlementData {
    // Curve store: one set at a time.
    int tz_curve_count;
    Array<int, tz_curve_limit> tz_curve_number;
    Array<int, tz_curve_limit> tz_curve_point_count;
    Array<double, tz_curve_limit> tz_curve_depth;  // below the pile head (layer, node), below ground (verification)
    Table<double, tz_curve_limit, tz_curve_point_limit> tz_curve_load;      // t of point k of curve c
    Table<double, tz_curve_limit, tz_curve_point_limit> tz_curve_movement;  // z of point k of curve c
    Array<int, tz_curve_limit> tz_curve_soil_kind;  // 1 sand kind, 2 clay kind
    Array<double, tz_curve_limit> tz_curve_tmax;
    Array<double, tz_curve_limit> tz_curve_friction_angle;

    // Tip Q-z curve.
    int tip_curve_point_count;
    Array<double, tip_curve_point_limit> tip_curve_load;
    Array<double, tip_curve_point_limit> tip_curve_movement;

    // Load-transfer solution.
    int tz_node_count;
    int tip_movement_count;
    Array<double, tip_movement_limit> assumed_tip_movements;
    Array<double, tip_movement_limit> settlement_tip_load;
    Array<double, 20> settlement_top_load;
    Array<double, 40> settlement_top_movement;
    int settlement_point_count;
    Array<double, tz_node_limit> node_load;
    Array<double, tz_node_limit> node_movement;

    // Axial stiffness A E along the pile, from the head.
    int axial_stiffness_point_count;
    Array<double, axial_stiffness_limit> axial_stiffness_distance;
    Array<double, axial_stiffness_limit> axial_stiffness_value;

    // Per segment of the solution (1 at the tip), fixed for the whole run:
    // the node curves that hold the segment middle (0 0: above the first
    // curve, no load transfer) and its axial stiffness.
    Array<int, tz_node_limit> segment_lower_curve;
    Array<int, tz_node_limit> segment_upper_curve;
    Array<double, tz_node_limit> segment_stiffness;
};

}  // namespace pileaxial
