// The input data file and the CPT data file.
#pragma once

#include "state/state.h"

namespace pileaxial {

// Read the open input data file (unit 7) and CPT data file (unit 4) into the
// state and close them. Return false when the input is rejected (the
// message is written and the file closed).
bool read_input_file(AnalysisState& s);
bool read_cpt_file(AnalysisState& s);

}  // namespace pileaxial
