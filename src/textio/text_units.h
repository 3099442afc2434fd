// The file units behind the text records: one slot per file number, with
// the open file, its name and the line last read. Shared by the readers and
// the record writer of this folder.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "textio/textio.h"

namespace pileaxial::textio_detail {

constexpr int unit_slots = 9;

struct TextUnit {
    std::FILE* fp = nullptr;
    bool writes = false;
    int failing_text_line = 0;  // test seam: this text line fails to read
    int text_lines_read = 0;    // text lines read since the file was opened
    std::string name;  // as given, trailing blanks removed
    std::string line;  // the line last read
};

TextUnit& unit_slot(int unit);

// Reads the next line of the unit into its line buffer, without the line
// end (LF, or CR LF). Returns false at the end of the file.
bool next_line(int unit);

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace pileaxial::textio_detail
