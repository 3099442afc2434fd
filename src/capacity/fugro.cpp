#include "capacity/capacity.h"

namespace pileaxial {

void compute_fugro_friction(AnalysisState&) {}

}  // namespace pileaxial
