#include "capacity/capacity.h"

namespace pileaxial {

void compute_lambda_friction(AnalysisState&) {}

}  // namespace pileaxial
