// The axial capacity methods, their capacity step and chart lookups.
#pragma once

#include "state/state.h"

namespace pileaxial {

// End bearing, tip resistance with the soil-plug decision, or self weight
// under tension, for the method in s.method_code.
void capacity_step(AnalysisState& s);

// Unit end bearing at the top and bottom of every segment for the method in
// s.method_code, into segment_unit_bearing; the first step of capacity_step.
void unit_end_bearing(AnalysisState& s);

// Skin friction of each method (cumulative along the grid, with and
// without LRFD factors).
void compute_fhwa_friction(AnalysisState& s);
void compute_usace_friction(AnalysisState& s);
void compute_lambda_friction(AnalysisState& s);
void compute_api_friction(AnalysisState& s);
void compute_ngi_friction(AnalysisState& s);
void compute_icp_friction(AnalysisState& s);
void compute_fugro_friction(AnalysisState& s);
void compute_uwa_friction(AnalysisState& s);
void user_load_transfer(AnalysisState& s);

}  // namespace pileaxial
