// The run sequence behind the entry point.
#pragma once

#include "state/state.h"

namespace pileaxial {

// One complete analysis in the current directory; returns the run status
// (0 ran to its end, 1 rejected).
int run_analysis(AnalysisState& s);

}  // namespace pileaxial
