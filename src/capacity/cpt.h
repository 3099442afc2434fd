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

// Cone resistance of segment i for the CPT-based skin-friction methods, in
// ksf (English) or kPa (SI): the segment's own value when it is at least
// 1e-5 (psf / kPa), else the CPT profile at the along-pile depth
// (i - 1) x length_increment, else (no profile) the blow count times
// 2.8 x the reference pressure. A negative cpt_count keeps the segment's
// own value.
double segment_cone_resistance(const AnalysisState& s, int i);

}  // namespace pileaxial
