// Cone resistance along the pile: the CPT profile lookup and the cone
// resistance of a segment as the CPT-based skin-friction methods take it.
#pragma once

#include "state/state.h"

namespace pileaxial {

// Cone resistance of the CPT profile at `depth` (ft / m), in the unit of
// cpt_qc (psf / kPa): linear between the profile points, the first value at
// or above the first depth, the last value below the last depth, 0 without a
// profile (cpt_count below 1). Reads only the CPT profile.
double cpt_qc_at_depth(const AnalysisState& s, double depth);

// Reference pressure of the CPT-based skin-friction methods: 2.0885546 ksf
// (English) or 100.0 kPa (SI).
double skin_friction_reference_pressure(const AnalysisState& s);

// Cone resistance of segment i in ksf (English) or kPa (SI): the segment's
// own value when it is at least 1e-5 (psf / kPa), else the CPT profile at
// `depth`, else (no profile) the blow count times 2.8 x `pa`, the per-blow
// product formed first. A negative cpt_count keeps the segment's own value.
// The end bearing passes its own reference pressure and depth.
double cone_resistance(const AnalysisState& s, int i, double depth, double pa);

// Cone resistance of segment i for the CPT-based skin-friction methods:
// the rule above with their reference pressure and the profile read at
// grid_depth(i), the along-pile depth of the grid point at the segment's
// top as the pass driver leaves it.
double segment_cone_resistance(const AnalysisState& s, int i);

}  // namespace pileaxial
