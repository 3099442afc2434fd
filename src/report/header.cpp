/*
 * Writes the opening of the report: a banner to console and report, the file locations and names,
 * the integers from write_free_form_integers, and a dated heading. write_report_header drives the
 * sequence and opens the report unit before anything is sent to it. Each file name passes through
 * split_path, which supplies the current directory, and split_path_in, which cuts the absolute
 * form into directory, base name and extension. The absolute form lives in two strings shared by
 * the whole file, so one split must be finished before the next begins.
 */
#include "report/header.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "textio/textio.h"

namespace pileaxial {

namespace {

constexpr std::string_view banner_layout =
    "skip 5, 73 \"=\" / / skip 20, \"   A Program for Analyzing the Axial Capacity \" / skip 20, \"   and "
    "Short-term Settlement of Driven Piles \" / skip 20, \"             under Axial Loading. \" / / skip 5, 73 "
    "\"=\" / /";

// One date line per month; they differ only in the month's name.
constexpr std::string_view date_layouts[12] = {
    "skip 15, \"Date:  January \", I2.2, \", \", I4, skip 5, \"Time:  \", I2.2, \":\", I2.2, \":\", I2.2",
    "skip 15, \"Date:  February \", I2.2, \", \", I4, skip 5, \"Time:  \", I2.2, \":\", I2.2, \":\", I2.2",
    "skip 15, \"Date:  March \", I2.2, \", \", I4, skip 5, \"Time:  \", I2.2, \":\", I2.2, \":\", I2.2",
    "skip 15, \"Date:  April \", I2.2, \", \", I4, skip 5, \"Time:  \", I2.2, \":\", I2.2, \":\", I2.2",
    "skip 15, \"Date:  May \", I2.2, \", \", I4, skip 5, \"Time:  \", I2.2, \":\", I2.2, \":\", I2.2",
    "skip 15, \"Date:  June \", I2.2, \", \", I4, skip 5, \"Time:  \", I2.2, \":\", I2.2, \":\", I2.2",
    "skip 15, \"Date:  July \", I2.2, \", \", I4, skip 5, \"Time:  \", I2.2, \":\", I2.2, \":\", I2.2",
    "skip 15, \"Date:  August \", I2.2, \", \", I4, skip 5, \"Time:  \", I2.2, \":\", I2.2, \":\", I2.2",
    "skip 15, \"Date:  September \", I2.2, \", \", I4, skip 5, \"Time:  \", I2.2, \":\", I2.2, \":\", I2.2",
    "skip 15, \"Date:  October \", I2.2, \", \", I4, skip 5, \"Time:  \", I2.2, \":\", I2.2, \":\", I2.2",
    "skip 15, \"Date:  November \", I2.2, \", \", I4, skip 5, \"Time:  \", I2.2, \":\", I2.2, \":\", I2.2",
    "skip 15, \"Date:  December \", I2.2, \", \", I4, skip 5, \"Time:  \", I2.2, \":\", I2.2, \":\", I2.2",
};

// The result is a view into the caller's characters, so it lasts no longer than they do; a text of
// blanks alone comes back empty.
std::string_view without_trailing_blanks(std::string_view t) {
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

// The absolute form of `name`, formed lexically: "." and ".." collapse,
// nothing is looked up on disk (the file may not exist yet, and a symbolic
// link keeps its own name). The working strings get their storage when the
// library is loaded, so that a run takes nothing from the heap.
std::string path_storage() {
    std::string text;
    text.reserve(3 * 4096);
    return text;
}
std::string joined_path = path_storage();
std::string absolute_path = path_storage();

// The name must not be empty, since its first and last characters are examined. The returned
// reference is to the shared string, and the next call overwrites it. Example: "../out/./r.txt" in
// "/home/job" is joined to "/home/job/../out/./r.txt" and becomes "/home/out/r.txt".
const std::string& lexical_absolute(std::string_view name, std::string_view current_directory) {
    joined_path.clear();
    absolute_path.clear();
    if (name.front() != '/') {
        joined_path.assign(current_directory);
        joined_path.push_back('/');
    }
    joined_path.append(name);

    std::size_t p = 0;
    while (p < joined_path.size()) {
        std::size_t q = joined_path.find('/', p);
        if (q == std::string::npos) q = joined_path.size();
        const std::string_view part(joined_path.data() + p, q - p);
        // Each kept part was stored with its slash in front, so cutting at the last slash removes
        // exactly one part. With nothing left to remove the string stays empty, which keeps ".."
        // at the root.
        if (part == "..") {
            const std::size_t last = absolute_path.rfind('/');
            absolute_path.resize(last == std::string::npos ? 0 : last);
        } else if (!part.empty() && part != ".") {
            absolute_path.push_back('/');
            absolute_path.append(part);
        }
        p = q + 1;
    }
    // An empty result stands for the root. A name ending in a slash keeps it, so the split that
    // follows sees a directory and an empty file name.
    if (absolute_path.empty() || name.back() == '/') absolute_path.push_back('/');
    return absolute_path;
}

// The layout must match the flag: four text fields with the location, two without.
void write_file_name_lines(std::string_view layout, const PathParts& parts, bool with_location) {
    if (with_location) {
        write_record(unit_report, layout,
                     {parts.path_drive.trimmed(), parts.path_directory.trimmed(), parts.path_base_name.trimmed(),
                      parts.path_extension.trimmed()});
    } else {
        write_record(unit_report, layout, {parts.path_base_name.trimmed(), parts.path_extension.trimmed()});
    }
}

}  // namespace

// The parts are reset first and stay that way for a blank name, or for a relative name without an
// absolute current directory. A negative length counts as 0, and one beyond the path's size
// changes nothing.
void split_path_in(std::string_view path, int length, std::string_view current_directory, PathParts& parts) {
    parts = PathParts{};
    if (length < static_cast<int>(path.size())) path = path.substr(0, static_cast<std::size_t>(length < 0 ? 0 : length));
    const std::string_view name = without_trailing_blanks(path);
    if (name.empty()) return;
    if (name.front() != '/' && (current_directory.empty() || current_directory.front() != '/')) return;

    const std::string& absolute = lexical_absolute(name, current_directory);
    const std::size_t last_separator = absolute.rfind('/');
    const std::string_view directory(absolute.data(), last_separator + 1);
    const std::string_view file(absolute.data() + last_separator + 1, absolute.size() - last_separator - 1);
    // Only the last point divides the name, and the extension keeps it: "pile.v2.txt" gives
    // "pile.v2" and ".txt".
    const std::size_t point = file.rfind('.');
    const std::string_view base = point == std::string_view::npos ? file : file.substr(0, point);
    const std::string_view extension = point == std::string_view::npos ? std::string_view() : file.substr(point);

    parts.path_directory.assign(directory);
    parts.path_base_name.assign(base);
    parts.path_extension.assign(extension);
}

void split_path(std::string_view path, int length, PathParts& parts) {
    // A directory longer than the buffer is taken from getcwd's own
    // allocation, which fits it however long it is.
    static char buffer[4096];
    char* cwd = ::getcwd(buffer, sizeof buffer);
    char* allocated = cwd == nullptr ? ::getcwd(nullptr, 0) : nullptr;
    if (allocated != nullptr) cwd = allocated;
    split_path_in(path, length, cwd != nullptr ? std::string_view(cwd) : std::string_view(), parts);
    // Freed only after the split, because the directory view may point into this block. When the
    // static buffer was enough the pointer is null, and free does nothing with it.
    std::free(allocated);
}

DateTime local_date_time() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // The C library counts years from 1900 and months from 0, so 125 and 0 become 2025 and 1.
    return DateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

void write_date_line(int unit, const DateTime& t) {
    // A month outside 1 to 12 is taken as January, which keeps the index within the twelve
    // layouts.
    const int month = t.month >= 1 && t.month <= 12 ? t.month : 1;
    write_record(unit, date_layouts[month - 1], {t.day, t.year, t.hour, t.minute, t.second});
}

void write_report_header(AnalysisState& s) {
    write_record(unit_console, banner_layout);
    open_text_file(unit_report, s.report_file_name.view());
    write_record(unit_report, banner_layout);

    PathParts parts;
    Text<256> input_name;
    input_name.assign(s.input_file_name.view());
    split_path(input_name.view(), 256, parts);
    write_file_name_lines(
        "skip 5, \"Path to file locations      : \", A, A / skip 5, \"Name of input data file     : \", A, A", parts,
        true);
    // The same parts are used again for each name, so a name's line has to be written before the
    // next split replaces them.
    split_path(s.report_file_name.view(), 255, parts);
    write_file_name_lines("skip 5, \"Name of output file         : \", A, A", parts, false);
    split_path(s.plot_file_name.view(), 255, parts);
    write_file_name_lines("skip 5, \"Name of plot output file    : \", A, A", parts, false);

    write_free_form_integers(unit_report);

    const DateTime now = local_date_time();
    write_record(unit_report, "skip 5, 73 \"-\" / skip 26, \"Time and Date of Analysis\" / skip 5, 73 \"-\" /");
    write_date_line(unit_report, now);
}

}  // namespace pileaxial
