#include "profile/profile.h"

namespace pileaxial {

bool build_segments(AnalysisState& s) {
    s.analysis_pass = 1;
    return true;
}
void interpolate_segment_columns(AnalysisState&) {}
void vertical_stress_profile(AnalysisState&) {}

}  // namespace pileaxial
