// Free-form reading worked through case by case: separators, empty values,
// repeats, slashes, line ends, the forms of integers and reals, and where
// the next read begins. Every case is followed by a read of one real that
// must find the line after the one that completed the case's read.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "textio/textio.h"

namespace pileaxial {
namespace {

using testing_support::TempDir;
using testing_support::write_file;

// A case should not expect -1 as a value that was read, because it would look the same as a target
// left alone.
constexpr double unchanged = -1.0;  // every target starts at -1

// The expected list needs one entry for each letter of kinds, since the vectors are compared by
// length as well as by value. Integers are held as doubles, which represent every 32-bit int
// exactly.
struct ReadCase {
    const char* content;
    const char* kinds;  // one letter per target: i integer, r real
    std::vector<double> expected;
    double next;  // what a following one-real read takes
};

// Runs one read with targets of the given kinds, all preset to -1, and
// gives back their values.
std::vector<double> read_targets(int unit, const std::string& kinds) {
    // Both vectors get their full size before a target is made from an element. Growing them later
    // could move the elements while the targets still refer to the old places. Both are indexed by
    // k, so the slot of the other kind stays unused.
    std::vector<int> ints(kinds.size(), -1);
    std::vector<double> reals(kinds.size(), -1.0);
    std::vector<ReadTarget> targets;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        // Any letter other than 'i' makes a real target, so a mistyped kind is not reported.
        if (kinds[k] == 'i') targets.emplace_back(ints[k]);
        else targets.emplace_back(reals[k]);
    }
    read_free_form(unit, std::span<const ReadTarget>(targets.data(), targets.size()));
    std::vector<double> values;
    for (std::size_t k = 0; k < kinds.size(); ++k) values.push_back(kinds[k] == 'i' ? ints[k] : reals[k]);
    return values;
}

// In the "threadsafe" style the child of a death test runs the test program again from its start
// instead of continuing from a fork. TearDown runs before dir_ is destroyed, so the files are
// closed while the directory object still exists.
class FreeFormRules : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    void TearDown() override { close_all_text_files(); }
    // check calls this once per case within one test, so the unit is still open from the previous
    // case when input.dat is rewritten. Closing first lets each case start at the top of its own
    // content.
    void open_with(const std::string& content) {
        close_all_text_files();
        write_file("input.dat", content);
        open_text_file(unit_input, "input.dat");
    }
    // The second read shows where the first one stopped. For "2*3\n4*1\n9\n" with five targets,
    // the first read takes 3 3 1 1 1, drops the fourth copy of 1, and the second read must find 9.
    // The content therefore needs a further line with a number, or the second read would end the
    // process at the end of the file.
    void check(const ReadCase& c) {
        open_with(c.content);
        const std::vector<double> got = read_targets(unit_input, c.kinds);
        EXPECT_EQ(got, c.expected) << "content: " << c.content;
        double next = -1.0;
        read_free_form(unit_input, {next});
        EXPECT_EQ(next, c.next) << "next read after: " << c.content;
    }
    TempDir dir_;
};

// Only commas can make an empty value. Runs of blanks, tabs and empty lines count as one gap
// however long they are, and a CR before the LF is not part of the number.
TEST_F(FreeFormRules, SeparatorsBlanksTabsCommasAndLineEnds) {
    const ReadCase cases[] = {
        {"2, 5 80 0\n9\n", "iiii", {2, 5, 80, 0}, 9},
        {"2 5\n80 0\n9\n", "iiii", {2, 5, 80, 0}, 9},
        {"1\t2\t\t3\n9\n", "iii", {1, 2, 3}, 9},
        {"1 ,2 , 3\n9", "iii", {1, 2, 3}, 9},
        {"1\t,\t2\n9\n", "ii", {1, 2}, 9},
        {"1,2 3 , 4\n9\n", "iiii", {1, 2, 3, 4}, 9},
        {"   1   \n9\n", "i", {1}, 9},
        {"1\r\n2\r\n9\r\n", "ii", {1, 2}, 9},
        {"1 2\r\n\r\n3\r\n9", "iii", {1, 2, 3}, 9},
        {"\n\n  \n\t\n7 8\n9\n", "ii", {7, 8}, 9},
        {"\r\n\r\n7\r\n\r\n8\r\n9\r\n", "ii", {7, 8}, 9},
        {"1\n,2\n9\n", "ii", {1, 2}, 9},  // blanks and a line end around one comma: one separator
    };
    for (const ReadCase& c : cases) check(c);
}

// In "1,,\n9\n" the second comma completes the empty value, so the read ends on its first line and
// 9 is left for the next read. In "1,\n3\n" nothing closes the value after the comma, so the read
// goes on and takes 3 from the following line.
TEST_F(FreeFormRules, EmptyValuesKeepTheirTargets) {
    const ReadCase cases[] = {
        {",4\n9\n", "ii", {unchanged, 4}, 9},
        {"  ,4\n9\n", "ii", {unchanged, 4}, 9},
        {",,4\n9\n", "iii", {unchanged, unchanged, 4}, 9},
        {"1,,3\n9\n", "iii", {1, unchanged, 3}, 9},
        {"1, ,3\n9\n", "iii", {1, unchanged, 3}, 9},
        {"1,\t,3\n9\n", "rrr", {1, unchanged, 3}, 9},
        {"1,\n,3\n9\n", "iii", {1, unchanged, 3}, 9},  // only a line end between the commas
        {"1,\n3\n9\n", "ii", {1, 3}, 9},
        {"2*,6\n9\n", "iii", {unchanged, unchanged, 6}, 9},
        {"2* 6\n9\n", "iii", {unchanged, unchanged, 6}, 9},
        {"1 2*\n9\n", "rrr", {1, unchanged, unchanged}, 9},
        {"1,,\n9\n", "ii", {1, unchanged}, 9},
    };
    for (const ReadCase& c : cases) check(c);
}

// A repeated value is converted anew for the kind of each target, as "2*4 3" shows by filling an
// integer and then a real. Copies beyond the last target are dropped and do not carry over to the
// next read.
TEST_F(FreeFormRules, RepeatsFillTargetsInTurn) {
    const ReadCase cases[] = {
        {"3*0.0 1.5\n9\n", "rrrr", {0, 0, 0, 1.5}, 9},
        {"2*7\n9\n", "ii", {7, 7}, 9},
        {"3*7\n9\n", "ii", {7, 7}, 9},  // the third copy is surplus
        {"1*5 6\n9\n", "ii", {5, 6}, 9},
        {"2*-2.5E1,1\n9\n", "rrr", {-25, -25, 1}, 9},
        {"2*3\n4*1\n9\n", "iiiii", {3, 3, 1, 1, 1}, 9},
        {"10*2\n9\n", "iii", {2, 2, 2}, 9},
        {"2*4 3\n9\n", "iri", {4, 4, 3}, 9},
    };
    for (const ReadCase& c : cases) check(c);
}

TEST_F(FreeFormRules, SlashEndsTheReadAndTheRestOfItsLine) {
    const ReadCase cases[] = {
        {"1.0 2.0 / 7.0\n9\n", "rrrr", {1, 2, unchanged, unchanged}, 9},
        {"1 2/\n9\n", "rrr", {1, 2, unchanged}, 9},
        {"1 2/7\n9\n", "rrr", {1, 2, unchanged}, 9},
        {"/\n9\n", "rr", {unchanged, unchanged}, 9},
        {"1,2,/\n9", "rrr", {1, 2, unchanged}, 9},
        {"1\n2 / 3\n9\n", "iiii", {1, 2, unchanged, unchanged}, 9},
        {"2*/ 5\n9\n", "iii", {unchanged, unchanged, unchanged}, 9},
        {"1 / word\n9\n", "ii", {1, unchanged}, 9},
    };
    for (const ReadCase& c : cases) check(c);
}

// Once the last target is filled, the rest of the line is skipped without being parsed, so "1.5.5"
// does no harm. The last value itself must still end properly: "5x" is a syntax error among the
// failures below.
TEST_F(FreeFormRules, RestOfTheLineAfterTheLastTargetIsPassedOver) {
    const ReadCase cases[] = {
        {"1 2 3 4 5 6 7\n9\n", "iiii", {1, 2, 3, 4}, 9},
        {"5 words, 1.5.5 and / more\n9\n", "i", {5}, 9},
        {"5,,,,\n9\n", "i", {5}, 9},
        {"1\n2 3 4\n9\n", "ii", {1, 2}, 9},
        {"1 2\n3 x\n9\n", "iii", {1, 2, 3}, 9},
    };
    for (const ReadCase& c : cases) check(c);
}

// Results are rounded to the nearest double. 9007199254740993 is 2^53 + 1, halfway between two
// doubles, and goes to the even one, ending in 992. 2E-324 is less than half the smallest double
// and becomes 0, while 3E-324 is more than half and becomes that smallest double. Values too small
// give zero without a failure, unlike values too large. The sign of a zero is not checked, since
// -0.0 equals 0.
TEST_F(FreeFormRules, FormsOfRealsAndIntegers) {
    const ReadCase cases[] = {
        {"12 12. .5 -1.5E3 2.5d-2\n9\n", "rrrrr", {12, 12, 0.5, -1500, 0.025}, 9},
        {"+3 1e2 1.5D+1 -.25e-1 7E+0 2.5D2\n9\n", "rrrrrr", {3, 100, 15, -0.025, 7, 250}, 9},
        {"-0.0 +0 00012.50\n9\n", "rrr", {0, 0, 12.5}, 9},
        {"-2147483648 2147483647 +12 -0 007\n9\n", "iiiii", {-2147483648.0, 2147483647, 12, 0, 7}, 9},
        {"3000000000 -3000000000 9007199254740993\n9\n", "rrr", {3e9, -3e9, 9007199254740992.0}, 9},
        {"1 2.5 3\n9\n", "iri", {1, 2.5, 3}, 9},
        {"1.7976931348623157E308 2.5E-310 -4.9E-324\n9\n", "rrr",
         {1.7976931348623157e308, 2.5e-310, -4.9e-324}, 9},
        {"0.1 0.3 1.0000000000000002\n9\n", "rrr", {0.1, 0.3, 1.0000000000000002}, 9},
        // around the reach of one rounded operation: 15 and 16 digits,
        // powers of ten up to 22 and beyond
        {"900719925474099 123456789012345.6 8.5D-22 1E22 1E23 4.35E-5 0.000000000000000000000012\n9\n", "rrrrrrr",
         {900719925474099.0, 123456789012345.6, 8.5e-22, 1e22, 1e23, 4.35e-5, 1.2e-23}, 9},
        {"2E-324 3E-324 1E-400\n9\n", "rrr", {0, 4.9406564584124654e-324, 0}, 9},  // below the smallest double
        {"1.0E-400 -2.5D-999 1D-400\n9\n", "rrr", {0, 0, 0}, 9},
    };
    for (const ReadCase& c : cases) check(c);
}

// Text reads and free-form reads share one position in the file, and each moves it on by whole
// lines. The 6 left on the second line and the 8 behind the slash are never read.
TEST_F(FreeFormRules, EachReadStartsOnTheLineAfterTheLastOneTouched) {
    open_with("TITLE LINE 1 2 3\n4 5 6\n7 / 8\n9 10\n11\n");
    Text<20> title;
    ASSERT_TRUE(read_text_line(unit_input, 20, title));
    EXPECT_EQ(title.trimmed(), "TITLE LINE 1 2 3");
    EXPECT_EQ(read_targets(unit_input, "ii"), (std::vector<double>{4, 5}));
    EXPECT_EQ(read_targets(unit_input, "iii"), (std::vector<double>{7, unchanged, unchanged}));
    ASSERT_TRUE(read_text_line(unit_input, 20, title));
    EXPECT_EQ(title.trimmed(), "9 10");
    EXPECT_EQ(read_targets(unit_input, "i"), (std::vector<double>{11}));
}

struct FailureCase {
    const char* content;
    const char* kinds;
    int code;
};

// Code 64 means a well-formed number that the target cannot take, 59 means text that is no number,
// and 24 means the file ended before the targets were filled. The form counts, not the value:
// "2.0" fails for an integer although it is whole. Overflow is judged on the complete number, so
// 0.00000000001E320, which is 1E309, fails despite its small digits.
TEST_F(FreeFormRules, FailuresNameTheirKindUnitAndFile) {
    const FailureCase cases[] = {
        {"7.5\n", "i", 64},
        {"12.\n", "i", 64},
        {"1E3\n", "i", 64},
        {"1d3\n", "i", 64},
        {"2147483648\n", "i", 64},
        {"-2147483649\n", "i", 64},
        {"99999999999999999999\n", "i", 64},
        {"1 2.0\n", "ii", 64},
        {"2*1.5\n", "ii", 64},
        {"1E400\n", "r", 64},
        {"-1.0D309\n", "r", 64},
        {"1.7976931348623159E308\n", "r", 64},
        {"0.1E400\n", "r", 64},
        {"0.00000000001E320\n", "r", 64},
        {".5D309\n", "r", 64},
        {"abc\n", "r", 59},
        {"abc\n", "i", 59},
        {"1.2.3\n", "r", 59},
        {"1E\n", "r", 59},
        {".\n", "r", 59},
        {"+\n", "r", 59},
        {"1.5+3\n", "r", 59},
        {"1 5x\n", "ii", 59},
        {"1;2\n", "ii", 59},
        {"\n", "r", 24},
        {"", "r", 24},
        {"1\n\n", "ii", 24},
        {"1 2", "iii", 24},
        {"1,\n", "ii", 24},
        {"\n\n\t\n", "r", 24},
    };
    // The table is indexed directly by the code, so 64 is its last valid index. The other entries
    // stay null and must not be appended to a string; a case with a new code needs its text here
    // first.
    const char* kind_of[65] = {};
    kind_of[24] = "end of file during read";
    kind_of[59] = "syntax error in free-form input";
    kind_of[64] = "input conversion error";
    for (const FailureCase& c : cases) {
        close_all_text_files();
        write_file("input.dat", c.content);
        // The trailing blanks in the name must not reach the message, which is expected to end
        // right after "input.dat".
        open_text_file(unit_input, "input.dat   ");
        // This is a regular expression, hence the escaped parentheses. The anchors at both ends
        // make extra output before or after the message a failure.
        const std::string message =
            std::string("^ERROR \\(") + std::to_string(c.code) + "\\): " + kind_of[c.code] + ", unit 7, file input.dat\n$";
        // The read ends only the child process. The parent's unit stays open, which is why the
        // loop closes all files before writing the next content.
        EXPECT_EXIT(read_targets(unit_input, c.kinds), ::testing::ExitedWithCode(c.code), message)
            << "content: " << c.content;
    }
}

}  // namespace
}  // namespace pileaxial
