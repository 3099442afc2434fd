// The banner and the report header.
#pragma once

#include "state/state.h"

namespace pileaxial {

void write_report_header(AnalysisState& s);

}  // namespace pileaxial
