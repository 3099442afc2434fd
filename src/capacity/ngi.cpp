#include "capacity/capacity.h"

namespace pileaxial {

void compute_ngi_friction(AnalysisState&) {}

}  // namespace pileaxial
