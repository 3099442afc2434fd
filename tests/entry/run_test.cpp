// The entry point and the run sequence: the names file and its console
// fallback, the files of a run, the validation of the pile against the soil
// profile, the fatal read failures and the run status.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "entry/run.h"
#include "support/lines.h"
#include "support/temp_dir.h"
#include "textio/textio.h"

namespace pileaxial {
namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

using testing_support::blanks;
using testing_support::lines_of;

// The banner, as the console and the report begin with it.
std::string banner() {
    const std::string rule = blanks(5) + std::string(73, '=') + "\r\n";
    return rule + "\r\n" + blanks(20) + "   A Program for Analyzing the Axial Capacity \r\n" + blanks(20) +
           "   and Short-term Settlement of Driven Piles \r\n" + blanks(20) + "             under Axial Loading. \r\n" +
           "\r\n" + rule + "\r\n\r\n";
}

constexpr int header_line_count = 19;  // banner 9, names 4, empty 1, date box 4, date 1

const std::string proceeding = "\r\n\r\n" + blanks(9) + "COMPUTATION IS PROCEEDING........\r\n";

// An input data file with two sand points, the second at `deepest`.
struct Input {
    std::string control = "1 5 2 0";
    std::string section = "0.0 0.0 24.0 22.0 29000000.0 60.0 0.0";
    std::string end_section = "0.0 0.0 0.0";
    std::string options = "0.0 1.0 1 0.0 4 0 0";
    std::string profile_depth = "70.0";
    std::string deepest = "70.0";
    std::string unit_weights[2] = {"120.0", "57.6"};

    std::string text(const std::string& eol = "\r\n") const {
        const std::string strength = "1700.0 100000.0 0.0 15.0 0.0 0.0 0.0 0.0 0.0 1.0 1.0 0.0";
        std::string t = "RUN TEST PILE" + eol + "DESIGNER" + eol + "JOB" + eol;
        for (const std::string* r : {&control, &section, &end_section, &options}) t += *r + eol;
        t += "0 0 0 1 0 0 0 0 0" + eol + profile_depth + " 36.0" + eol;
        t += "0.0 1.0 0.8 " + unit_weights[0] + " 30.0 20.0" + eol + strength + eol;
        t += deepest + " 1.0 0.8 " + unit_weights[1] + " 32.0 25.0" + eol + strength + eol;
        return t + "0" + eol + "2 1.0" + eol + "0 0 0" + eol + "0 0" + eol + "0 0.0" + eol;
    }
};

Input si_input() {
    Input in;
    in.control = "2 5 2 0";
    in.section = "0.0 0.0 610.0 572.0 200000000.0 20.0 2.0";
    in.options = "0.0 0.5 1 0.0 4 0 0";
    in.unit_weights[0] = "19.0";
    in.unit_weights[1] = "9.5";
    return in;
}

const std::string names_lines = "line 1\r\nline 2\r\nline 3\r\nline 4\r\npile.inp\r\npile.out\r\npile.plt\r\npile.cpt\r\n";

class Run : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
    void TearDown() override { close_all_text_files(); }

    void write_run_files(const Input& in, const std::string& cpt = "0 3\n0.0 100.0\n10.0 200.0\n20.0 300.0\n") {
        write_file("names.dat", names_lines);
        write_file("pile.inp", in.text());
        write_file("pile.cpt", cpt);
    }
    int run() {
        ::testing::internal::CaptureStdout();
        const int status = run_analysis(s);
        console = ::testing::internal::GetCapturedStdout();
        return status;
    }
    std::vector<std::string> report() { return lines_of(read_file("pile.out")); }

    TempDir dir_;
    AnalysisState& s = analysis_state();
    std::string console;
};

TEST_F(Run, ValidRunReturnsZeroWithItsFilesClosed) {
    write_run_files(Input{});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(s.run_status, 0);
    for (int unit : {unit_names, unit_cpt, unit_plot, unit_input, unit_report})
        EXPECT_FALSE(text_file_is_open(unit)) << unit;
    // Banner, then the progress line as the last line of this run's own.
    ASSERT_GE(console.size(), banner().size() + proceeding.size());
    EXPECT_EQ(console.substr(0, banner().size() + proceeding.size()), banner() + proceeding);
    const std::vector<std::string> lines = report();
    ASSERT_GT(lines.size(), static_cast<std::size_t>(header_line_count));
    EXPECT_EQ(lines[10], blanks(5) + "Name of input data file     : pile.inp");
    EXPECT_EQ(lines[11], blanks(5) + "Name of output file         : pile.out");
    EXPECT_EQ(lines[12], blanks(5) + "Name of plot output file    : pile.plt");
    // The presets of the run and the cosine of the batter for the segments.
    EXPECT_EQ(s.input_file_name.trimmed(), "pile.inp");
    EXPECT_EQ(s.cpt_file_name.trimmed(), "pile.cpt");
    EXPECT_EQ(s.water_table_depth, 70.0);
    EXPECT_EQ(s.batter_cosine, 1.0);
    EXPECT_EQ(s.cpt_count, 3);
    // Input files are left as they were.
    EXPECT_EQ(read_file("pile.inp"), Input{}.text());
}

// The echo follows the header directly and shows the pile as read; the
// results page follows it before anything computed.
TEST_F(Run, EchoBetweenHeaderAndResults) {
    write_run_files(si_input());
    ASSERT_EQ(run(), 0);
    const std::vector<std::string> lines = report();
    ASSERT_GT(lines.size(), static_cast<std::size_t>(header_line_count + 7));
    const std::vector<std::string> page(lines.begin() + header_line_count, lines.begin() + header_line_count + 7);
    EXPECT_EQ(page, (std::vector<std::string>{"", "", "", "1", blanks(10) + std::string(21, '*'),
                                              blanks(10) + "* INPUT INFORMATION *", blanks(10) + std::string(21, '*')}));
    const auto line_of = [&lines](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) - lines.begin();
    };
    const auto total = line_of(blanks(10) + "- TOTAL PILE LENGTH, TL     =     20.00 M. ");
    const auto results = line_of(blanks(10) + "* COMPUTATION RESULT *");
    EXPECT_LT(total, results);
    ASSERT_LT(results, static_cast<long>(lines.size()));
    EXPECT_EQ(lines[static_cast<std::size_t>(results) - 2], "1");
    // The embedded length and the batter in radians after the echo.
    EXPECT_EQ(s.pile_length, 18.0);
    EXPECT_EQ(s.batter_angle, 0.0);
}

TEST_F(Run, PresetsOfEveryRun) {
    // A run after one that set the water table and the tension factor
    // starts again from the presets.
    write_run_files(Input{});
    ASSERT_EQ(run(), 0);
    Input heavy;
    heavy.unit_weights[1] = "110.0";
    write_run_files(heavy);
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(s.water_table_depth, 99999.0);
    EXPECT_EQ(s.tension_factor, 1.0);
}

TEST_F(Run, LineEndsLfAndCrLfGiveTheSameRun) {
    write_run_files(Input{});
    ASSERT_EQ(run(), 0);
    std::vector<std::string> crlf = report();
    const std::string crlf_plot = read_file("pile.plt");

    std::string names_lf = names_lines;
    for (std::size_t p; (p = names_lf.find('\r')) != std::string::npos;) names_lf.erase(p, 1);
    write_file("names.dat", names_lf);
    write_file("pile.inp", Input{}.text("\n"));
    write_file("pile.out", "");
    ASSERT_EQ(run(), 0);
    std::vector<std::string> lf = report();
    // No CR is taken into a path: the same files are written.
    EXPECT_EQ(s.report_file_name.trimmed(), "pile.out");
    EXPECT_EQ(s.cpt_file_name.trimmed(), "pile.cpt");
    ASSERT_EQ(crlf.size(), lf.size());
    crlf[header_line_count - 1] = lf[header_line_count - 1] = "date";
    EXPECT_EQ(crlf, lf);
    EXPECT_EQ(read_file("pile.plt"), crlf_plot);
}

// The two checks of the pile against the soil profile.
struct ExtentCase {
    const char* name;
    int unit_system;
    double pile_length, stickup_length, batter_angle, outside_diameter;
    double deepest, profile_depth;
    const char* console;  // message of the soil-extent check, or ""
    const char* report;   // message of the profile-depth check, or ""
};

TEST_F(Run, SoilExtentValidation) {
    const std::string no_soil_1 = "\r\n\r\n\r\n" + blanks(10) + "COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL INFORMATION\r\n" +
                                  blanks(10) + "WAS PROVIDED AT THE DEPTH ";
    const std::string no_soil_2 = "\r\n" + blanks(10) + "PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE \r\n" +
                                  blanks(10) + " PILE LENGTH PLUS TWO PILE DIAMETERS\r\n";
    const std::string shallow_1 = "\r\n\r\n" + blanks(10) + "COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE ";
    const std::string shallow_2 =
        "\r\n" + blanks(10) + "IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER ";
    const ExtentCase cases[] = {
        // R = 60 + 2 x 24 / 12 = 64.
        {"English, soil ends at 63 ft", 1, 60.0, 0.0, 0.0, 24.0, 63.0, 70.0, "     64.00 FT.", ""},
        {"English, soil ends at the reach", 1, 60.0, 0.0, 0.0, 24.0, 64.0, 64.0, "", ""},
        {"English, profile depth short", 1, 60.0, 0.0, 0.0, 24.0, 70.0, 63.99, "", "  63.99 FT.|     64.00 FT."},
        {"both short: the soil points are told", 1, 60.0, 0.0, 0.0, 24.0, 63.0, 63.0, "     64.00 FT.", ""},
        // R = 60 cos(10 degrees) + 4 = 63.088465.
        {"batter 10 degrees passes 63.1", 1, 60.0, 0.0, 10.0, 24.0, 63.1, 63.1, "", ""},
        {"batter 10 degrees, soil at 63.08", 1, 60.0, 0.0, 10.0, 24.0, 63.08, 70.0, "     63.09 FT.", ""},
        // Stick-up is above the ground: R = 18 + 2 x 610 / 1000 = 19.22.
        {"SI, profile depth 19 m", 2, 20.0, 2.0, 0.0, 610.0, 25.0, 19.0, "", "  19.00 M. |     19.22 M. "},
        {"SI, soil ends at 19.2 m", 2, 20.0, 2.0, 0.0, 610.0, 19.2, 25.0, "     19.22 M. ", ""},
        {"unknown unit system reaches nowhere", 3, 60.0, 0.0, 0.0, 24.0, 0.0, 0.0, "", ""},
    };
    for (const ExtentCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset_analysis_state(s);
        s.unit_system = c.unit_system;
        set_unit_labels(s);
        s.pile_length = c.pile_length;
        s.stickup_length = c.stickup_length;
        s.batter_angle = c.batter_angle;
        s.outside_diameter = c.outside_diameter;
        s.soil_point_count = 2;
        s.soil_point_depth(1) = 0.0;
        s.soil_point_depth(2) = c.deepest;
        s.soil_profile_depth = c.profile_depth;
        open_text_file(unit_report, "report.out");
        ::testing::internal::CaptureStdout();
        const bool passed = validate_soil_extent(s);
        const std::string out = ::testing::internal::GetCapturedStdout();
        close_text_file(unit_report);
        const std::string rep = read_file("report.out");

        const std::string expected_console = *c.console ? no_soil_1 + c.console + no_soil_2 : "";
        std::string expected_report;
        if (*c.report) {
            const std::string fields = c.report;
            const std::size_t bar = fields.find('|');
            expected_report = shallow_1 + fields.substr(0, bar) + shallow_2 + fields.substr(bar + 1) + "\r\n";
        }
        EXPECT_EQ(passed, !*c.console && !*c.report);
        EXPECT_EQ(out, expected_console);
        EXPECT_EQ(rep, expected_report);
        // The cosine is taken from the degrees.
        if (c.batter_angle == 10.0) {
            EXPECT_DOUBLE_EQ(s.batter_cosine, 0.9848077521688299);
        }
    }
}

TEST_F(Run, RejectedRunClosesReportAndPlotAndReturnsOne) {
    // Files of an earlier run are replaced, not appended to.
    write_file("pile.out", "OLD REPORT\r\n");
    write_file("pile.plt", "OLD PLOT\r\n");
    Input in = si_input();
    in.profile_depth = "19.0";
    in.deepest = "25.0";
    write_run_files(in);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(s.run_status, 1);
    for (int unit : {unit_cpt, unit_plot, unit_input, unit_report}) EXPECT_FALSE(text_file_is_open(unit)) << unit;
    EXPECT_EQ(console, banner());
    const std::vector<std::string> lines = report();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(header_line_count + 4));
    EXPECT_EQ(lines[0], blanks(5) + std::string(73, '='));
    EXPECT_EQ(lines[header_line_count], "");
    EXPECT_EQ(lines[header_line_count + 1], "");
    EXPECT_EQ(lines[header_line_count + 2],
              blanks(10) + "COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   19.00 M. ");
    EXPECT_EQ(lines[header_line_count + 3],
              blanks(10) + "IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      19.22 M. ");
    EXPECT_EQ(read_file("pile.plt"), "");

    // The soil-extent rejection tells the console only.
    in = Input{};
    in.deepest = "63.0";
    write_run_files(in);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(report().size(), static_cast<std::size_t>(header_line_count));
    EXPECT_EQ(console.substr(0, banner().size()), banner());
    EXPECT_NE(console.find("WAS PROVIDED AT THE DEPTH      64.00 FT.\r\n"), std::string::npos);
    EXPECT_EQ(console.find("PROCEEDING"), std::string::npos);
}

TEST_F(Run, InvalidInputEndsTheRunBeforeTheCptFileIsRead) {
    Input in;
    in.control = "1 5 0 0";
    // A CPT file that would end the process if it were read.
    write_run_files(in, "not a number\n");
    write_file("pile.plt", "OLD PLOT\r\n");
    EXPECT_EQ(run(), 1);
    for (int unit : {unit_cpt, unit_plot, unit_input, unit_report}) EXPECT_FALSE(text_file_is_open(unit)) << unit;
    const std::string message = "\r\n\r\n" + blanks(10) + "COMPUTATION DOES NOT PROCEED BECAUSE OF INVALID INPUT:\r\n" +
                                blanks(10) + "THE NUMBER OF SOIL POINTS MUST BE 1 TO 80\r\n";
    EXPECT_EQ(console, banner() + message);
    const std::string rep = read_file("pile.out");
    ASSERT_GE(rep.size(), message.size());
    EXPECT_EQ(rep.substr(rep.size() - message.size()), message);
    EXPECT_EQ(lines_of(rep).size(), static_cast<std::size_t>(header_line_count + 4));
    EXPECT_EQ(read_file("pile.plt"), "");

    // A CPT count beyond the profile is rejected after the input data file.
    write_run_files(Input{}, "0 1001\n");
    EXPECT_EQ(run(), 1);
    EXPECT_NE(console.find("THE NUMBER OF CPT POINTS MUST NOT EXCEED 1000\r\n"), std::string::npos);
}

// Failures of reading end the process with their number; the report keeps
// what was written before.
struct FatalCase {
    const char* name;
    std::string names;
    std::string input;
    std::string cpt;
    int code;
    const char* message;
};

TEST_F(Run, FatalReadFailures) {
    Input decimal;
    decimal.control = "1.0 5 2 0";
    Input word;
    word.options = "0.0 one 1 0.0 4 0 0";
    const FatalCase cases[] = {
        {"names file of seven lines", "1\r\n2\r\n3\r\n4\r\npile.inp\r\npile.out\r\npile.plt\r\n", Input{}.text(), "0 0\n", 24,
         "^ERROR \\(24\\): end of file during read, unit 2, file names.dat\n$"},
        {"empty input data file", names_lines, "", "0 0\n", 24,
         "^ERROR \\(24\\): end of file during read, unit 7, file pile.inp\n$"},
        {"word for a number", names_lines, word.text(), "0 0\n", 59,
         "^ERROR \\(59\\): syntax error in free-form input, unit 7, file pile.inp\n$"},
        {"decimal point for an integer", names_lines, decimal.text(), "0 0\n", 64,
         "^ERROR \\(64\\): input conversion error, unit 7, file pile.inp\n$"},
        {"empty CPT data file", names_lines, Input{}.text(), "", 24,
         "^ERROR \\(24\\): end of file during read, unit 4, file pile.cpt\n$"},
        {"report in a missing directory", "1\n2\n3\n4\npile.inp\nno/such/pile.out\npile.plt\npile.cpt\n", Input{}.text(),
         "0 0\n", 30, "^ERROR \\(30\\): open failure, unit 8, file no/such/pile.out\n$"},
    };
    for (const FatalCase& c : cases) {
        SCOPED_TRACE(c.name);
        write_file("names.dat", c.names);
        write_file("pile.inp", c.input);
        write_file("pile.cpt", c.cpt);
        fs::remove("pile.out");
        EXPECT_EXIT(run_analysis(s), ::testing::ExitedWithCode(c.code), c.message);
        if (c.code != 30 && c.names == names_lines) {
            // The header stands in the report that the failure closed.
            const std::vector<std::string> lines = lines_of(read_file("pile.out"));
            EXPECT_EQ(lines.size(), static_cast<std::size_t>(header_line_count));
        }
    }
}

// After the header the input data file, the plot data file and the CPT data
// file are opened in this order: a file that cannot be opened leaves the
// later ones untouched.
TEST_F(Run, RunFilesAreOpenedInputPlotCpt) {
    struct Case {
        const char* names;
        const char* message;
        std::vector<const char*> created, absent;
    };
    const Case cases[] = {
        {"1\n2\n3\n4\nno/such/pile.inp\npile.out\npile.plt\npile.cpt\n",
         "^ERROR \\(30\\): open failure, unit 7, file no/such/pile.inp\n$",
         {"pile.out"},
         {"pile.plt", "pile.cpt"}},
        {"1\n2\n3\n4\npile.inp\npile.out\nno/such/pile.plt\npile.cpt\n",
         "^ERROR \\(30\\): open failure, unit 6, file no/such/pile.plt\n$",
         {"pile.out", "pile.inp"},
         {"pile.cpt"}},
        {"1\n2\n3\n4\npile.inp\npile.out\npile.plt\nno/such/pile.cpt\n",
         "^ERROR \\(30\\): open failure, unit 4, file no/such/pile.cpt\n$",
         {"pile.out", "pile.inp", "pile.plt"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        for (const char* f : {"pile.out", "pile.inp", "pile.plt", "pile.cpt"}) fs::remove(f);
        write_file("names.dat", c.names);
        EXPECT_EXIT(run_analysis(s), ::testing::ExitedWithCode(30), c.message);
        for (const char* f : c.created) EXPECT_TRUE(fs::exists(f)) << f;
        for (const char* f : c.absent) EXPECT_FALSE(fs::exists(f)) << f;
        // The header was written before the files were opened.
        EXPECT_EQ(lines_of(read_file("pile.out")).size(), static_cast<std::size_t>(header_line_count));
    }
}

TEST_F(Run, MissingNamesFileIsCreatedEmpty) {
    EXPECT_EXIT(run_analysis(s), ::testing::ExitedWithCode(24),
                "^ERROR \\(24\\): end of file during read, unit 2, file names.dat\n$");
    EXPECT_TRUE(fs::exists("names.dat"));
    EXPECT_EQ(fs::file_size("names.dat"), 0u);
}

TEST_F(Run, MissingInputFilesAreCreatedEmpty) {
    write_file("names.dat", names_lines);
    EXPECT_EXIT(run_analysis(s), ::testing::ExitedWithCode(24), "unit 7, file pile.inp\n$");
    // The CPT data file is opened before the input data file is read.
    EXPECT_TRUE(fs::exists("pile.inp"));
    EXPECT_TRUE(fs::exists("pile.cpt"));
    EXPECT_TRUE(fs::exists("pile.plt"));
}

// A names file whose path line cannot be read (a read error other than
// the end of the file, here on line 6) makes the run ask for the three
// paths on the console. The CPT data file's path is not asked, so its blank
// name cannot be opened.
TEST_F(Run, NamesFileFallbackPrompts) {
    write_file("names.dat", "1\n2\n3\n4\nother.inp\nother.out\nother.plt\nother.cpt\n");
    write_file("answers.txt", "pile.inp\nreport.out\r\nplot.plt\n");
    write_file("pile.inp", Input{}.text());
    EXPECT_EXIT(
        {
            std::freopen("answers.txt", "rb", stdin);
            std::freopen("console.txt", "wb", stdout);
            inject_text_read_failure(unit_names, 6);
            run_analysis(s);
        },
        ::testing::ExitedWithCode(30), "^ERROR \\(30\\): open failure, unit 4, file \n$");
    const std::string prompts = "\r\n\r\n" + blanks(7) + "ENTER A FILE NAME FOR YOUR INPUT FILE.\r\n ENTER >\r\n" +
                                "\r\n\r\n" + blanks(7) + "ENTER A FILE NAME FOR YOUR OUTPUT FILE.\r\n ENTER >\r\n" +
                                "\r\n\r\n" + blanks(7) + "ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.\r\n ENTER >\r\n";
    EXPECT_EQ(read_file("console.txt"), prompts + banner());
    // The answers named the report and the plot data file.
    const std::vector<std::string> lines = lines_of(read_file("report.out"));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(header_line_count));
    EXPECT_EQ(lines[10], blanks(5) + "Name of input data file     : pile.inp");
    EXPECT_EQ(lines[11], blanks(5) + "Name of output file         : report.out");
    EXPECT_EQ(lines[12], blanks(5) + "Name of plot output file    : plot.plt");
    EXPECT_TRUE(fs::exists("plot.plt"));
}

TEST_F(Run, ConsoleEndDuringThePrompts) {
    write_file("names.dat", "1\n2\n3\n4\nother.inp\nother.out\nother.plt\nother.cpt\n");
    write_file("answers.txt", "pile.inp\nreport.out\n");
    EXPECT_EXIT(
        {
            std::freopen("answers.txt", "rb", stdin);
            std::freopen("console.txt", "wb", stdout);
            inject_text_read_failure(unit_names, 5);
            run_analysis(s);
        },
        ::testing::ExitedWithCode(24), "^ERROR \\(24\\): end of file during read, unit 0, file console\n$");
}

// A directory is no names file: opening it fails.
TEST_F(Run, NamesFileThatIsADirectoryCannotBeOpened) {
    ASSERT_EQ(::mkdir("names.dat", 0700), 0);
    EXPECT_EXIT(run_analysis(s), ::testing::ExitedWithCode(30), "^ERROR \\(30\\): open failure, unit 2, file names.dat\n$");
}

// The exported entry point, from the shared library next to this test.
using EntryPoint = int (*)(int);

EntryPoint load_entry_point() {
    const fs::path library = fs::canonical("/proc/self/exe").parent_path() / "libpileaxial.so";
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    return reinterpret_cast<EntryPoint>(::dlsym(handle, "IKAVLO"));
}

TEST(EntryPoint, OnlyTwoRunsAnAnalysis) {
    const EntryPoint ikavlo = load_entry_point();
    ASSERT_NE(ikavlo, nullptr) << "libpileaxial.so is built with the pileaxial target";
    TempDir dir;
    ::testing::internal::CaptureStdout();
    for (int mode : {0, 1, 3, -2}) EXPECT_EQ(ikavlo(mode), 1) << mode;
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // No file was created, not even the names file.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(EntryPoint, ExamplesRunToTheirEnd) {
    const EntryPoint ikavlo = load_entry_point();
    ASSERT_NE(ikavlo, nullptr);
    for (const char* example : {"english", "si"}) {
        SCOPED_TRACE(example);
        TempDir dir;
        fs::copy(fs::path(PILEAXIAL_SOURCE_DIR) / "examples" / example, dir.path(), fs::copy_options::recursive);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(ikavlo(2), 0);
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("COMPUTATION IS PROCEEDING........"), std::string::npos);
        int outputs = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(dir.path())) {
            const std::string ext = e.path().extension().string();
            if (ext == ".out" || ext == ".plt") {
                ++outputs;
                EXPECT_GT(e.file_size(), 0u) << e.path();
            }
        }
        EXPECT_EQ(outputs, 2);
    }
}

// The host program that stands in for the front end.
int run_host(const std::string& arguments) {
    const fs::path host = fs::canonical("/proc/self/exe").parent_path() / "pileaxial";
    const int status = std::system((host.string() + " " + arguments + " >host.out 2>host.err").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Host, RunsInTheGivenDirectoryAndExitsWithTheStatus) {
    TempDir dir;
    ASSERT_TRUE(fs::exists(fs::canonical("/proc/self/exe").parent_path() / "pileaxial"));
    fs::create_directory("job");
    fs::copy(fs::path(PILEAXIAL_SOURCE_DIR) / "examples" / "si", "job");
    EXPECT_EQ(run_host("-C job"), 0);
    EXPECT_TRUE(fs::exists("job/pile610.out"));
    EXPECT_TRUE(fs::exists("job/pile610.plt"));

    // A rejected run: the soil profile depth of the example cut short.
    std::string input = read_file("job/pile610.inp");
    const std::size_t at = input.find("30.0 0.03528");
    ASSERT_NE(at, std::string::npos);
    input.replace(at, 4, "20.0");
    write_file("job/pile610.inp", input);
    EXPECT_EQ(run_host("-C job"), 1);

    // A fatal read failure ends the host with its number.
    write_file("job/pile610.cpt", "");
    EXPECT_EQ(run_host("-C job"), 24);

    EXPECT_EQ(run_host("-C no-such-directory"), 2);
    EXPECT_NE(read_file("host.err").find("no-such-directory"), std::string::npos);
    for (const char* bad : {"-x", "-C", "job extra"}) {
        EXPECT_EQ(run_host(bad), 2) << bad;
        EXPECT_EQ(read_file("host.err").rfind("usage: pileaxial [-C DIR]", 0), 0u) << bad;
    }
}

}  // namespace
}  // namespace pileaxial
