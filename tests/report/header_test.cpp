// The report header: banner, file names of the run split into their parts,
// and the date line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "report/header.h"
#include "support/lines.h"
#include "support/temp_dir.h"
#include "textio/textio.h"

namespace pileaxial {
namespace {

using testing_support::read_file;
using testing_support::TempDir;

using testing_support::lines_of;

using testing_support::blanks;

// The banner as its layout places it: rules from column 6, the three
// description lines from column 21 with their trailing blanks.
std::vector<std::string> banner_lines() {
    // The 73 signs after five blanks fill columns 6 to 78; the first and seventh lines of the
    // banner share this one string.
    const std::string rule = blanks(5) + std::string(73, '=');
    return {rule,
            "",
            blanks(20) + "   A Program for Analyzing the Axial Capacity ",
            blanks(20) + "   and Short-term Settlement of Driven Piles ",
            blanks(20) + "             under Axial Loading. ",
            "",
            rule,
            "",
            ""};
}

// One row of the split table: path and length are the input, the rest are the expected parts. The
// directory keeps its closing slash and the extension its point, so the three parts put together
// give the absolute name, up to the cut of the extension.
struct SplitCase {
    const char* path;
    int length;
    const char* directory;
    const char* base_name;
    const char* extension;
};

// The current directory is passed in as a fixed text, so the results do not depend on where the
// test runs and none of the named directories has to exist.
TEST(SplitPath, PartsOfTheAbsoluteName) {
    const SplitCase cases[] = {
        {"pile.inp", 255, "/home/user/work/", "pile", ".inp"},
        {"pile.inp     ", 255, "/home/user/work/", "pile", ".inp"},
        {"/jobs/pier 4/pile", 255, "/jobs/pier 4/", "pile", ""},
        {"a.b.inp", 255, "/home/user/work/", "a.b", ".inp"},
        {"../other/./x.dat", 255, "/home/user/other/", "x", ".dat"},
        {"./../../../../a.b", 255, "/", "a", ".b"},
        {"/a//b/../c.txt", 255, "/a/", "c", ".txt"},
        {"run.d/pile", 255, "/home/user/work/run.d/", "pile", ""},
        {"results/", 255, "/home/user/work/results/", "", ""},
        {".hidden", 255, "/home/user/work/", "", ".hidd"},
        // The extension keeps the point and four characters.
        {"pile.input", 255, "/home/user/work/", "pile", ".inpu"},
        {"pile.", 255, "/home/user/work/", "pile", "."},
        // Only the first `length` characters are the name.
        {"pile.inp.bak", 8, "/home/user/work/", "pile", ".inp"},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.path);
        PathParts parts;
        split_path_in(c.path, c.length, "/home/user/work", parts);
        // view() gives the field at its full width with the padding blanks, so this also checks
        // that the drive is three characters wide; trimmed() below drops the trailing blanks.
        EXPECT_EQ(parts.path_drive.view(), "   ");
        EXPECT_EQ(parts.path_directory.trimmed(), c.directory);
        EXPECT_EQ(parts.path_base_name.trimmed(), c.base_name);
        EXPECT_EQ(parts.path_extension.trimmed(), c.extension);
    }
}

TEST(SplitPath, LongPartsAreCutToTheirLength) {
    PathParts parts;
    // A slash, 300 letters and a slash: after the cut to 256 characters the directory is the first
    // slash and 255 letters, and its closing slash is lost.
    std::string deep(302, 'd');
    deep.front() = '/';
    deep.back() = '/';
    const std::string long_base = std::string(300, 'b');
    // The name is 304 characters long, so a length of 400 lets all of it through and the cut seen
    // below is that of the fields, not of the length argument.
    split_path_in(long_base + ".inp", 400, deep, parts);
    EXPECT_EQ(parts.path_directory.view(), deep.substr(0, 256));
    EXPECT_EQ(parts.path_base_name.view(), long_base.substr(0, 256));
    // The extension field is five wide, so a point and three letters leave one padding blank.
    EXPECT_EQ(parts.path_extension.view(), ".inp ");
}

TEST(SplitPath, NameThatCannotBeMadeAbsoluteLeavesBlankParts) {
    PathParts parts;
    // A leftover value makes the check meaningful: a split that fails has to blank the old parts,
    // not keep them.
    parts.path_base_name.assign("old");
    split_path_in("     ", 255, "/home/user", parts);  // an empty name
    EXPECT_EQ(parts.path_base_name.trimmed(), "");
    EXPECT_EQ(parts.path_directory.trimmed(), "");
    split_path_in("pile.inp", 255, "", parts);  // no current directory
    EXPECT_EQ(parts.path_directory.trimmed(), "");
    EXPECT_EQ(parts.path_base_name.trimmed(), "");
    EXPECT_EQ(parts.path_extension.trimmed(), "");
    // An absolute name needs no current directory.
    split_path_in("/jobs/pile.inp", 255, "", parts);
    EXPECT_EQ(parts.path_directory.trimmed(), "/jobs/");
    EXPECT_EQ(parts.path_base_name.trimmed(), "pile");
}

// A current directory far longer than any fixed path buffer.
TEST(SplitPath, CurrentDirectoryOfAnyLength) {
    TempDir dir;
    // Each level adds 201 characters with its slash, so 25 levels give 5025. Creating and entering
    // them by their short relative name keeps every system call within the path limit, which the
    // full path exceeds.
    const std::string component(200, 'c');
    const int depth = 25;  // about 5000 characters, beyond PATH_MAX
    int entered = 0;
    // The counter holds the levels really entered, since a failed mkdir or chdir leaves the loop
    // before the increment; the way back up relies on it.
    for (; entered < depth; ++entered) {
        if (::mkdir(component.c_str(), 0700) != 0 || ::chdir(component.c_str()) != 0) break;
    }
    ASSERT_EQ(entered, depth);
    PathParts parts;
    // Unlike split_path_in, this call is given no directory and has to find the current one
    // itself.
    split_path("pile.inp", 255, parts);
    std::error_code ec;
    // The temporary directory may be reached through a symbolic link, while the current directory
    // is reported with links resolved, so the expected text starts from the resolved path. Two
    // components already bring over 400 characters, more than the 256 that are compared.
    const std::string top_resolved = std::filesystem::canonical(dir.path(), ec).string();
    // The directory is the current one, cut to 256 characters.
    const std::string expected = (top_resolved + "/" + component + "/" + component).substr(0, 256);
    EXPECT_EQ(parts.path_directory.view(), expected);
    EXPECT_EQ(parts.path_base_name.trimmed(), "pile");
    EXPECT_EQ(parts.path_extension.trimmed(), ".inp");
    // Leave and remove the nest one level at a time.
    for (; entered > 0; --entered) {
        // The step up comes first, so that the level just left can be removed by its short name
        // from its parent.
        ASSERT_EQ(::chdir(".."), 0);
        ::rmdir(component.c_str());
    }
}

// The fields of t run year, month, day, hour, minute, second; line leaves out the 15 blanks that
// the check puts in front.
struct DateCase {
    DateTime t;
    const char* line;
};

// The table has every month at least once, so each month name is compared.
TEST(DateLine, MonthNameAndZeroFilledFields) {
    const DateCase cases[] = {
        {{2026, 3, 5, 9, 7, 3}, "Date:  March 05, 2026     Time:  09:07:03"},
        {{2026, 1, 1, 0, 0, 0}, "Date:  January 01, 2026     Time:  00:00:00"},
        {{2025, 2, 28, 23, 59, 59}, "Date:  February 28, 2025     Time:  23:59:59"},
        {{2024, 4, 10, 12, 30, 45}, "Date:  April 10, 2024     Time:  12:30:45"},
        {{2024, 5, 9, 8, 1, 2}, "Date:  May 09, 2024     Time:  08:01:02"},
        {{2024, 6, 30, 10, 10, 10}, "Date:  June 30, 2024     Time:  10:10:10"},
        {{2024, 7, 4, 1, 2, 3}, "Date:  July 04, 2024     Time:  01:02:03"},
        {{2024, 8, 15, 14, 0, 9}, "Date:  August 15, 2024     Time:  14:00:09"},
        {{2024, 9, 1, 6, 6, 6}, "Date:  September 01, 2024     Time:  06:06:06"},
        {{2024, 10, 31, 20, 20, 20}, "Date:  October 31, 2024     Time:  20:20:20"},
        {{2024, 11, 11, 11, 11, 11}, "Date:  November 11, 2024     Time:  11:11:11"},
        {{2024, 12, 25, 7, 45, 0}, "Date:  December 25, 2024     Time:  07:45:00"},
        // The year takes four columns.
        {{999, 12, 25, 7, 45, 0}, "Date:  December 25,  999     Time:  07:45:00"},
    };
    TempDir dir;
    open_text_file(unit_report, "date.out");
    for (const DateCase& c : cases) write_date_line(unit_report, c.t);
    // Closing before the file is read makes sure that no written line is still held in a buffer.
    close_text_file(unit_report);
    const std::vector<std::string> lines = lines_of(read_file("date.out"));
    // Line k belongs to case k, so the counts must agree before the loop indexes both.
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(lines[k], blanks(15) + cases[k].line);
}

class Header : public ::testing::Test {
protected:
    void SetUp() override { reset_analysis_state(s); }
    // Runs also after a test that stopped at a failed assertion, and before dir_ is destroyed, so
    // no unit stays open into the next test.
    void TearDown() override { close_all_text_files(); }

    // Writes the header; returns the report lines and keeps the console.
    std::vector<std::string> header() {
        ::testing::internal::CaptureStdout();
        write_report_header(s);
        console = ::testing::internal::GetCapturedStdout();
        close_text_file(unit_report);
        return lines_of(read_file(s.report_file_name.trimmed()));
    }

    TempDir dir_;
    // A reference to the program's state, not a copy: names set by one test would reach the next
    // without the reset in SetUp.
    AnalysisState& s = analysis_state();
    std::string console;
};

TEST_F(Header, BannerFileNamesAndDate) {
    s.input_file_name.assign("pile.inp");
    s.report_file_name.assign("pile.out");
    // The report prints only pile.plt, because the directory part is split off.
    s.plot_file_name.assign("out/../pile.plt");
    const DateTime before = local_date_time();
    const std::vector<std::string> lines = header();
    const DateTime after = local_date_time();

    // The console holds the banner and nothing else.
    std::string console_banner;
    for (const std::string& l : banner_lines()) console_banner += l + "\r\n";
    EXPECT_EQ(console, console_banner);

    std::vector<std::string> expected = banner_lines();
    const std::string cwd = std::filesystem::current_path().string();
    expected.push_back(blanks(5) + "Path to file locations      : " + cwd + "/");
    expected.push_back(blanks(5) + "Name of input data file     : pile.inp");
    expected.push_back(blanks(5) + "Name of output file         : pile.out");
    expected.push_back(blanks(5) + "Name of plot output file    : pile.plt");
    expected.push_back("");
    expected.push_back(blanks(5) + std::string(73, '-'));
    expected.push_back(blanks(26) + "Time and Date of Analysis");
    expected.push_back(blanks(5) + std::string(73, '-'));
    expected.push_back("");
    // The one line more is the date line, whose text changes from run to run and is checked apart.
    ASSERT_EQ(lines.size(), expected.size() + 1);
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(lines[k], expected[k]) << "line " << k + 1;

    // The date line holds the local date and time of the header (the
    // clock may pass a second between the readings).
    const std::string& date = lines.back();
    const std::regex form(" {15}Date:  [A-Z][a-z]+ [0-3][0-9], [0-9]{4}     Time:  [0-2][0-9]:[0-5][0-9]:[0-6][0-9]");
    EXPECT_TRUE(std::regex_match(date, form)) << date;
    open_text_file(unit_report, "check.out");
    write_date_line(unit_report, before);
    write_date_line(unit_report, after);
    close_text_file(unit_report);
    const std::vector<std::string> bounds = lines_of(read_file("check.out"));
    EXPECT_TRUE(date == bounds[0] || date == bounds[1]) << date;
}

TEST_F(Header, NamesWithoutExtensionOrNameWriteNothingForThem) {
    s.input_file_name.assign("/jobs/pile");
    s.report_file_name.assign("report");
    s.plot_file_name.assign("        ");
    // The report is opened before the names are split; the blank plot data
    // file name is only split here.
    const std::vector<std::string> lines = header();
    ASSERT_GE(lines.size(), 13u);
    // The path line follows the input file's directory, although the report itself is written to
    // the current one.
    EXPECT_EQ(lines[9], blanks(5) + "Path to file locations      : /jobs/");
    EXPECT_EQ(lines[10], blanks(5) + "Name of input data file     : pile");
    EXPECT_EQ(lines[11], blanks(5) + "Name of output file         : report");
    EXPECT_EQ(lines[12], blanks(5) + "Name of plot output file    : ");
}

TEST_F(Header, InputNameOfFullLength) {
    // 255 characters of input name: split whole, the base name cut to 256
    // is the whole name less the point and extension.
    const std::string base(251, 'p');
    s.input_file_name.assign(base + ".inp");
    s.report_file_name.assign("r.out");
    s.plot_file_name.assign("r.plt");
    const std::vector<std::string> lines = header();
    ASSERT_GE(lines.size(), 11u);
    EXPECT_EQ(lines[10], blanks(5) + "Name of input data file     : " + base + ".inp");
}

TEST_F(Header, ReportThatCannotBeOpenedEndsTheProcess) {
    s.report_file_name.assign("no/such/dir/pile.out");
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test program. The
    // message is matched as a regular expression against the standard error output, hence the
    // escaped parentheses.
    EXPECT_EXIT(write_report_header(s), ::testing::ExitedWithCode(30),
                "ERROR \\(30\\): open failure, unit 8, file no/such/dir/pile.out");
}

}  // namespace
}  // namespace pileaxial
