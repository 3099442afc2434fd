// The library's one exported entry point.
#include "entry/run.h"

extern "C" __attribute__((visibility("default"))) int IKAVLO(int mode) {
    if (mode != 2) return 1;
    return pileaxial::run_analysis(pileaxial::analysis_state());
}
