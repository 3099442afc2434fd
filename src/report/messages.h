// The message of a run that does not proceed because of invalid input.
#pragma once

#include <string_view>

#include "state/state.h"

namespace pileaxial {

// Writes the invalid-input message with `reason` to the console and then to
// the report, and marks the run as rejected (run_status 1).
void reject_invalid_input(AnalysisState& s, std::string_view reason);

}  // namespace pileaxial
