#include "textio/textio.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace pileaxial {

namespace {

constexpr int unit_slots = 9;

struct TextUnit {
    std::FILE* fp = nullptr;
    bool writes = false;
    int failing_text_line = 0;  // test seam: this text line fails to read
    int text_lines_read = 0;    // text lines read since the file was opened
    std::string name;  // as given, trailing blanks removed
    std::string line;  // the line last read
};

TextUnit units[unit_slots];

ProcessEndHandler process_end_handler = nullptr;

void default_process_end(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

std::string_view without_trailing_blanks(std::string_view t) {
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

bool unit_writes(int unit) { return unit == unit_plot || unit == unit_report; }

TextUnit& unit_slot(int unit) {
    PILEAXIAL_CHECK_INDEX(unit, 0, unit_slots - 1);
    return units[unit];
}

const char* failure_kind(int code) {
    switch (code) {
        case failure_end_of_file: return "end of file during read";
        case failure_syntax: return "syntax error in free-form input";
        case failure_conversion: return "input conversion error";
        case failure_open: return "open failure";
        case failure_write: return "write failure";
        default: return "input/output failure";
    }
}

// Reads the next line of the unit into its line buffer, without the line
// end (LF, or CR LF). Returns false at the end of the file.
bool next_line(int unit) {
    TextUnit& u = unit_slot(unit);
    std::FILE* fp = unit == unit_console ? stdin : u.fp;
    if (fp == nullptr) fatal_failure(failure_end_of_file, unit);
    u.line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(fp)) != EOF) {
        any = true;
        if (c == '\n') break;
        u.line.push_back(static_cast<char>(c));
    }
    if (!any) return false;
    if (!u.line.empty() && u.line.back() == '\r') u.line.pop_back();
    return true;
}

// ---------------------------------------------------------------------
// Free-form reading

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_value(char c) { return is_blank(c) || c == ',' || c == '/'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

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
    // from_chars takes no leading plus and no D; every exponent letter (E,
    // e, D, d) is written as E. A text longer than the buffer (a real with
    // hundreds of digits) is converted from a copy of its own size.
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

// ---------------------------------------------------------------------
// Failures and files

void set_process_end_handler(ProcessEndHandler handler) { process_end_handler = handler; }

void fatal_failure(int code, int unit) {
    std::string name = "console";
    if (unit != unit_console && unit >= 0 && unit < unit_slots) name = units[unit].name;
    close_all_text_files();
    std::fflush(stdout);
    std::fprintf(stderr, "ERROR (%d): %s, unit %d, file %s\n", code, failure_kind(code), unit, name.c_str());
    std::fflush(stderr);
    (process_end_handler != nullptr ? process_end_handler : default_process_end)(code);
    std::abort();
}

void open_text_file(int unit, std::string_view path) {
    TextUnit& u = unit_slot(unit);
    if (u.fp != nullptr) close_text_file(unit);
    u.name = std::string(without_trailing_blanks(path));
    u.writes = unit_writes(unit);
    u.line.clear();
    u.text_lines_read = 0;
    if (u.writes) {
        u.fp = std::fopen(u.name.c_str(), "wb");
    } else {
        u.fp = std::fopen(u.name.c_str(), "rb");
        struct stat info;
        if (u.fp != nullptr && ::fstat(::fileno(u.fp), &info) == 0 && S_ISDIR(info.st_mode)) {
            // A directory opens for reading here but is no text file.
            std::fclose(u.fp);
            u.fp = nullptr;
            fatal_failure(failure_open, unit);
        }
        if (u.fp == nullptr && errno == ENOENT) {
            // A missing input file is created empty; its first read meets
            // the end of the file.
            if (std::FILE* created = std::fopen(u.name.c_str(), "ab")) {
                std::fclose(created);
                u.fp = std::fopen(u.name.c_str(), "rb");
            }
        }
    }
    if (u.fp == nullptr) fatal_failure(failure_open, unit);
}

void close_text_file(int unit) {
    TextUnit& u = unit_slot(unit);
    if (u.fp == nullptr) return;
    std::FILE* fp = u.fp;
    u.fp = nullptr;
    const bool failed = std::fclose(fp) != 0 && u.writes;
    if (failed) fatal_failure(failure_write, unit);
}

void close_all_text_files() {
    for (int unit = 1; unit < unit_slots; ++unit) {
        if (units[unit].fp != nullptr) {
            std::fclose(units[unit].fp);
            units[unit].fp = nullptr;
        }
    }
    std::fflush(stdout);
}

bool text_file_is_open(int unit) { return unit == unit_console || unit_slot(unit).fp != nullptr; }

void inject_text_read_failure(int unit, int line) { unit_slot(unit).failing_text_line = line; }

// ---------------------------------------------------------------------
// Reading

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
        const std::string& line = u.line;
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

bool read_text_line(int unit, int n, char* item, int item_length) {
    TextUnit& u = unit_slot(unit);
    if (++u.text_lines_read == u.failing_text_line) {
        u.failing_text_line = 0;
        return false;
    }
    std::FILE* fp = unit == unit_console ? stdin : u.fp;
    if (fp != nullptr) std::clearerr(fp);
    if (!next_line(unit)) {
        if (fp != nullptr && std::ferror(fp)) return false;
        fatal_failure(failure_end_of_file, unit);
    }
    for (int k = 0; k < item_length; ++k)
        item[k] = (k < n && k < static_cast<int>(u.line.size())) ? u.line[static_cast<std::size_t>(k)] : ' ';
    return true;
}

// ---------------------------------------------------------------------
// Field formatting

namespace {

void fill_stars(char* out, int w) { std::memset(out, '*', static_cast<std::size_t>(w)); }

// Writes text right-aligned in w columns (asterisks when it does not fit).
// A record line is kept blank ahead of its write position, so its fields
// need no blanks written (`blank` true).
int right_align(char* out, const char* text, int length, int w, bool blank = false) {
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

}  // namespace

int format_integer(char* out, std::int64_t v, int w, int m) { return integer_field(out, v, w, m, false); }
int format_fixed(char* out, double v, int w, int d) { return fixed_field(out, v, w, d, false); }
int format_exponent(char* out, double v, int w, int d) { return exponent_field(out, v, w, d, false); }

// ---------------------------------------------------------------------
// Record layouts
//
// A layout is translated once into a list of elements (literal, skip, field,
// line end, group) and kept in a small table keyed by its text, so that the
// thousands of table rows and curve points of a run only format numbers.

namespace {

struct LayoutElement {
    enum Kind : std::uint8_t { literal, skip, text, integer, fixed, exponent, line_end, group } kind;
    int repeat = 1;   // count before the element; for a group, its count
    int width = 0;    // skip n, An (-1 for A), In, Fw, Ew
    int digits = 0;   // In.m, Fw.d, Ew.d
    int end = 0;      // group: index after its last element
    std::uint32_t text_at = 0;  // literal: position in the layout text
    std::uint32_t text_length = 0;
};

constexpr int max_layout_elements = 512;

struct CompiledLayout {
    LayoutElement elements[max_layout_elements];
    int count = 0;
};

// Translates layout text into elements.
class LayoutCompiler {
public:
    LayoutCompiler(std::string_view layout, CompiledLayout& out) : layout_(layout), out_(out) {}

    void compile() {
        out_.count = 0;
        std::size_t p = 0;
        elements(p, false);
    }

private:
    std::string_view layout_;
    CompiledLayout& out_;

    [[noreturn]] void bad_layout(std::size_t p) const {
        std::fprintf(stderr, "pileaxial: bad record layout at %zu: %.*s\n", p, static_cast<int>(layout_.size()),
                     layout_.data());
        std::abort();
    }

    LayoutElement& add(LayoutElement::Kind kind) {
        if (out_.count >= max_layout_elements) bad_layout(0);
        LayoutElement& e = out_.elements[out_.count++];
        e = LayoutElement{};
        e.kind = kind;
        return e;
    }

    void skip_spaces(std::size_t& p) const {
        while (p < layout_.size() && layout_[p] == ' ') ++p;
    }

    int number(std::size_t& p) const {
        if (p >= layout_.size() || !is_digit(layout_[p])) bad_layout(p);
        int v = 0;
        while (p < layout_.size() && is_digit(layout_[p])) v = v * 10 + (layout_[p++] - '0');
        return v;
    }

    // Elements from p to the end of the layout or, inside a group, to its
    // closing parenthesis (p is left after it).
    void elements(std::size_t& p, bool in_group) {
        for (;;) {
            skip_spaces(p);
            if (p >= layout_.size()) {
                if (in_group) bad_layout(p);
                return;
            }
            const char c = layout_[p];
            if (c == ')') {
                if (!in_group) bad_layout(p);
                ++p;
                return;
            }
            if (c == ',') {
                ++p;
                continue;
            }
            if (c == '/') {
                ++p;
                add(LayoutElement::line_end);
                continue;
            }
            int count = 1;
            if (is_digit(c)) {
                count = number(p);
                skip_spaces(p);
                if (p + 1 < layout_.size() && layout_[p] == 'x' && (layout_[p + 1] == ' ' || layout_[p + 1] == '(')) {
                    ++p;
                    skip_spaces(p);
                    if (p >= layout_.size() || layout_[p] != '(') bad_layout(p);
                    ++p;
                    const int at = out_.count;
                    add(LayoutElement::group).repeat = count;
                    elements(p, true);
                    out_.elements[at].end = out_.count;
                    continue;
                }
            }
            one_element(p).repeat = count;
        }
    }

    LayoutElement& one_element(std::size_t& p) {
        const char c = layout_[p];
        if (c == '"') {
            const std::size_t close = layout_.find('"', p + 1);
            if (close == std::string_view::npos) bad_layout(p);
            LayoutElement& e = add(LayoutElement::literal);
            e.text_at = static_cast<std::uint32_t>(p + 1);
            e.text_length = static_cast<std::uint32_t>(close - p - 1);
            p = close + 1;
            return e;
        }
        if (layout_.substr(p, 4) == "skip") {
            p += 4;
            skip_spaces(p);
            const int n = number(p);
            LayoutElement& e = add(LayoutElement::skip);
            e.width = n;
            return e;
        }
        ++p;
        switch (c) {
            case 'A': {
                const int w = p < layout_.size() && is_digit(layout_[p]) ? number(p) : -1;
                LayoutElement& e = add(LayoutElement::text);
                e.width = w;
                return e;
            }
            case 'I': {
                const int w = number(p);
                int m = 0;
                if (p < layout_.size() && layout_[p] == '.') {
                    ++p;
                    m = number(p);
                }
                LayoutElement& e = add(LayoutElement::integer);
                e.width = w;
                e.digits = m;
                return e;
            }
            case 'F':
            case 'E': {
                const int w = number(p);
                if (p >= layout_.size() || layout_[p] != '.') bad_layout(p);
                ++p;
                const int d = number(p);
                LayoutElement& e = add(c == 'F' ? LayoutElement::fixed : LayoutElement::exponent);
                e.width = w;
                e.digits = d;
                return e;
            }
            default:
                bad_layout(p - 1);
        }
    }
};

// Layouts already translated, keyed by their text (a copy is kept, so a
// layout built in a reused buffer is never mistaken for another).
class LayoutTable {
public:
    const CompiledLayout& find(std::string_view layout, CompiledLayout& scratch) {
        const std::size_t start = hash(layout) % slots;
        for (std::size_t probe = 0; probe < slots; ++probe) {
            Entry& e = entries_[(start + probe) % slots];
            if (e.layout == nullptr) {
                if (text_used_ + layout.size() > text_capacity) break;
                LayoutCompiler(layout, e.compiled).compile();
                std::memcpy(text_ + text_used_, layout.data(), layout.size());
                e.layout = text_ + text_used_;
                e.length = layout.size();
                text_used_ += layout.size();
                return e.compiled;
            }
            if (e.length == layout.size() && std::memcmp(e.layout, layout.data(), layout.size()) == 0) return e.compiled;
        }
        LayoutCompiler(layout, scratch).compile();  // table full: translate every time
        return scratch;
    }

private:
    static constexpr std::size_t slots = 256;
    static constexpr std::size_t text_capacity = 1 << 16;
    struct Entry {
        const char* layout = nullptr;
        std::size_t length = 0;
        CompiledLayout compiled;
    };
    Entry entries_[slots];
    char text_[text_capacity];
    std::size_t text_used_ = 0;

    // Layouts are nearly always literals, so their address and length find
    // the slot; the stored copy confirms the text.
    static std::size_t hash(std::string_view t) {
        const auto address = reinterpret_cast<std::uintptr_t>(t.data());
        return static_cast<std::size_t>((address >> 3) * 0x9E3779B97F4A7C15ULL >> 40) ^ t.size();
    }
};

LayoutTable& layout_table() {
    static LayoutTable table;
    return table;
}

constexpr int line_capacity = 1 << 16;

// Writes the lines of one record: tracks the write position on the line in
// progress and pads with blanks only when something follows a move.
class RecordWriter {
public:
    RecordWriter(int unit, std::string_view layout, std::span<const RecordItem> items)
        : unit_(unit), layout_(layout), items_(items) {}

    void run(const CompiledLayout& compiled) {
        elements(compiled, 0, compiled.count);
        end_line();
    }

private:
    int unit_;
    std::string_view layout_;
    std::span<const RecordItem> items_;
    std::size_t next_item_ = 0;
    bool stopped_ = false;
    int pos_ = 0;
    int len_ = 0;

    // The line in progress, kept blank beyond what has been written, so
    // that moves to the right and field paddings cost nothing. `dirty` is
    // how far a line (perhaps one left unfinished by a failure) reached.
    struct LineBuffer {
        char text[line_capacity + 2];
        int dirty = line_capacity + 2;
    };
    static LineBuffer& line_buffer() {
        static LineBuffer buffer;
        return buffer;
    }
    LineBuffer& line_ = clean_line();

    static LineBuffer& clean_line() {
        LineBuffer& b = line_buffer();
        if (b.dirty > 0) std::memset(b.text, ' ', static_cast<std::size_t>(b.dirty));
        b.dirty = 0;
        return b;
    }

    char* place(int width) {
        if (pos_ + width > line_capacity) {
            std::fprintf(stderr, "pileaxial: record line too long: %.*s\n", static_cast<int>(layout_.size()),
                         layout_.data());
            std::abort();
        }
        char* at = line_.text + pos_;
        pos_ += width;
        len_ = pos_;
        line_.dirty = len_;
        return at;
    }

    void end_line() {
        char* text = line_.text;
        text[len_] = '\r';
        text[len_ + 1] = '\n';
        const std::size_t n = static_cast<std::size_t>(len_) + 2;
        line_.dirty = static_cast<int>(n);
        if (unit_ == unit_console) {
            std::fwrite(text, 1, n, stdout);
            std::fflush(stdout);
        } else {
            std::FILE* fp = unit_slot(unit_).fp;
            if (fp == nullptr || std::fwrite(text, 1, n, fp) != n) fatal_failure(failure_write, unit_);
        }
        std::memset(text, ' ', n);
        line_.dirty = 0;
        pos_ = 0;
        len_ = 0;
    }

    const RecordItem* take_item() {
        if (next_item_ >= items_.size()) {
            stopped_ = true;
            return nullptr;
        }
        return &items_[next_item_++];
    }

    static double real_of(const RecordItem& it) { return it.kind == RecordItem::real ? it.d : static_cast<double>(it.i); }

    void elements(const CompiledLayout& c, int from, int to) {
        for (int k = from; k < to && !stopped_; ++k) {
            const LayoutElement& e = c.elements[k];
            if (e.kind == LayoutElement::group) {
                for (int r = 0; r < e.repeat && !stopped_; ++r) elements(c, k + 1, e.end);
                k = e.end - 1;
                continue;
            }
            for (int r = 0; r < e.repeat && !stopped_; ++r) one(e);
        }
    }

    void one(const LayoutElement& e) {
        switch (e.kind) {
            case LayoutElement::literal:
                std::memcpy(place(static_cast<int>(e.text_length)), layout_.data() + e.text_at, e.text_length);
                return;
            case LayoutElement::skip:
                pos_ += e.width;
                return;
            case LayoutElement::line_end:
                end_line();
                return;
            default:
                break;
        }
        const RecordItem* it = take_item();
        if (it == nullptr) return;
        switch (e.kind) {
            case LayoutElement::text: {
                const std::string_view t = it->kind == RecordItem::text ? it->t : std::string_view();
                const int w = e.width;
                if (w < 0) {
                    std::memcpy(place(static_cast<int>(t.size())), t.data(), t.size());
                } else if (static_cast<int>(t.size()) >= w) {
                    std::memcpy(place(w), t.data(), static_cast<std::size_t>(w));
                } else {
                    right_align(place(w), t.data(), static_cast<int>(t.size()), w, true);
                }
                return;
            }
            case LayoutElement::integer: {
                const std::int64_t v = it->kind == RecordItem::integer ? it->i : static_cast<std::int64_t>(it->d);
                integer_field(place(e.width), v, e.width, e.digits, true);
                return;
            }
            case LayoutElement::fixed:
                fixed_field(place(e.width), real_of(*it), e.width, e.digits, true);
                return;
            case LayoutElement::exponent:
                exponent_field(place(e.width), real_of(*it), e.width, e.digits, true);
                return;
            default:
                return;
        }
    }
};

}  // namespace

void write_record(int unit, std::string_view layout, std::initializer_list<RecordItem> items) {
    write_record(unit, layout, std::span<const RecordItem>(items.begin(), items.size()));
}

void write_record(int unit, std::string_view layout, std::span<const RecordItem> items) {
    static CompiledLayout scratch;
    const CompiledLayout& compiled = layout_table().find(layout, scratch);
    RecordWriter writer(unit, layout, items);
    writer.run(compiled);
}

void write_free_form_integers(int unit, std::initializer_list<std::int64_t> values) {
    write_free_form_integers(unit, std::span<const std::int64_t>(values.begin(), values.size()));
}

void write_free_form_integers(int unit, std::span<const std::int64_t> values) {
    // The system's count records hold a few integers; a longer list takes
    // its items from the heap.
    constexpr std::size_t few = 16;
    static constexpr std::string_view layout = "1000000000 I12";
    if (values.size() <= few) {
        RecordItem items[few] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        for (std::size_t k = 0; k < values.size(); ++k) items[k] = RecordItem(static_cast<long long>(values[k]));
        write_record(unit, layout, std::span<const RecordItem>(items, values.size()));
        return;
    }
    std::vector<RecordItem> items;
    items.reserve(values.size());
    for (std::int64_t v : values) items.emplace_back(static_cast<long long>(v));
    write_record(unit, layout, std::span<const RecordItem>(items.data(), items.size()));
}

}  // namespace pileaxial
