// Integer fields, the exact slow forms of fixed and exponent fields for
// values out of reach of the fast rounding, and the field formatting that
// tests call.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "textio/field_rounding.h"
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
    if (std::signbit(v)) text[n++] = '-';  // also for a negative zero, as in fixed fields
    text[n++] = '0';
    text[n++] = '.';
    int exponent = 0;
    if (v == 0.0) {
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


}  // namespace textio_detail

using namespace textio_detail;

int format_integer(char* out, std::int64_t v, int w, int m) { return integer_field(out, v, w, m, false); }
int format_fixed(char* out, double v, int w, int d) { return fixed_field(out, v, w, d, false); }
int format_exponent(char* out, double v, int w, int d) { return exponent_field(out, v, w, d, false); }

}  // namespace pileaxial
