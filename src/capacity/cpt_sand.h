// Sand formulas of the FUGRO and UWA skin-friction methods, and the
// distance to the pile tip that both measure from.
#pragma once

#include <algorithm>

#include "capacity/icp_clay_model.h"
#include "state/f32.h"

namespace pileaxial {

// Distance h from the top of segment i (grid point i, grid_depth(i) along
// the pile) down to the pile tip, in in (English) or mm (SI), at least
// 1e-5 so that a segment at or below the tip keeps a finite ratio.
inline double distance_to_tip(const AnalysisState& s, int i) {
    const double k = s.unit_system == 1 ? f32(12.0) : f32(1000.0);
    return std::max(f32(1e-5), (s.pile_length - s.grid_depth(i)) * k);
}

// Unit friction of sand segment i at its top and bottom (ksf / kPa).
SegmentFriction fugro_sand_friction(const AnalysisState& s, int i);
SegmentFriction uwa_sand_friction(const AnalysisState& s, int i);

}  // namespace pileaxial
