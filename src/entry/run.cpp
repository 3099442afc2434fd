#include "entry/run.h"

namespace pileaxial {

int run_analysis(AnalysisState& s) {
    reset_analysis_state(s);
    return s.run_status;
}

}  // namespace pileaxial
