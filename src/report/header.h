// The banner and the report header.
#pragma once

#include <string_view>

#include "state/state.h"

namespace pileaxial {

// Writes the banner to the console, opens the report (unit 8) with
// report_file_name and writes the banner, the file names of the run and the
// date and time of the analysis to it. The report stays open.
void write_report_header(AnalysisState& s);

// The parts of an absolute path, each blank-filled to its length and cut to
// it when longer. On Linux the drive is always empty.
struct PathParts {
    Text<3> path_drive;
    Text<256> path_directory;
    Text<256> path_base_name;
    Text<5> path_extension;
};

// Splits the first `length` characters of `path` (trailing blanks removed)
// after making the name absolute against the current directory. When the
// name cannot be made absolute every part stays blank.
void split_path(std::string_view path, int length, PathParts& parts);

// The same against a given current directory (an absolute path).
void split_path_in(std::string_view path, int length, std::string_view current_directory, PathParts& parts);

// Local date and time of day.
struct DateTime {
    int year;
    int month;  // 1 to 12
    int day;
    int hour;  // 0 to 23
    int minute;
    int second;
};

DateTime local_date_time();

// The date line of the header for the given date and time.
void write_date_line(int unit, const DateTime& t);

}  // namespace pileaxial
