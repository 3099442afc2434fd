#include "state/state.h"

#include <memory>

namespace pileaxial {

void reset_analysis_state(AnalysisState& s) {
    // Value-initialisation zeroes every number and runs the text
    // constructors, which fill with blanks; done in place, so no copy of
    // the large state is ever made.
    std::destroy_at(&s);
    std::construct_at(&s);
}

void set_unit_labels(AnalysisState& s) {
    const bool english = s.unit_system == 1;
    s.label_length.assign(english ? "FT." : "M. ");
    s.label_small_length.assign(english ? "IN." : "MM.");
    s.label_force.assign(english ? "KIP" : "KN.");
    s.label_stress.assign(english ? "KSF" : "KPA");
    s.label_unit_weight.assign(english ? "LB/CF" : "KN/CM");
    s.label_area.assign(english ? "IN2" : "M2 ");
}

AnalysisState& analysis_state() {
    static AnalysisState state;
    return state;
}

}  // namespace pileaxial
