// The records of the load-settlement analysis in the report and the plot
// data file: layer curves, the closing notes, the load-versus-settlement
// curve and the verification curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "settlement/fixture.h"
#include "settlement/settlement.h"

namespace pileaxial {
namespace {

using testing_support::fresh_state;
using testing_support::OutputFiles;
using testing_support::set_soil;
using testing_support::uniform_english_pile;

using testing_support::blanks;

// The same heading is expected from the layer curves, the full analysis and the verification
// curves, so a change to its text or spacing shows up in the tests of all three.
const std::string curve_heading =
    blanks(8) + "T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD TRANSFER   PILE MOVEMENT";

// Labels go in at their full field width of three characters. The metre label therefore carries a
// trailing blank, "M. ", and the columns to its right stay where "FT." or "IN." would leave them.
std::string unit_heading(const char* depth, const char* load, const char* movement) {
    return blanks(11) + "NO." + blanks(6) + "POINTS" + blanks(8) + depth + blanks(14) + load + blanks(13) + movement;
}

// "skip 8, I5, I11, E16.4" with 10 points.
std::string curve_header(int n, const std::string& depth) {
    // Both fields are right-aligned by padding to a fixed width: 8 + 5 for the number, 9 + 2 for
    // the point count and 16 for the depth, 40 columns in all. The number must fit in 5 characters
    // and the depth in 16, or the padding count turns negative.
    std::string number = std::to_string(n);
    return blanks(8) + blanks(5 - static_cast<int>(number.size())) + number + blanks(9) + "10" +
           blanks(16 - static_cast<int>(depth.size())) + depth;
}

// The load transfer comes first and the movement second, the reverse of the usual (z, t) order.
// The line is 40 + 17 + 16 = 73 columns long.
std::string point_line(const std::string& t, const std::string& z) {
    return blanks(40) + blanks(17 - static_cast<int>(t.size())) + t + blanks(16 - static_cast<int>(z.size())) + z;
}

// The curve header lines among curve records: 40 columns long.
std::vector<std::string> curve_headers(const std::vector<std::string>& lines) {
    std::vector<std::string> found;
    for (const std::string& l : lines)
        if (l.size() == 40) found.push_back(l);
    return found;
}

// One soil interval yields a curve at its top, near its middle and just above its bottom, here 240
// - 0.5 = 239.5 in.
TEST(LayerCurves, SandIntervalGivesThreeCurvesInBothFiles) {
    auto s = fresh_state();
    uniform_english_pile(*s);
    set_soil(*s, {{0.0, 1.0, 30.0}, {20.0, 1.0, 34.0}});
    OutputFiles files;
    build_layer_tz_curves(*s);
    const SettlementData& d = s->settlement;
    ASSERT_EQ(d.tz_curve_count, 3);
    EXPECT_DOUBLE_EQ(d.tz_curve_depth(1), 0.0);
    // The odd digits come from a single-precision 0.3 added to 120. EXPECT_DOUBLE_EQ allows only 4
    // units in the last place, so a plain 120.3 would fail.
    EXPECT_DOUBLE_EQ(d.tz_curve_depth(2), 120.30000001192093);  // 0.3 in below the middle
    EXPECT_DOUBLE_EQ(d.tz_curve_depth(3), 239.5);
    // The middle curve takes the mean of the end angles, (30 + 34) / 2 = 32, although it lies at
    // 10.025 ft, where interpolation by depth would give 32.005.
    EXPECT_DOUBLE_EQ(d.tz_curve_friction_angle(2), 32.0);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(d.tz_curve_soil_kind(c), 1);
    files.finish();

    // Three heading lines, then three curves of 11 lines each: one header and ten points. The plot
    // replaces the heading with a single count line.
    ASSERT_EQ(files.report.size(), 3u + 33u);
    EXPECT_EQ(files.report[0], curve_heading);
    EXPECT_EQ(files.report[1], unit_heading("FT.", "PSI", "IN."));
    EXPECT_EQ(files.report[2], "");
    ASSERT_EQ(files.plot.size(), 1u + 33u);
    EXPECT_EQ(files.plot[0], "           3");
    // The report and the plot carry the same curve lines.
    for (std::size_t k = 0; k < 33; ++k) EXPECT_EQ(files.report[3 + k], files.plot[1 + k]) << k;
    // Headers recur every 11 lines after the count line, at 1, 12 and 23. Depths are held in
    // inches but written in feet.
    EXPECT_EQ(files.plot[1], curve_header(1, "0.0000E+00"));
    EXPECT_EQ(files.plot[12], curve_header(2, "0.1003E+02"));  // 10.025 ft
    EXPECT_EQ(files.plot[23], curve_header(3, "0.1996E+02"));  // 19.958 ft
    // Sand shape of 11.05 psi: full resistance from 0.1 in.
    EXPECT_EQ(files.plot[2], point_line("0.0000E+00", "0.0000E+00"));
    // Index 9 is point 8 of curve 1, since its ten points fill indices 2 to 11.
    EXPECT_EQ(files.plot[9], point_line("0.1105E+02", "0.1000E+00"));
}

TEST(LayerCurves, StickUpCurvesAreNeverWritten) {
    auto s = fresh_state();
    uniform_english_pile(*s);
    s->stickup_length = 10.0;
    set_soil(*s, {{0.0, 1.0, 30.0}, {20.0, 1.0, 34.0}});
    OutputFiles files;
    build_layer_tz_curves(*s);
    const SettlementData& d = s->settlement;
    // The stick-up adds three curves of its own ahead of the three in the soil, and the count in
    // the state includes them while the count written to the plot does not.
    ASSERT_EQ(d.tz_curve_count, 6);
    EXPECT_DOUBLE_EQ(d.tz_curve_depth(2), 60.0);
    EXPECT_DOUBLE_EQ(d.tz_curve_depth(3), 119.89999999850988);  // 12 hs - 0.1
    EXPECT_DOUBLE_EQ(d.tz_curve_depth(4), 120.0);
    // The stick-up curves carry kind 2 and no resistance, so they transfer no load.
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(d.tz_curve_soil_kind(c), 2);
        EXPECT_EQ(d.tz_curve_tmax(c), 0.0);
    }
    files.finish();
    ASSERT_EQ(files.plot.size(), 1u + 33u);
    EXPECT_EQ(files.plot[0], "           3");
    // Written numbers and depths restart at the ground surface: curve 4 of the state, at 120 in
    // from the head, appears as curve 1 at depth zero.
    EXPECT_EQ(files.plot[1], curve_header(1, "0.0000E+00"));  // below the ground surface
    EXPECT_EQ(files.plot[23], curve_header(3, "0.1996E+02"));
}

TEST(LayerCurves, ThinIntervalIsSkippedAndKindsFollowBothEnds) {
    auto s = fresh_state();
    uniform_english_pile(*s);
    // The interval from 8.0 to 8.1 ft is only 1.2 in thick and gets no curves. The other three
    // give three each, hence nine.
    set_soil(*s, {{0.0, 1.0, 30.0}, {8.0, 1.0, 30.0}, {8.1, 2.0, 0.0}, {14.0, 3.0, 0.0}, {20.0, 1.0, 30.0}});
    OutputFiles files;
    build_layer_tz_curves(*s);
    const SettlementData& d = s->settlement;
    ASSERT_EQ(d.tz_curve_count, 9);
    // Kind 1 needs sand at both ends of the interval; the silt-sand interval at the bottom still
    // counts as kind 2.
    const int kinds[9] = {1, 1, 1, 2, 2, 2, 2, 2, 2};  // sand-sand, clay-silt, silt-sand
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(d.tz_curve_soil_kind(c), kinds[c - 1]) << c;
    EXPECT_DOUBLE_EQ(d.tz_curve_depth(4), 12.0 * 8.1);
    files.finish();
    EXPECT_EQ(files.plot[0], "           9");
    const auto headers = curve_headers(files.plot);
    ASSERT_EQ(headers.size(), 9u);
    // Columns 8 to 12 hold the curve number, so the skipped interval must leave no gap in the
    // numbering. The four fixed blanks suit single-digit numbers only.
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(headers[static_cast<std::size_t>(n - 1)].substr(8, 5), blanks(4) + std::to_string(n));
}

TEST(LayerCurves, SiDepthsInMetresAndDiametersConverted) {
    auto s = fresh_state();
    s->unit_system = 2;
    set_unit_labels(*s);
    s->outside_diameter = 600.0;
    s->circular_inside_diameter = 500.0;
    s->load_transfer_method = order_api;
    testing_support::set_grid(*s, 1.0, {0.0, 10.0, 20.0, 30.0, 40.0, 50.0, 60.0});
    set_soil(*s, {{0.0, 2.0, 0.0}, {6.0, 2.0, 0.0}});
    OutputFiles files;
    build_layer_tz_curves(*s);
    // The build converts the diameters in the state itself, from 600 and 500 mm to metres, so
    // later steps see the converted values.
    EXPECT_DOUBLE_EQ(s->outside_diameter, 0.6);
    EXPECT_DOUBLE_EQ(s->circular_inside_diameter, 0.5);
    // In SI the middle curve sits exactly halfway, without the 0.3 in shift of the English case,
    // and the last one lies 0.1 m above the bottom.
    EXPECT_DOUBLE_EQ(s->settlement.tz_curve_depth(2), 3.0);
    EXPECT_DOUBLE_EQ(s->settlement.tz_curve_depth(3), 5.899999998509884);
    files.finish();
    EXPECT_EQ(files.report[1], unit_heading("M. ", "KPA", "M. "));
    EXPECT_EQ(files.plot[23], curve_header(3, "0.5900E+01"));
}

TEST(LayerCurves, ProfileWithoutThickIntervalWritesAnEmptySet) {
    auto s = fresh_state();
    uniform_english_pile(*s);
    s->stickup_length = 5.0;
    set_soil(*s, {{0.0, 1.0, 30.0}, {0.05, 1.0, 30.0}});
    OutputFiles files;
    build_layer_tz_curves(*s);
    // The only interval is 0.05 ft, or 0.6 in, thick. With no curve in the soil the 5 ft stick-up
    // gets none either, yet the count line is still written.
    EXPECT_EQ(s->settlement.tz_curve_count, 0);
    files.finish();
    ASSERT_EQ(files.plot.size(), 1u);
    EXPECT_EQ(files.plot[0], "           0");
}

std::vector<std::string> notes_lines() {
    return {"",
            "",
            blanks(12) + "NOTES:",
            blanks(12) + "- AN ASTERISK IS PLACED IN THE END-BEARING COLUMN",
            blanks(12) + "  IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION",
            blanks(12) + "  OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.",
            ""};
}

// Both texts bring their own asterisks and padding to 49 characters, so that the box closes flush
// with the rows of stars.
std::vector<std::string> banner_lines(const std::string& first, const std::string& second) {
    const std::string stars = blanks(16) + std::string(49, '*');
    return {"", "", stars, blanks(16) + first, blanks(16) + second, stars, "", ""};
}

TEST(LoadSettlement, ReportSectionsInOrder) {
    for (int loading : {0, 1}) {
        auto s = fresh_state();
        uniform_english_pile(*s);
        s->loading_type = loading;
        OutputFiles files;
        run_load_settlement(*s);
        files.finish();
        std::vector<std::string> expected = notes_lines();
        // Loading type 1 inserts the self-weight note between the general notes and the banner,
        // which shifts everything after it by four lines.
        if (loading == 1) {
            for (const std::string& l : {std::string(), blanks(12) + "- A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE",
                                         blanks(12) + "  BOUYANCY EFFECT.", std::string()})
                expected.push_back(l);
        }
        for (const std::string& l : banner_lines("* COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *",
                                                 "* CURVES FOR AXIAL LOADING                      *"))
            expected.push_back(l);
        expected.push_back(curve_heading);
        ASSERT_GE(files.report.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(files.report[k], expected[k]) << loading << " " << k;

        // The tip curve follows the 33 layer-curve lines, the settlement
        // curve closes the report.
        EXPECT_EQ(files.report[expected.size() + 2 + 33 + 3], "        TIP   LOAD        TIP MOVEMENT");
        const std::vector<std::string> tail = {
            "",
            "",
            "",
            blanks(22) + "LOAD VERSUS SETTLEMENT CURVE",
            blanks(22) + std::string(28, '*'),
            "",
            "",
            "",
            blanks(8) + "TOP  LOAD     TOP MOVEMENT       TIP  LOAD      TIP MOVEMENT",
            blanks(11) + "KIP" + blanks(13) + "IN." + blanks(14) + "KIP" + blanks(12) + "IN.",
        };
        // The last section is located from the end of the report, nine rows preceded by the
        // heading, so the length of the sections before it does not matter.
        const std::size_t start = files.report.size() - 9 - tail.size();
        for (std::size_t k = 0; k < tail.size(); ++k) EXPECT_EQ(files.report[start + k], tail[k]) << k;
        // Tip movement 7 of the hand-worked march, in kip and inches.
        EXPECT_EQ(files.report[files.report.size() - 3],
                  blanks(7) + "0.2494E+03" + blanks(6) + "0.6595E+00" + blanks(6) + "0.1494E+03" + blanks(6) +
                      "0.5000E+00");
        // Plot: count, curves, tip curve, 9 x 3 load distribution, then the
        // same nine settlement rows as the report.
        ASSERT_EQ(files.plot.size(), 1u + 33u + 10u + 27u + 9u);
        for (std::size_t k = 0; k < 9; ++k)
            EXPECT_EQ(files.plot[files.plot.size() - 9 + k], files.report[files.report.size() - 9 + k]) << k;
    }
}

TEST(LoadSettlement, SiLabelsOfTheSettlementCurve) {
    auto s = fresh_state();
    s->unit_system = 2;
    s->pile_length = 6.0;
    testing_support::set_grid(*s, 3.0, {0.0, 100.0, 200.0});
    s->grid_tip_resistance(3) = 500.0;
    s->node_count = 3;
    s->outside_diameter = 300.0;
    s->elastic_modulus = 2.0e8;
    s->load_transfer_method = order_usace;
    set_soil(*s, {{0.0, 2.0, 0.0}, {10.0, 2.0, 0.0}});
    OutputFiles files;
    run_load_settlement(*s);
    files.finish();
    // The unit line stands directly above the nine rows, tenth from the end.
    EXPECT_EQ(files.report[files.report.size() - 10],
              blanks(11) + "KN." + blanks(13) + "M. " + blanks(14) + "KN." + blanks(12) + "M. ");
    const auto tip = std::find(files.report.begin(), files.report.end(), "        TIP   LOAD        TIP MOVEMENT");
    // This has to stop the test on a miss, because the next line reads the record after the match.
    ASSERT_NE(tip, files.report.end());
    EXPECT_EQ(*(tip + 1), blanks(12) + "KN." + blanks(15) + "M. ");
    // Tip movement 9: 2.0 in = 0.0508 m.
    EXPECT_EQ(files.report.back().substr(files.report.back().size() - 10), "0.5080E-01");
}

// Sand to 20 ft, a thin interval, clay to 30 ft; the uniform pile's friction.
class Verification : public ::testing::Test {
protected:
    void SetUp() override {
        s = fresh_state();
        uniform_english_pile(*s);
        set_soil(*s, {{0.0, 1.0, 30.0}, {20.0, 1.0, 34.0}, {20.05, 2.0, 0.0}, {30.0, 2.0, 0.0}});
        // In order: inside the sand, below the profile, inside the thin interval, above the
        // surface, and exactly on the last soil point, which still counts as in range.
        const double depths[5] = {10.0, 40.0, 20.02, -1.0, 30.0};
        s->verification_depth_count = 5;
        for (int k = 1; k <= 5; ++k) s->verification_depths(k) = depths[k - 1];
    }
    // GoogleTest makes a new fixture object for each test, so depths converted in place by one
    // test do not reach the next.
    std::unique_ptr<AnalysisState> s;
    OutputFiles files;
};

TEST_F(Verification, CurvesInRangeOnlyAndNumberedByInputPosition) {
    print_verification_tz_curves(*s);
    const SettlementData& d = s->settlement;
    // The count covers all five requested depths. Slots 2 and 4 belong to the depths out of range,
    // which is why the curve for 20.02 ft is found in slot 3.
    EXPECT_EQ(d.tz_curve_count, 5);
    EXPECT_DOUBLE_EQ(s->verification_depths(1), 120.0);  // inches by now
    EXPECT_DOUBLE_EQ(s->verification_depths(2), 40.0);   // out of range: kept in feet
    EXPECT_EQ(d.tz_curve_soil_kind(1), 1);
    EXPECT_EQ(d.tz_curve_soil_kind(3), 2);  // the thin interval takes the clay below
    EXPECT_DOUBLE_EQ(d.tz_curve_tmax(1), 11.052401132712589);
    EXPECT_DOUBLE_EQ(d.tz_curve_movement(1, 10), 2.0);                // sand shape
    // 0.2 x 12 in = 2.4 in; the trailing digits come from 0.2 in single precision.
    EXPECT_DOUBLE_EQ(d.tz_curve_movement(3, 10), 2.4000000357627869);  // clay shape, 0.2 D
    files.finish();

    std::vector<std::string> expected = banner_lines("* COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *",
                                                     "* (t-z) CURVES FOR VERIFICATION                 *");
    expected.push_back(curve_heading);
    expected.push_back(unit_heading("FT.", "PSI", "IN."));
    expected.push_back("");
    const std::string out_of_range = blanks(15) + "CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE";
    // A depth in range takes 11 lines, one out of range two: its header and the notice. The curves
    // therefore start at offsets 0, 11, 13, 24 and 26.
    ASSERT_EQ(files.report.size(), expected.size() + 3 * 11 + 2 * 2);
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(files.report[k], expected[k]) << k;
    const std::size_t first = expected.size();
    EXPECT_EQ(files.report[first], curve_header(1, "0.1000E+02"));
    EXPECT_EQ(files.report[first + 11], curve_header(2, "0.4000E+02"));
    EXPECT_EQ(files.report[first + 12], out_of_range);
    EXPECT_EQ(files.report[first + 13], curve_header(3, "0.2002E+02"));
    EXPECT_EQ(files.report[first + 24], curve_header(4, "-0.1000E+01"));
    EXPECT_EQ(files.report[first + 25], out_of_range);
    EXPECT_EQ(files.report[first + 26], curve_header(5, "0.3000E+02"));

    ASSERT_EQ(files.plot.size(), 1u + 3u * 11u);
    // The plot announces only the three curves it holds, but they keep their input numbers 1, 3
    // and 5.
    EXPECT_EQ(files.plot[0], "           3");
    EXPECT_EQ(files.plot[1], curve_header(1, "0.1000E+02"));
    EXPECT_EQ(files.plot[12], curve_header(3, "0.2002E+02"));
    EXPECT_EQ(files.plot[23], curve_header(5, "0.3000E+02"));
    for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(files.plot[2 + k], files.report[first + 1 + k]) << k;
}

TEST_F(Verification, SiDepthsStayInMetres) {
    s->unit_system = 2;
    set_unit_labels(*s);
    // The diameter goes in as metres here, unlike the layer-curve test, which starts from 600 mm.
    s->outside_diameter = 0.3;
    print_verification_tz_curves(*s);
    EXPECT_DOUBLE_EQ(s->verification_depths(1), 10.0);
    files.finish();
    // Eight banner lines and the curve heading come first, which puts the units at index 9.
    EXPECT_EQ(files.report[9], unit_heading("M. ", "KPA", "M. "));
    EXPECT_EQ(files.plot[1], curve_header(1, "0.1000E+02"));
}

}  // namespace
}  // namespace pileaxial
