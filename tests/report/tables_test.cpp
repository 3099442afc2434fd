// Capacity tables: the row rule, the four head kinds, the rows with their
// plug mark, and the plot rows that go with them. Each fixture fills the
// state by hand; the expected lines are worked out from the layouts.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "report/tables.h"
#include "support/lines.h"
#include "support/temp_dir.h"
#include "textio/textio.h"

namespace pileaxial {
namespace {

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::Lines;
// Deduces a function pointer from lines_of, so calls below go straight to the shared helper under
// a local name.
constexpr auto split_lines = testing_support::lines_of;

// What one call of the table writer left behind: both files, cut into lines and free of the
// directory they were written in.
struct Written {
    Lines report;
    Lines plot;
};

// Runs the writer once between opening and closing both units and reads the results back. The
// units are opened whatever the member number is, so a call that writes nothing yields two empty
// lists, not a missing file. The returned lists are built before dir is destroyed, so reading
// still finds the files.
Written write_table(AnalysisState& s, int member) {
    TempDir dir;
    open_text_file(unit_report, "report.txt");
    open_text_file(unit_plot, "plot.txt");
    write_capacity_table(s, member);
    // Both units are closed before anything is read; output still held in a buffer would otherwise
    // be absent from the lines compared.
    close_text_file(unit_report);
    close_text_file(unit_plot);
    return {split_lines(read_file("report.txt")), split_lines(read_file("plot.txt"))};
}

using testing_support::blanks;
// n must not be negative: the cast would turn -1 into a huge length and the string constructor
// would throw.
std::string stars(int n) { return std::string(static_cast<std::size_t>(n), '*'); }

// Builds the ten lines that precede the rows: three empty lines, the three-line title box, an
// empty line, two column heads indented by 10 and the unit line. Only the box moves with margin.
// The unit line is passed complete, blanks included, because its number of columns differs between
// vertical and battered piles.
Lines head(int margin, int width, const std::string& title, const std::string& line1, const std::string& line2,
           const std::string& unit_line) {
    return {"", "", "", blanks(margin) + stars(width), blanks(margin) + title, blanks(margin) + stars(width), "",
            blanks(10) + line1, blanks(10) + line2, unit_line};
}

// The cut is limited to the lines present, so a report that is too short fails the comparison
// instead of running an iterator past the end.
Lines head_of(const Written& w) { return Lines(w.report.begin(), w.report.begin() + std::min<std::size_t>(10, w.report.size())); }
// Everything after the ten head lines. A report of ten lines or fewer gives an empty list, which
// keeps begin() + 10 within range.
Lines rows_of(const Written& w) { return w.report.size() > 10 ? Lines(w.report.begin() + 10, w.report.end()) : Lines{}; }

// Returns a reference to the state that analysis_state() hands out, not a copy, so values of an
// earlier test have to be cleared first. The unit system is assigned after the reset and before
// the labels are set from it; keep that order when adding fields here.
AnalysisState& fresh_state(int unit_system) {
    AnalysisState& s = analysis_state();
    reset_analysis_state(s);
    s.unit_system = unit_system;
    set_unit_labels(s);
    return s;
}

// ---------------------------------------------------------------- row rule

struct RowRuleCase {
    // One grid and output step with the 1-based grid points expected as rows, in printing order.
    int grid_points;
    int output_step;
    std::vector<int> rows;
};

// With 52 points and step 5 the regular rows are 1, 6, ... 51, and 52 is appended as a twelfth
// row. With 10 points and step 3 the regular rows end on 10 itself, so the last point must not
// appear twice.
TEST(RowRule, RegularRowsThenTheLastGridPointWhenNotAmongThem) {
    const RowRuleCase cases[] = {
        {51, 5, {1, 6, 11, 16, 21, 26, 31, 36, 41, 46, 51}},
        {52, 5, {1, 6, 11, 16, 21, 26, 31, 36, 41, 46, 51, 52}},
        {1, 5, {1}},
        {1, 1, {1}},
        {11, 3, {1, 4, 7, 10, 11}},
        {10, 3, {1, 4, 7, 10}},
        {7, 1, {1, 2, 3, 4, 5, 6, 7}},
        {6, 10, {1, 6}},
        // A huge output step must not overflow: the first and the last point.
        {500, INT_MAX, {1, 500}},
        {500, INT_MAX - 1, {1, 500}},
        // No grid: no row. An output step below 1 is taken as 1.
        {0, 3, {}},
        {-4, 1, {}},
        {4, 0, {1, 2, 3, 4}},
        {3, -2, {1, 2, 3}},
    };
    for (const RowRuleCase& c : cases) {
        const int count = capacity_row_count(c.grid_points, c.output_step);
        std::vector<int> rows;
        // Row numbers run from 1 to count, and each is mapped to its grid point separately. A
        // count of zero skips the loop and leaves the empty list that the cases without a grid
        // expect.
        for (int r = 1; r <= count; ++r) rows.push_back(capacity_row_grid_point(r, c.grid_points, c.output_step));
        EXPECT_EQ(rows, c.rows) << "M = " << c.grid_points << ", k = " << c.output_step;
    }
}

// ---------------------------------------------------------------- heads and rows

// API RP-2A, English, vertical pile, compression (loading type 2 is
// compression; a negative zero batter angle counts as vertical).
TEST(CapacityTable, CompressionVerticalHeadAndRows) {
    AnalysisState& s = fresh_state(1);
    s.loading_type = 2;
    s.batter_angle = -0.0;
    s.grid_point_count = 11;
    s.output_step = 3;
    // Eleven points with step 3 print the points 1, 4, 7, 10 and 11, so the depths shown are 0, 3,
    // 6, 9 and 10. Each array follows its own formula in j, which makes a wrong index or a swapped
    // column visible.
    for (int j = 1; j <= 11; ++j) {
        s.grid_depth(j) = (j - 1) * 1.0;
        s.grid_cumulative_friction(j) = 12.5 * (j - 1);
        s.grid_tip_resistance(j) = 100.0 + j;
        s.grid_total_capacity(j) = 1000.3 + j;
        s.grid_limited_unit_friction(j) = 0.0123 * j;
        // Every point starts with flag 1, which must print no mark; only the value 2 puts an
        // asterisk after the tip value.
        s.plug_flag(j, code_api) = 1;
    }
    s.plug_flag(4, code_api) = 2;
    s.plug_flag(11, code_api) = 2;   // the extra last row is marked like any other
    s.plug_flag(7, code_lambda) = 2;  // another method's column marks nothing

    const Written w = write_table(s, order_api);
    EXPECT_EQ(head_of(w), head(28, 22, "*  API RP-2A (2010)  *", "   PILE       TOTAL SKIN       END       ULTIMATE",
                               "PENETRATION   FRICTION       BEARING     CAPACITY",
                               blanks(14) + "FT." + blanks(10) + "KIP" + blanks(11) + "KIP" + blanks(10) + "KIP"));
    EXPECT_EQ(rows_of(w), (Lines{
                              "              0.00           0.0         101.0       1001.3",
                              "              3.00          37.5         104.0*      1004.3",
                              "              6.00          75.0         107.0       1007.3",
                              "              9.00         112.5         110.0       1010.3",
                              "             10.00         125.0         111.0*      1011.3",
                          }));
    // The plot rows hold the same four numbers in narrower fields, without the mark, plus unit
    // friction to three decimals: at point 4, 0.0123 * 4 = 0.0492 prints as 0.049.
    EXPECT_EQ(w.plot, (Lines{
                          "     0.00       0.0     101.0     1001.3      0.012",
                          "     3.00      37.5     104.0     1004.3      0.049",
                          "     6.00      75.0     107.0     1007.3      0.086",
                          "     9.00     112.5     110.0     1010.3      0.123",
                          "    10.00     125.0     111.0     1011.3      0.135",
                      }));
}

// NGI, SI, battered pile, compression: the depth column is the length times
// cos(batter); the mark of the last row stands right after its tip.
TEST(CapacityTable, CompressionBatteredHeadAndRows) {
    AnalysisState& s = fresh_state(2);
    s.loading_type = 0;
    s.batter_angle = 0.2;
    s.grid_point_count = 4;
    s.output_step = 2;
    // Four points with step 2 give rows 1 and 3, then the last point 4. Its length of 1.5 becomes
    // a depth of 1.5 * cos(0.2) = 1.47, and its friction of 1234.56 * 3 = 3703.68 prints as
    // 3703.7.
    for (int j = 1; j <= 4; ++j) {
        s.grid_depth(j) = (j - 1) * 0.5;
        s.grid_cumulative_friction(j) = 1234.56 * (j - 1);
        s.grid_tip_resistance(j) = 2000.0 + 10 * j;
        s.grid_total_capacity(j) = 5000.04 + j;
        s.grid_limited_unit_friction(j) = 1.0004 * j;
    }
    s.plug_flag(4, code_ngi) = 2;
    // The table's member number is not its plug column. Point 3 is a printed row, so using
    // order_ngi as the column would put a mark on 2030.0, which the expected rows show without
    // one.
    s.plug_flag(3, order_ngi) = 2;  // column 6 is ICP/MTD's

    const Written w = write_table(s, order_ngi);
    EXPECT_EQ(head_of(w), head(10, 52, "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *",
                               "PILE LENGTH      DEPTH      TOTAL SKIN       END       ULTIMATE",
                               "BELOW GND.    BELOW GND.    FRICTION       BEARING     CAPACITY",
                               blanks(14) + "M. " + blanks(10) + "M. " + blanks(10) + "KN." + blanks(11) + "KN." +
                                   blanks(10) + "KN."));
    EXPECT_EQ(rows_of(w), (Lines{
                              "              0.00         0.00           0.0        2010.0       5001.0",
                              "              1.00         0.98        2469.1        2030.0       5003.0",
                              "              1.50         1.47        3703.7        2040.0*      5004.0",
                          }));
    EXPECT_EQ(w.plot, (Lines{
                          "     0.00       0.0    2010.0     5001.0      1.000",
                          "     1.00    2469.1    2030.0     5003.0      3.001",
                          "     1.50    3703.7    2040.0     5004.0      4.002",
                      }));
}

// GENERAL, English, compression, a batter angle however small: its own
// second head line, no mark from any plug column, and the user unit
// friction of segment j as the fifth plot value.
TEST(CapacityTable, GeneralTableHasItsOwnHeadAndNeverAMark) {
    AnalysisState& s = fresh_state(1);
    s.loading_type = 0;
    s.batter_angle = 1e-12;
    // As many segments as grid points, so that each row finds a segment of its own and row j plots
    // 0.5 + j / 1000.
    s.segment_count = 3;
    s.grid_point_count = 3;
    s.output_step = 1;
    for (int j = 1; j <= 3; ++j) {
        s.grid_depth(j) = (j - 1) * 2.0;
        s.grid_user_cumulative_friction(j) = 3.26 * j;
        s.grid_user_tip_resistance(j) = -1.5 * j;
        s.grid_user_total_capacity(j) = 7.0 * j;
        s.segment_user_unit_friction(j) = 0.5 + j / 1000.0;
        // A decoy: 77.000 in the fifth plot column would mean that the limited unit friction was
        // read instead of the user's.
        s.grid_limited_unit_friction(j) = 77.0;
        for (int c = 1; c <= method_columns; ++c) s.plug_flag(j, c) = 2;
    }
    // Replaces the 21.0 set in the loop by a value close to 100000: one decimal must give 99999.9,
    // not 100000.0.
    s.grid_user_total_capacity(3) = 99999.94;

    const Written w = write_table(s, order_user);
    EXPECT_EQ(head_of(w), head(29, 18, "* GENERAL METHOD *",
                               "PILE LENGTH      DEPTH      TOTAL SKIN       END       ULTIMATE",
                               "BELOW GND.    BELOW GND.    FRICTION        BEARING    CAPACITY",
                               blanks(14) + "FT." + blanks(10) + "FT." + blanks(10) + "KIP" + blanks(11) + "KIP" +
                                   blanks(10) + "KIP"));
    EXPECT_EQ(rows_of(w), (Lines{
                              "              0.00         0.00           3.3          -1.5          7.0",
                              "              2.00         2.00           6.5          -3.0         14.0",
                              "              4.00         4.00           9.8          -4.5      99999.9",
                          }));
    EXPECT_EQ(w.plot, (Lines{
                          "     0.00       3.3      -1.5        7.0      0.501",
                          "     2.00       6.5      -3.0       14.0      0.502",
                          "     4.00       9.8      -4.5    99999.9      0.503",
                      }));
}

// The tip row of a GENERAL table whose grid reaches below the last segment
// (a battered pile, or a profile less than one increment below the tip)
// plots the user unit friction of the last segment, not the empty element
// below it; the other members plot their grid arrays at the grid index.
TEST(CapacityTable, GeneralTipRowBelowTheLastSegmentPlotsTheLastSegment) {
    // Three grid points with step 2 print points 1 and 3, but there are only two segments. Point 3
    // must therefore plot segment 2, 0.25 * 2 = 0.500; element 3 is set to zero so that reading it
    // would show as 0.000.
    AnalysisState& s = fresh_state(1);
    s.segment_count = 2;
    s.grid_point_count = 3;
    s.output_step = 2;
    for (int j = 1; j <= 3; ++j) {
        s.grid_depth(j) = (j - 1) * 5.0;
        s.segment_user_unit_friction(j) = j == 3 ? 0.0 : 0.25 * j;
        s.grid_unit_friction(j) = 0.1 * j;
    }
    Written w = write_table(s, order_user);
    // An assertion that stops the test, since the lines below index plot[1] directly.
    ASSERT_EQ(w.plot.size(), 2u);
    // A plot row is 51 characters long; from position 42 on, only the unit friction is left.
    EXPECT_EQ(w.plot[0].substr(42), "    0.250");
    EXPECT_EQ(w.plot[1].substr(0, 9), "    10.00");
    EXPECT_EQ(w.plot[1].substr(42), "    0.500");
    // The same state through a member that plots a grid array: point 3 gives 0.1 * 3 = 0.300
    // although the segments end at 2.
    w = write_table(s, order_usace);
    ASSERT_EQ(w.plot.size(), 2u);
    EXPECT_EQ(w.plot[1].substr(42), "    0.300");
}

// FHWA, English, battered pile, tension: the self-weight head with five
// columns; a length too wide for its field prints asterisks.
TEST(CapacityTable, TensionBatteredHeadAndRows) {
    AnalysisState& s = fresh_state(1);
    s.loading_type = 1;
    s.batter_angle = -0.5;
    s.grid_point_count = 2;
    s.output_step = 5;
    for (int j = 1; j <= 2; ++j) {
        // The second length, 10000.00, needs eight characters where the field has seven, so it
        // prints as asterisks in both files. Its depth, 10000 * cos(-0.5) = 8775.83, just fits and
        // still prints as a number.
        s.grid_depth(j) = (j - 1) * 10000.0;
        s.grid_fhwa_cumulative_friction(j) = 55.57 * j;
        s.grid_fhwa_tip_resistance(j) = 8.0 * j;
        s.grid_fhwa_total_capacity(j) = 1.0e6 * j;
        s.grid_fhwa_unit_friction(j) = 0.25 * j;
    }
    s.plug_flag(2, code_fhwa) = 2;

    const Written w = write_table(s, order_fhwa);
    EXPECT_EQ(head_of(w), head(28, 22, "*  FED. HWY. METHOD  *",
                               "PILE LENGTH      DEPTH      TOTAL SKIN       SELF      ULTIMATE",
                               "BELOW GND.    BELOW GND.    FRICTION        WEIGHT     CAPACITY",
                               blanks(14) + "FT." + blanks(10) + "FT." + blanks(10) + "KIP" + blanks(11) + "KIP" +
                                   blanks(10) + "KIP"));
    EXPECT_EQ(rows_of(w), (Lines{
                              "              0.00         0.00          55.6           8.0    1000000.0",
                              "           *******      8775.83         111.1          16.0*   2000000.0",
                          }));
    EXPECT_EQ(w.plot, (Lines{
                          "     0.00      55.6       8.0  1000000.0      0.250",
                          "  *******     111.1      16.0  2000000.0      0.500",
                      }));
}

// USACE, SI, vertical pile, tension, one grid point: its mark comes from
// column 2 alone, its skin and unit friction from the shared arrays.
TEST(CapacityTable, TensionVerticalHeadAndSingleRow) {
    AnalysisState& s = fresh_state(2);
    s.loading_type = 1;
    s.batter_angle = 0.0;
    s.grid_point_count = 1;
    s.output_step = 4;
    // Skin and unit friction are left as the reset made them and print as zero. The 555.0 in the
    // shared tip array must not appear, because this member has a tip array of its own.
    s.grid_usace_tip_resistance(1) = -12.34;
    s.grid_usace_total_capacity(1) = -12.34;
    s.grid_tip_resistance(1) = 555.0;
    s.plug_flag(1, code_fhwa) = 2;

    Written w = write_table(s, order_usace);
    EXPECT_EQ(head_of(w), head(28, 22, "* ARMY CORPS METHOD  *", "   PILE       TOTAL SKIN       SELF      ULTIMATE",
                               "PENETRATION   FRICTION        WEIGHT     CAPACITY",
                               blanks(14) + "M. " + blanks(10) + "KN." + blanks(11) + "KN." + blanks(10) + "KN."));
    EXPECT_EQ(rows_of(w), (Lines{"              0.00           0.0         -12.3        -12.3"}));
    EXPECT_EQ(w.plot, (Lines{"     0.00       0.0     -12.3      -12.3      0.000"}));

    // Nothing else in the state changes between the two calls, so the asterisk can only come from
    // this flag. It takes the place of a blank, and the total behind it stays in its column.
    s.plug_flag(1, code_usace) = 2;
    w = write_table(s, order_usace);
    EXPECT_EQ(rows_of(w), (Lines{"              0.00           0.0         -12.3*       -12.3"}));
    EXPECT_EQ(w.plot, (Lines{"     0.00       0.0     -12.3      -12.3      0.000"}));
}

// ---------------------------------------------------------------- members

struct BoxCase {
    // The width counts the asterisks of the upper and lower edge and equals the length of the
    // title line, its own asterisks included.
    int member;
    int margin;
    int width;
    const char* title;
};

TEST(CapacityTable, TitleBoxOfEveryMember) {
    const BoxCase cases[] = {
        {1, 28, 22, "*  FED. HWY. METHOD  *"},
        {2, 28, 22, "* ARMY CORPS METHOD  *"},
        {3, 28, 22, "*  LAMBDA 2 METHOD   *"},
        {4, 28, 22, "*  API RP-2A (2010)  *"},
        {5, 29, 18, "* GENERAL METHOD *"},
        {6, 10, 52, "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *"},
        {7, 20, 35, "*  IMPERIAL COLLEGE (MTD) METHOD  *"},
        {8, 20, 35, "*    FUGRO 2004 (FUGRO) METHOD    *"},
        {9, 13, 45, "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *"},
    };
    AnalysisState& s = fresh_state(1);
    s.grid_point_count = 2;
    s.output_step = 1;
    for (const BoxCase& c : cases) {
        const Written w = write_table(s, c.member);
        // Ten head lines and two rows. The assertion also guards the range of seven lines taken
        // next.
        ASSERT_EQ(w.report.size(), 12u) << c.member;
        // Only the lines down to the blank one under the box are compared; the column heads below
        // it are covered by the tests above.
        EXPECT_EQ(Lines(w.report.begin(), w.report.begin() + 7),
                  (Lines{"", "", "", blanks(c.margin) + stars(c.width), blanks(c.margin) + c.title,
                         blanks(c.margin) + stars(c.width), ""}))
            << c.member;
        EXPECT_EQ(w.plot.size(), 2u) << c.member;
    }
}

// Each member prints its own arrays: a distinct value in every array shows
// which one a column reads.
struct ColumnCase {
    // The columns are held as pointers to members of AnalysisState, so one loop can fill and check
    // a different set of arrays for each member.
    int member;
    Grid AnalysisState::*skin;
    Grid AnalysisState::*tip;
    Grid AnalysisState::*total;
    Grid AnalysisState::*fifth;
};

TEST(CapacityTable, ColumnsOfEveryMember) {
    using S = AnalysisState;
    const ColumnCase cases[] = {
        {1, &S::grid_fhwa_cumulative_friction, &S::grid_fhwa_tip_resistance, &S::grid_fhwa_total_capacity,
         &S::grid_fhwa_unit_friction},
        {2, &S::grid_cumulative_friction, &S::grid_usace_tip_resistance, &S::grid_usace_total_capacity,
         &S::grid_unit_friction},
        {3, &S::grid_lambda_cumulative_friction, &S::grid_tip_resistance, &S::grid_lambda_total_capacity,
         &S::grid_lambda_unit_friction},
        {4, &S::grid_cumulative_friction, &S::grid_tip_resistance, &S::grid_total_capacity,
         &S::grid_limited_unit_friction},
        {5, &S::grid_user_cumulative_friction, &S::grid_user_tip_resistance, &S::grid_user_total_capacity,
         &S::segment_user_unit_friction},
        {6, &S::grid_cumulative_friction, &S::grid_tip_resistance, &S::grid_total_capacity,
         &S::grid_limited_unit_friction},
        {7, &S::grid_cumulative_friction, &S::grid_tip_resistance, &S::grid_total_capacity,
         &S::grid_limited_unit_friction},
        {8, &S::grid_cumulative_friction, &S::grid_tip_resistance, &S::grid_total_capacity,
         &S::grid_limited_unit_friction},
        {9, &S::grid_cumulative_friction, &S::grid_tip_resistance, &S::grid_total_capacity,
         &S::grid_limited_unit_friction},
    };
    for (const ColumnCase& c : cases) {
        // The reset inside the loop is essential: arrays filled for the previous member would
        // otherwise keep their 1.0 to 4.0 and hide a column that reads the wrong one.
        AnalysisState& s = fresh_state(1);
        s.grid_point_count = 1;
        s.output_step = 1;
        (s.*c.skin)(1) = 1.0;
        (s.*c.tip)(1) = 2.0;
        (s.*c.total)(1) = 3.0;
        (s.*c.fifth)(1) = 4.0;
        const Written w = write_table(s, c.member);
        EXPECT_EQ(rows_of(w), (Lines{"              0.00           1.0           2.0          3.0"})) << c.member;
        EXPECT_EQ(w.plot, (Lines{"     0.00       1.0       2.0        3.0      4.000"})) << c.member;
    }
}

TEST(CapacityTable, NumberOutsideTheMembersWritesNothing) {
    AnalysisState& s = fresh_state(1);
    // The grid has three points, so empty files can only come from the member number. The valid
    // numbers are 1 to 9; 0 and 10 are their direct neighbours.
    s.grid_point_count = 3;
    s.output_step = 1;
    for (int member : {0, 10, -1}) {
        const Written w = write_table(s, member);
        EXPECT_TRUE(w.report.empty()) << member;
        EXPECT_TRUE(w.plot.empty()) << member;
    }
}

}  // namespace
}  // namespace pileaxial
