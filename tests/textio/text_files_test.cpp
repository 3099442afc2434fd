// Text lines read into fixed-length items, and files: names with trailing
// blanks, missing input files created empty, written files truncated,
// input files left as they were, and the failures that end the process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "textio/textio.h"

namespace pileaxial {
namespace {

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

struct TextLineCase {
    const char* line;  // as it stands in the file, line end included
    int n;
    std::string expected;  // the first ten positions of the item
};

TEST(TextLines, FirstNCharactersThenBlanks) {
    // An empty line is a value here and gives a blank item, whereas a free-form read passes over
    // it. A tab is kept as one character, so that case fills eight of the ten positions compared.
    const TextLineCase cases[] = {
        {"short line\r\n", 72, "short line"},
        {"abcdefghijkl\r\n", 4, "abcd      "},
        {"\r\n", 72, "          "},
        {"\n", 72, "          "},
        {"  lead\n", 72, "  lead    "},
        {"tab\there\r\n", 72, "tab\there  "},
        {"last", 72, "last      "},
        {"trailing     \r\n", 3, "tra       "},
    };
    for (const TextLineCase& c : cases) {
        TempDir dir;
        write_file("heading.dat", c.line);
        open_text_file(unit_input, "heading.dat");
        Text<255> item;
        // Text left from an earlier use must not show through: the checks below cover the first
        // ten positions and then the other 245 of the 255.
        item.assign("previous content that must go");
        ASSERT_TRUE(read_text_line(unit_input, c.n, item));
        EXPECT_EQ(item.view().substr(0, 10), c.expected) << c.line;
        EXPECT_EQ(item.view().substr(10), std::string(245, ' ')) << c.line;
        close_text_file(unit_input);
    }
}

TEST(TextLines, LongLineGivesItsFirstCharacters) {
    TempDir dir;
    std::string line;
    // Of these 300 characters the first read keeps 72 and the second 255. The rest of each line is
    // dropped with it, or the third read would not give next.
    for (int k = 0; k < 300; ++k) line.push_back(static_cast<char>('a' + k % 26));
    write_file("names.dat", line + "\r\n" + line + "\nnext\n");
    open_text_file(unit_names, "names.dat");
    Text<255> item;
    ASSERT_TRUE(read_text_line(unit_names, 72, item));
    EXPECT_EQ(item.view(), line.substr(0, 72) + std::string(183, ' '));
    ASSERT_TRUE(read_text_line(unit_names, 255, item));
    EXPECT_EQ(item.view(), line.substr(0, 255));
    ASSERT_TRUE(read_text_line(unit_names, 255, item));
    EXPECT_EQ(item.trimmed(), "next");
    close_text_file(unit_names);
}

TEST(TextFiles, TrailingBlanksOfTheNameAreNotPartOfIt) {
    TempDir dir;
    open_text_file(unit_report, "report.out   ");
    write_record(unit_report, R"("R")");
    close_text_file(unit_report);
    EXPECT_EQ(read_file("report.out"), "R\r\n");
    EXPECT_FALSE(std::filesystem::exists("report.out   "));
    open_text_file(unit_input, "in put.dat  ");  // a blank inside the name stays
    close_text_file(unit_input);
    EXPECT_TRUE(std::filesystem::exists("in put.dat"));
}

TEST(TextFiles, WrittenFilesAreTruncatedAndInputFilesLeftAlone) {
    TempDir dir;
    write_file("report.out", "an old report of many lines\r\nsecond\r\n");
    write_file("input.dat", "1 2\r\n3\r\n");
    open_text_file(unit_report, "report.out");
    close_text_file(unit_report);
    EXPECT_EQ(read_file("report.out"), "");
    open_text_file(unit_input, "input.dat");
    int a = 0;
    // Only one value is read and more is left in the file, so closing halfway must not change it
    // either.
    read_free_form(unit_input, {a});
    close_text_file(unit_input);
    EXPECT_EQ(read_file("input.dat"), "1 2\r\n3\r\n");
}

// k right-aligned in w columns, worked out apart from the record writer.
std::string right_aligned(long long k, std::size_t w) {
    const std::string digits = std::to_string(k);
    return std::string(w - digits.size(), ' ') + digits;
}

// A large file compared whole, without printing it when it differs.
void expect_file_holds(const char* path, const std::string& expected) {
    const std::string written = read_file(path);
    EXPECT_EQ(written.size(), expected.size()) << path;
    EXPECT_TRUE(written == expected) << path;
}

// A written file that already exists holds exactly what this run wrote,
// however the run ends, and nothing of the older, longer file.
TEST(TextFiles, AWrittenFileHoldsOnlyWhatThisRunWrote) {
    TempDir dir;
    const std::string old_report(200000, 'o');
    write_file("report.out", old_report);
    open_text_file(unit_report, "report.out");
    write_record(unit_report, R"("FIRST" / "SECOND")");
    close_text_file(unit_report);
    EXPECT_EQ(read_file("report.out"), "FIRST\r\nSECOND\r\n");

    // More than is written in one piece: 30000 lines of 12 columns.
    write_file("report.out", old_report + old_report);
    open_text_file(unit_report, "report.out");
    std::string expected;
    for (int k = 0; k < 30000; ++k) {
        write_record(unit_report, "I10", {k});
        expected += right_aligned(k, 10) + "\r\n";
    }
    close_text_file(unit_report);
    expect_file_holds("report.out", expected);
}

// Lines of every length follow one another whole, however they fall on the
// pieces in which the file is written: short lines, then a line of 60000
// columns, then short lines again.
TEST(TextFiles, LongAndShortLinesFollowOneAnotherWhole) {
    TempDir dir;
    open_text_file(unit_plot, "plot.dat");
    std::string expected;
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < 9000; ++k) {
            write_record(unit_plot, R"("ROW", I6)", {k});
            expected += "ROW" + right_aligned(k, 6) + "\r\n";
        }
        std::vector<std::int64_t> values(5000, round);
        write_free_form_integers(unit_plot, std::span<const std::int64_t>(values.data(), values.size()));
        for (int k = 0; k < 5000; ++k) expected += right_aligned(round, 12);
        expected += "\r\n";
    }
    close_text_file(unit_plot);
    expect_file_holds("plot.dat", expected);
}

TEST(TextFiles, AFailureLeavesTheWrittenFilesWithTheirLinesAlone) {
    TempDir dir;
    GTEST_FLAG_SET(death_test_style, "fast");  // the child writes in this directory
    write_file("report.out", std::string(100000, 'o'));
    write_file("plot.dat", std::string(100000, 'p'));
    write_file("input.dat", "word\n");
    EXPECT_EXIT(
        {
            open_text_file(unit_report, "report.out");
            open_text_file(unit_plot, "plot.dat");
            open_text_file(unit_input, "input.dat");
            write_record(unit_report, R"("REPORT LINE")");
            int n = 0;
            read_free_form(unit_input, {n});
        },
        ::testing::ExitedWithCode(59), "");
    EXPECT_EQ(read_file("report.out"), "REPORT LINE\r\n");
    EXPECT_EQ(read_file("plot.dat"), "");
}

// A report named again as the input data file is empty by then, as a
// written file is from its opening: the input's first read meets the end.
TEST(TextFiles, AWrittenFileReadUnderAnotherNumberIsEmpty) {
    TempDir dir;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    write_file("same.dat", "7\r\n8\r\n");
    EXPECT_EXIT(
        {
            open_text_file(unit_report, "same.dat");
            open_text_file(unit_input, "same.dat");
            int n = 0;
            read_free_form(unit_input, {n});
            std::exit(n == 7 ? 3 : 4);
        },
        ::testing::ExitedWithCode(24), "end of file during read, unit 7, file same.dat");
}

TEST(TextFiles, MissingInputIsCreatedEmptyAndItsFirstTextReadFails) {
    TempDir dir;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    open_text_file(unit_input, "fresh.dat");
    EXPECT_TRUE(std::filesystem::exists("fresh.dat"));
    EXPECT_EQ(read_file("fresh.dat"), "");
    Text<255> item;
    // The pattern is anchored at both ends, so this message must be all that the child writes to
    // stderr.
    EXPECT_EXIT(read_text_line(unit_input, 72, item), ::testing::ExitedWithCode(24),
                "^ERROR \\(24\\): end of file during read, unit 7, file fresh.dat\n$");
    close_text_file(unit_input);
}

TEST(TextFiles, OpenAndWriteFailures) {
    TempDir dir;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(open_text_file(unit_plot, "missing/plot.dat  "), ::testing::ExitedWithCode(30),
                "^ERROR \\(30\\): open failure, unit 6, file missing/plot.dat\n$");
    // A missing input file is normally created, but that needs its directory: missing/ does not
    // exist, so the input unit fails with 30 just as the written one does.
    EXPECT_EXIT(open_text_file(unit_input, "missing/input.dat"), ::testing::ExitedWithCode(30),
                "^ERROR \\(30\\): open failure, unit 7, file missing/input.dat\n$");
    // /dev/full can be opened, but writes to it fail for lack of space. The close belongs to the
    // checked statement because buffered text may reach the device only then.
    EXPECT_EXIT(
        {
            open_text_file(unit_report, "/dev/full");
            write_record(unit_report, R"("LINE")");
            close_text_file(unit_report);
        },
        ::testing::ExitedWithCode(38), "^ERROR \\(38\\): write failure, unit 8, file /dev/full\n$");
}

TEST(TextFiles, FailureClosesEveryOpenFileFirst) {
    TempDir dir;
    // The child is forked here and works in this directory; the files it
    // leaves are read after it ended.
    GTEST_FLAG_SET(death_test_style, "fast");
    write_file("input.dat", "1.5\n");
    // The files are opened inside the statement, so only the child holds them. 1.5 cannot go into
    // the integer n, which ends the child with 64; nothing in the statement closes the two written
    // files, so the failure itself must complete them.
    EXPECT_EXIT(
        {
            open_text_file(unit_report, "report.out");
            open_text_file(unit_plot, "plot.dat");
            open_text_file(unit_input, "input.dat");
            write_record(unit_report, R"("REPORT LINE")");
            write_record(unit_plot, R"(I3)", {7});
            int n = 0;
            read_free_form(unit_input, {n});
        },
        ::testing::ExitedWithCode(64), "^ERROR \\(64\\): input conversion error, unit 7, file input.dat\n$");
    EXPECT_EQ(read_file("report.out"), "REPORT LINE\r\n");
    EXPECT_EQ(read_file("plot.dat"), "  7\r\n");
}

// Reads two console lines from the answers file put in place of stdin;
// exits 0 when both came as the line rule says.
void read_two_console_answers() {
    // This runs in a death-test child, so replacing stdin does not touch the parent. Exit code 2
    // tells a failed set-up from 1, a wrong answer.
    if (std::freopen("answers.txt", "rb", stdin) == nullptr) std::exit(2);
    Text<255> first;
    Text<255> second;
    // The second read runs only if the first returned true. Its line has no line end, and the name
    // is padded with blanks to the full length: 10 + 245 = 255.
    const bool ok = read_text_line(unit_console, 255, first) && read_text_line(unit_console, 255, second) &&
                    first.view() == "input.dat" + std::string(246, ' ') &&
                    second.view() == "report.out" + std::string(245, ' ');
    std::exit(ok ? 0 : 1);
}

void read_console_at_its_end() {
    if (std::freopen("/dev/null", "rb", stdin) == nullptr) std::exit(2);
    Text<255> item;
    // /dev/null is at its end at once, so this read must end the process itself; a normal return
    // makes the death test fail.
    read_text_line(unit_console, 255, item);
}

TEST(ConsoleReading, LinesOfStandardInputAndItsEnd) {
    TempDir dir;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    write_file("answers.txt", "input.dat\r\nreport.out");
    EXPECT_EXIT(read_two_console_answers(), ::testing::ExitedWithCode(0), "");
    // The console is read without an open call, and the message names it as unit 0, file console.
    EXPECT_EXIT(read_console_at_its_end(), ::testing::ExitedWithCode(24),
                "^ERROR \\(24\\): end of file during read, unit 0, file console\n$");
}

}  // namespace
}  // namespace pileaxial
