// The file units behind the text records: one slot per file number, with
// the open file, its name, its buffer and the line last read. Shared by the
// readers and the record writer of this folder.
//
// Files are read and written through one buffer each, in large pieces. A
// written file that already exists is overwritten in place and cut to the
// length written when it is closed (also by the closing of every file that
// ends the process after a failure), so that it holds exactly what the run
// wrote; cutting it to nothing at its opening and writing it anew costs the
// file system far more.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string_view>

#include "textio/textio.h"

namespace pileaxial::textio_detail {

constexpr int unit_slots = 9;
constexpr int record_line_capacity = 1 << 16;  // columns of the longest record line
constexpr std::size_t unit_buffer_size = 1 << 17;
static_assert(unit_buffer_size >= record_line_capacity + 2, "a whole line fits a buffer");
constexpr std::size_t name_capacity = 4095;  // the longest path the system can open

struct TextUnit {
    int fd = -1;  // -1: not open
    bool writes = false;
    int failing_text_line = 0;  // test seam: this text line fails to read
    int text_lines_read = 0;    // text lines read since the file was opened
    std::size_t name_length = 0;
    char name[name_capacity + 1] = {};  // as given, trailing blanks removed

    // Reading: the unread bytes are buffer[begin, end).
    std::size_t begin = 0;
    std::size_t end = 0;
    bool at_end = false;      // the file gave no more bytes
    bool read_failed = false;  // ... because a read failed
    std::string_view line;     // the line last read

    // Writing: buffer[0, end) waits to be written, and the line in progress
    // follows it; buffer[0, blank_end) holds blanks beyond these lines.
    // `written` bytes are in the file; an older file of `cut_at` bytes is
    // cut when it is closed.
    std::size_t blank_end = 0;
    off_t written = 0;
    off_t cut_at = 0;
    dev_t device = 0;
    ino_t inode = 0;

    char buffer[unit_buffer_size] = {};

    std::string_view file_name() const { return {name, name_length}; }
};

// The units by file number (0 the console).
extern TextUnit units[unit_slots];

inline TextUnit& unit_slot(int unit) {
    PILEAXIAL_CHECK_INDEX(unit, 0, unit_slots - 1);
    return units[unit];
}

// Reads the next line of the unit into its `line`, without the line end
// (LF, or CR LF). Returns false at the end of the file. A unit that is not
// open ends the process (end of file).
bool next_line(int unit);

// The line in progress of a written unit is laid down in the unit's buffer,
// right after the lines that wait to be written: `text` is its first column,
// `room` the columns the buffer has from there, and columns [0, blank) are
// known to hold blanks (or what the line wrote).
struct LineSpace {
    char* text;
    int room;
    int blank;
};

// The space for a new line; a unit that is not open for writing ends the
// process (write failure). Inline, with line_finished, as every record
// line takes both.
inline LineSpace line_space(int unit) {
    TextUnit& u = unit_slot(unit);
    if (u.fd < 0 || !u.writes) fatal_failure(failure_write, unit);
    return {u.buffer + u.end, static_cast<int>(unit_buffer_size - u.end), static_cast<int>(u.blank_end - u.end)};
}

// More room for the line in progress, whose first `used` columns are
// written: the lines before it are written to the file and the line moves
// to the start of the buffer. A failed write ends the process.
LineSpace more_line_space(int unit, int used, int blank, int needed);

// The line of n characters, its line end included, is finished.
inline void line_finished(int unit, int n, int blank) {
    TextUnit& u = unit_slot(unit);
    const std::size_t line_blank = u.end + static_cast<std::size_t>(blank);
    if (line_blank > u.blank_end) u.blank_end = line_blank;
    u.end += static_cast<std::size_t>(n);
}

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace pileaxial::textio_detail
