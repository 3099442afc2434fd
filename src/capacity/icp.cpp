#include "capacity/capacity.h"

namespace pileaxial {

void compute_icp_friction(AnalysisState&) {}

}  // namespace pileaxial
