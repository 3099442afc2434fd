// Free-form reading of numbers: separators, repeats, empty values and the
// slash, and the conversion of each value to its target.
#include <charconv>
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
