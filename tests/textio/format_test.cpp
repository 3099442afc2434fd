// Field forms of fixed-column records, checked against values worked out by
// hand from the field rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "textio/textio.h"

namespace pileaxial {
namespace {

// The buffer starts as '?' in all w columns, so a column that format_fixed leaves unwritten shows
// up in the comparison. The buffer is exactly w characters long, and w must not be negative
// because it is cast to size_t.
std::string fixed(double v, int w, int d) {
    std::string out(static_cast<std::size_t>(w), '?');
    format_fixed(out.data(), v, w, d);
    return out;
}
std::string exponent(double v, int w, int d) {
    std::string out(static_cast<std::size_t>(w), '?');
    format_exponent(out.data(), v, w, d);
    return out;
}
// Here m is the least number of digits, not counting the sign: -5 with w = 4 and m = 2 gives "
// -05", while -7 with w = 2 and m = 2 needs three columns and gives "**".
std::string integer(long long v, int w, int m) {
    std::string out(static_cast<std::size_t>(w), '?');
    format_integer(out.data(), v, w, m);
    return out;
}

// The expected text must be exactly w characters long, leading blanks included, since it is
// compared with the whole buffer.
struct FieldCase {
    double v;
    int w;
    int d;
    const char* expected;
};

// Whether a value fits is decided after rounding: 99999.99 with one decimal becomes 100000.0,
// which just fills 8 columns, while 1000000.0 needs 9 and gives asterisks. With d = 0 the point is
// still written, and a negative value that rounds to zero keeps its sign.
TEST(FixedField, RoundsAndRightAligns) {
    const FieldCase cases[] = {
        {12.5, 10, 2, "     12.50"},
        {0.0, 10, 2, "      0.00"},
        {0.5, 7, 2, "   0.50"},
        {-1234.5, 8, 1, " -1234.5"},
        {12345.678, 8, 1, " 12345.7"},
        {100000.0, 9, 1, " 100000.0"},
        {99999.99, 8, 1, "100000.0"},
        {1000000.0, 8, 1, "********"},
        {12345.678, 7, 2, "*******"},
        {64.0, 10, 2, "     64.00"},
        {63.088465, 10, 2, "     63.09"},
        {0.004, 6, 3, " 0.004"},
        {-0.25, 6, 2, " -0.25"},
        {3.0, 4, 0, "  3."},
        // exact halves round to the even neighbour
        {0.125, 5, 2, " 0.12"},
        {0.375, 5, 2, " 0.38"},
        {1234.5, 6, 0, " 1234."},
        {-0.001, 6, 2, " -0.00"},
        {1.0e20, 25, 2, " 100000000000000000000.00"},
        {123456.78901234, 16, 6, "   123456.789012"},
    };
    for (const FieldCase& c : cases) EXPECT_EQ(fixed(c.v, c.w, c.d), c.expected) << c.v;
}

// The first mantissa digit is nonzero except for zero itself, so 12.5 is 0.125 with exponent 2.
// Rounding can carry into a new digit: 0.996 at two digits becomes 1.00, which is written as
// 0.10E+01. A three-digit exponent drops the letter E to keep the field width.
TEST(ExponentField, MantissaBelowOneWithSignedExponent) {
    const FieldCase cases[] = {
        {9999999.0, 9, 2, " 0.10E+08"},
        {0.0, 9, 2, " 0.00E+00"},
        {0.0, 10, 3, " 0.000E+00"},
        {1.0e-5, 9, 2, " 0.10E-04"},
        {-1234.5, 9, 2, "-0.12E+04"},
        {0.000123, 10, 3, " 0.123E-03"},
        {12.5, 16, 4, "      0.1250E+02"},
        {0.15e-119, 10, 4, "0.1500-119"},
        {0.15e120, 10, 4, "0.1500+120"},
        {1.0, 9, 2, " 0.10E+01"},
        {0.1, 9, 2, " 0.10E+00"},
        {0.996, 9, 2, " 0.10E+01"},
        {-0.5, 9, 2, "-0.50E+00"},
        {-1234.5, 8, 2, "********"},
        {9995.0, 10, 3, " 0.100E+05"},
        {125.0, 9, 2, " 0.12E+03"},
        {135.0, 9, 2, " 0.14E+03"},
        {1.0e22, 10, 3, " 0.100E+23"},
        {1.0e-250, 10, 3, " 0.100-249"},
        {123456789.0, 16, 4, "      0.1235E+09"},
    };
    for (const FieldCase& c : cases) EXPECT_EQ(exponent(c.v, c.w, c.d), c.expected) << c.v;
}

TEST(NumberFields, NonFiniteValuesFillWithAsterisks) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(fixed(nan, 8, 2), "********");
    EXPECT_EQ(fixed(-inf, 6, 1), "******");
    EXPECT_EQ(exponent(inf, 9, 2), "*********");
    EXPECT_EQ(exponent(nan, 10, 3), "**********");
}

// A negative zero keeps its minus sign in both field kinds; in an exponent
// field the sign takes the column ahead of "0.", so the field needs d + 7.
TEST(NumberFields, NegativeZeroKeepsItsMinusSign) {
    // -0.0 == 0.0 is true, so a comparison with zero cannot find this sign; the formatter has to
    // tell the two zeros apart in another way.
    EXPECT_EQ(fixed(-0.0, 8, 4), " -0.0000");
    EXPECT_EQ(fixed(0.0, 8, 4), "  0.0000");
    EXPECT_EQ(exponent(-0.0, 11, 4), "-0.0000E+00");
    EXPECT_EQ(exponent(-0.0, 13, 4), "  -0.0000E+00");
    EXPECT_EQ(exponent(0.0, 11, 4), " 0.0000E+00");
    // With d = 4 the signed form takes 11 columns, one more than the field has.
    EXPECT_EQ(exponent(-0.0, 10, 4), "**********");
    // more digits than a 64-bit mantissa holds
    EXPECT_EQ(exponent(-0.0, 28, 20), " -0.00000000000000000000E+00");
    EXPECT_EQ(fixed(-0.0, 25, 21), " -0.000000000000000000000");
}

TEST(IntegerField, DigitsSignAndMinimumDigits) {
    struct Case {
        long long v;
        int w;
        int m;
        const char* expected;
    };
    // Zero with m = 0 still prints one digit, and a number that does not fit gives asterisks
    // instead of losing digits.
    const Case cases[] = {
        {5, 2, 2, "05"},    {0, 2, 2, "00"},     {0, 4, 0, "   0"}, {-7, 2, 2, "**"},
        {123456, 5, 0, "*****"}, {2026, 4, 0, "2026"}, {-42, 5, 0, "  -42"}, {-5, 4, 2, " -05"},
    };
    for (const Case& c : cases) EXPECT_EQ(integer(c.v, c.w, c.m), c.expected) << c.v;
}

}  // namespace
}  // namespace pileaxial
