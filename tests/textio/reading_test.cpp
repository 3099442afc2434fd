// Free-form reading of numbers and text lines, and the failures that end
// the process.
#include <gtest/gtest.h>

#include <csetjmp>
#include <string>

#include "support/temp_dir.h"
#include "textio/textio.h"

namespace pileaxial {
namespace {

using testing_support::TempDir;
using testing_support::write_file;

// Unlike a helper that closes first, open_with here expects the unit to be closed. A test that
// opens input.dat more than once has to close it in between.
class FreeFormRead : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    void TearDown() override { close_all_text_files(); }
    void open_with(const std::string& content) {
        write_file("input.dat", content);
        open_text_file(unit_input, "input.dat");
    }
    TempDir dir_;
};

// The first read is satisfied by one line and the second needs two, so the test covers both a read
// that ends with its line and one that continues past a line end, with CR LF and plain LF mixed.
TEST_F(FreeFormRead, SeparatorsAndLineEnds) {
    open_with("2, 5 80 0\r\n2 5\n80\t0\n9 9 9 9\n");
    int a[4] = {-1, -1, -1, -1};
    read_free_form(unit_input, {a[0], a[1], a[2], a[3]});
    EXPECT_EQ(a[0], 2);
    EXPECT_EQ(a[1], 5);
    EXPECT_EQ(a[2], 80);
    EXPECT_EQ(a[3], 0);
    int b[4] = {};
    read_free_form(unit_input, {b[0], b[1], b[2], b[3]});
    EXPECT_EQ(b[2], 80);
    EXPECT_EQ(b[3], 0);
    // The next read starts after the line that completed the previous one.
    int c = 0;
    read_free_form(unit_input, {c});
    EXPECT_EQ(c, 9);
}

// The targets start at 9, a value found nowhere in the content, so s[2] and s[3] still being 9
// shows that the slash left them alone. The 7.0 behind the slash and the surplus 5 6 7 must both
// be gone by the time u is read.
TEST_F(FreeFormRead, RepeatsSlashAndSurplus) {
    open_with("3*0.0 1.5\n1.0 2.0 / 7.0\n1 2 3 4 5 6 7\n8\n");
    double r[4] = {9, 9, 9, 9};
    read_free_form(unit_input, {r[0], r[1], r[2], r[3]});
    EXPECT_EQ(r[0], 0.0);
    EXPECT_EQ(r[2], 0.0);
    EXPECT_EQ(r[3], 1.5);
    double s[4] = {9, 9, 9, 9};
    read_free_form(unit_input, {s[0], s[1], s[2], s[3]});
    EXPECT_EQ(s[0], 1.0);
    EXPECT_EQ(s[1], 2.0);
    EXPECT_EQ(s[2], 9.0);
    EXPECT_EQ(s[3], 9.0);
    int t[4] = {};
    read_free_form(unit_input, {t[0], t[1], t[2], t[3]});
    EXPECT_EQ(t[3], 4);
    int u = 0;
    read_free_form(unit_input, {u});
    EXPECT_EQ(u, 8);
}

// The preset -1 does not occur in the content either, so each -1 afterwards marks a target that an
// empty value passed over. "2*," passes over two targets at once, and 6 goes to the third.
TEST_F(FreeFormRead, EmptyValuesLeaveTargetsUnchanged) {
    open_with(",4\n1,,3\n2*,6\n\n\n7\n");
    int a[2] = {-1, -1};
    read_free_form(unit_input, {a[0], a[1]});
    EXPECT_EQ(a[0], -1);
    EXPECT_EQ(a[1], 4);
    int b[3] = {-1, -1, -1};
    read_free_form(unit_input, {b[0], b[1], b[2]});
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], -1);
    EXPECT_EQ(b[2], 3);
    int c[3] = {-1, -1, -1};
    read_free_form(unit_input, {c[0], c[1], c[2]});
    EXPECT_EQ(c[0], -1);
    EXPECT_EQ(c[1], -1);
    EXPECT_EQ(c[2], 6);
    int d = 0;  // empty lines are passed over
    read_free_form(unit_input, {d});
    EXPECT_EQ(d, 7);
}

TEST_F(FreeFormRead, RealForms) {
    open_with("12 12. .5 -1.5E3 2.5d-2 +3 1E-400\n");
    double r[7] = {};
    read_free_form(unit_input, {r[0], r[1], r[2], r[3], r[4], r[5], r[6]});
    EXPECT_EQ(r[0], 12.0);
    EXPECT_EQ(r[1], 12.0);
    EXPECT_EQ(r[2], 0.5);
    EXPECT_EQ(r[3], -1500.0);
    EXPECT_EQ(r[4], 0.025);
    EXPECT_EQ(r[5], 3.0);
    EXPECT_EQ(r[6], 0.0);
}

// The end of the file closes the last value just as a line end would; end of file is a failure
// only when a target is still waiting for a value.
TEST_F(FreeFormRead, LastLineWithoutLineEnd) {
    open_with("1 2\n3");
    int a = 0, b = 0, c = 0;
    read_free_form(unit_input, {a, b});
    read_free_form(unit_input, {c});
    EXPECT_EQ(c, 3);
}

// Lines longer than any buffer, and files of many lines, read whole and in
// order.
TEST_F(FreeFormRead, LongLinesAndManyLines) {
    // The two numbers of the first line lie 70,000 blanks apart in a line of about 140,000
    // characters, so the reader must continue one line over several buffer loads. The 20,000 short
    // lines then check that no line is lost or repeated where one load ends and the next begins.
    std::string content = std::string(70000, ' ') + "5 " + std::string(70000, ' ') + "6\r\n";
    for (int k = 0; k < 20000; ++k) content += std::to_string(k) + "\r\n";
    open_with(content);
    int a = 0, b = 0;
    read_free_form(unit_input, {a, b});
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 6);
    // Mismatches are counted and checked once, so a single lost line does not print thousands of
    // failures.
    int wrong = 0;
    for (int k = 0; k < 20000; ++k) {
        // -1 is outside the range of k, so a target that was never filled counts as wrong too.
        int v = -1;
        read_free_form(unit_input, {v});
        if (v != k) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

// The letters repeat every 26 characters, so text taken from the wrong place in the line would
// normally differ from the expected start. The second read must return "next", which shows that
// the other 149,745 characters were passed over and not handed out as a further line.
TEST(TextLine, ALineLongerThanAnyBufferGivesItsFirstCharacters) {
    TempDir dir;
    std::string line;
    for (int k = 0; k < 150000; ++k) line.push_back(static_cast<char>('a' + k % 26));
    write_file("names.dat", line + "\r\nnext\r\n");
    open_text_file(unit_names, "names.dat");
    Text<255> item;
    ASSERT_TRUE(read_text_line(unit_names, 255, item));
    EXPECT_EQ(item.view(), line.substr(0, 255));
    ASSERT_TRUE(read_text_line(unit_names, 255, item));
    EXPECT_EQ(item.trimmed(), "next");
    close_text_file(unit_names);
}

// The message is a regular expression that may match any part of the error output, so the shorter
// entries leave out the unit and file name.
struct FailureCase {
    const char* content;
    bool integer_target;
    int code;
    const char* message;
};

TEST_F(FreeFormRead, FailuresEndTheProcessWithTheirCode) {
    const FailureCase cases[] = {
        {"7.5\n", true, 64, "ERROR \\(64\\): input conversion error, unit 7, file input.dat"},
        {"1E3\n", true, 64, "ERROR \\(64\\): input conversion error, unit 7, file input.dat"},
        {"2147483648\n", true, 64, "ERROR \\(64\\): input conversion error"},
        {"1E400\n", false, 64, "ERROR \\(64\\): input conversion error"},
        {"abc\n", false, 59, "ERROR \\(59\\): syntax error in free-form input, unit 7, file input.dat"},
        {"abc\n", true, 59, "ERROR \\(59\\): syntax error in free-form input"},
        {"1.2.3\n", false, 59, "ERROR \\(59\\): syntax error"},
        {"", false, 24, "ERROR \\(24\\): end of file during read, unit 7, file input.dat"},
        {"1\n\n", true, 24, "ERROR \\(24\\): end of file during read"},
    };
    for (const FailureCase& c : cases) {
        open_with(c.content);
        // The second integer matters for "1\n\n": the first target takes 1 and the second runs
        // into the end of the file, giving code 24. The other integer cases already fail on their
        // first value.
        if (c.integer_target) {
            int a = 0, b = 0;
            EXPECT_EXIT(read_free_form(unit_input, {a, b}), ::testing::ExitedWithCode(c.code), c.message)
                << c.content;
        } else {
            double a = 0;
            EXPECT_EXIT(read_free_form(unit_input, {a}), ::testing::ExitedWithCode(c.code), c.message) << c.content;
        }
        // The failing read closed files only in the child, so the parent has to close its own unit
        // before open_with rewrites the file for the next case.
        close_text_file(unit_input);
    }
}

TEST_F(FreeFormRead, FailureClosesFilesSoTheReportKeepsItsLines) {
    // The child is forked here, so it writes to this directory's report.
    GTEST_FLAG_SET(death_test_style, "fast");
    // "x" is a syntax error, so the read below fails while the report is open with a line already
    // written to it.
    open_with("x\n");
    open_text_file(unit_report, "report.out");
    write_record(unit_report, "\"HEADER\"");
    double a = 0;
    EXPECT_EXIT(read_free_form(unit_input, {a}), ::testing::ExitedWithCode(59), "");
    // The child wrote and closed its own copy of the report.
    EXPECT_EQ(testing_support::read_file("report.out"), "HEADER\r\n");
}

// The width passed to the read limits the text, not the size of item: of the 100 x's, 72 are kept
// and the other 28 are dropped with their line, so the next read gives "last". The part of item
// behind a short line is blank.
TEST(TextLine, FirstCharactersOfTheLineThenBlanks) {
    TempDir dir;
    write_file("names.dat", "short line\r\n" + std::string(100, 'x') + "\nlast");
    open_text_file(unit_names, "names.dat");
    Text<255> item;
    ASSERT_TRUE(read_text_line(unit_names, 72, item));
    EXPECT_EQ(item.view().substr(0, 10), "short line");
    EXPECT_EQ(item.trimmed(), "short line");
    ASSERT_TRUE(read_text_line(unit_names, 72, item));
    EXPECT_EQ(item.trimmed(), std::string(72, 'x'));
    ASSERT_TRUE(read_text_line(unit_names, 255, item));
    EXPECT_EQ(item.trimmed(), "last");
    // This makes the next read of the unit report an error by returning false, without ending the
    // process. The read after that meets the real end of the file, which does end it with code 24.
    // Callers must therefore handle a false result themselves.
    inject_text_read_failure(unit_names, 4);
    EXPECT_FALSE(read_text_line(unit_names, 255, item));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(read_text_line(unit_names, 255, item), ::testing::ExitedWithCode(24),
                "ERROR \\(24\\): end of file during read, unit 2, file names.dat");
    close_text_file(unit_names);
}

// Opening a missing input succeeds and leaves an empty file behind, so a mistyped name shows up
// only at the first read, as code 24. Code 30 is for names that cannot be opened at all, such as a
// path through a directory that does not exist or a name of blanks only.
TEST(TextFiles, MissingInputIsCreatedEmptyAndOpenFailureIs30) {
    TempDir dir;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    open_text_file(unit_cpt, "cpt.dat   ");
    EXPECT_TRUE(std::filesystem::exists("cpt.dat"));
    double a = 0;
    EXPECT_EXIT(read_free_form(unit_cpt, {a}), ::testing::ExitedWithCode(24), "unit 4, file cpt.dat\n");
    close_text_file(unit_cpt);
    EXPECT_EXIT(open_text_file(unit_report, "no/such/dir/report.out"), ::testing::ExitedWithCode(30),
                "ERROR \\(30\\): open failure, unit 8, file no/such/dir/report.out");
    EXPECT_EXIT(open_text_file(unit_cpt, "   "), ::testing::ExitedWithCode(30), "ERROR \\(30\\): open failure, unit 4");
}

// The handler that ends the process can be replaced; here it leaves the
// failure by a jump so that the test can see the code it was given.
std::jmp_buf failure_jump;
// The handler receives nothing but the code, so the result goes through a global. Its static
// storage also keeps the value well defined after the jump, which is not assured for a changed
// local variable.
int failure_code = 0;
void jump_back(int code) {
    // The code must be stored first, because longjmp does not return.
    failure_code = code;
    std::longjmp(failure_jump, 1);
}

TEST(ProcessEnd, HandlerReceivesTheFailureCode) {
    TempDir dir;
    write_file("input.dat", "word\n");
    open_text_file(unit_input, "input.dat");
    set_process_end_handler(jump_back);
    double a = 0;
    // setjmp first returns 0 and the read runs. When jump_back jumps, setjmp returns again with 1,
    // so the read is skipped and the test goes on below.
    if (setjmp(failure_jump) == 0) read_free_form(unit_input, {a});
    // jump_back must be taken out before the test returns, since a later failure would otherwise
    // jump into a function that has already ended.
    set_process_end_handler(nullptr);
    EXPECT_EQ(failure_code, 59);
    // The test never closes the unit itself, and the handler does not return to the reader. The
    // files must therefore be closed before the handler is called, and this line holds that order
    // in place.
    EXPECT_FALSE(text_file_is_open(unit_input));
}

}  // namespace
}  // namespace pileaxial
