#include "capacity/icp_clay_model.h"

namespace pileaxial {

double clay_interface_angle(double) { return 0.0; }
SegmentFriction icp_clay_unit_friction(AnalysisState&, int) { return {}; }
void cpt_method_friction(AnalysisState&, int, int, SandFormula) {}

}  // namespace pileaxial
