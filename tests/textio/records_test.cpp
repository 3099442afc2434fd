// Lines written from record layouts and free-form integer records.
#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "textio/textio.h"

namespace pileaxial {
namespace {

using testing_support::read_file;
using testing_support::TempDir;

// Writes records to a fresh report file and gives back its content.
template <class F>
std::string written(F&& write) {
    // The file is closed before it is read back, so buffered lines are on disk, and dir is
    // destroyed only after the content has been read into the result.
    TempDir dir;
    open_text_file(unit_report, "out.txt");
    write();
    close_text_file(unit_report);
    return read_file("out.txt");
}

TEST(RecordLayout, SlashesLiteralsAndRepeats) {
    // Each slash ends a line, so two empty lines come before the 1; the end of the record adds the
    // last line end.
    const std::string text = written([] { write_record(unit_report, "/ / \"1\" / skip 10, 21 \"*\""); });
    EXPECT_EQ(text, "\r\n\r\n1\r\n          *********************\r\n");
}

TEST(RecordLayout, TrailingSkipAddsNoBlanksButLiteralBlanksStay) {
    // A skip only moves the position; its blanks appear once something is written after it, so
    // skip 5 at the end leaves no trace. Blanks inside a literal are text and stay.
    EXPECT_EQ(written([] { write_record(unit_report, "skip 10, \"A\", skip 5"); }), "          A\r\n");
    EXPECT_EQ(written([] { write_record(unit_report, "skip 5, \"X   \""); }), "     X   \r\n");
}

TEST(RecordLayout, TrailingSlashesWriteEmptyLines) {
    EXPECT_EQ(written([] { write_record(unit_report, "\"A\" / /"); }), "A\r\n\r\n\r\n");
}

TEST(RecordLayout, FieldsTakeItemsInOrder) {
    const std::string text = written([] {
        write_record(unit_report, "skip 10, \"WAS PROVIDED AT THE DEPTH \", F10.2, skip 1, A3", {64.0, "FT."});
        // I3.3 pads 7 with zeros to 007. E9.2 rounds 0.9999999E+07 up to 1.00, so the mantissa
        // becomes 0.10 and the exponent rises to 08.
        write_record(unit_report, "I4, I3.3, E9.2, A", {12, 7, 9999999.0, "end"});
    });
    EXPECT_EQ(text,
              "          WAS PROVIDED AT THE DEPTH      64.00 FT.\r\n"
              "  12007 0.10E+08end\r\n");
}

TEST(RecordLayout, TextFieldCutsOrRightAligns) {
    Text<5> word;
    word.assign("SAND");
    // A2 keeps the first two characters of KSF and A6 puts KIP at the right of six columns. A
    // plain A uses the item's own length, so the Text<5> keeps its trailing blank.
    const std::string text = written([&] { write_record(unit_report, "A2, \"|\", A6, \"|\", A", {"KSF", "KIP", word}); });
    EXPECT_EQ(text, "KS|   KIP|SAND \r\n");
}

TEST(RecordLayout, GroupsRepeatAndStopAtFirstFieldWithoutItem) {
    const std::string text = written([] {
        write_record(unit_report, "3 x (skip 2, I3), \"never\"", {1, 2, 3});
        write_record(unit_report, "\"N=\", I2 / 4 x (skip 1, F4.1)", {5, 1.0, 2.0});
    });
    // The first record stops before its fourth field would need an item:
    // "never" follows all fields and is written. The second stops after two
    // of four groups; the skip before the missing field writes nothing.
    EXPECT_EQ(text, "    1    2    3never\r\nN= 5\r\n  1.0  2.0\r\n");
}

TEST(RecordLayout, RepeatCountOnFields) {
    const std::string text = written([] { write_record(unit_report, "3 E16.4", {1.0, 2.0, 3.0}); });
    EXPECT_EQ(text, "      0.1000E+01      0.2000E+01      0.3000E+01\r\n");
}

TEST(FreeFormIntegers, TwelveColumnsEachOrEmptyLine) {
    const std::string text = written([] {
        write_free_form_integers(unit_report, {2, 11, 1, 4});
        write_free_form_integers(unit_report);
    });
    EXPECT_EQ(text,
              "           2          11           1           4\r\n"
              "\r\n");
}

TEST(TextFiles, WrittenFileIsTruncatedWhenOpened) {
    TempDir dir;
    testing_support::write_file("plot.dat", "old content that must disappear\r\n");
    // The old content is longer than the new line, so a file not truncated would still show its
    // tail.
    open_text_file(unit_plot, "plot.dat  ");
    write_record(unit_plot, "\"new\"");
    close_text_file(unit_plot);
    EXPECT_EQ(read_file("plot.dat"), "new\r\n");
}

}  // namespace
}  // namespace pileaxial
