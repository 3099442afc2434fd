#include "entry/passes.h"

namespace pileaxial {

void run_computation_passes(AnalysisState&) {}
void hand_over_to_load_settlement(AnalysisState&) {}

}  // namespace pileaxial
