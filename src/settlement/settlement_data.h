// Private working data of this part of the analysis, kept in the analysis
// state and reset with it.
#pragma once

#include "state/array.h"

namespace pileaxial {

struct SettlementData {
    int unused_;
};

}  // namespace pileaxial
