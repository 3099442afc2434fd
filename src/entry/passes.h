// The two computation passes and the hand-over to the load-settlement
// analysis.
#pragma once

#include "state/state.h"

namespace pileaxial {

void run_computation_passes(AnalysisState& s);
void hand_over_to_load_settlement(AnalysisState& s);

}  // namespace pileaxial
