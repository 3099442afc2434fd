// Rules of reading and writing at their edges: exponent fields a few units
// below a power of ten, every exponent letter, long numbers and repeat
// counts, directories given as files, long integer lines and wide fields.
#include <gtest/gtest.h>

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

struct Case {
    double v;
    int w;
    int d;
    const char* expected;
};

std::string exponent_text(double v, int w, int d) {
    std::string out(static_cast<std::size_t>(w), '?');
    format_exponent(out.data(), v, w, d);
    return out;
}

// Fifteen (or fourteen) digits of a value a few units of the last place
// below a power of ten: the exact value has fifteen (fourteen) nines and
// then a digit below 5, so the mantissa stays 0.999... and the exponent is
// not raised. (Exact values: 999999999999998976, 9999999.99999999068...,
// -99999.99999999994179..., 9.99999999999999359...E-9, 999.99999999999943...,
// 9999999999999939...(34 digits).)
TEST(EdgeCases, ExponentFifteenDigitsJustBelowAPowerOfTen) {
    const Case cases[] = {
        {9.99999999999999e17, 22, 15, " 0.999999999999999E+18"},
        {9999999.99999999, 22, 15, " 0.999999999999999E+07"},
        {-99999.99999999994, 22, 15, "-0.999999999999999E+05"},
        {9.999999999999994e-09, 22, 15, " 0.999999999999999E-08"},
        {999.9999999999994, 22, 15, " 0.999999999999999E+03"},
        {9.99999999999994e33, 22, 14, "  0.99999999999999E+34"},  // fourteen digits fail too
    };
    for (const Case& c : cases)
        EXPECT_EQ(exponent_text(c.v, c.w, c.d), c.expected) << c.v << " E" << c.w << "." << c.d;
    TempDir dir;
    open_text_file(unit_report, "out.txt");
    write_record(unit_report, "E22.15", {9.99999999999999e17});
    close_text_file(unit_report);
    EXPECT_EQ(read_file("out.txt"), " 0.999999999999999E+18\r\n");
}

class EdgeReads : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    void TearDown() override { close_all_text_files(); }
    void open_with(const std::string& content) {
        close_all_text_files();
        write_file("input.dat", content);
        open_text_file(unit_input, "input.dat");
    }
    TempDir dir_;
};

// A lower-case e is the same exponent letter as E: a value below the
// smallest double is read as zero like 1E-400 is, and a value beyond the
// largest double is a conversion error like 0.1E400 is.
// Reads the two-real read of the open input file in a child process and
// ends it with 0 when the targets took the expected values and the next
// one-real read found `next`; a failure of the read ends it with its code.
void read_two_reals_then_exit(double first, double second, double next) {
    double a = -1.0;
    double b = -1.0;
    read_free_form(unit_input, {a, b});
    double c = -1.0;
    read_free_form(unit_input, {c});
    std::exit(a == first && b == second && c == next ? 0 : 1);
}

TEST_F(EdgeReads, LowerCaseExponentLetterActsLikeUpperCase) {
    for (const char* text : {"1e-400", "1.0e-400", "-2.5e-999"}) {
        open_with(std::string(text) + " 2\n9\n");
        EXPECT_EXIT(read_two_reals_then_exit(0.0, 2.0, 9.0), ::testing::ExitedWithCode(0), "") << text;
    }
    for (const char* text : {"0.1e400", ".5e309", "-0.1e400", "0.00000000001e320"}) {
        open_with(std::string(text) + "\n");
        double v = -1.0;
        EXPECT_EXIT(read_free_form(unit_input, {v}), ::testing::ExitedWithCode(64),
                    "^ERROR \\(64\\): input conversion error, unit 7, file input.dat\n$")
            << text;
    }
}

// A real with many digits is still a real: 1. followed by 600 zeros is 1.
TEST_F(EdgeReads, LongRealTextIsStillANumber) {
    open_with("1." + std::string(600, '0') + " 2\n9\n");
    EXPECT_EXIT(read_two_reals_then_exit(1.0, 2.0, 9.0), ::testing::ExitedWithCode(0), "");
}

// A repeat count has no upper limit; the copies beyond the targets are
// surplus on the line.
TEST_F(EdgeReads, LargeRepeatCountFillsTheTargets) {
    open_with("2000000*1.5\n9\n");
    EXPECT_EXIT(read_two_reals_then_exit(1.5, 1.5, 9.0), ::testing::ExitedWithCode(0), "");
}

// A directory is no text file: opening it as the input data file is an
// open failure, not a file that reads as empty.
TEST_F(EdgeReads, DirectoryAsInputFileIsAnOpenFailure) {
    std::filesystem::create_directory("adir");
    EXPECT_EXIT(open_text_file(unit_input, "adir"), ::testing::ExitedWithCode(30),
                "^ERROR \\(30\\): open failure, unit 7, file adir\n$");
}

// Every integer given goes on the line, twelve columns each.
TEST(EdgeCases, FreeFormIntegerLineHoldsEveryInteger) {
    TempDir dir;
    std::vector<std::int64_t> values;
    std::string expected;
    for (int k = 1; k <= 70; ++k) {
        values.push_back(k);
        const std::string digits = std::to_string(k);
        expected += std::string(12 - digits.size(), ' ') + digits;
    }
    open_text_file(unit_plot, "plot.dat");
    write_free_form_integers(unit_plot, std::span<const std::int64_t>(values.data(), values.size()));
    close_text_file(unit_plot);
    EXPECT_EQ(read_file("plot.dat"), expected + "\r\n");
}

// Wide fields keep their rules: at least m digits, every decimal of a large
// value, every digit of a long mantissa.
std::string wide_field(char kind, double v, int w, int d) {
    std::string out(static_cast<std::size_t>(w), '?');
    if (kind == 'I') format_integer(out.data(), static_cast<std::int64_t>(v), w, d);
    else if (kind == 'F') format_fixed(out.data(), v, w, d);
    else format_exponent(out.data(), v, w, d);
    return out;
}

void exit_zero_when_equal(char kind, double v, int w, int d, std::string expected) {
    std::exit(wide_field(kind, v, w, d) == expected ? 0 : 1);
}

TEST(EdgeCases, WideFields) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EQ(wide_field('I', 5, 50, 45), std::string(5, ' ') + std::string(44, '0') + "5");
    const std::string exact_1e300 =
        "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864043704443"
        "8328838781769425232353604305756447921847867069828483872009265758037378302337947880900593689532349707999450811"
        "19038967640880074652742780142494579258788820056842838115669472196386865459400540160";
    ASSERT_EQ(exact_1e300.size(), 301u);
    EXPECT_EQ(wide_field('F', 1.0e300, 420, 100), std::string(18, ' ') + exact_1e300 + "." + std::string(100, '0'));
    // Run apart: the field overruns a buffer of the formatter.
    EXPECT_EXIT(exit_zero_when_equal('E', 1.5, 80, 65, std::string(9, ' ') + "0.15" + std::string(63, '0') + "E+01"),
                ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pileaxial
