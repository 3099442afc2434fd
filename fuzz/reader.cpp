// The free-form reader and the text-line reader over arbitrary bytes. The
// first bytes choose the reads (how many values of which kind, text lines of
// which length); the rest is the file. Every read ends either with its
// values or with a fatal read failure of a known code; every real read is
// finite, and the I, F and E fields of the values read show them.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sandbox.h"
#include "state/array.h"
#include "textio/textio.h"

using namespace pileaxial;
using namespace pileaxial::fuzzing;

namespace {

// The choices, taken from the leading bytes, then repeated.
class Choices {
public:
    Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    unsigned next() { return size_ == 0 ? 0u : data_[at_++ % size_]; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

bool field_character(char c) {
    return c == ' ' || c == '*' || c == '.' || c == '-' || c == '+' || c == 'E' || (c >= '0' && c <= '9');
}

// The value of a written F or E field, or false for asterisks. An exponent
// beyond two digits is written without its letter (0.1234+100).
bool field_value(const char* text, int w, long double& value) {
    std::string t(text, static_cast<std::size_t>(w));
    if (t.find('*') != std::string::npos) return false;
    const std::size_t digits_end = t.find_first_of("E+-", t.find_first_not_of(" -+"));
    if (digits_end != std::string::npos && t[digits_end] != 'E') t.insert(digits_end, "E");
    value = std::strtold(t.c_str(), nullptr);
    return true;
}

void check_field(const char* kind, const char* text, int w, double v, long double tolerance) {
    for (int k = 0; k < w; ++k)
        if (!field_character(text[k])) finding("a field holds a character no field writes", std::string(kind) + " " + std::string(text, w));
    long double back = 0.0L;
    if (!field_value(text, w, back)) return;
    if (!(std::fabs(back - static_cast<long double>(v)) <= tolerance))
        finding("a field does not show its value", std::string(kind) + " [" + std::string(text, w) + "] of " + std::to_string(v));
}

void check_fields(double v, Choices& choose) {
    if (!std::isfinite(v)) finding("the free-form reader gave a value that is not finite");
    char out[800];
    const int w = 1 + static_cast<int>(choose.next() % 40);
    const int d = static_cast<int>(choose.next() % 20) % w;
    // The check computes in long double, whose range holds every field of
    // a double (0.2+309 for the largest) and whose precision is finer.
    const long double value = v;
    const long double slack = 4 * std::fabs(value) * 2.220446049250313e-16L;
    std::memset(out, 0, sizeof out);
    if (format_fixed(out, v, w, d) != w) finding("an F field of the wrong width");
    check_field("F", out, w, v, 0.5L * std::pow(10.0L, static_cast<long double>(-d)) * (1 + 1e-9L) + slack);
    std::memset(out, 0, sizeof out);
    if (format_exponent(out, v, w, d) != w) finding("an E field of the wrong width");
    // 0.D1..Dd times a power of ten: half a unit of the last digit shown.
    const long double order = v == 0.0 ? 0.0L : std::floor(std::log10(std::fabs(value))) + 1;
    check_field("E", out, w, v, 0.5L * std::pow(10.0L, order - d) * (1 + 1e-9L) + slack);
}

void check_integer_field(int v, Choices& choose) {
    char out[64];
    const int w = 1 + static_cast<int>(choose.next() % 16);
    const int m = static_cast<int>(choose.next() % 16) % (w + 1);
    std::memset(out, 0, sizeof out);
    if (format_integer(out, v, w, m) != w) finding("an I field of the wrong width");
    const std::string text(out, static_cast<std::size_t>(w));
    if (text.find('*') != std::string::npos) return;
    if (text.find_first_not_of(" -0123456789") != std::string::npos || std::strtoll(text.c_str(), nullptr, 10) != v)
        finding("an I field does not show its value", "[" + text + "] of " + std::to_string(v));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    make_sandbox();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t choice_bytes = size < 8 ? size : 8;
    Choices choose(data, choice_bytes);
    const InSandbox sandbox;
    const char* file = "reader.dat";
    write_whole_file(file, std::string_view(reinterpret_cast<const char*>(data) + choice_bytes, size - choice_bytes));
    const int unit = choose.next() % 2 == 0 ? unit_input : unit_cpt;
    try {
        open_text_file(unit, file);
        // Each read takes at least one line, so the end of the file comes.
        for (int read = 0; read < 100000; ++read) {
            const unsigned c = choose.next();
            if (c % 4 == 0) {
                Text<72> line;
                if (!read_text_line(unit, static_cast<int>(c / 4 % 80), line)) finding("a text line of a file failed to read");
                continue;
            }
            int ints[12] = {};
            double reals[12] = {};
            ReadTarget targets[12] = {ints[0], ints[1], ints[2], ints[3], ints[4], ints[5],
                                      ints[6], ints[7], ints[8], ints[9], ints[10], ints[11]};
            const int count = 1 + static_cast<int>(c / 4 % 12);
            for (int k = 0; k < count; ++k)
                if ((c >> (k % 8)) & 1u) targets[k] = ReadTarget(reals[k]);
            read_free_form(unit, std::span<const ReadTarget>(targets, static_cast<std::size_t>(count)));
            for (int k = 0; k < count; ++k)
                if (targets[k].d != nullptr)
                    check_fields(reals[k], choose);
                else
                    check_integer_field(ints[k], choose);
        }
        finding("reads went on past the end of the file");
    } catch (const FatalEnd& end) {
        if (end.code != failure_end_of_file && end.code != failure_syntax && end.code != failure_conversion)
            finding("a read ended with an unknown failure code", std::to_string(end.code));
    }
    if (text_file_is_open(unit)) finding("a fatal read failure left the file open");
    return 0;
}
