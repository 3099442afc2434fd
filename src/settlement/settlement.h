// The load-settlement analysis of the pile head.
#pragma once

#include "state/state.h"

namespace pileaxial {

// Notes closing the capacity tables, t-z and Q-z curves, load distribution
// and load-versus-settlement curve, to the report and the plot data file.
void run_load_settlement(AnalysisState& s);

// The t-z curves at the verification depths.
void print_verification_tz_curves(AnalysisState& s);

}  // namespace pileaxial
