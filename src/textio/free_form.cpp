// Free-form reading of numbers: separators, repeats, empty values and the
// slash, and the conversion of each value to its target.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "textio/text_units.h"

namespace pileaxial {

using namespace textio_detail;

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_value(char c) { return is_blank(c) || c == ',' || c == '/'; }

// A real as the free-form rules allow it: sign, digits with an optional
// point (at least one digit), optional exponent with E or D.
bool is_real_text(std::string_view v, bool& integral) {
    std::size_t k = 0;
    if (k < v.size() && (v[k] == '+' || v[k] == '-')) ++k;
    std::size_t digits = 0;
    integral = true;
    while (k < v.size() && is_digit(v[k])) ++k, ++digits;
    if (k < v.size() && v[k] == '.') {
        integral = false;
        ++k;
        while (k < v.size() && is_digit(v[k])) ++k, ++digits;
    }
    if (digits == 0) return false;
    if (k < v.size() && (v[k] == 'E' || v[k] == 'e' || v[k] == 'D' || v[k] == 'd')) {
        integral = false;
        ++k;
        if (k < v.size() && (v[k] == '+' || v[k] == '-')) ++k;
        std::size_t exp_digits = 0;
        while (k < v.size() && is_digit(v[k])) ++k, ++exp_digits;
        if (exp_digits == 0) return false;
    }
    return k == v.size();
}

// The power of ten of the leading significant digit of a valid real text
// (1 for 1.5, 0 for 0.15, -2 for 0.0015, 401 for 1E400).
long decimal_order(std::string_view v) {
    long order = 0;
    bool seen_point = false;
    bool significant = false;
    std::size_t k = 0;
    if (k < v.size() && (v[k] == '+' || v[k] == '-')) ++k;
    for (; k < v.size() && v[k] != 'E'; ++k) {
        if (v[k] == '.') {
            seen_point = true;
        } else if (!significant && v[k] == '0') {
            if (seen_point) --order;
        } else {
            if (!significant) {
                significant = true;
                if (!seen_point) order = 1;
            } else if (!seen_point) {
                ++order;
            }
        }
    }
    if (!significant) return -1000000;
    long exponent = 0;
    if (k < v.size()) {
        ++k;
        bool negative = false;
        if (k < v.size() && (v[k] == '+' || v[k] == '-')) negative = v[k++] == '-';
        for (; k < v.size(); ++k) exponent = exponent < 100000000 ? exponent * 10 + (v[k] - '0') : exponent;
        if (negative) exponent = -exponent;
    }
    return order + exponent;
}

// A valid real text whose digits, read as one integer M, stay within 2^53
// and whose power of ten p lies within 10^-22 .. 10^22: both M and 10^|p|
// are exact doubles, so the one rounded product or quotient is the nearest
// double to the decimal, the same value that from_chars gives. False, with
// `out` unchanged, for any other text.
bool short_decimal(std::string_view v, double& out) {
    constexpr double powers[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::uint64_t exact_limit = std::uint64_t(1) << 53;
    std::size_t k = 0;
    bool negative = false;
    if (v[k] == '+' || v[k] == '-') negative = v[k++] == '-';
    std::uint64_t m = 0;
    int power = 0;
    bool after_point = false;
    for (; k < v.size(); ++k) {
        const char c = v[k];
        if (c == '.') {
            after_point = true;
            continue;
        }
        if (!is_digit(c)) break;
        if (m >= exact_limit / 10) return false;  // more digits than the fast form takes
        m = m * 10 + static_cast<std::uint64_t>(c - '0');
        if (after_point) --power;
    }
    if (k < v.size()) {  // the exponent: a letter, a sign, digits
        ++k;
        bool below = false;
        if (v[k] == '+' || v[k] == '-') below = v[k++] == '-';
        int exponent = 0;
        for (; k < v.size(); ++k) {
            if (exponent > 1000) return false;
            exponent = exponent * 10 + (v[k] - '0');
        }
        power += below ? -exponent : exponent;
    }
    const double x = static_cast<double>(m);
    double value = 0.0;
    if (m == 0 || power == 0) value = x;
    else if (power > 0 && power <= 22) value = x * powers[power];
    else if (power < 0 && power >= -22) value = x / powers[-power];
    else return false;
    out = negative ? -value : value;
    return true;
}

void store_value(int unit, std::string_view v, const ReadTarget& target) {
    bool integral = false;
    if (!is_real_text(v, integral)) fatal_failure(failure_syntax, unit);
    if (target.i != nullptr) {
        if (!integral) fatal_failure(failure_conversion, unit);
        std::string_view digits = v;
        bool negative = false;
        if (digits.front() == '+' || digits.front() == '-') {
            negative = digits.front() == '-';
            digits.remove_prefix(1);
        }
        std::int64_t magnitude = 0;
        for (char c : digits) {
            magnitude = magnitude * 10 + (c - '0');
            if (magnitude > 2147483648LL) fatal_failure(failure_conversion, unit);
        }
        const std::int64_t value = negative ? -magnitude : magnitude;
        if (value > 2147483647LL) fatal_failure(failure_conversion, unit);
        *target.i = static_cast<int>(value);
        return;
    }
    if (short_decimal(v, *target.d)) return;
    // from_chars takes no leading plus and no D: a value with neither is
    // converted where it stands; the others, and values out of the double
    // range, from a copy in which every exponent letter (E, e, D, d) is E.
    bool plain = v.front() != '+';
    for (const char c : v) plain = plain && c != 'D' && c != 'd';
    if (plain) {
        double value = 0.0;
        const auto result = std::from_chars(v.data(), v.data() + v.size(), value, std::chars_format::general);
        if (result.ec == std::errc() && result.ptr == v.data() + v.size()) {
            *target.d = value;
            return;
        }
    }
    // A text longer than the buffer (a real with hundreds of digits) is
    // converted from a copy of its own size.
    char small[512] = {};
    std::string large;
    char* buffer = small;
    if (v.size() >= sizeof small) {
        large.resize(v.size());
        buffer = large.data();
    }
    std::size_t n = 0;
    std::size_t start = v.front() == '+' ? 1 : 0;
    for (std::size_t k = start; k < v.size(); ++k) {
        char c = v[k];
        if (c == 'D' || c == 'd' || c == 'e') c = 'E';
        buffer[n++] = c;
    }
    double value = 0.0;
    const auto result = std::from_chars(buffer, buffer + n, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the double range is a conversion error; a value too small
        // for it is zero.
        if (decimal_order(std::string_view(buffer, n)) > 0) fatal_failure(failure_conversion, unit);
        value = buffer[0] == '-' ? -0.0 : 0.0;
    } else if (result.ec != std::errc() || result.ptr != buffer + n) {
        fatal_failure(failure_conversion, unit);
    }
    *target.d = value;
}

}  // namespace

void read_free_form(int unit, std::initializer_list<ReadTarget> targets) {
    read_free_form(unit, std::span<const ReadTarget>(targets.begin(), targets.size()));
}

void read_free_form(int unit, std::span<const ReadTarget> targets) {
    TextUnit& u = unit_slot(unit);
    if (!next_line(unit)) fatal_failure(failure_end_of_file, unit);
    std::size_t pos = 0;
    std::size_t filled = 0;
    // A comma with nothing but blanks since the previous separator comma,
    // or since the start of the read, stands for an empty value.
    bool after_comma = true;
    while (filled < targets.size()) {
        const std::string_view line = u.line;
        while (pos < line.size() && is_blank(line[pos])) ++pos;
        if (pos >= line.size()) {
            if (!next_line(unit)) fatal_failure(failure_end_of_file, unit);
            pos = 0;
            continue;
        }
        const char c = line[pos];
        if (c == ',') {
            ++pos;
            if (after_comma) ++filled;  // empty value: target unchanged
            after_comma = true;
            continue;
        }
        if (c == '/') return;  // remaining targets keep their values
        std::size_t end = pos;
        while (end < line.size() && !ends_value(line[end])) ++end;
        std::string_view value(line.data() + pos, end - pos);
        pos = end;
        after_comma = false;
        std::size_t repeat = 1;
        if (const std::size_t star = value.find('*'); star != std::string_view::npos) {
            std::string_view count = value.substr(0, star);
            repeat = 0;
            if (count.empty()) fatal_failure(failure_syntax, unit);
            for (char d : count) {
                if (!is_digit(d)) fatal_failure(failure_syntax, unit);
                // Copies beyond the targets are surplus: a count this large
                // fills every target whatever its further digits.
                if (repeat < 100000000) repeat = repeat * 10 + static_cast<std::size_t>(d - '0');
            }
            if (repeat == 0) fatal_failure(failure_syntax, unit);
            value = value.substr(star + 1);
            if (value.empty()) {  // r* : r empty values
                filled += repeat;
                continue;
            }
        }
        for (std::size_t r = 0; r < repeat && filled < targets.size(); ++r) store_value(unit, value, targets[filled++]);
    }
}

}  // namespace pileaxial
