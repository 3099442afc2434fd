// Fixed-point and exponent fields rounded from the exact binary value of the
// double: values whose decimal text suggests the other neighbour, carries to
// the next power of ten, two- and three-digit exponents, subnormals, wide
// and narrow fields. Expected texts were worked out with Python's
// decimal.Decimal(v).quantize(..., ROUND_HALF_EVEN) on the exact value.
#include <gtest/gtest.h>

#include <string>

#include "textio/textio.h"

namespace pileaxial {
namespace {

// The field is w columns wide in total with d digits after the point, so expected must have
// exactly w characters, leading blanks included.
struct Case {
    double v;
    int w;
    int d;
    const char* expected;
};

std::string fixed_text(double v, int w, int d) {
    // The formatter writes into a buffer of exactly w characters. The '?' filling makes a column
    // it leaves untouched show up in the comparison.
    std::string out(static_cast<std::size_t>(w), '?');
    format_fixed(out.data(), v, w, d);
    return out;
}

std::string exponent_text(double v, int w, int d) {
    std::string out(static_cast<std::size_t>(w), '?');
    format_exponent(out.data(), v, w, d);
    return out;
}

// The nearest double to 2.675 lies slightly below it, so two decimals give 2.67, where rounding
// the decimal text could give 2.68. Large values follow the same rule: doubles near
// 123456789012345678 are 16 apart, and the stored neighbour ends in 680.
TEST(FixedFieldExactValue, RoundsTheBinaryValueNotItsShortestText) {
    const Case cases[] = {
        {2.675, 5, 2, " 2.67"},    // 2.67499999999999982...
        {1.005, 4, 2, "1.00"},     // 1.00499999999999989...
        {0.045, 5, 2, " 0.04"},    // 0.04499999999999999833...
        {9.995, 4, 2, "9.99"},     // 9.99499999999999921...
        {1.15, 5, 2, " 1.15"},     // 1.14999999999999991...
        {0.1, 17, 15, "0.100000000000000"},
        {0.3, 17, 15, "0.300000000000000"},
        {0.1, 20, 18, "0.100000000000000006"},  // beyond 15 decimals
        {1.0e22, 26, 1, " 10000000000000000000000.0"},
        {1.0e23, 26, 1, " 99999999999999991611392.0"},
        {123456789012345678.0, 22, 1, "  123456789012345680.0"},
        {1125899906842624.25, 19, 0, "  1125899906842624."},
        {4503599627370495.5, 22, 3, "  4503599627370495.500"},
        {2.5e-7, 12, 9, " 0.000000250"},
        {0.07, 6, 4, "0.0700"},
        {1234567.891, 12, 3, " 1234567.891"},
        {1.0e-300, 8, 3, "   0.000"},
        {5.0e-324, 5, 1, "  0.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(fixed_text(c.v, c.w, c.d), c.expected) << c.v << " F" << c.w << "." << c.d;
}

// Whether a value fits is decided after rounding. 9.9999 with two decimals becomes 10.00, which
// fills five columns but turns a field of four into asterisks. With d = 0 the point still takes a
// column, so 0.4 needs two.
TEST(FixedFieldExactValue, CarriesAndFieldsThatOnlyJustFit) {
    const Case cases[] = {
        {9.9999, 5, 2, "10.00"},
        {9.9999, 4, 2, "****"},
        {-9.999, 6, 2, "-10.00"},
        {-9.999, 5, 2, "*****"},
        {99.995, 6, 2, "100.00"},  // 99.99500000000000454...
        {0.5, 3, 1, "0.5"},
        {0.5, 4, 2, "0.50"},
        {0.5, 3, 2, "***"},  // the 0 before the point is always written
        {0.4, 2, 0, "0."},
        {0.4, 1, 0, "*"},
        {1.0e300, 10, 2, "**********"},
    };
    // Some values occur at several widths, 9.9999 as F5.2 and F4.2 for example, so the message
    // adds the field form to tell the rows apart.
    for (const Case& c : cases) EXPECT_EQ(fixed_text(c.v, c.w, c.d), c.expected) << c.v << " F" << c.w << "." << c.d;
}

// The mantissa is at least 0.1 and below 1, so a positive value needs d + 6 columns: "0.", the d
// digits and four for the exponent. That is why 1.0 fits E8.2 but not E7.2. When rounding carries
// the mantissa to 1, it becomes 0.1 and the exponent rises by one, as for 0.0999949 with three
// digits.
TEST(ExponentFieldExactValue, DigitsOfTheBinaryValue) {
    const Case cases[] = {
        {2.675, 10, 3, " 0.267E+01"},
        {0.95, 8, 1, " 0.9E+00"},    // 0.94999999999999995...
        {-0.95, 9, 1, " -0.9E+00"},
        {0.1, 25, 18, " 0.100000000000000006E+00"},
        {1.0e23, 25, 17, "  0.99999999999999992E+23"},
        {1.0e-5, 22, 15, " 0.100000000000000E-04"},
        {123456789012345678.0, 22, 15, " 0.123456789012346E+18"},
        {1.0000000000000002, 22, 15, " 0.100000000000000E+01"},
        {0.9999999999999999, 22, 15, " 0.100000000000000E+01"},
        {6.02214076e23, 16, 9, " 0.602214076E+24"},
        {0.099999, 9, 2, " 0.10E+00"},
        {0.0999949, 10, 3, " 0.100E+00"},
        {0.995, 9, 2, " 0.99E+00"},  // 0.99499999999999999555...
        {1.0, 8, 2, "0.10E+01"},
        {1.0, 7, 2, "*******"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exponent_text(c.v, c.w, c.d), c.expected) << c.v << " E" << c.w << "." << c.d;
}

// A three-digit exponent drops the letter E, which keeps the exponent part at four columns. The
// form is chosen after rounding: 9.9996e98 is 0.99996E+99, which rounds to 0.100 with exponent 100
// and loses the E, while 9.9996e-101 moves from -100 to -99 and keeps it.
TEST(ExponentFieldExactValue, ThreeDigitExponentsAndTheirCarries) {
    // The row for 5.0e-324 holds the smallest subnormal, whose stored value is about 4.94e-324, so
    // three digits show 0.494 and not 0.500.
    const Case cases[] = {
        {9.9996e98, 10, 3, " 0.100+100"},  // the carry takes the exponent from 99 to 100
        {9.9999e99, 10, 3, " 0.100+101"},
        {1.0e100, 10, 4, "0.1000+101"},
        {1.0e-100, 10, 4, "0.1000E-99"},
        {2.5e-100, 10, 3, " 0.250E-99"},
        {9.5e-100, 9, 1, "  0.9E-99"},  // just below 9.5e-100
        {-9.9999e-100, 11, 3, " -0.100E-98"},
        {9.9996e-101, 10, 3, " 0.100E-99"},  // the carry takes the exponent from -100 to -99
        {-9.9996e-101, 10, 3, "-0.100E-99"},
        {1.0e200, 10, 3, " 0.100+201"},
        {1.5e-200, 10, 3, " 0.150-199"},
        {3.0e-310, 11, 4, " 0.3000-309"},
        {1.5e-323, 10, 2, "  0.15-322"},
        {5.0e-324, 10, 3, " 0.494-323"},
        {1.7976931348623157e308, 10, 3, " 0.180+309"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exponent_text(c.v, c.w, c.d), c.expected) << c.v << " E" << c.w << "." << c.d;
}

}  // namespace
}  // namespace pileaxial
