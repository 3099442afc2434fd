// Integer part of a real that comes from input (soil types, codes, counts,
// truncated ratios), defined for every double: values beyond the int range
// saturate at its ends, and a value that is not a number gives
// not_a_number_int, which no code list uses.
#pragma once

#include <climits>

namespace pileaxial {

inline constexpr int not_a_number_int = INT_MIN;

constexpr int truncate_to_int(double v) {
    if (!(v == v)) return not_a_number_int;
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace pileaxial
