// Splitting written files into their lines, for comparing records.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pileaxial::testing_support {

using Lines = std::vector<std::string>;

// The lines of a written file, without their CR LF; a last line that lacks
// its CR LF is kept with the mark "<no CR LF>" so that the fault shows.
inline Lines lines_of(const std::string& text) {
    Lines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

inline std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace pileaxial::testing_support
