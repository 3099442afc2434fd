// The capacity tables of the report and their rows in the plot data file.
#pragma once

#include "state/state.h"

namespace pileaxial {

// Writes the table of the method with the given number in method order.
void write_capacity_table(AnalysisState& s, int member);

}  // namespace pileaxial
