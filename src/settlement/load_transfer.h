// The steps of the load-settlement analysis: t-z and Q-z curves, the axial
// stiffness of the pile, and the load-transfer march from the tip to the
// head. run_load_settlement (settlement.h) runs them in order.
#pragma once

#include "state/state.h"

namespace pileaxial {

// English runs carry inches, lb and psi inside the analysis; any other unit
// system is SI.
inline bool english_units(const AnalysisState& s) { return s.unit_system == 1; }

// Limits of the middle-movement iteration of a segment: plain iteration
// first, then under-relaxation whose factor is halved every further block of
// passes, and a hard cap after which the last estimate is accepted.
inline constexpr int plain_iteration_passes = 50;
inline constexpr double first_relaxation_factor = 0.5;
inline constexpr int relaxation_halving_passes = 50;
inline constexpr int iteration_pass_limit = 500;

// Unit side resistance (psi / kPa) at a vertical depth below the ground
// surface (in / m): the slope of the cumulative skin friction over the
// pile perimeter. 0 with fewer than two grid points.
double unit_side_resistance_at(const AnalysisState& s, double depth);

// The 10 points of curve c from its tmax (and friction angle, for the USACE
// sand shape); API RP-2A shapes unless load_transfer_method is 2.
void build_clay_tz_curve(AnalysisState& s, int c);
void build_sand_tz_curve(AnalysisState& s, int c);
// Clay shape for kind 2, sand shape for any other kind.
void build_tz_curve_by_kind(AnalysisState& s, int c);

// Initial stiffness K of the USACE sand shape at friction angle phi.
double usace_sand_stiffness(double phi);

// Kind (1 sand, 2 clay) and friction angle of the soil at a vertical depth
// below the ground surface (ft / m).
struct SoilAtDepth {
    int kind;
    double friction_angle;
};
SoilAtDepth soil_at_depth(const AnalysisState& s, double depth);

// The friction angles at the two ends of soil interval `interval` (0: none).
struct IntervalAngles {
    int interval = 0;
    double top = 0.0;
    double bottom = 0.0;
};

// The same soil for a sequence of depths, each search resuming where the
// last one stopped while the depths do not decrease (and from the top when
// one does); the angles at the ends of the interval last taken are kept,
// as consecutive depths mostly lie in one interval.
class SoilWalk {
public:
    SoilAtDepth at(const AnalysisState& s, double depth);

private:
    int first_ = 1;
    double found_depth_ = 0.0;
    IntervalAngles angles_;
};

// Layer curves (written to the report and the plot data file), node curves
// (read by the march) and the tip curve (written).
void build_layer_tz_curves(AnalysisState& s);
void build_node_tz_curves(AnalysisState& s);
void build_tip_qz_curve(AnalysisState& s);

// Axial stiffness table and its lookup at a distance from the head along
// the pile (in / m).
void build_axial_stiffness_table(AnalysisState& s);
double axial_stiffness_at(const AnalysisState& s, double distance);

// Tip load at a tip movement; t of one curve at a movement; t at a vertical
// depth below the head and a movement, over the node curves.
double tip_load_at(const AnalysisState& s, double z);
double curve_load_at(const AnalysisState& s, int c, double z);
double load_transfer_at(const AnalysisState& s, double v, double z);

// The nine assumed tip movements, the per-segment set-up of the march and
// the march for tip movement m (writes its load-distribution records).
void set_assumed_tip_movements(AnalysisState& s);
void prepare_march(AnalysisState& s);
void march_from_tip(AnalysisState& s, int m);

// Curves, stiffness, tip curve and the nine marches.
void solve_load_transfer(AnalysisState& s);

}  // namespace pileaxial
