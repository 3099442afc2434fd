// The computation passes: table counts, the plot header record, the LRFD
// bearing factors on the tips, the totals and the hand-over to the
// load-settlement analysis, then whole passes over a small sand profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "entry/passes.h"
#include "entry/run.h"
#include "run_fixture.h"
#include "support/lines.h"
#include "support/temp_dir.h"
#include "textio/textio.h"

namespace pileaxial {
namespace {

using run_testing::field;
using run_testing::fresh_state;
using run_testing::Pile;
using run_testing::run_passes;
using run_testing::RunFiles;
using run_testing::set_pile;
using run_testing::set_flags;
using run_testing::set_uniform_soil;
using run_testing::SoilPoint;
using run_testing::table_rows;
using run_testing::table_titles;
using run_testing::tables_in_report;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::Lines;
constexpr auto split_lines = testing_support::lines_of;

// ---------------------------------------------------------------- table count

struct TableCountCase {
    std::vector<int> flags;
    int soil_test_data_flag;
    double user_friction;  // of segment 2
    double user_bearing;   // of segment 3
    int expected;
};

TEST(MethodTableCount, CountsTheTablesThatTheRunWrites) {
    const TableCountCase cases[] = {
        {{1, 1, 0, 1, 1, 0, 0, 0, 0}, 0, 0.4, 0.0, 4},  // FHWA, USACE, API RP-2A, GENERAL
        {{1, 1, 0, 1, 1, 0, 0, 0, 0}, 0, 0.0, 2.5, 4},  // a user unit bearing alone is user data
        {{1, 1, 0, 1, 1, 0, 0, 0, 0}, 0, 0.0, 0.0, 3},  // no user values: GENERAL does not run
        {{1, 1, 0, 1, 1, 0, 0, 0, 0}, 0, -0.1, 0.0, 4},
        {{0, 0, 0, 0, 0, 1, 1, 1, 1}, 1, 0.0, 0.0, 4},
        {{0, 0, 0, 0, 0, 1, 1, 1, 1}, 2, 0.0, 0.0, 0},  // the CPT-based methods need flag 1 exactly
        {{0, 0, 0, 0, 0, 1, 1, 1, 1}, 0, 0.0, 0.0, 0},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1.0, 0.0, 9},
        {{2, 2, 2, 2, 2, 2, 2, 2, 2}, 1, 1.0, 0.0, 0},  // only 1 selects a table
        {{0, 1, 0, 0, 0, 0, 1, 0, 0}, 1, 0.0, 0.0, 2},
    };
    for (const TableCountCase& c : cases) {
        AnalysisState& s = fresh_state();
        s.segment_count = 3;
        set_flags(s, c.flags);
        s.soil_test_data_flag = c.soil_test_data_flag;
        s.segment_user_unit_friction(2) = c.user_friction;
        s.segment_user_unit_bearing(3) = c.user_bearing;
        EXPECT_EQ(count_method_tables(s), c.expected)
            << "flags " << testing::PrintToString(c.flags) << ", soil test data " << c.soil_test_data_flag;
    }
}

TEST(MethodTableCount, UserValuesBelowTheLastSegmentAreNotUserData) {
    AnalysisState& s = fresh_state();
    s.segment_count = 3;
    s.segment_user_unit_friction(4) = 1.0;
    s.segment_user_unit_bearing(4) = 1.0;
    EXPECT_FALSE(user_data_present(s));
    s.segment_user_unit_bearing(1) = 1e-300;
    EXPECT_TRUE(user_data_present(s));
}

// ---------------------------------------------------------------- plot header

TEST(PlotHeaderRecord, FourCountsInTwelveColumnsEach) {
    AnalysisState& s = fresh_state();
    s.method_table_count = 4;
    s.node_count = 12;
    s.unit_system = 1;
    s.load_transfer_method = 4;
    TempDir dir;
    open_text_file(unit_plot, "plot.txt");
    write_plot_header_record(s);
    close_text_file(unit_plot);
    EXPECT_EQ(read_file("plot.txt"), "           4          12           1           4\r\n");
}

// ---------------------------------------------------------------- LRFD factors and totals

// Two segments and three grid points: the grid point at the tip lies below
// the last segment and takes its bearing factor; the element below the
// last segment is never read.
void two_segments_three_points(AnalysisState& s) {
    s.segment_count = 2;
    s.grid_point_count = 3;
    s.segment_lrfd_bearing(1) = 0.5;
    s.segment_lrfd_bearing(2) = 0.25;
    s.segment_lrfd_bearing(3) = 7.0;
}

TEST(LrfdBearingFactor, GridIndexReadsItsSegmentOrTheLastOne) {
    AnalysisState& s = fresh_state();
    two_segments_three_points(s);
    EXPECT_EQ(lrfd_bearing_factor(s, 1), 0.5);
    EXPECT_EQ(lrfd_bearing_factor(s, 2), 0.25);
    EXPECT_EQ(lrfd_bearing_factor(s, 3), 0.25);
}

TEST(PostProcessing, PassOneFactorsTheThreeTipsAndFormsTheTotals) {
    AnalysisState& s = fresh_state();
    two_segments_three_points(s);
    for (int j = 1; j <= 3; ++j) {
        s.grid_fhwa_tip_resistance(j) = 10.0 * j;
        s.grid_usace_tip_resistance(j) = 20.0 * j;
        s.grid_tip_resistance(j) = 40.0 * j;
        s.grid_fhwa_cumulative_friction(j) = 1.0 * j;
        s.grid_cumulative_friction(j) = 2.0 * j;
        s.grid_lambda_cumulative_friction(j) = 3.0 * j;
    }
    post_process_pass_one(s);
    const double factor[] = {0.5, 0.25, 0.25};
    for (int j = 1; j <= 3; ++j) {
        const double f = factor[j - 1];
        EXPECT_EQ(s.grid_fhwa_tip_resistance(j), 10.0 * j * f) << j;
        EXPECT_EQ(s.grid_usace_tip_resistance(j), 20.0 * j * f) << j;
        EXPECT_EQ(s.grid_tip_resistance(j), 40.0 * j * f) << j;
        EXPECT_EQ(s.grid_saved_tip_resistance(j), 40.0 * j * f) << j;
        EXPECT_EQ(s.grid_fhwa_total_capacity(j), 1.0 * j + 10.0 * j * f) << j;
        EXPECT_EQ(s.grid_usace_total_capacity(j), 2.0 * j + 20.0 * j * f) << j;
        EXPECT_EQ(s.grid_lambda_total_capacity(j), 3.0 * j + 40.0 * j * f) << j;
    }
    // Grid point 3: the last segment's 0.25, not the 7.0 below it.
    EXPECT_EQ(s.grid_fhwa_tip_resistance(3), 7.5);
}

TEST(PostProcessing, PassTwoKeepsTheTipOfTheMethodHandedOverOnly) {
    for (int chosen : {4, 3, 7}) {
        AnalysisState& s = fresh_state();
        two_segments_three_points(s);
        s.load_transfer_method = chosen;
        for (int j = 1; j <= 3; ++j) {
            s.grid_tip_resistance(j) = 8.0 * j;
            s.grid_cumulative_friction(j) = 100.0 * j;
            s.grid_user_tip_resistance(j) = -1.0;
        }
        post_process_pass_two(s, order_api);
        EXPECT_EQ(s.grid_tip_resistance(1), 4.0);
        EXPECT_EQ(s.grid_tip_resistance(2), 4.0);
        EXPECT_EQ(s.grid_tip_resistance(3), 6.0);
        EXPECT_EQ(s.grid_total_capacity(1), 104.0);
        EXPECT_EQ(s.grid_total_capacity(3), 306.0);
        EXPECT_EQ(s.grid_user_tip_resistance(3), chosen == order_api ? 6.0 : -1.0) << chosen;
    }
}

TEST(PostProcessing, UserMethodFactorsItsTipAndFormsItsTotal) {
    AnalysisState& s = fresh_state();
    two_segments_three_points(s);
    for (int j = 1; j <= 3; ++j) {
        s.grid_user_tip_resistance(j) = 12.0;
        s.grid_user_cumulative_friction(j) = 1.5 * j;
    }
    post_process_user_method(s);
    EXPECT_EQ(s.grid_user_tip_resistance(1), 6.0);
    EXPECT_EQ(s.grid_user_tip_resistance(3), 3.0);
    EXPECT_EQ(s.grid_user_total_capacity(1), 7.5);
    EXPECT_EQ(s.grid_user_total_capacity(3), 7.5);
}

// ---------------------------------------------------------------- hand-over

// Every source of the hand-over holds values of its own; the tips are
// factored the way the passes factor them. Segment 2 has a bearing factor
// of 0.
struct HandOverFixture {
    static constexpr int points = 4;
    static double raw_tip(int source, int j) { return 1000.0 * source + 7.3 * j; }

    static void fill(AnalysisState& s, int chosen, int soil_test_data_flag) {
        s.segment_count = 3;
        s.grid_point_count = points;
        s.load_transfer_method = chosen;
        s.soil_test_data_flag = soil_test_data_flag;
        s.segment_lrfd_bearing(1) = 0.9;
        s.segment_lrfd_bearing(2) = 0.0;
        s.segment_lrfd_bearing(3) = 0.7;
        for (int j = 1; j <= points; ++j) {
            for (int k = 1; k <= 9; ++k) s.method_cumulative_friction(j, k) = 100.0 * k + j;
            s.grid_user_cumulative_friction(j) = 50.0 + j;
            s.grid_cumulative_friction(j) = -5.0;
            // Pass 1: the user-specified method.
            s.grid_user_tip_resistance(j) = raw_tip(5, j);
        }
        post_process_user_method(s);
        // Pass 2 start: the tips of the first three capacity steps.
        for (int j = 1; j <= points; ++j) {
            s.grid_fhwa_tip_resistance(j) = raw_tip(1, j);
            s.grid_usace_tip_resistance(j) = raw_tip(2, j);
            s.grid_tip_resistance(j) = raw_tip(3, j);
        }
        post_process_pass_one(s);
        // API RP-2A, then the CPT-based methods when they run.
        const int last = soil_test_data_flag == 1 ? 9 : 4;
        for (int order = 4; order <= last; ++order) {
            if (order == 5) continue;
            for (int j = 1; j <= points; ++j) s.grid_tip_resistance(j) = raw_tip(order, j);
            post_process_pass_two(s, order);
        }
    }
};

TEST(HandOver, ChosenMethodsSkinFrictionAndTipWithoutItsBearingFactor) {
    for (int chosen = 1; chosen <= 9; ++chosen) {
        AnalysisState& s = fresh_state();
        HandOverFixture::fill(s, chosen, 1);
        hand_over_to_load_settlement(s);
        for (int j = 1; j <= HandOverFixture::points; ++j) {
            const double skin = chosen == 5 ? 50.0 + j : 100.0 * chosen + j;
            EXPECT_EQ(s.grid_cumulative_friction(j), skin) << "method " << chosen << ", point " << j;
            // Divided back by a factor of 0.9 or 0.7 the tip may be one
            // rounding off; with the factor 0 it is the tip kept before.
            if (j == 2) {
                EXPECT_EQ(s.grid_tip_resistance(j), HandOverFixture::raw_tip(chosen, j)) << "method " << chosen;
            } else {
                EXPECT_DOUBLE_EQ(s.grid_tip_resistance(j), HandOverFixture::raw_tip(chosen, j))
                    << "method " << chosen << ", point " << j;
            }
        }
    }
}

TEST(HandOver, NothingComputedHandsOverZeros) {
    struct Case {
        int chosen;
        int soil_test_data_flag;
    };
    // CPT-based methods that did not run, and methods outside 1 to 9.
    const Case cases[] = {{6, 0}, {7, 2}, {8, 0}, {9, 2}, {0, 1}, {10, 1}, {-3, 0}};
    for (const Case& c : cases) {
        AnalysisState& s = fresh_state();
        HandOverFixture::fill(s, c.chosen, c.soil_test_data_flag);
        hand_over_to_load_settlement(s);
        for (int j = 1; j <= HandOverFixture::points; ++j) {
            EXPECT_EQ(s.grid_cumulative_friction(j), 0.0) << c.chosen;
            EXPECT_EQ(s.grid_tip_resistance(j), 0.0) << c.chosen;
            EXPECT_FALSE(std::isnan(s.grid_tip_resistance(j)));
        }
    }
}

TEST(HandOver, UserMethodThatDidNotRunHandsOverZeros) {
    AnalysisState& s = fresh_state();
    s.segment_count = 2;
    s.grid_point_count = 3;
    s.load_transfer_method = 5;
    s.segment_lrfd_bearing(1) = 0.0;
    s.segment_lrfd_bearing(2) = 1.0;
    for (int j = 1; j <= 3; ++j) s.grid_tip_resistance(j) = 9.0;
    hand_over_to_load_settlement(s);
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(s.grid_cumulative_friction(j), 0.0);
        EXPECT_EQ(s.grid_tip_resistance(j), 0.0);
    }
}


// ---------------------------------------------------------------- whole passes

// A steel pipe pile, 12 in outside and 11 in inside diameter, open-ended,
// driven 20 ft into uniform sand (friction angle 32 degrees, 60 pcf,
// N = 20), with a row every 5 ft; the state as the input reader and the
// echo leave it.
void sand_pile(AnalysisState& s) {
    set_pile(s, {.inside_diameter = 11.0, .section_area = 18.06415, .soil_test_data_flag = 1});
    set_flags(s, {1, 1, 1, 1, 1, 1, 1, 1, 1});
    set_uniform_soil(s, 30.0, {.blow_count = 20.0});
}

void give_user_values(AnalysisState& s) {
    for (int j = 1; j <= 2; ++j) {
        s.soil_point_user_unit_friction(j) = 500.0;
        s.soil_point_user_unit_bearing(j) = 40000.0;
    }
}

TEST(ComputationPasses, TablesInTheirOrderAndTheirRowsInThePlotFile) {
    AnalysisState& s = fresh_state();
    sand_pile(s);
    give_user_values(s);
    const RunFiles f = run_passes(s);
    EXPECT_EQ(s.analysis_pass, 2);
    EXPECT_EQ(s.node_count, 5);
    EXPECT_EQ(s.method_table_count, 9);
    EXPECT_EQ(tables_in_report(f.report), (std::vector<int>{5, 1, 2, 3, 4, 6, 7, 8, 9}));
    ASSERT_GE(f.plot.size(), 46u);
    EXPECT_EQ(f.plot[0], "           9           5           1           4");
    const char* const lengths[5] = {"     0.00", "     5.00", "    10.00", "    15.00", "    20.00"};
    for (int t = 0; t < 9; ++t) {
        for (int r = 0; r < 5; ++r) {
            const std::string& row = f.plot[static_cast<std::size_t>(1 + 5 * t + r)];
            EXPECT_EQ(row.size(), 51u) << "table " << t + 1 << ", row " << r + 1;
            EXPECT_EQ(row.substr(0, 9), lengths[r]) << "table " << t + 1 << ", row " << r + 1;
        }
    }
    // The plot rows of each table are those of the report, table by table in
    // the report's order: skin, tip and total agree field by field.
    const std::vector<int> order = tables_in_report(f.report);
    for (std::size_t t = 0; t < order.size(); ++t) {
        const Lines rows = table_rows(f.report, order[t], 5);
        ASSERT_EQ(rows.size(), 5u);
        for (std::size_t r = 0; r < 5; ++r) {
            const std::string& plot = f.plot[1 + 5 * t + r];
            EXPECT_EQ(rows[r].substr(24, 8), plot.substr(11, 8)) << "table " << order[t];
            EXPECT_EQ(rows[r].substr(38, 8), plot.substr(21, 8)) << "table " << order[t];
            EXPECT_EQ(rows[r].substr(50, 9), plot.substr(31, 9)) << "table " << order[t];
        }
    }
}

TEST(ComputationPasses, FlagsChooseTablesNotComputations) {
    AnalysisState& s = fresh_state();
    sand_pile(s);
    give_user_values(s);
    set_flags(s, {1, 0, 2, 0, 0, 2, 0, 1, 0});
    s.load_transfer_method = 4;
    const RunFiles f = run_passes(s);
    EXPECT_EQ(tables_in_report(f.report), (std::vector<int>{1, 8}));
    ASSERT_GE(f.plot.size(), 11u);
    EXPECT_EQ(f.plot[0], "           2           5           1           4");
    // API RP-2A ran although its table was not written.
    EXPECT_GT(s.method_cumulative_friction(s.grid_point_count, order_api), 0.0);
}

// What the load-settlement analysis receives depends on the chosen method
// alone: not on which tables are written, nor on the CPT-based methods that
// run after it (the Revised Lambda tip is not the UWA tip computed last).
// Each case compares the hand-over of two runs that differ only there.
TEST(ComputationPasses, HandOverIndependentOfTablesAndLaterMethods) {
    struct Variant {
        std::vector<int> flags;
        int soil_test_data_flag;
    };
    struct Case {
        int chosen;
        Variant a;
        Variant b;
    };
    const std::vector<int> all(9, 1);
    const std::vector<int> none(9, 0);
    // The API RP-2A flag also gives USACE its default earth pressure
    // coefficient, so the USACE variants keep that flag.
    const std::vector<int> api_only = {0, 0, 0, 1, 0, 0, 0, 0, 0};
    const Case cases[] = {
        {4, {all, 1}, {none, 1}},
        {4, {all, 1}, {none, 2}},
        {3, {all, 1}, {all, 2}},
        {1, {none, 1}, {all, 2}},
        {2, {all, 1}, {api_only, 0}},
        {5, {all, 1}, {none, 2}},
        {9, {all, 1}, {none, 1}},
    };
    for (const Case& c : cases) {
        Grid skin[2];
        Grid tip[2];
        Lines subsystem_three[2];
        const Variant* variants[2] = {&c.a, &c.b};
        for (int v = 0; v < 2; ++v) {
            AnalysisState& s = fresh_state();
            sand_pile(s);
            give_user_values(s);
            for (int j = 1; j <= 2; ++j) s.soil_point_lrfd_bearing(j) = 0.8;
            set_flags(s, variants[v]->flags);
            s.soil_test_data_flag = variants[v]->soil_test_data_flag;
            s.load_transfer_method = c.chosen;
            const RunFiles f = run_passes(s);
            skin[v] = s.grid_cumulative_friction;
            tip[v] = s.grid_tip_resistance;
            // The plot records after the header and the capacity rows.
            const std::size_t first = 1 + static_cast<std::size_t>(s.method_table_count * s.node_count);
            ASSERT_LE(first, f.plot.size()) << c.chosen;
            subsystem_three[v] = Lines(f.plot.begin() + static_cast<long>(first), f.plot.end());
        }
        for (int j = 1; j <= 21; ++j) {
            EXPECT_EQ(skin[0](j), skin[1](j)) << "method " << c.chosen << ", point " << j;
            EXPECT_EQ(tip[0](j), tip[1](j)) << "method " << c.chosen << ", point " << j;
        }
        if (c.chosen == order_api) {
            EXPECT_GT(skin[0](21), 0.0);
            EXPECT_GT(tip[0](21), 0.0);
        }
        EXPECT_EQ(subsystem_three[0], subsystem_three[1]) << c.chosen;
    }
}

TEST(ComputationPasses, CptBasedMethodsOnlyWithSoilTestDataFlagOne) {
    AnalysisState& s = fresh_state();
    sand_pile(s);
    s.soil_test_data_flag = 2;
    const RunFiles f = run_passes(s);
    EXPECT_EQ(tables_in_report(f.report), (std::vector<int>{1, 2, 3, 4}));
    ASSERT_FALSE(f.plot.empty());
    EXPECT_EQ(f.plot[0], "           4           5           1           4");
}

TEST(ComputationPasses, NodeCountFromTheGridOfThePass) {
    struct Case {
        double pile_length;
        int nodes;
    };
    // 51 grid points by 5: rows 1 .. 51; 52 grid points: and 52.
    for (const Case c : {Case{50.0, 11}, Case{51.0, 12}}) {
        AnalysisState& s = fresh_state();
        sand_pile(s);
        s.pile_length = c.pile_length;
        s.soil_profile_depth = 60.0;
        s.soil_point_depth(2) = 60.0;
        set_flags(s, {0, 0, 0, 1, 0, 0, 0, 0, 0});
        const RunFiles f = run_passes(s);
        EXPECT_EQ(s.node_count, c.nodes);
        ASSERT_GE(f.plot.size(), static_cast<std::size_t>(1 + c.nodes));
        EXPECT_EQ(f.plot[0].substr(12, 12), std::string(10, ' ') + std::to_string(c.nodes));
        EXPECT_EQ(f.plot[static_cast<std::size_t>(c.nodes)].substr(0, 9), c.nodes == 11 ? "    50.00" : "    51.00");
        EXPECT_EQ(f.plot[static_cast<std::size_t>(c.nodes - 1)].substr(0, 9), c.nodes == 11 ? "    45.00" : "    50.00");
    }
}

// On a battered pile every table, the GENERAL one included, shows the
// length along the pile, (j - 1) x DZ, and the depth below it.
TEST(ComputationPasses, BatteredPileTablesShowLengthAlongThePile) {
    AnalysisState& s = fresh_state();
    sand_pile(s);
    give_user_values(s);
    s.batter_angle = 0.1;
    s.batter_cosine = std::cos(0.1);
    const RunFiles f = run_passes(s);
    const char* const columns[5] = {
        "              0.00         0.00",
        "              5.00         4.98",
        "             10.00         9.95",
        "             15.00        14.93",
        "             20.00        19.90",
    };
    for (int member = 1; member <= 9; ++member) {
        const Lines rows = table_rows(f.report, member, 5);
        ASSERT_EQ(rows.size(), 5u) << member;
        for (int r = 0; r < 5; ++r) EXPECT_EQ(rows[static_cast<std::size_t>(r)].substr(0, 31), columns[r]) << member;
    }
}

// LRFD bearing factors of 0.9: every table prints 0.9 times the tip of the
// run with factors 1, and the load-settlement analysis receives the same tip
// in both runs.
TEST(ComputationPasses, BearingFactorOnTheTabledTipsNotOnTheHandOver) {
    RunFiles files[2];
    Grid handed_tip[2];
    Grid handed_skin[2];
    const double factors[2] = {1.0, 0.9};
    for (int run = 0; run < 2; ++run) {
        AnalysisState& s = fresh_state();
        sand_pile(s);
        give_user_values(s);
        for (int j = 1; j <= 2; ++j) s.soil_point_lrfd_bearing(j) = factors[run];
        files[run] = run_passes(s);
        handed_tip[run] = s.grid_tip_resistance;
        handed_skin[run] = s.grid_cumulative_friction;
    }
    ASSERT_EQ(files[0].plot.size(), files[1].plot.size());
    ASSERT_GE(files[0].plot.size(), 46u);
    for (std::size_t i = 1; i <= 45; ++i) {
        const double skin1 = field(files[0].plot[i], 10, 10);
        const double tip1 = field(files[0].plot[i], 20, 10);
        const double skin2 = field(files[1].plot[i], 10, 10);
        const double tip2 = field(files[1].plot[i], 20, 10);
        const double total2 = field(files[1].plot[i], 30, 11);
        EXPECT_EQ(skin1, skin2) << files[1].plot[i];
        EXPECT_NEAR(tip2, 0.9 * tip1, 0.051 + 0.045) << files[1].plot[i];
        EXPECT_NEAR(total2, skin2 + tip2, 0.151) << files[1].plot[i];
    }
    for (std::size_t i = 46; i < files[0].plot.size(); ++i) EXPECT_EQ(files[0].plot[i], files[1].plot[i]) << i;
    for (int j = 1; j <= 21; ++j) {
        EXPECT_DOUBLE_EQ(handed_tip[1](j), handed_tip[0](j)) << j;
        EXPECT_EQ(handed_skin[1](j), handed_skin[0](j)) << j;
    }
}


// Tension with user values: the capacity step with code 9 puts the self
// weight in place of the user tip, and the GENERAL table shows it with its
// bearing factor. Steel (0.49 kcf), 100 in2 of material, above the water
// table: W = 0.49 x 100 / 144 x z, times 0.9.
TEST(ComputationPasses, TensionGeneralTableShowsTheFactoredSelfWeight) {
    AnalysisState& s = fresh_state();
    sand_pile(s);
    give_user_values(s);
    s.loading_type = 1;
    s.section_area = 100.0;
    set_flags(s, {0, 0, 0, 0, 1, 0, 0, 0, 0});
    for (int j = 1; j <= 2; ++j) s.soil_point_lrfd_bearing(j) = 0.9;
    const RunFiles f = run_passes(s);
    ASSERT_EQ(tables_in_report(f.report), (std::vector<int>{5}));
    const Lines rows = table_rows(f.report, order_user, 5);
    ASSERT_EQ(rows.size(), 5u);
    const std::size_t title = static_cast<std::size_t>(
        std::find(f.report.begin(), f.report.end(), std::string(29, ' ') + table_titles[4]) - f.report.begin());
    ASSERT_LT(title + 3, f.report.size());
    EXPECT_EQ(f.report[title + 3], std::string(10, ' ') + "   PILE       TOTAL SKIN       SELF      ULTIMATE");
    const char* const self_weight[5] = {"     0.0", "     1.5", "     3.1", "     4.6", "     6.1"};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(rows[static_cast<std::size_t>(r)].substr(38, 8), self_weight[r]) << rows[static_cast<std::size_t>(r)];
        EXPECT_EQ(f.plot[static_cast<std::size_t>(1 + r)].substr(21, 8), self_weight[r]);
    }
}

// ---------------------------------------------------------------- example runs

// Runs the example of the given folder in a fresh directory and gives back
// its report and plot data file.
RunFiles run_example(const char* folder, const char* report, const char* plot) {
    TempDir dir;
    const std::filesystem::path source = std::filesystem::path(PILEAXIAL_SOURCE_DIR) / "examples" / folder;
    for (const auto& entry : std::filesystem::directory_iterator(source)) {
        std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    EXPECT_EQ(run_analysis(analysis_state()), 0);
    return {split_lines(read_file(report)), split_lines(read_file(plot))};
}

// 24 in open pipe, 70 ft embedded in sand over clay over sand, rows every
// 5 ft. Worked by hand: at 5 ft the skin friction of the top sand
// (K 0.8, delta 25 degrees) and the annulus plus plug friction as the tip
// (5.5 kip, below the full-section 31.0); at 30 ft the clay alpha rule for
// the skin and 9 cu over the full section, averaged 27 to 33 ft, as the tip.
TEST(ExampleRuns, EnglishApiTableAtRowsWorkedByHand) {
    const RunFiles f = run_example("english", "pile24.out", "pile24.plt");
    EXPECT_EQ(tables_in_report(f.report), (std::vector<int>{5, 1, 2, 3, 4, 6, 7, 8, 9}));
    const Lines rows = table_rows(f.report, order_api, 15);
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[1], "              5.00           3.1           5.5*         8.6");
    EXPECT_EQ(rows[2].substr(0, 32), "             10.00          11.2");
    EXPECT_EQ(rows[4].substr(0, 32), "             20.00          39.1");
    EXPECT_EQ(rows[6], "             30.00          75.7          26.7        102.5");
    EXPECT_EQ(rows[14].substr(0, 32), "             70.00         398.3");
    // The API rows follow those of the four pass-1 tables.
    const std::size_t api = 4 * 15;
    ASSERT_GE(f.plot.size(), api + 16);
    EXPECT_EQ(f.plot[0], "           9          15           1           4");
    EXPECT_EQ(f.plot[api + 2], "     5.00       3.1       5.5        8.6      0.188");
    EXPECT_EQ(f.plot[api + 7], "    30.00      75.7      26.7      102.5      0.680");
    EXPECT_EQ(f.plot[api + 15].substr(0, 9), "    70.00");
    EXPECT_EQ(f.plot[api + 15].substr(42), "    2.000");
}

// 610 mm open pipe, 23 m embedded, DZ 0.5 m and a row every third grid
// point: rows 0.00 to 22.50 m and the extra last row at 23.00 m. Worked by
// hand: at 0 m the annulus tip 9 cu x 0.03515 m2 (plug governs); at 9 m
// the full-section tip 9 cu averaged over 8.085 to 9.915 m (134.1 kN).
TEST(ExampleRuns, SiApiTableAtRowsWorkedByHand) {
    const RunFiles f = run_example("si", "pile610.out", "pile610.plt");
    EXPECT_EQ(tables_in_report(f.report), (std::vector<int>{5, 1, 2, 3, 4}));
    const Lines rows = table_rows(f.report, order_api, 17);
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[0], "              0.00           0.0           8.1*         8.1");
    EXPECT_EQ(rows[1].substr(0, 32), "              1.50          31.4");
    EXPECT_EQ(rows[2].substr(0, 32), "              3.00          74.1");
    EXPECT_EQ(rows[6], "              9.00         367.6         134.1        501.6");
    EXPECT_EQ(rows[8].substr(0, 32), "             12.00         583.8");
    EXPECT_EQ(rows[16].substr(0, 32), "             23.00        1986.3");
    // The API rows follow those of the four pass-1 tables; the load
    // transfer is based on USACE.
    const std::size_t api = 4 * 17;
    ASSERT_GE(f.plot.size(), api + 18);
    EXPECT_EQ(f.plot[0], "           5          17           2           2");
    EXPECT_EQ(f.plot[api + 1], "     0.00       0.0       8.1        8.1      9.688");
    EXPECT_EQ(f.plot[api + 7], "     9.00     367.6     134.1      501.6     34.183");
    EXPECT_EQ(f.plot[api + 16].substr(0, 9), "    22.50");
    EXPECT_EQ(f.plot[api + 17].substr(0, 20), "    23.00    1986.3 ");
    EXPECT_EQ(f.plot[api + 17].substr(42), "   88.058");
}

}  // namespace
}  // namespace pileaxial
