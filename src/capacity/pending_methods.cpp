/*
 * Gives seven friction methods and the user load transfer empty bodies, so calling one leaves the
 * analysis state as it was.
 */
#include "capacity/capacity.h"

namespace pileaxial {

void compute_fhwa_friction(AnalysisState&) {}
void compute_usace_friction(AnalysisState&) {}
void compute_lambda_friction(AnalysisState&) {}
void compute_ngi_friction(AnalysisState&) {}
void compute_icp_friction(AnalysisState&) {}
void compute_fugro_friction(AnalysisState&) {}
void compute_uwa_friction(AnalysisState&) {}
void user_load_transfer(AnalysisState&) {}

}  // namespace pileaxial
