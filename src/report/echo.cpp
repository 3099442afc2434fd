#include "report/echo.h"

namespace pileaxial {

void write_input_echo(AnalysisState&) {}

}  // namespace pileaxial
