// Private working data of the soil-profile step, kept in the analysis state
// and reset with it.
#pragma once

#include "state/array.h"

namespace pileaxial {

struct ProfileWork {
    // Number of segments that the soil profile is cut into, fixed once per
    // run when the segments are first set up.
    int segment_total;
    // Friction angle (degrees) that the latest blow-count lookup of the run
    // left; it is the incoming angle of the next lookup and serves segments
    // that have neither a friction angle nor a blow count. Kept across both
    // passes of a run.
    double last_blow_count_angle;
    // 1 once the run has made its first blow-count lookup.
    int blow_count_lookup_made;
};

}  // namespace pileaxial
