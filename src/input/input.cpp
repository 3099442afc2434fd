#include "input/input.h"

namespace pileaxial {

bool read_input_file(AnalysisState&) { return true; }
bool read_cpt_file(AnalysisState&) { return true; }

}  // namespace pileaxial
