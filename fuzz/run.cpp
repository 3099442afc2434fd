// Whole runs of the entry point. The bytes are cut at "%%%" into the input
// data file, the CPT data file and, when a third part is there, the names
// file (otherwise the usual names file naming PILE.INP, PILE.OUT, PILE.PLT
// and PILE.CPT). Each run must end as a run of this system ends: status 0 or
// 1, or a fatal read failure of a known code; in time; and with no "nan" or
// "inf" in the report or the plot data file (a value that is not finite
// prints as asterisks). Text copied from the input (the title lines and the
// names) is given in capitals, so that the lower-case forms can only come
// from a number.
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <string>
#include <string_view>

#include "sandbox.h"

extern "C" int IKAVLO(int mode);

using namespace pileaxial::fuzzing;

namespace {

constexpr std::string_view part_separator = "%%%";
constexpr std::string_view usual_names =
    "pileaxial fuzz run\r\n\r\n\r\n\r\nPILE.INP\r\nPILE.OUT\r\nPILE.PLT\r\nPILE.CPT\r\n";

std::string_view next_part(std::string_view& rest, bool& found) {
    const std::size_t at = rest.find(part_separator);
    found = at != std::string_view::npos;
    const std::string_view part = rest.substr(0, found ? at : rest.size());
    rest = found ? rest.substr(at + part_separator.size()) : std::string_view();
    return part;
}

char capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The names file in capitals, with no way out of the sandbox directory.
std::string sandboxed_names(std::string_view names) {
    std::string t(names);
    for (char& c : t) c = c == '/' ? '_' : capital(c);
    return t;
}

// The input data file with its three title lines in capitals.
std::string input_with_capital_titles(std::string_view input) {
    std::string t(input);
    int line = 1;
    for (std::size_t k = 0; k < t.size() && line <= 3; ++k) {
        if (t[k] == '\n') ++line;
        t[k] = capital(t[k]);
    }
    return t;
}

// Path line n (1-based) of the names file, as the run reads it: the first
// 255 characters, a CR before the line end and trailing blanks dropped, up to
// a NUL as the file system sees it.
std::string names_line(std::string_view names, int n) {
    for (int line = 1; line < n; ++line) {
        const std::size_t end = names.find('\n');
        if (end == std::string_view::npos) return {};
        names.remove_prefix(end + 1);
    }
    std::string t(names.substr(0, names.find('\n')));
    if (!t.empty() && t.back() == '\r') t.pop_back();
    if (t.size() > 255) t.resize(255);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return std::string(t.c_str());
}

// A file the run has written: one it made, or one of the files given to it
// that it changed.
void check_written_file(const std::string& name, std::initializer_list<std::pair<const char*, std::string_view>> given) {
    if (name.empty()) return;
    const std::string text = read_whole_file(name.c_str());
    for (const auto& [given_name, given_text] : given)
        if (name == given_name && text == given_text) return;
    for (std::string_view word : {"nan", "inf"})
        if (text.find(word) != std::string::npos) finding("a written file holds", std::string(word) + " in " + name);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    make_sandbox();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    bool more = false;
    const std::string input = input_with_capital_titles(next_part(rest, more));
    const std::string_view cpt = more ? next_part(rest, more) : std::string_view();
    const std::string names = more ? sandboxed_names(next_part(rest, more)) : std::string(usual_names);

    const InSandbox sandbox;
    write_whole_file("names.dat", names);
    write_whole_file("PILE.INP", input);
    write_whole_file("PILE.CPT", cpt);

    const auto start = std::chrono::steady_clock::now();
    try {
        const int status = IKAVLO(2);
        if (status != 0 && status != 1) finding("a run returned an unknown status", std::to_string(status));
    } catch (const FatalEnd& end) {
        if (!is_failure_code(end.code)) finding("a run ended with an unknown failure code", std::to_string(end.code));
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (elapsed > std::chrono::milliseconds(PILEAXIAL_FUZZ_RUN_LIMIT_MS))
        finding("a run took longer than its limit",
                std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()) + " ms");

    for (int line : {6, 7})
        check_written_file(names_line(names, line), {{"names.dat", names}, {"PILE.INP", input}, {"PILE.CPT", cpt}});
    return 0;
}
