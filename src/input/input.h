// The input data file and the CPT data file.
#pragma once

#include "state/state.h"

namespace pileaxial {

// Reads the open input data file (unit 7) into the state, closes it and
// sets the unit labels. Returns false when the input is rejected (a count
// beyond its capacity, an output step below 1, a length increment not
// above 0 or a stick-up longer than the pile): the message is written,
// run_status is 1, the file is closed and nothing more is read.
bool read_input_file(AnalysisState& s);

// Reads the open CPT data file (unit 4) and closes it. Returns false, with
// the message written and the file closed, for more CPT points than the
// profile holds.
bool read_cpt_file(AnalysisState& s);

}  // namespace pileaxial
