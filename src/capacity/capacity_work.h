// Private working data of this part of the analysis, kept in the analysis
// state and reset with it.
#pragma once

#include "state/array.h"

namespace pileaxial {

struct CapacityWork {
    int unused_;
};

}  // namespace pileaxial
