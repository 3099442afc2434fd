// Integer, fixed and exponent fields, rounded to the nearest decimal of the
// exact binary value.
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "textio/fields.h"
#include "textio/textio.h"

namespace pileaxial {

namespace textio_detail {

void fill_stars(char* out, int w) { std::memset(out, '*', static_cast<std::size_t>(w)); }

// Writes text right-aligned in w columns (asterisks when it does not fit).
// A record line is kept blank ahead of its write position, so its fields
// need no blanks written (`blank` true).
int right_align(char* out, const char* text, int length, int w, bool blank) {
    if (length > w) {
        fill_stars(out, w);
        return w;
    }
    const int pad = w - length;
    if (!blank) std::memset(out, ' ', static_cast<std::size_t>(pad));
    std::memcpy(out + pad, text, static_cast<std::size_t>(length));
    return w;
}

int integer_field(char* out, std::int64_t v, int w, int m, bool blank) {
    char digits[32];
    const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    const auto r = std::to_chars(digits, digits + sizeof digits, magnitude);
    const int count = static_cast<int>(r.ptr - digits);
    char text[160];
    int n = 0;
    if (v < 0) text[n++] = '-';
    for (int k = count; k < m && n < 128; ++k) text[n++] = '0';
    std::memcpy(text + n, digits, static_cast<std::size_t>(count));
    n += count;
    return right_align(out, text, n, w, blank);
}

// Exact decimal forms through std::to_chars, for every value.
int fixed_by_to_chars(char* out, double v, int w, int d, bool blank) {
    if (!std::isfinite(v)) {
        fill_stars(out, w);
        return w;
    }
    // The longest fixed form of a double has 309 integer digits.
    char text[1400];
    const auto r = std::to_chars(text, text + sizeof text - 1, v, std::chars_format::fixed, d);
    if (r.ec != std::errc()) {
        fill_stars(out, w);
        return w;
    }
    int n = static_cast<int>(r.ptr - text);
    if (d == 0) text[n++] = '.';
    return right_align(out, text, n, w, blank);
}

int exponent_by_to_chars(char* out, double v, int w, int d, bool blank) {
    if (!std::isfinite(v)) {
        fill_stars(out, w);
        return w;
    }
    if (d < 1 || d > 700) {  // no digits to show, or more than any field holds
        fill_stars(out, w);
        return w;
    }
    char text[760];
    int n = 0;
    if (v < 0) text[n++] = '-';
    text[n++] = '0';
    text[n++] = '.';
    int exponent = 0;
    if (v == 0.0) {
        n = 0;
        text[n++] = '0';
        text[n++] = '.';
        for (int k = 0; k < d; ++k) text[n++] = '0';
    } else {
        // d significant digits D1.D2...Dd e X, that is 0.D1D2...Dd x 10^(X+1).
        char sci[740];
        const auto r = std::to_chars(sci, sci + sizeof sci, std::fabs(v), std::chars_format::scientific, d - 1);
        const std::string_view s(sci, static_cast<std::size_t>(r.ptr - sci));
        const std::size_t e = s.find('e');
        for (std::size_t k = 0; k < e; ++k)
            if (s[k] != '.') text[n++] = s[k];
        int x = 0;
        std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), x);
        exponent = x + 1;
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude <= 99) text[n++] = 'E';
    text[n++] = exponent < 0 ? '-' : '+';
    char digits[8];
    const auto r = std::to_chars(digits, digits + sizeof digits, magnitude);
    const int count = static_cast<int>(r.ptr - digits);
    for (int k = count; k < (magnitude <= 99 ? 2 : 3); ++k) text[n++] = '0';
    std::memcpy(text + n, digits, static_cast<std::size_t>(count));
    n += count;
    return right_align(out, text, n, w, blank);
}

// Fast exact rounding for the common field values. The exact product of two
// doubles is split into a rounded part and its error (Dekker), so that the
// nearest integer to v x 10^k or v / 10^k is found without any error; ties
// go to the even integer, as std::to_chars rounds them.
struct ExactProduct {
    double hi;
    double lo;
};

ExactProduct exact_product(double a, double b) {
    constexpr double splitter = 134217729.0;  // 2^27 + 1
    const double p = a * b;
    const double ta = splitter * a;
    const double ah = ta - (ta - a);
    const double al = a - ah;
    const double tb = splitter * b;
    const double bh = tb - (tb - b);
    const double bl = b - bh;
    const double err = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
    return {p, err};
}

constexpr double powers_of_ten[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr double fast_limit = 2251799813685248.0;  // 2^51

std::uint64_t nearest_even(std::uint64_t lower) { return (lower & 1) == 0 ? lower : lower + 1; }

// Nearest integer to v x 10^k (v >= 0, 0 <= k <= 22); false when out of reach.
bool round_times_power(double v, int k, std::uint64_t& n) {
    const ExactProduct x = exact_product(v, powers_of_ten[k]);
    if (!(x.hi < fast_limit)) return false;
    const double r = std::nearbyint(x.hi);
    const double g = x.hi - r;  // exact
    std::uint64_t base = static_cast<std::uint64_t>(r);
    if (g > 0.25) {
        const double c = (g - 0.5) + x.lo;
        if (c > 0) base += 1;
        else if (c == 0) base = nearest_even(base);
    } else if (g < -0.25) {
        const double c = (g + 0.5) + x.lo;
        if (c < 0) base -= 1;
        else if (c == 0) base = nearest_even(base - 1);
    }
    n = base;
    return true;
}

// Sign of the exact v - t x p.
int compare_with_product(double v, double t, double p) {
    const ExactProduct x = exact_product(t, p);
    const double c = (v - x.hi) - x.lo;  // v - x.hi is exact: the two are within a factor 2
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

// Nearest integer to v / 10^k (v >= 0, 1 <= k <= 22, quotient at least 8).
bool round_over_power(double v, int k, std::uint64_t& n) {
    const double p = powers_of_ten[k];
    const double q = v / p;
    if (!(q < fast_limit) || !(q >= 8.0)) return false;
    std::uint64_t r = static_cast<std::uint64_t>(std::nearbyint(q));
    const double rd = static_cast<double>(r);
    const int above = compare_with_product(v, rd + 0.5, p);
    if (above > 0) {
        r += 1;
    } else if (above == 0) {
        r = nearest_even(r);
    } else {
        const int below = compare_with_product(v, rd - 0.5, p);
        if (below < 0) r -= 1;
        else if (below == 0) r = nearest_even(r - 1);
    }
    n = r;
    return true;
}

// Decimal digits of n, at least `minimum` of them (leading zeros).
int decimal_digits(char* out, std::uint64_t n, int minimum) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count < minimum) digits[count++] = '0';
    for (int k = 0; k < count; ++k) out[k] = digits[count - 1 - k];
    return count;
}

int fixed_field(char* out, double v, int w, int d, bool blank) {
    const double magnitude = std::fabs(v);
    std::uint64_t n = 0;
    if (d > 15 || !std::isfinite(v) || (magnitude != 0.0 && magnitude < 1e-200) ||
        !round_times_power(magnitude, d, n))
        return fixed_by_to_chars(out, v, w, d, blank);
    // The digits are laid down from the right: d decimals, the point, the
    // integer part (at least "0"), the sign.
    char text[48];
    int at = sizeof text;
    for (int k = 0; k < d; ++k) {
        text[--at] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    text[--at] = '.';
    do {
        text[--at] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    if (std::signbit(v)) text[--at] = '-';
    return right_align(out, text + at, static_cast<int>(sizeof text) - at, w, blank);
}

int exponent_field(char* out, double v, int w, int d, bool blank) {
    const double magnitude = std::fabs(v);
    if (d < 1 || d > 15 || !std::isfinite(v) || magnitude == 0.0 || magnitude < 1e-200 || magnitude > 1e200)
        return exponent_by_to_chars(out, v, w, d, blank);
    // 10^(e-1) <= |v| < 10^e, from an estimate corrected by the digit count.
    int e = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    const std::uint64_t low = static_cast<std::uint64_t>(powers_of_ten[d - 1]);
    const std::uint64_t high = static_cast<std::uint64_t>(powers_of_ten[d]);
    std::uint64_t n = 0;
    for (int attempt = 0;; ++attempt) {
        const int k = d - e;
        bool ok = false;
        if (k >= 0 && k <= 22) ok = round_times_power(magnitude, k, n);
        else if (k < 0 && k >= -22) ok = round_over_power(magnitude, -k, n);
        if (!ok || attempt == 3) return exponent_by_to_chars(out, v, w, d, blank);
        if (n == high) {  // rounded up to the next power of ten
            n = low;
            e += 1;
            break;
        }
        if (n > high) {
            e += 1;
        } else if (n < low) {
            e -= 1;
        } else {
            if (n == low) {
                // A value just below 10^(e-1) can round up to exactly the
                // lowest mantissa at e; one power down it keeps its digits.
                std::uint64_t below = 0;
                const bool checked = k + 1 <= 22 && (k + 1 >= 0 ? round_times_power(magnitude, k + 1, below)
                                                                : round_over_power(magnitude, -(k + 1), below));
                if (!checked) return exponent_by_to_chars(out, v, w, d, blank);
                if (below < high) {
                    n = below;
                    e -= 1;
                }
            }
            break;
        }
    }
    char text[48];
    int len = 0;
    if (v < 0) text[len++] = '-';
    text[len++] = '0';
    text[len++] = '.';
    len += decimal_digits(text + len, n, d);
    const int e_magnitude = e < 0 ? -e : e;
    if (e_magnitude <= 99) text[len++] = 'E';
    text[len++] = e < 0 ? '-' : '+';
    len += decimal_digits(text + len, static_cast<std::uint64_t>(e_magnitude), e_magnitude <= 99 ? 2 : 3);
    return right_align(out, text, len, w, blank);
}

}  // namespace textio_detail

using namespace textio_detail;

int format_integer(char* out, std::int64_t v, int w, int m) { return integer_field(out, v, w, m, false); }
int format_fixed(char* out, double v, int w, int d) { return fixed_field(out, v, w, d, false); }
int format_exponent(char* out, double v, int w, int d) { return exponent_field(out, v, w, d, false); }

}  // namespace pileaxial
