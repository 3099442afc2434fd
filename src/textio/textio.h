// Sequential text files by file number, free-form reading of numbers, text
// lines, fixed-column records and free-form integer lines.
//
// File numbers: 0 console, 2 names file, 4 CPT data file, 6 plot data file,
// 7 input data file, 8 report. Files 6 and 8 are written (truncated when
// opened); the others are read (created empty when missing). Every written
// line ends with CR LF. Read failures end the process through fatal_failure.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "state/array.h"

namespace pileaxial {

inline constexpr int unit_console = 0;
inline constexpr int unit_names = 2;
inline constexpr int unit_cpt = 4;
inline constexpr int unit_plot = 6;
inline constexpr int unit_input = 7;
inline constexpr int unit_report = 8;

// Failure numbers that end the process.
enum FailureCode : int {
    failure_end_of_file = 24,
    failure_open = 30,
    failure_write = 38,
    failure_syntax = 59,
    failure_conversion = 64,
};

// Ends the process after a failed read, open or write: closes every open
// file, writes one line "ERROR (<code>): <kind>, unit <n>, file <name>" to
// stderr and then calls the process-end handler with the code.
[[noreturn]] void fatal_failure(int code, int unit);

// The last step of fatal_failure: ends the process with the code. Tests and
// fuzzers may install their own handler (for example one that leaves by
// longjmp); if it returns, the process is aborted.
using ProcessEndHandler = void (*)(int code);
void set_process_end_handler(ProcessEndHandler handler);  // nullptr restores the default

// Opens file number `unit` with the path `path` (trailing blanks ignored).
void open_text_file(int unit, std::string_view path);
void close_text_file(int unit);
void close_all_text_files();
bool text_file_is_open(int unit);

// One target of a free-form read.
struct ReadTarget {
    int* i = nullptr;
    double* d = nullptr;
    ReadTarget(int& v) : i(&v) {}
    ReadTarget(double& v) : d(&v) {}
};

// One free-form read: starts on the next line of the file, reads as many
// lines as the targets need, skips the rest of the line of the last value.
void read_free_form(int unit, std::initializer_list<ReadTarget> targets);
void read_free_form(int unit, std::span<const ReadTarget> targets);

// Reads the next line; its first n characters go into item[0..n), the rest
// of the item is blanked. The end of the file ends the process (24). Returns
// false, without reading, when the read fails for any other reason.
bool read_text_line(int unit, int n, char* item, int item_length);
template <int N>
bool read_text_line(int unit, int n, Text<N>& item) {
    return read_text_line(unit, n, item.c, N);
}

// One item of a record: integer, real or text; `kind` tells which member
// holds it.
struct RecordItem {
    enum Kind : std::uint8_t { integer, real, text } kind;
    union {
        std::int64_t i;
        double d;
        std::string_view t;
    };
    RecordItem(int v) : kind(integer), i(v) {}
    RecordItem(long v) : kind(integer), i(v) {}
    RecordItem(long long v) : kind(integer), i(v) {}
    RecordItem(double v) : kind(real), d(v) {}
    RecordItem(std::string_view v) : kind(text), t(v) {}
    RecordItem(const char* v) : kind(text), t(v) {}
    template <int N>
    RecordItem(const Text<N>& v) : kind(text), t(v.view()) {}
};

// Writes the lines that `layout` defines with its items, for example
//   write_record(unit_report, "/ / skip 10, \"DEPTH \", F10.2, skip 1, A3", {depth, s.label_length});
// Elements: "text", skip n, A, An, In, In.m, Fw.d, Ew.d, /, a count k before
// a field or literal, and k x ( ... ) groups. Writing stops at the first
// field without an item; the line in progress is then ended.
void write_record(int unit, std::string_view layout, std::initializer_list<RecordItem> items = {});
void write_record(int unit, std::string_view layout, std::span<const RecordItem> items);

// One line holding the integers, each right-aligned in 12 columns; with
// no integers an empty line.
void write_free_form_integers(int unit, std::initializer_list<std::int64_t> values = {});
void write_free_form_integers(int unit, std::span<const std::int64_t> values);

// Field formatting, exposed for tests: writes the field into out (which
// must hold at least w characters) and returns w.
int format_integer(char* out, std::int64_t v, int w, int m);
int format_fixed(char* out, double v, int w, int d);
int format_exponent(char* out, double v, int w, int d);

// Test seam: the read_text_line of line `line` of the file on `unit`
// (counted from its opening, also one opened later) reports a read failure.
void inject_text_read_failure(int unit, int line);

}  // namespace pileaxial
