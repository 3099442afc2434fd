// Whole computation passes with the USACE and the user-specified methods:
// the ARMY CORPS and GENERAL tables and their plot rows, worked by hand on
// uniform sand; the API RP-2A flag's default earth pressure coefficient;
// English user values times the tension factor in compression; the GENERAL
// tip row of a battered pile whose grid reaches below the last segment.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "profile/profile.h"
#include "run_fixture.h"

namespace pileaxial {
namespace {

using run_testing::column;
using run_testing::Lines;
using run_testing::plot_rows;
using run_testing::run_passes;
using run_testing::RunFiles;

// A closed 12 in steel pile 20 ft in uniform sand (phi 32, K 0.8, 60 pcf),
// critical depth 10 diameters = 10 ft, rows every 5 ft, user values 500 psf
// friction and 40000 psf bearing; tables of USACE and GENERAL only.
AnalysisState& sand_run_state() {
    AnalysisState& s = run_testing::fresh_state();
    run_testing::set_pile(s, {.section_area = 18.06415, .closed_end_flag = 1, .load_transfer_method = order_usace});
    run_testing::only_tables(s, {order_usace, order_user});
    run_testing::set_uniform_soil(s, 30.0, {.user_unit_friction = 500.0, .user_unit_bearing = 40000.0});
    return s;
}

// Plot row fields: skin F8.1 from column 11, tip F8.1 from 21, total F9.1
// from 31, the fifth value F9.3 from 42.
TEST(UsaceAndUserRun, TablesWorkedByHandOnUniformSand) {
    AnalysisState& s = sand_run_state();
    const RunFiles f = run_passes(s);
    EXPECT_EQ(f.plot[0], "           2           5           1           2");
    // GENERAL first: 0.5 ksf x pi x length; tip 40 ksf x 0.7854 ft2.
    const Lines general = plot_rows(f, 0, 5);
    ASSERT_EQ(general.size(), 5u);
    EXPECT_EQ(column(general, 11, 8), (std::vector<std::string>{"     0.0", "     7.9", "    15.7", "    23.6", "    31.4"}));
    EXPECT_EQ(column(general, 21, 8), std::vector<std::string>(5, "    31.4"));
    EXPECT_EQ(column(general, 31, 9), (std::vector<std::string>{"     31.4", "     39.3", "     47.1", "     55.0", "     62.8"}));
    EXPECT_EQ(column(general, 42, 9), std::vector<std::string>(5, "    0.500"));
    // ARMY CORPS: 0.8 x 0.06 ksf/ft x tan(24 degrees) down to the critical
    // depth of 10 ft, constant below: 0.84, 3.36, 6.71, 10.07 kip.
    const Lines usace = plot_rows(f, 1, 5);
    ASSERT_EQ(usace.size(), 5u);
    EXPECT_EQ(column(usace, 11, 8), (std::vector<std::string>{"     0.0", "     0.8", "     3.4", "     6.7", "    10.1"}));
    EXPECT_EQ(column(usace, 42, 9),
              (std::vector<std::string>{"    0.000", "    0.107", "    0.214", "    0.214", "    0.214"}));
    for (const std::string& row : usace) EXPECT_GT(std::stod(row.substr(21, 8)), 0.0) << row;
    // The load-settlement analysis receives the USACE skin friction.
    EXPECT_NEAR(s.grid_cumulative_friction(21), 10.070823563144426, 1e-9);
}

TEST(UsaceAndUserRun, SiTablesWorkedByHand) {
    // 300 mm, 6 m in sand of 18 kN/m3, critical depth 3 m, rows every 3 m;
    // user values 20 kPa and 2000 kPa.
    AnalysisState& s = sand_run_state();
    s.unit_system = 2;
    set_unit_labels(s);
    s.output_step = 3;
    s.outside_diameter = 300.0;
    s.pile_length = 6.0;
    s.end_section_length = f32(6.0 - f32(1e-7));
    s.section_area = 0.01;
    s.elastic_modulus = 2.0e8;
    s.soil_profile_depth = 10.0;
    for (int j = 1; j <= 2; ++j) {
        s.soil_point_depth(j) = j == 1 ? 0.0 : 10.0;
        s.soil_point_unit_weight(j) = 18.0;
        s.soil_point_user_unit_friction(j) = 20.0;
        s.soil_point_user_unit_bearing(j) = 2000.0;
    }
    const RunFiles f = run_passes(s);
    const Lines general = plot_rows(f, 0, 3);
    ASSERT_EQ(general.size(), 3u);
    EXPECT_EQ(column(general, 11, 8), (std::vector<std::string>{"     0.0", "    56.5", "   113.1"}));
    EXPECT_EQ(column(general, 21, 8), std::vector<std::string>(3, "   141.4"));
    EXPECT_EQ(column(general, 42, 9), std::vector<std::string>(3, "   20.000"));
    // 0.8 x 18 kPa/m x tan(24 degrees) down to 3 m: 27.19 kN, then 19.23 kPa.
    const Lines usace = plot_rows(f, 1, 3);
    ASSERT_EQ(usace.size(), 3u);
    EXPECT_EQ(column(usace, 11, 8), (std::vector<std::string>{"     0.0", "    27.2", "    81.6"}));
    EXPECT_EQ(column(usace, 42, 9), (std::vector<std::string>{"    0.000", "   19.234", "   19.234"}));
    EXPECT_NEAR(s.grid_cumulative_friction(7), 81.57367086146986, 1e-9);
}

TEST(UsaceAndUserRun, ApiTableFlagGivesUsaceItsDefaultEarthPressure) {
    AnalysisState& s = sand_run_state();
    s.method_flags(order_api) = 1;
    const RunFiles f = run_passes(s);
    // K 1.25 in place of 0.8 (USACE is the second table of three).
    const Lines usace = plot_rows(f, 1, 5);
    ASSERT_EQ(usace.size(), 5u);
    EXPECT_EQ(column(usace, 11, 8), (std::vector<std::string>{"     0.0", "     1.3", "     5.2", "    10.5", "    15.7"}));
}

TEST(UsaceAndUserRun, EnglishUserValuesCarryTheTensionFactorInCompression) {
    AnalysisState& s = sand_run_state();
    s.tension_factor = 0.7;
    const RunFiles f = run_passes(s);
    const Lines general = plot_rows(f, 0, 5);
    ASSERT_EQ(general.size(), 5u);
    EXPECT_EQ(general[4].substr(11, 8), "    22.0");  // 0.35 ksf x pi x 20 ft
    EXPECT_EQ(general[4].substr(21, 8), "    22.0");  // 28 ksf x 0.7854 ft2
    EXPECT_EQ(general[4].substr(42, 9), "    0.350");
}

TEST(UsaceAndUserRun, BatteredGeneralTipRowBelowTheLastSegment) {
    // Batter 30 degrees and a soil profile of 20 ft: 20 segments of 0.866 ft
    // and 21 grid points, the last one below the last segment.
    AnalysisState& s = sand_run_state();
    s.batter_angle = 30 * f32(3.1415927) / f32(180.0);
    s.batter_cosine = std::cos(s.batter_angle);
    s.soil_profile_depth = 20.0;
    s.soil_point_depth(2) = 20.0;
    const RunFiles f = run_passes(s);
    ASSERT_EQ(s.segment_count, 20);
    ASSERT_EQ(s.grid_point_count, 21);
    const Lines general = plot_rows(f, 0, 5);
    ASSERT_EQ(general.size(), 5u);
    EXPECT_EQ(general[4].substr(0, 9), "    20.00");
    EXPECT_EQ(general[4].substr(11, 8), "    31.4");
    EXPECT_EQ(general[4].substr(21, 8), "    31.4");
    EXPECT_EQ(general[4].substr(42, 9), "    0.500");
    const Lines usace = plot_rows(f, 1, 5);
    ASSERT_EQ(usace.size(), 5u);
    EXPECT_GT(std::stod(usace[4].substr(11, 8)), 0.0);
    EXPECT_GT(std::stod(usace[4].substr(42, 9)), 0.0);
}

}  // namespace
}  // namespace pileaxial
