// The integer part of a real from input: defined for every double.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "state/to_int.h"

namespace pileaxial {
namespace {

TEST(TruncateToInt, KeepsTheIntegerPartInRangeAndSaturatesBeyond) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double v;
        int expected;
    };
    // Both limits are approached from each side: 2147483647.5 still truncates to INT_MAX, while
    // 2147483648.0 has to be clamped, because C++ leaves an out-of-range conversion from double to
    // int undefined.
    const Case cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {2.9, 2},
        {-2.9, -2},
        {3.0, 3},
        {2147483646.75, 2147483646},
        {2147483647.0, INT_MAX},
        {2147483647.5, INT_MAX},
        {2147483648.0, INT_MAX},
        {1e300, INT_MAX},
        {inf, INT_MAX},
        {-2147483647.5, -2147483647},
        {-2147483648.0, INT_MIN},
        {-2147483648.75, INT_MIN},
        {-2147483649.0, INT_MIN},
        {-1e300, INT_MIN},
        {-inf, INT_MIN},
        {4.9e-324, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(truncate_to_int(c.v), c.expected) << c.v;
}

// NaN fails every ordered comparison, so range clamping alone would not catch it; either sign must
// give not_a_number_int.
TEST(TruncateToInt, NotANumberGivesTheValueNoCodeUses) {
    EXPECT_EQ(truncate_to_int(std::nan("")), not_a_number_int);
    EXPECT_EQ(truncate_to_int(-std::nan("")), not_a_number_int);
    // Compiles only while truncate_to_int stays usable in constant expressions.
    static_assert(truncate_to_int(7.5) == 7);
}

}  // namespace
}  // namespace pileaxial
