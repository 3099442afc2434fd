// Pile section measures in the length unit of the run, shared by the
// capacity routines.
#pragma once

#include "state/state.h"

namespace pileaxial {

// Outside diameter in ft (English) or m (SI), from in / mm.
inline double diameter_in_length_unit(const AnalysisState& s) {
    return s.unit_system == 1 ? s.outside_diameter / f32(12) : s.outside_diameter / f32(1000);
}

// Area in ft2 / m2 of 0.7853975 (a^2 - b^2) with a, b in in / mm.
inline double ring_area(const AnalysisState& s, double a, double b) {
    return s.unit_system == 1 ? f32(0.7853975) * (a * a - b * b) / f32(144)
                              : f32(0.7853975) * (a * a - b * b) / f32(1000000);
}

}  // namespace pileaxial
