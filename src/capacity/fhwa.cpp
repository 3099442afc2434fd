#include "capacity/capacity.h"

namespace pileaxial {

void compute_fhwa_friction(AnalysisState&) {}

}  // namespace pileaxial
