#include "report/tables.h"

namespace pileaxial {

void write_capacity_table(AnalysisState&, int) {}

}  // namespace pileaxial
