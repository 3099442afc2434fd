// Lines written from record layouts: literals with their blanks, moves to
// the right, counts on fields and literals, nested groups, line ends, the
// stop at the first field without an item, and free-form integer lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/lines.h"
#include "support/temp_dir.h"
#include "textio/textio.h"

namespace pileaxial {
namespace {

using testing_support::blanks;
using testing_support::read_file;
using testing_support::TempDir;

struct LayoutCase {
    const char* layout;
    std::vector<RecordItem> items;
    std::string expected;  // the whole file, CR LF included
};

// A new directory for each call lets the rows reuse one file name. The file is closed before it is
// read back so that buffered output is in it, and the returned text is complete before dir is
// destroyed.
std::string written_by(const char* layout, const std::vector<RecordItem>& items) {
    TempDir dir;
    open_text_file(unit_report, "out.txt");
    write_record(unit_report, layout, std::span<const RecordItem>(items.data(), items.size()));
    close_text_file(unit_report);
    return read_file("out.txt");
}

// A skip only moves the position, so blanks appear when something is written after it, and a skip
// at the end of a line leaves none. A3 puts "X" at the right of its field, A2 cuts "KSF" to "KS",
// and A without a width takes the text's own length.
TEST(LayoutRules, LiteralsSkipsAndCounts) {
    const LayoutCase cases[] = {
        {R"("A,/B")", {}, "A,/B\r\n"},
        {R"("  X  ")", {}, "  X  \r\n"},
        {R"(3 " ab")", {}, " ab ab ab\r\n"},
        {R"(73 "=")", {}, std::string(73, '=') + "\r\n"},
        {R"(skip 10, "A", skip 5)", {}, blanks(10) + "A\r\n"},
        {R"("X", skip 5 / "Y")", {}, "X\r\nY\r\n"},
        {R"(skip 3 / skip 2, "Z")", {}, "\r\n  Z\r\n"},
        {R"(skip 2, skip 3, "Q")", {}, "     Q\r\n"},
        {R"(2 A3)", {"KSF", "X"}, "KSF  X\r\n"},
        {R"(3 I2.2)", {1, 23, 4}, "012304\r\n"},
        {R"(2 F6.2, " END")", {1.5, -2.25}, "  1.50 -2.25 END\r\n"},
        {R"(skip 2, A5, "|")", {""}, blanks(7) + "|\r\n"},
        {R"(A2, "|", A)", {"KSF", "SAND "}, "KS|SAND \r\n"},
        {R"(I5, I5, F7.2, E8.2)", {-42, 123456, 12345.678, -1234.5}, "  -42" + std::string(20, '*') + "\r\n"},
    };
    for (const LayoutCase& c : cases) EXPECT_EQ(written_by(c.layout, c.items), c.expected) << c.layout;
}

// An item of another kind than its field: an integer in a real field keeps
// its value, a real in an integer field is truncated, a text in a numeric
// field counts as zero and a number in a text field is no text.
TEST(LayoutRules, ItemsOfAnotherKindThanTheirField) {
    const LayoutCase cases[] = {
        {R"(F6.2, E10.3)", {7, -12}, "  7.00-0.120E+02\r\n"},
        {R"(I4, I4)", {-7.9, 12.5}, "  -7  12\r\n"},
        {R"(I3, F5.1, E9.2)", {"ABC", "DEFGHIJK", "L"}, "  0  0.0 0.00E+00\r\n"},
        {R"(A4, "|", A, "|")", {5, 2.5}, blanks(4) + "||\r\n"},
        {R"(A2, "|", A, "|", A3)", {std::string_view(), std::string_view(), std::string_view()}, "  ||   \r\n"},
    };
    for (const LayoutCase& c : cases) EXPECT_EQ(written_by(c.layout, c.items), c.expected) << c.layout;
}

// Layouts are kept once translated: one rebuilt in the same buffer with the
// same length is still read as the text it holds now, and a constant one
// met again stays the same.
TEST(LayoutRules, ALayoutRebuiltInOneBufferIsReadAsItIsNow) {
    TempDir dir;
    open_text_file(unit_report, "out.txt");
    char layout[] = "\"AB\", I2";
    static const char constant[] = "\"K\", F4.1";
    for (int k = 0; k < 3; ++k) {
        layout[1] = static_cast<char>('A' + 2 * k);
        layout[2] = static_cast<char>('B' + 2 * k);
        write_record(unit_report, std::string_view(layout), {k});
        write_record(unit_report, std::string_view(constant), {k + 0.5});
    }
    close_text_file(unit_report);
    EXPECT_EQ(read_file("out.txt"), "AB 0\r\nK 0.5\r\nCD 1\r\nK 1.5\r\nEF 2\r\nK 2.5\r\n");
}

// Each slash ends the current line, and the end of the record ends one more. A lone slash
// therefore writes two empty lines, and two trailing slashes after "B" leave two empty lines
// behind it.
TEST(LayoutRules, LineEnds) {
    const LayoutCase cases[] = {
        {R"(/)", {}, "\r\n\r\n"},
        {R"(/ / "1")", {}, "\r\n\r\n1\r\n"},
        {R"("A" / / / "B")", {}, "A\r\n\r\n\r\nB\r\n"},  // three slashes: two empty lines
        {R"("A" / "B" / /)", {}, "A\r\nB\r\n\r\n\r\n"},
        {R"(I2 / I2)", {1, 2}, " 1\r\n 2\r\n"},
        {R"("A"/"B")", {}, "A\r\nB\r\n"},
    };
    for (const LayoutCase& c : cases) EXPECT_EQ(written_by(c.layout, c.items), c.expected) << c.layout;
}

TEST(LayoutRules, GroupsAndTheStopAtTheFirstFieldWithoutItem) {
    const LayoutCase cases[] = {
        {R"(2 x (I1, 2 x ("-", I1)))", {1, 2, 3, 4, 5, 6}, "1-2-34-5-6\r\n"},
        {R"(2 x (I1, 2 x ("-", I1)))", {1, 2, 3, 4}, "1-2-34-\r\n"},
        {R"(3 x (I2, ";"))", {1, 2}, " 1; 2;\r\n"},
        {R"(I2, " | ", I2, " | ")", {1}, " 1 | \r\n"},
        {R"(I2, "end")", {1}, " 1end\r\n"},
        {R"(I3)", {}, "\r\n"},
        {R"("HEAD", skip 4, I3)", {}, "HEAD\r\n"},
        {R"(I2, /, I2)", {1}, " 1\r\n\r\n"},
        {R"(I2 / "next", I2)", {1}, " 1\r\nnext\r\n"},
        {R"(10 x (skip 4, E17.4, E16.4))", {1.0, 2.0, 3.0, 4.0},
         blanks(4) + blanks(7) + "0.1000E+01" + blanks(6) + "0.2000E+01" + blanks(4) + blanks(7) + "0.3000E+01" +
             blanks(6) + "0.4000E+01\r\n"},
        {R"(2 x ("[", 2 I2, "]" /))", {1, 2, 3, 4}, "[ 1 2]\r\n[ 3 4]\r\n\r\n"},
        // moves at the end of a group body, ahead of a group and ahead of a
        // counted field
        {R"(2 x (I2, skip 3), I2)", {1, 2, 3}, " 1" + blanks(3) + " 2" + blanks(3) + " 3\r\n"},
        {R"(skip 2, 2 x (I1))", {1, 2}, "  12\r\n"},
        {R"(2 x (skip 1, "A"), skip 3)", {}, " A A\r\n"},
        {R"(skip 4, 2 I2)", {1, 2}, blanks(4) + " 1 2\r\n"},
        {R"(skip 4, 2 I2)", {1}, blanks(4) + " 1\r\n"},
    };
    for (const LayoutCase& c : cases) EXPECT_EQ(written_by(c.layout, c.items), c.expected) << c.layout;
}

TEST(LayoutRules, RecordsFollowOneAnotherInOrder) {
    TempDir dir;
    open_text_file(unit_plot, "plot.dat");
    write_record(unit_plot, R"("ONE")");
    write_free_form_integers(unit_plot, {3});
    write_record(unit_plot, R"(F5.1)", {2.5});
    write_record(unit_plot, R"(skip 1, "TWO")");
    close_text_file(unit_plot);
    const testing_support::Lines lines = testing_support::lines_of(read_file("plot.dat"));
    // The count is asserted before the lines are indexed, so a missing record stops the test
    // instead of reading past the end of the vector.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "ONE");
    EXPECT_EQ(lines[1], blanks(11) + "3");
    EXPECT_EQ(lines[2], "  2.5");
    EXPECT_EQ(lines[3], " TWO");
}

// Twelve columns include the sign, so -5 has ten blanks before it. A twelve-digit integer fills
// its field with no blank in front, and an empty list still writes a line end.
TEST(FreeFormIntegerLines, TwelveColumnsPerIntegerWithSigns) {
    TempDir dir;
    open_text_file(unit_report, "out.txt");
    write_free_form_integers(unit_report, {-5, 0, 2147483647, -2147483648LL});
    write_free_form_integers(unit_report, {123456789012LL});
    write_free_form_integers(unit_report, {});
    close_text_file(unit_report);
    EXPECT_EQ(read_file("out.txt"), blanks(10) + "-5" + blanks(11) + "0" + blanks(2) + "2147483647" + blanks(1) +
                                        "-2147483648\r\n123456789012\r\n\r\n");
}

TEST(ConsoleRecords, GoToStandardOutputWithTheirLineEnds) {
    ::testing::internal::CaptureStdout();
    // The console unit is written to without being opened first, unlike the report and plot units.
    write_record(unit_console, R"(skip 2, "HELLO", I3 / "BYE")", {5});
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "  HELLO  5\r\nBYE\r\n");
}

}  // namespace
}  // namespace pileaxial
