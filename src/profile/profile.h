// Segments of the soil profile with their soil properties, effective
// stresses, friction angles and critical depth.
#pragma once

#include "state/state.h"

namespace pileaxial {

// Snaps the soil point depths, counts the segments (rejecting a profile
// that needs too many), sets the segment height and starts pass 1.
// Returns false when the run is rejected.
bool build_segments(AnalysisState& s);

// Rebuilds the segments and their soil columns for the current pass.
void interpolate_segment_columns(AnalysisState& s);

// Effective vertical stresses, friction angles from blow counts, undrained
// strengths from cone resistance, critical depth and limited stresses.
void vertical_stress_profile(AnalysisState& s);

}  // namespace pileaxial
