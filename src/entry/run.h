// The run sequence behind the entry point.
#pragma once

#include "state/state.h"

namespace pileaxial {

// One complete analysis in the current directory; returns the run status
// (0 ran to its end, 1 rejected). A failed read ends the process instead.
int run_analysis(AnalysisState& s);

// Reads the four paths of names.dat (lines 5 to 8, after four lines read
// past) and closes it. Returns false, with the file closed, when a path line
// could not be read for a reason other than the end of the file; the end of
// the file ends the process.
bool read_names_file(AnalysisState& s);

// Asks on the console for the paths of the input data file, the report and
// the plot data file.
void names_fallback_prompts(AnalysisState& s);

// Checks that the soil reaches the pile tip plus two outside diameters,
// first against the deepest soil point, then against the soil profile
// depth. Forms cos(batter) into batter_cosine. Returns false, with the
// message written, when the pile reaches deeper.
bool validate_soil_extent(AnalysisState& s);

}  // namespace pileaxial
