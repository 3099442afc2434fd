#include "report/header.h"

namespace pileaxial {

void write_report_header(AnalysisState&) {}

}  // namespace pileaxial
