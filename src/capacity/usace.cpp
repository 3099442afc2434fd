#include "capacity/capacity.h"

namespace pileaxial {

void compute_usace_friction(AnalysisState&) {}

}  // namespace pileaxial
