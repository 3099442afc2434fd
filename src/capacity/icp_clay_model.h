// What the ICP/MTD, FUGRO and UWA methods do alike: the ICP clay model with
// its interface-angle table and report messages, and the frame that runs a
// method's sand formula and the clay model over the segments and carries
// the segment values to the grid.
#pragma once

#include "state/state.h"

namespace pileaxial {

// Unit friction at the top and bottom of one segment (ksf / kPa).
struct SegmentFriction {
    double top = 0.0;
    double bottom = 0.0;
};

// Interface friction angle (degrees) of a clay by its plasticity index (%).
double clay_interface_angle(double plasticity_index);

// ICP clay model for clay or silt segment i: writes the report lines that
// apply and returns the unit friction at the segment's top and bottom.
SegmentFriction icp_clay_unit_friction(AnalysisState& s, int i);

// A method's sand formula for sand segment i.
using SandFormula = SegmentFriction (*)(const AnalysisState& s, int i);

// Segment stage (sand formula or clay model per segment, stored with the
// method's plug slice `code`) and grid stage (no limit by the maximum unit
// friction, no tension reduction) into column `order`. A sand segment gets
// zero friction at both ends, without calling `sand`, where the outside
// diameter or the segment's cone resistance is 0 or less.
void cpt_method_friction(AnalysisState& s, int code, int order, SandFormula sand);

// Equivalent radius R* = sqrt(0.25 x (D^2 - Di^2)) of the pile wall in in /
// mm; 0 where the inside diameter exceeds the outside (no wall).
double equivalent_radius(const AnalysisState& s);

// Distance h of the sand formulas from the top of segment i to the pile
// tip, in in / mm: max(1e-5, (pile_length - grid_depth(i)) x k), k = 12
// (English) or 1000 (SI).
double sand_tip_distance(const AnalysisState& s, int i);

}  // namespace pileaxial
