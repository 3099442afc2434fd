#include "capacity/capacity.h"

namespace pileaxial {

void compute_uwa_friction(AnalysisState&) {}

}  // namespace pileaxial
