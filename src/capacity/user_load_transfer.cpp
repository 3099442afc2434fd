#include "capacity/capacity.h"

namespace pileaxial {

void user_load_transfer(AnalysisState&) {}

}  // namespace pileaxial
