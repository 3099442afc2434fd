// File units, opening and closing by file number, text lines and the
// fatal endings of reading and writing.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "textio/text_units.h"

namespace pileaxial {

using namespace textio_detail;

namespace textio_detail {

TextUnit units[unit_slots];

TextUnit& unit_slot(int unit) {
    PILEAXIAL_CHECK_INDEX(unit, 0, unit_slots - 1);
    return units[unit];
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

}  // namespace textio_detail

namespace {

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

}  // namespace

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

}  // namespace pileaxial
