// Sand formulas of the FUGRO and UWA skin-friction methods, run by
// cpt_method_friction for sand segments with a positive outside diameter
// and cone resistance.
#pragma once

#include "capacity/icp_clay_model.h"

namespace pileaxial {

// Unit friction of sand segment i at its top and bottom (ksf / kPa).
SegmentFriction fugro_sand_friction(const AnalysisState& s, int i);
SegmentFriction uwa_sand_friction(const AnalysisState& s, int i);

}  // namespace pileaxial
