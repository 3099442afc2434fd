// The echo of the input in the report.
#pragma once

#include "state/state.h"

namespace pileaxial {

void write_input_echo(AnalysisState& s);

}  // namespace pileaxial
