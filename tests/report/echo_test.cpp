// The echo of the input in the report: every line of an English and an SI
// input, the branches chosen by the pile and option codes, and the changes
// that the echo makes to the pile data.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "input/input.h"
#include "report/echo.h"
#include "support/lines.h"
#include "support/temp_dir.h"
#include "textio/textio.h"

namespace pileaxial {
namespace {

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

using testing_support::blanks;
// Fills short text with blanks on the right up to a fixed width, as the report does for its
// 70-column title and 60-column name fields. The text must not be longer than width, because the
// difference goes to blanks() as the count.
std::string padded(const std::string& text, int width) { return text + blanks(width - static_cast<int>(text.size())); }
// Puts the ten-column left margin of the report before a line. lines_between() cuts the same ten
// columns off again, so the two widths must stay equal.
std::string ten(const std::string& text) { return blanks(10) + text; }

// Ends every line with CR LF, the last one included, so the result can be compared with the whole
// report file character by character. An empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\r\n";
    return all;
}

// Writes the echo of the state into a report and gives back its lines.
std::vector<std::string> echo_lines(AnalysisState& s) {
    // Declared first, so the directory object lives until the function returns, after the report
    // has been written, closed and read back.
    TempDir dir;
    open_text_file(unit_report, "r.out");
    write_input_echo(s);
    // The report has to be closed before it is read back by name, otherwise text still held in the
    // output buffer could be missing from the lines.
    close_text_file(unit_report);
    const std::string text = read_file("r.out");
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Cuts the text at each CR LF and moves start past the two characters. "a", CR LF, CR LF, "b",
    // CR LF gives "a", "" and "b", so blank lines of the report survive as empty strings and can
    // be counted by the tests.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // After the loop start stands just behind the last CR LF. A tail without a line end is not
    // added to the lines, so it would go unnoticed without this check. An empty report passes with
    // 0 on both sides.
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return lines;
}

// Reads an input data file through the reader and echoes it.
std::string echo_of_input(AnalysisState& s, const std::string& input) {
    TempDir dir;
    write_file("in.dat", input);
    // The reset comes first because the water table depth and the tension factor are set by hand
    // right after it. In the other order the reset could wipe them before the reader starts.
    reset_analysis_state(s);
    s.water_table_depth = water_table_sentinel;
    s.tension_factor = 1.0;
    open_text_file(unit_report, "r.out");
    open_text_file(unit_input, "in.dat");
    // EXPECT and not ASSERT, because the ASSERT macros of GoogleTest return without a value and do
    // not compile in a function that returns a string. After a failed read the echo still runs,
    // and the comparison of the report then fails as well.
    EXPECT_TRUE(read_input_file(s));
    write_input_echo(s);
    close_text_file(unit_report);
    return read_file("r.out");
}

// Opening lines of the echo. The "1" stands in the first column, without the margin of ten, and
// the 21 stars match the length of the title line between them.
const std::vector<std::string> page_start = {"", "", "", "1", ten(std::string(21, '*')),
                                             ten("* INPUT INFORMATION *"), ten(std::string(21, '*'))};
// The echo ends with the heading of the next report section, so every full comparison closes with
// these seven lines. The title is one character longer than the one above, hence 22 stars.
const std::vector<std::string> results_page = {"", "", "", "1", ten(std::string(22, '*')),
                                               ten("* COMPUTATION RESULT *"), ten(std::string(22, '*'))};

// Joins two blocks of lines. The left side is taken by value, so shared blocks such as page_start
// stay unchanged, and sums chain from left to right. Both operands are standard library types, so
// argument-dependent lookup would search only std; the operator has to stay visible in the
// namespace of the tests.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---------------------------------------------------------------------
// Whole echoes

TEST(InputEcho, EnglishSteelPipePile) {
    // The rows are chosen to hit special cases. The sand row gives zero for both limits and has 15
    // as its fourth value, which comes out as the blow count while the remolded strength shows
    // 0.00; the 99 after it appears nowhere. In the clay row the fourth value, 1000, is the
    // remolded strength and the fifth, 2.5, is the count. Strengths and limits are in psf.
    const std::string input =
        "PIER 7 TEST PILE\n"
        "R. DESIGNER\n"
        "J-1001\n"
        "1 5 3 0\n"
        "0.0 0.0 24.0 22.0 29000000.0 60.0 2.0\n"
        "0.0 0.0 5.0\n"
        "0.0 1.0 1 0.0 4 1 1\n"
        "1 1 0 1 0 0 1 0 0\n"
        "70.0 0.0\n"
        "0.0 1.0 1.0 120.0 30.0 0.0\n"
        "0 0 0 15 99 0 0 800 40000 1.0 1.0 0\n"
        "20.0 2.0 0.8 57.6 0.0 0.0\n"
        "1200 9000 2000 1000 2.5 25 150000 0 0 0.9 0.8 2\n"
        "75.0 3.0 0.9 60.0 28.0 12.0\n"
        "1500 0 2500 800 1.5 18 200000 0 0 1.0 1.0 0\n"
        "0\n"
        "1 0.8\n"
        "0 0 1\n"
        "0 0\n"
        "2 15.0\n";
    AnalysisState& s = analysis_state();
    const std::string report = echo_of_input(s, input);

    // Pressures read in psf are printed in ksf: the clay limits 1200 and 9000 become 0.12E+01 and
    // 0.90E+01, its strength 2000 becomes 2.00, and the user bearing 40000 becomes 40.00. A limit
    // of zero prints as 0.10E+08 with a star, and one starred value is enough to bring the note
    // below the table.
    const std::vector<std::string> expected =
        page_start +
        std::vector<std::string>{
            "", "", "", ten(padded("PIER 7 TEST PILE", 70)), "", ten("DESIGNER   : " + padded("R. DESIGNER", 60)), "",
            ten("JOB NUMBER : " + padded("J-1001", 60)),
            // methods
            "", "", ten("METHOD FOR UNIT LOAD TRANSFERS : "), "", ten("- API RP 2A (American Petroleum Institute)"),
            ten("  Reduced Unit Side Friction and Unit Side Resistance are used."), "", "", "",
            ten("COMPUTATION METHOD(S) FOR PILE CAPACITY : "), "", ten("- FHWA (Federal Highway Administration)"),
            ten("- USACE (U.S. Army Corps of Engineers)"), ten("  # Critical Depth Method for Sand:"),
            ten("    At User-Specified Critical Depth =     15.00 FT."), ten("  Use Long Pile Option"),
            ten("- API RP 2A (American Petroleum Institute)"), ten("- ICP/MTD (Imperial College of London)"),
            ten("  # Use Undrained Condition for Clay"),
            // loading and pile type
            "", "", ten("TYPE OF LOADING : "), ten("- TENSION  "),
            ten("  REDUCTION FACTOR FOR TENSION LOADING =      0.80"), "", "", ten("PILE TYPE : "), "",
            ten("Steel pipe pile or non-tapered portion of monotube pile"), ten("- Open-Ended Pile"),
            // axial stiffness
            "", "", ten("DATA FOR AXIAL STIFFNESS : "), "", ten("- MODULUS OF ELASTICITY     = 0.290E+08 PSI"),
            ten("- CROSS SECTION AREA        =     72.26 IN2"),
            // pile properties
            "", "", ten("CIRCULAR PILE PROPERTIES : "), "", ten("- OUTSIDE DIAMETER, OD      =     24.00 IN."),
            ten("- INTERNAL DIAMETER, ID     =     22.00 IN."), ten("- TOTAL PILE LENGTH, TL     =     60.00 FT."),
            ten("- BATTER ANGLE              =      5.00 DEG"), ten("- PILE STICKUP LENGTH, PSL  =      2.00 FT."),
            ten("- ZERO FRICTION LENGTH, ZFL =      0.00 FT."), ten("- INCREMENT OF PILE LENGTH"),
            ten("  USED IN COMPUTATION       =      1.00 FT."), ten("- LENGTH OF ENHANCED "),
            ten("  END SECTION               =     60.00 FT."), ten("- INTERNAL DIAMETER OF "),
            ten("  ENHANCED END SECTION      =     22.00 IN."), "", "", ten("PLUGGED/UNPLUGGED CONDITIONS : "), "",
            ten("Internal Pile Plug Calculated by Program"),
            // soil profile
            "", "", "", ten("SOIL INFORMATIONS :"), "", blanks(63), "",
            ten("                  LATERAL    EFFECTIVE    FRICTION   BEARING"),
            ten("          SOIL    EARTH      UNIT         ANGLE      CAPACITY"),
            ten(" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR"), blanks(12) + "FT." + blanks(24) + "LB/CF",
            ten("   0.00   SAND      1.00       120.00        30.00      0.00"),
            ten("  20.00   CLAY      0.80        57.60         0.00      0.00"),
            ten("  75.00   SILT      0.90        60.00        28.00     12.00"),
            // strengths, in ksf; the not-limited values marked
            "", "", "", ten("MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED "),
            ten("UNIT      UNIT      SHEAR      SHEAR     BLOW   UNIT SKIN  UNIT END"),
            ten("FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   BEARING"),
            blanks(12) + "KSF" + blanks(7) + "KSF" + blanks(8) + "KSF" + blanks(7) + "KSF" + blanks(15) + "KSF" +
                blanks(7) + "KSF",
            blanks(9) + " 0.10E+08* 0.10E+08*       0.00      0.00  15.00       0.80     40.00",
            blanks(9) + " 0.12E+01  0.90E+01        2.00      1.00   2.50       0.00      0.00",
            blanks(9) + " 0.15E+01  0.10E+08*       2.50      0.80   1.50       0.00      0.00", "",
            ten("* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING "),
            ten("  WERE SET TO BE 0.10E+08 BECAUSE THE USER DOES NOT "), ten("  PLAN TO LIMIT THE COMPUTED DATA."),
            // LRFD factors
            "", "", "", ten("         LRFD FACTOR  LRFD FACTOR    "), ten("          ON UNIT      ON UNIT       "),
            ten(" DEPTH    FRICTION     BEARING   "), blanks(12) + "FT.", ten("   0.00    1.000       1.000"),
            ten("  20.00    0.900       0.800"), ten("  75.00    1.000       1.000"),
            // soil test data, cone resistance in ksf
            "", "", blanks(63), "", ten("        PLASTIC    YIELD      Qc                             "),
            ten("         INDEX    STRESS     FROM                            "),
            ten(" DEPTH     PI      RATIO     CPT                             "),
            blanks(12) + "FT." + blanks(6) + "%" + blanks(17) + "KSF", ten("   0.00   0.00    15.00    0.000E+00"),
            ten("  20.00  25.00     2.50    0.150E+03"), ten("  75.00  18.00     1.50    0.200E+03")} +
        results_page;
    // One comparison of the whole file, so a changed blank, an extra line or a different order
    // fails here too. The state checks below cover what the text cannot show.
    EXPECT_EQ(report, joined(expected));

    // The pile data in the form of the computation.
    EXPECT_EQ(s.pile_length, 58.0);
    // The constant works in single precision, where it is 3.14159274. Double precision pi would
    // give 0.0872664626, which is too far off for EXPECT_DOUBLE_EQ.
    EXPECT_DOUBLE_EQ(s.batter_angle, 0.08726646502812703);  // 5 x 3.1415927 / 180
    // The factor 0.7854 rounded to single precision, about 0.78539997, times 24 x 24 - 22 x 22 =
    // 92. With pi / 4 in full precision the area would be 72.2566 and the check would fail.
    EXPECT_DOUBLE_EQ(s.section_area, 72.25679755210876);
    EXPECT_EQ(s.label_modulus.view(), "PSI");
    // The word stays in the state after the table is written and holds that of the last soil
    // point, here the silt at 75 ft. This is what lets a later row without a word of its own show
    // the word of the row above.
    EXPECT_EQ(s.soil_type_word.view(), "SILT");
    // The test columns as read are back; the user values stay in their own
    // columns in psf.
    EXPECT_EQ(s.soil_point_plasticity_index(1), 0.0);
    // The strength table shows 40.00 as the user bearing of this point, yet its cone resistance
    // must be the 0 of the input after the echo.
    EXPECT_EQ(s.soil_point_cpt_qc(1), 0.0);
    EXPECT_EQ(s.soil_point_plasticity_index(2), 25.0);
    // The test table prints this value as 0.150E+03 ksf. The division by 1000 must not remain in
    // the column, or later steps would work with a cone resistance a thousand times too small.
    EXPECT_EQ(s.soil_point_cpt_qc(2), 150000.0);
    EXPECT_EQ(s.soil_point_user_unit_friction(1), 800.0);
    // The depths are echoed as read and not changed.
    EXPECT_EQ(s.soil_point_depth(3), 75.0);
}

TEST(InputEcho, SiSquareConcretePileWithAreaTable) {
    // The empty second line is the designer and must come out as 60 blanks, not shift the lines
    // after it. The limits include 0 and -5, which both count as not limited. The nine method
    // flags are set where the English input has them clear, apart from the second, so the two
    // tests together print every method line.
    const std::string input =
        "SI CHECK\n"
        "\n"
        "J-2\n"
        "2 1 3 1\n"
        "1600.0 0.16 0.0 0.0 30000000.0 20.0 1.5\n"
        "0 0 0\n"
        "1.0 0.5 3 0.0 2 0 0\n"
        "0 1 1 0 1 1 0 1 1\n"
        "25.0 0.16\n"
        "0.0 4.0 1.0 18.5 0.0 0.0\n"
        "50 0 0 0 0 10 5000 25 1200 1.0 1.0 0\n"
        "6.0 2.0 0.7 8.2 0.0 0.0\n"
        "40 2000 60 30 1.8 30 800 12.5 500 0.85 0.75 0\n"
        "22.5 4.0 0.9 9.1 25.0 9.0\n"
        "-5 0 100 45 2.2 20 1500 0 0 1.0 1.0 0\n"
        "0\n"
        "2 1.0\n"
        "1 2 0\n"
        "2 2\n"
        "0.0 0.16\n"
        "20.0 0.12\n"
        "0 0.0\n";
    AnalysisState& s = analysis_state();
    const std::string report = echo_of_input(s, input);

    // SI pressures are printed as read: the limits 50 and 2000 kPa appear as 0.50E+02 and
    // 0.20E+04, without the division by 1000 of the English echo. The soil rows carry plasticity
    // and cone values, but no soil test table follows the LRFD factors.
    const std::vector<std::string> expected =
        page_start +
        std::vector<std::string>{
            "", "", "", ten(padded("SI CHECK", 70)), "", ten("DESIGNER   : " + blanks(60)), "",
            ten("JOB NUMBER : " + padded("J-2", 60)), "", "", ten("METHOD FOR UNIT LOAD TRANSFERS : "), "",
            ten("- USACE (U.S. Army Corps of Engineers)"),
            ten("  Unfactored Unit Side Friction and Unit Side Resistance are used."), "", "", "",
            ten("COMPUTATION METHOD(S) FOR PILE CAPACITY : "), "", ten("- USACE (U.S. Army Corps of Engineers)"),
            ten("  # Critical Depth Method for Sand:"), ten("    10 to 20 Pile Diameter based on the Density"),
            ten("- Revised Lambda"), ten("- Load-transfer Units specified by User"),
            ten("- NGI (Norwegian Geotechnical Institute)"), ten("- FUGRO (Offshore Driven Piles in Sand)"),
            ten("- UWA (University of Western Australia)"), "", "", ten("TYPE OF LOADING : "), ten("- COMPRESSION  "),
            "", "", ten("PILE TYPE : "), "", ten("Precast concrete pile (Square/Rectangular/Orthogonal)"), "", "",
            ten("DATA FOR AXIAL STIFFNESS : "), "", ten("- MODULUS OF ELASTICITY     = 0.300E+08 KPA"),
            ten("- CROSS SECTION AREA ALONG PILE LENGTH"), ten(" DIST.,M. " + blanks(10) + " AREA,M2 "),
            ten("      0.00" + blanks(10) + "      0.16"), ten("     20.00" + blanks(10) + "      0.12"), "", "",
            ten("NONCIRCULAR PILE PROPERTIES : "), "", ten("- TOTAL PILE LENGTH, TL     =     20.00 M. "),
            ten("- BATTER ANGLE              =      0.00 DEG"), ten("- PILE STICKUP LENGTH, PSL  =      1.50 M. "),
            ten("- ZERO FRICTION LENGTH, ZFL =      1.00 M. "), ten("- PERIMETER OF PILE         =   1600.00 MM."),
            ten("- TIP AREA OF PILE          =      0.16 M2 "), ten("- INCREMENT OF PILE LENGTH"),
            ten("  USED IN COMPUTATION       =      0.50 M. "), "", "", "", ten("SOIL INFORMATIONS :"), "",
            blanks(63), "", ten("                  LATERAL    EFFECTIVE    FRICTION   BEARING"),
            ten("          SOIL    EARTH      UNIT         ANGLE      CAPACITY"),
            ten(" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR"), blanks(12) + "M. " + blanks(24) + "KN/CM",
            // type 4.0 is no soil word: blank on the first row, the word above later
            ten("   0.00             1.00        18.50         0.00      0.00"),
            ten("   6.00   CLAY      0.70         8.20         0.00      0.00"),
            ten("  22.50   CLAY      0.90         9.10        25.00      9.00"), "", "", "",
            ten("MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED "),
            ten("UNIT      UNIT      SHEAR      SHEAR     BLOW   UNIT SKIN  UNIT END"),
            ten("FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   BEARING"),
            blanks(12) + "KPA" + blanks(7) + "KPA" + blanks(8) + "KPA" + blanks(7) + "KPA" + blanks(15) + "KPA" +
                blanks(7) + "KPA",
            // the user unit friction and bearing in kPa as read
            blanks(9) + " 0.50E+02  0.10E+08*       0.00      0.00   0.00      25.00   1200.00",
            blanks(9) + " 0.40E+02  0.20E+04       60.00     30.00   1.80      12.50    500.00",
            blanks(9) + " 0.10E+08* 0.10E+08*     100.00     45.00   2.20       0.00      0.00", "",
            ten("* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING "),
            ten("  WERE SET TO BE 0.10E+08 BECAUSE THE USER DOES NOT "), ten("  PLAN TO LIMIT THE COMPUTED DATA."), "",
            "", "", ten("         LRFD FACTOR  LRFD FACTOR    "), ten("          ON UNIT      ON UNIT       "),
            ten(" DEPTH    FRICTION     BEARING   "), blanks(12) + "M. ", ten("   0.00    1.000       1.000"),
            ten("   6.00    0.850       0.750"), ten("  22.50    1.000       1.000")} +
        results_page;
    EXPECT_EQ(report, joined(expected));

    // The total of 20.0 m less 1.5 m of stick-up. The report still shows 20.00, so the total has
    // to be printed before the state takes the embedded length.
    EXPECT_EQ(s.pile_length, 18.5);
    EXPECT_EQ(s.batter_angle, 0.0);
    EXPECT_EQ(s.section_area, 0.16);  // area table: the area of the input stays
    EXPECT_EQ(s.label_modulus.view(), "KPA");
    // Row 2 shows 12.50 and 500.00 as user friction and bearing. The plasticity index and the cone
    // resistance must nevertheless hold the 30 and 800 of the input, not these user values.
    EXPECT_EQ(s.soil_point_plasticity_index(2), 30.0);
    EXPECT_EQ(s.soil_point_cpt_qc(2), 800.0);
}

// ---------------------------------------------------------------------
// Branches by code, on a state set up directly

// A circular English pile, compression, no methods, one soil point.
AnalysisState& plain_pile() {
    // Each test case asks for a fresh state, because the echo changes what it prints: it takes the
    // stick-up off the pile length and turns the batter angle into radians. A second echo of the
    // same state would start from the changed values.
    AnalysisState& s = analysis_state();
    reset_analysis_state(s);
    s.unit_system = 1;
    // The labels follow from the unit system, so this comes after it is set. Tests that pick
    // another unit system have to call it again.
    set_unit_labels(s);
    s.pile_type = 1;
    // The diameter as read and the working diameter are separate fields. The area tests change the
    // one as read and leave the other at 24, which shows that the computed area comes from the
    // value as read.
    s.outside_diameter_as_read = 24.0;
    s.outside_diameter = 24.0;
    s.circular_inside_diameter = 22.0;
    s.inside_diameter = 22.0;
    s.pile_length = 60.0;
    // A hair less than the pile length, as for a defaulted end section. It prints as 60.00 but is
    // not equal to 60, so the lines on the enhanced end section are written.
    s.end_section_length = 60.0 - f32(1e-7);
    s.length_increment = 1.0;
    s.loading_type = 2;
    // With this mode the echo keeps the section area set on the next line. Mode 0 would compute it
    // from the pile data and overwrite the 36.9.
    s.area_mode = 1;
    s.section_area = 36.9;
    s.soil_point_count = 1;
    s.soil_point_type(1) = 1.0;
    return s;
}

// The lines between the first line holding `from` and the next one
// holding `to`.
std::vector<std::string> lines_between(const std::vector<std::string>& lines, const std::string& from,
                                       const std::string& to) {
    // Collects the lines without blank ones and without the margin, so the tests compare the
    // wording and leave the spacing between blocks to the whole echoes. Neither of the two marker
    // lines is included.
    std::vector<std::string> part;
    bool inside = false;
    for (const std::string& l : lines) {
        // The end marker is tested before the start marker, and only once inside. The line that
        // opens the range is therefore never tested as its end, even if it holds both texts.
        if (inside && l.find(to) != std::string::npos) return part;
        // substr(10) throws for a line shorter than ten characters. A range must therefore not run
        // across a page start, whose "1" stands alone on its line.
        if (inside && !l.empty()) part.push_back(l.substr(10));
        if (!inside && l.find(from) != std::string::npos) inside = true;
    }
    // Reached when either marker is missing. The test fails with both texts in the message and the
    // caller still gets the lines collected so far.
    ADD_FAILURE() << from << " ... " << to << " not found";
    return part;
}

TEST(InputEchoBranches, PileTypeLines) {
    struct Case {
        int pile_type;
        double perimeter;
        int closed_end;
        std::vector<std::string> lines;
    };
    const std::string pipe = "Steel pipe pile or non-tapered portion of monotube pile";
    // For type 3 a perimeter other than zero, negative ones included, selects the square wording
    // and drops the line on the pile end. That line appears for pipe and round concrete piles with
    // flag 0 or 1; flag 2 gives none. Type 8 has no wording, so its list is empty.
    const std::vector<Case> cases = {
        {1, 0.0, 0, {pipe, "- Open-Ended Pile"}},
        {1, 0.0, 1, {pipe, "- Close-Ended Pile"}},
        {1, 0.0, 2, {pipe}},
        {2, 0.0, 0, {"Timber pile"}},
        {3, 0.0, 1, {"Precast concrete pile (Circular/Tubular)", "- Close-Ended Pile"}},
        {3, 1600.0, 0, {"Precast concrete pile (Square/Rectangular/Orthogonal)"}},
        {3, -1.0, 0, {"Precast concrete pile (Square/Rectangular/Orthogonal)"}},
        {4, 0.0, 0, {"Raymond step-taper pile"}},
        {5, 0.0, 0, {"Raymond Uniform taper pile"}},
        {6, 0.0, 0, {"H-Pile/Steel Pile"}},
        {7, 0.0, 0, {"Tapered portion of Monotube pile"}},
        {8, 0.0, 0, {}},
    };
    for (const Case& c : cases) {
        AnalysisState& s = plain_pile();
        s.pile_type = c.pile_type;
        s.noncircular_perimeter = c.perimeter;
        s.closed_end_flag = c.closed_end;
        EXPECT_EQ(lines_between(echo_lines(s), "PILE TYPE : ", "DATA FOR AXIAL STIFFNESS"), c.lines)
            << c.pile_type << " " << c.perimeter << " " << c.closed_end;
    }
}

TEST(InputEchoBranches, PilePropertiesByPileTypeAndEndSection) {
    // Reads across, two strings to a row, in the order of the report. This is the block of a pile
    // with an inside diameter.
    const std::vector<std::string> a = {
        "- OUTSIDE DIAMETER, OD      =     24.00 IN.", "- INTERNAL DIAMETER, ID     =     22.00 IN.",
        "- TOTAL PILE LENGTH, TL     =     60.00 FT.", "- BATTER ANGLE              =      0.00 DEG",
        "- PILE STICKUP LENGTH, PSL  =      0.00 FT.", "- ZERO FRICTION LENGTH, ZFL =      0.00 FT.",
        "- INCREMENT OF PILE LENGTH",                   "  USED IN COMPUTATION       =      1.00 FT."};
    std::vector<std::string> b = a;
    // Takes out the second line, the internal diameter. The remaining block is expected for
    // timber, for the monotube taper and for concrete with a negative perimeter.
    b.erase(b.begin() + 1);
    const std::vector<std::string> end_section = {"- LENGTH OF ENHANCED ", "  END SECTION               =     60.00 FT.",
                                                  "- INTERNAL DIAMETER OF ",
                                                  "  ENHANCED END SECTION      =     22.00 IN."};
    const std::vector<std::string> plugged = {"PLUGGED/UNPLUGGED CONDITIONS : ", "Plugged for open-ended pile"};
    struct Case {
        int pile_type;
        double perimeter;
        int closed_end, plug_condition;
        double end_section_length;
        std::vector<std::string> lines;
    };
    const double defaulted = 60.0 - f32(1e-7);
    // A closed pipe pile still gets the end section and plug lines, while closed round concrete
    // gets neither. Plug condition 1 prints plugged, 2 unplugged, and 3 leaves the block out. With
    // an end section of exactly 60 its four lines are gone but the plug lines remain.
    const std::vector<Case> cases = {
        {1, 0.0, 1, 1, defaulted, a + end_section + plugged},
        {1, 0.0, 0, 1, 60.0, a + plugged},  // the end section is the whole pile
        {1, 0.0, 0, 3, defaulted, a + end_section},
        {1, 0.0, 0, 2, defaulted, a + end_section + std::vector<std::string>{"PLUGGED/UNPLUGGED CONDITIONS : ",
                                                                               "Unplugged for open-ended pile"}},
        {3, 0.0, 0, 1, defaulted, a + end_section + plugged},
        {3, 0.0, 1, 1, defaulted, a},
        {3, -1.0, 0, 1, defaulted, b},
        {2, 0.0, 0, 1, defaulted, b},
        {7, 0.0, 0, 1, defaulted, b},
    };
    for (const Case& c : cases) {
        AnalysisState& s = plain_pile();
        s.pile_type = c.pile_type;
        s.noncircular_perimeter = c.perimeter;
        s.closed_end_flag = c.closed_end;
        s.plug_condition = c.plug_condition;
        s.end_section_length = c.end_section_length;
        const std::vector<std::string> lines = echo_lines(s);
        // The marker is searched as part of a line, so it would also match the NONCIRCULAR heading
        // and the same call serves every case.
        EXPECT_EQ(lines_between(lines, "CIRCULAR PILE PROPERTIES : ", "SOIL INFORMATIONS"), c.lines)
            << c.pile_type << " " << c.perimeter << " " << c.closed_end << " " << c.plug_condition;
    }
}

TEST(InputEchoBranches, ComputedCrossSectionArea) {
    struct Case {
        int unit_system, pile_type;
        double perimeter, od, id, tip_area_as_read;
        int area_mode;
        double area;
        std::string line;
    };
    // For the SI pipe, 610 x 610 - 560 x 560 = 58500; times 0.78539997 this is 45945.9 mm2, or
    // 0.0459 m2. A perimeter of -1 gives the full circle of the outside diameter, 12 x 12 x
    // 0.78539997 = 113.10, although an inside diameter of 10 is set. A positive perimeter takes
    // the tip area. Modes 1 and -1 both keep the 36.9.
    const std::vector<Case> cases = {
        {1, 1, 0.0, 24.0, 22.0, 0.0, 0, 72.25679755210876, "     72.26 IN2"},
        {2, 1, 0.0, 610.0, 560.0, 0.0, 0, 0.04594589844346046, "      0.05 M2 "},
        {3, 1, 0.0, 610.0, 560.0, 0.0, 0, 0.04594589844346046, "      0.05 M2 "},  // mm2 to m2 unless English
        {1, 3, 0.0, 24.0, 22.0, 0.0, 0, 72.25679755210876, "     72.26 IN2"},  // round concrete: annulus
        {1, 2, 0.0, 12.0, 0.0, 0.0, 0, 113.09759616851807, "    113.10 IN2"},  // timber: full circle
        {1, 3, -1.0, 12.0, 10.0, 0.0, 0, 113.09759616851807, "    113.10 IN2"},
        {1, 6, 0.0, 14.0, 0.0, 21.4, 0, 21.4, "     21.40 IN2"},  // the tip area as read, in2
        {1, 3, 48.0, 15.28, 0.0, 144.0, 0, 144.0, "    144.00 IN2"},
        {1, 1, 0.0, 24.0, 22.0, 0.0, 1, 36.9, "     36.90 IN2"},  // the area of the input
        {1, 1, 0.0, 24.0, 22.0, 0.0, -1, 36.9, "     36.90 IN2"},
    };
    for (const Case& c : cases) {
        AnalysisState& s = plain_pile();
        s.unit_system = c.unit_system;
        set_unit_labels(s);
        s.pile_type = c.pile_type;
        s.noncircular_perimeter = c.perimeter;
        s.outside_diameter_as_read = c.od;
        s.circular_inside_diameter = c.id;
        s.tip_area_as_read = c.tip_area_as_read;
        // Set to the value as read divided by 144, so the two fields differ: 21.4 against 0.1486.
        // The expected 21.40 can then only come from the tip area as read.
        s.tip_area = c.tip_area_as_read / 144.0;
        s.area_mode = c.area_mode;
        const std::vector<std::string> lines = echo_lines(s);
        // The area must be stored in the state and not just printed, since the two decimals of the
        // report would hide small errors: the SI area shows as 0.05.
        EXPECT_DOUBLE_EQ(s.section_area, c.area) << c.pile_type;
        // The area is the last line of the stiffness block, hence back(). The end marker leaves
        // out the first word of the heading so that it fits both circular and noncircular piles.
        EXPECT_EQ(lines_between(lines, "DATA FOR AXIAL STIFFNESS", "PILE PROPERTIES").back(),
                  "- CROSS SECTION AREA        =" + c.line)
            << c.pile_type;
    }
}

// The end section is left out only when its length is the embedded length
// (total less stick-up), not the total length.
TEST(InputEchoBranches, EndSectionAgainstTheEmbeddedLength) {
    struct Case {
        double total, stickup, end_section;
        bool written;
    };
    // With 60 ft in total and 2 ft of stick-up the embedded length is 58. An end section of 58
    // covers all of it and is left out, while 60 differs from 58 and is written. Without stick-up
    // the same 60 is left out.
    const Case cases[] = {
        {60.0, 2.0, 58.0, false},
        {60.0, 2.0, 60.0, true},
        {60.0, 2.0, 60.0 - f32(1e-7), true},  // defaulted end section
        {60.0, 0.0, 60.0, false},
    };
    for (const Case& c : cases) {
        AnalysisState& s = plain_pile();
        s.pile_length = c.total;
        s.stickup_length = c.stickup;
        s.end_section_length = c.end_section;
        s.plug_condition = 1;
        const std::vector<std::string> lines = echo_lines(s);
        // Searches for the complete line, with margin and trailing blank, so a change in the
        // wording would read as not written.
        const bool written = std::find(lines.begin(), lines.end(), ten("- LENGTH OF ENHANCED ")) != lines.end();
        EXPECT_EQ(written, c.written) << c.total << " " << c.stickup << " " << c.end_section;
        // The stick-up is taken off whether or not the end section lines are written.
        EXPECT_EQ(s.pile_length, c.total - c.stickup);
    }
}

// English values are shown in ksf; SI and any other unit system show the
// values as read, and only English and SI have a modulus label.
TEST(InputEchoBranches, UnitSystemOfTheModulusUserValuesAndConeResistance) {
    struct Case {
        int unit_system;
        std::string modulus, strength_row, test_row;
    };
    const std::string modulus = ten("- MODULUS OF ELASTICITY     = 0.290E+08 ");
    // The first five columns are the same in all three systems, because the test sets these fields
    // directly in the units of the table. The user values and the cone resistance are what the
    // echo scales: 800, 40000 and 1500 become 0.80, 40.00 and 1.5 in English units.
    const std::string limits = blanks(9) + " 0.15E+01  0.10E+03        2.00      1.00   1.80";
    const std::string test_row = ten("   5.00  25.00     1.80    ");
    const Case cases[] = {
        {1, modulus + "PSI", limits + "       0.80     40.00", test_row + "0.150E+01"},
        {2, modulus + "KPA", limits + "     800.00  40000.00", test_row + "0.150E+04"},
        {3, modulus + "   ", limits + "     800.00  40000.00", test_row + "0.150E+04"},
    };
    for (const Case& c : cases) {
        AnalysisState& s = plain_pile();
        s.unit_system = c.unit_system;
        set_unit_labels(s);
        s.elastic_modulus = 29000000.0;
        s.soil_test_data_flag = 1;
        s.soil_point_depth(1) = 5.0;
        s.soil_point_type(1) = 2.0;
        s.soil_point_max_unit_friction(1) = 1.5;
        s.soil_point_max_unit_bearing(1) = 100.0;
        s.soil_point_undrained_strength(1) = 2.0;
        s.soil_point_remolded_strength(1) = 1.0;
        s.soil_point_blow_count(1) = 1.8;
        s.soil_point_user_unit_friction(1) = 800.0;
        s.soil_point_user_unit_bearing(1) = 40000.0;
        // The plasticity index and the cone resistance are placed in the saved copies alone. The
        // test row can show 25.00 and the cone value only if the echo takes them from there.
        s.saved_plasticity_index(1) = 25.0;
        s.saved_cpt_qc(1) = 1500.0;
        const std::vector<std::string> lines = echo_lines(s);
        const auto after = [&lines](const std::string& marker, std::size_t k) {
            const auto at = std::find_if(lines.begin(), lines.end(),
                                         [&marker](const std::string& l) { return l.find(marker) != std::string::npos; });
            return at == lines.end() || static_cast<std::size_t>(lines.end() - at) <= k ? std::string("<none>")
                                                                                        : *(at + static_cast<long>(k));
        };
        // Two lines down each time, for different reasons: here a blank line stands between
        // heading and value, in the two tables below it is the line of units.
        EXPECT_EQ(after("DATA FOR AXIAL STIFFNESS", 2), c.modulus) << c.unit_system;
        EXPECT_EQ(after("FRICTION  BEARING   STRENGTH", 2), c.strength_row) << c.unit_system;
        EXPECT_EQ(after(" DEPTH     PI      RATIO", 2), c.test_row) << c.unit_system;
        // The saved 1500 has been put into the working column, and in the English case without the
        // division used for printing.
        EXPECT_EQ(s.soil_point_cpt_qc(1), 1500.0);
    }
}

TEST(InputEchoBranches, TensionFactorAndTaperNeedTheApiMethod) {
    struct Case {
        int loading_type, api_flag, pile_type;
        double taper;
        std::vector<std::string> loading, pile;
    };
    const std::string factor = "  REDUCTION FACTOR FOR TENSION LOADING =      0.70";
    const std::string taper = "Angle of taper for a tapered pile  (degrees) =      1.25";
    // Loading type 1 is tension; 0 and 2 both print compression. Without the API flag the second
    // case loses the factor and the taper although both values are set. With the flag, the taper
    // line appears for types 5 and 2, but not for an H-pile or for a taper of zero.
    const std::vector<Case> cases = {
        {1, 1, 5, 1.25, {"- TENSION  ", factor}, {"Raymond Uniform taper pile", taper}},
        {1, 0, 5, 1.25, {"- TENSION  "}, {"Raymond Uniform taper pile"}},
        {0, 1, 2, 1.25, {"- COMPRESSION  "}, {"Timber pile", taper}},
        {2, 1, 6, 1.25, {"- COMPRESSION  "}, {"H-Pile/Steel Pile"}},
        {1, 1, 7, 0.0, {"- TENSION  ", factor}, {"Tapered portion of Monotube pile"}},
    };
    for (const Case& c : cases) {
        AnalysisState& s = plain_pile();
        s.loading_type = c.loading_type;
        s.tension_factor = 0.7;
        s.method_flags(order_api) = c.api_flag;
        s.pile_type = c.pile_type;
        s.taper_angle = c.taper;
        const std::vector<std::string> lines = echo_lines(s);
        EXPECT_EQ(lines_between(lines, "TYPE OF LOADING : ", "PILE TYPE : "), c.loading) << c.loading_type;
        EXPECT_EQ(lines_between(lines, "PILE TYPE : ", "DATA FOR AXIAL STIFFNESS"), c.pile) << c.pile_type;
    }
}

TEST(InputEchoBranches, MethodLinesAndOptionsBelowThem) {
    AnalysisState& s = plain_pile();
    s.load_transfer_method = 0;  // no such method: no line
    // A value other than 1 prints the unfactored wording, as the 0 of the SI input does. The
    // missing method name does not suppress this line.
    s.reduced_friction_flag = 2;
    s.method_flags(order_usace) = 1;
    s.method_flags(order_icp) = 1;
    s.method_flags(order_ngi) = 2;  // only 1 selects a table
    s.critical_depth_option = 1;
    s.clay_drained_flag = 1;
    // Together with the drained flag and critical depth option 1 this covers the choices that the
    // English input leaves open: no long pile line, the stress threshold instead of a user depth,
    // and drained clay.
    s.long_pile_option = 0;
    const std::vector<std::string> lines = echo_lines(s);
    EXPECT_EQ(lines_between(lines, "METHOD FOR UNIT LOAD TRANSFERS", "COMPUTATION METHOD(S)"),
              (std::vector<std::string>{"  Unfactored Unit Side Friction and Unit Side Resistance are used."}));
    EXPECT_EQ(lines_between(lines, "COMPUTATION METHOD(S)", "TYPE OF LOADING"),
              (std::vector<std::string>{"- USACE (U.S. Army Corps of Engineers)", "  # Critical Depth Method for Sand:",
                                        "    At Effective Stress Reaching 3,500 psf (185 kPa)",
                                        "- ICP/MTD (Imperial College of London)", "  # Use Drained Condition for Clay"}));

    // s is a reference, so this assigns to the state and does not bind s to another one.
    // plain_pile() has reset it by then, and the method flags and options of the first half are
    // gone.
    s = plain_pile();
    s.method_flags(order_usace) = 1;
    s.critical_depth_option = -1;  // no critical depth lines
    EXPECT_EQ(lines_between(echo_lines(s), "COMPUTATION METHOD(S)", "TYPE OF LOADING"),
              (std::vector<std::string>{"- USACE (U.S. Army Corps of Engineers)"}));
}

TEST(InputEchoBranches, NoNoteWithoutNotLimitedValuesAndNoTestTableWithoutTheFlag) {
    AnalysisState& s = plain_pile();
    // Both limits are given, so neither gets a star and the note must not appear. One of them left
    // at zero would bring it back.
    s.soil_point_max_unit_friction(1) = 1.5;
    s.soil_point_max_unit_bearing(1) = 100.0;
    // The working column and the saved copy get different values, so the check after the echo can
    // tell whether the copy was written back.
    s.soil_point_plasticity_index(1) = 0.8;  // the English user value / 1000
    s.saved_plasticity_index(1) = 20.0;
    s.soil_test_data_flag = 0;
    s.batter_angle = 10.0;
    const std::vector<std::string> lines = echo_lines(s);
    // Sixteen lines: the single strength row, three blanks, the LRFD table with its one row, and
    // the seven lines of the results heading. Starting at the strength row shows that the note is
    // missing after it, and the heading right behind the factors shows that no test table was
    // written.
    const std::vector<std::string> tail(lines.end() - 16, lines.end());
    // The user friction prints as 0.00 although the plasticity column holds 0.8, so it is taken
    // from the user column, which is zero after the reset. The LRFD factors are also as the reset
    // leaves them and print as 0.000; the echo puts in no default of 1.
    const std::vector<std::string> expected =
        std::vector<std::string>{blanks(9) + " 0.15E+01  0.10E+03        0.00      0.00   0.00       0.00      0.00",
                                 "",
                                 "",
                                 "",
                                 ten("         LRFD FACTOR  LRFD FACTOR    "),
                                 ten("          ON UNIT      ON UNIT       "),
                                 ten(" DEPTH    FRICTION     BEARING   "),
                                 blanks(12) + "FT.",
                                 ten("   0.00    0.000       0.000")} +
        results_page;
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(s.soil_point_plasticity_index(1), 0.8);  // not put back
    // 10 degrees with the single precision constant: 10 x 3.14159274 / 180. The angle is converted
    // in the state whether or not the test table is written.
    EXPECT_DOUBLE_EQ(s.batter_angle, 0.17453293005625406);
    EXPECT_EQ(s.soil_type_word.view(), "SAND");
}

}  // namespace
}  // namespace pileaxial
