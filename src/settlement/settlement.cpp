#include "settlement/settlement.h"

namespace pileaxial {

void run_load_settlement(AnalysisState&) {}
void print_verification_tz_curves(AnalysisState&) {}

}  // namespace pileaxial
