// Setting up the segments: snapping of the soil points, the segment count
// and its rejections, the segment height, and the soil columns taken at
// each segment's mid-depth.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "profile/profile.h"
#include "support/temp_dir.h"
#include "textio/textio.h"

namespace pileaxial {
namespace {

using testing_support::read_file;
using testing_support::TempDir;

// A vertical pile over a profile of the given depth, cut in increments dz.
AnalysisState& fresh_profile(double profile_depth, double dz, double pile_length = 10.0) {
    AnalysisState& s = analysis_state();
    reset_analysis_state(s);
    s.unit_system = 1;
    s.tension_factor = 1.0;
    s.water_table_depth = water_table_sentinel;
    s.soil_profile_depth = profile_depth;
    s.length_increment = dz;
    s.pile_length = pile_length;
    s.batter_cosine = 1.0;
    return s;
}

void set_depths(AnalysisState& s, const std::vector<double>& depths) {
    s.soil_point_count = static_cast<int>(depths.size());
    for (int j = 1; j <= s.soil_point_count; ++j) s.soil_point_depth(j) = depths[static_cast<std::size_t>(j - 1)];
}

// Runs build_segments with the report open; gives back the report and the
// console output.
struct Outcome {
    bool accepted;
    std::string report;
    std::string console;
};
Outcome build(AnalysisState& s) {
    TempDir dir;
    open_text_file(unit_report, "r.out");
    testing::internal::CaptureStdout();
    const bool accepted = build_segments(s);
    std::string console = testing::internal::GetCapturedStdout();
    close_text_file(unit_report);
    return {accepted, read_file("r.out"), console};
}

// ---------------------------------------------------------------------
// Segment count

TEST(SegmentCount, WholeIncrementsOfTheProfileDepthWithTolerance) {
    struct Case {
        double depth, dz;
        int segments;
    };
    const Case cases[] = {
        {50.0, 1.0, 50}, {49.9999995, 1.0, 50}, {49.99, 1.0, 49}, {50.0, 0.1, 500}, {1.0, 1.0, 1},
    };
    for (const Case& c : cases) {
        AnalysisState& s = fresh_profile(c.depth, c.dz);
        set_depths(s, {0.0, 100.0});
        const Outcome out = build(s);
        ASSERT_TRUE(out.accepted) << c.depth;
        EXPECT_EQ(out.report, "");
        interpolate_segment_columns(s);
        EXPECT_EQ(s.segment_count, c.segments) << c.depth << " / " << c.dz;
    }
}

TEST(SegmentCount, StartsPassOneWithTheSegmentHeightOfTheBatter) {
    AnalysisState& s = fresh_profile(20.0, 1.0);
    set_depths(s, {0.0, 30.0});
    s.batter_cosine = 0.9396926174636471;  // cos 20 degrees
    ASSERT_TRUE(build(s).accepted);
    EXPECT_EQ(s.analysis_pass, 1);
    EXPECT_EQ(s.run_status, 0);
    EXPECT_DOUBLE_EQ(s.vertical_increment, 0.9396926174636471);
}

TEST(SegmentCount, RejectionsWriteTheirMessageOnConsoleAndReport) {
    auto too_many_segments = [](const std::string& count) {
        return "\r\n\r\n YOUR NUMBERS OF SEGMENT " + count + " IS LARGER THAN\r\n"
               " DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF \r\n"
               " SEGMENT OR CONSULT TALREX, INC. FOR CHANGING THE DEFAULT VALUE\r\n";
    };
    const std::string too_many = too_many_segments(" 501");
    const std::string invalid = "\r\n\r\n          COMPUTATION DOES NOT PROCEED BECAUSE OF INVALID INPUT:\r\n          ";
    const std::string none = invalid + "THE SOIL PROFILE DEPTH IS LESS THAN ONE INCREMENT OF PILE LENGTH\r\n";
    const std::string grid = invalid + "THE PILE LENGTH GIVES MORE THAN 500 GRID POINTS\r\n";
    struct Case {
        double depth, dz, pile_length;
        std::string message;  // empty: accepted
    };
    const Case cases[] = {
        {50.1, 0.1, 10.0, too_many},
        {50.1, 0.1, 600.0, too_many},  // the segment count is tested first
        {0.5, 1.0, 10.0, none},
        {0.5, 1.0, 600.0, none},  // then the missing segments
        {-5.0, 1.0, 10.0, none},
        {400.0, 1.0, 500.0, grid},  // 501 grid points
        {400.0, 1.0, 499.0, ""},    // 500 grid points
        {400.0, 0.0, 10.0, too_many_segments("****")},  // no increment
        {0.0, 0.0, 10.0, none},
    };
    for (const Case& c : cases) {
        AnalysisState& s = fresh_profile(c.depth, c.dz, c.pile_length);
        set_depths(s, {0.0, 1000.0});
        const Outcome out = build(s);
        EXPECT_EQ(out.accepted, c.message.empty()) << c.depth << " " << c.pile_length;
        EXPECT_EQ(out.report, c.message) << c.depth << " " << c.pile_length;
        EXPECT_EQ(out.console, c.message) << c.depth << " " << c.pile_length;
        EXPECT_EQ(s.run_status, c.message.empty() ? 0 : 1);
    }
}

// ---------------------------------------------------------------------
// Snapping of the soil point depths

TEST(Snapping, PointsCloserThanAnIncrementMove) {
    struct Case {
        double dz;
        std::vector<double> read, snapped;
    };
    const std::vector<Case> cases = {
        {1.0, {0.0, 0.4, 1.2, 1.5, 5.0}, {0.0, 0.0, 1.2, 1.2, 5.0}},
        {1.0, {0.0, 10.0, 10.7}, {0.0, 10.0, 11.0}},
        {1.0, {0.0, 10.0, 10.5}, {0.0, 10.0, 11.0}},  // half an increment moves down
        {1.0, {0.0, 10.0, 11.0}, {0.0, 10.0, 11.0}},  // a whole increment stays
        {1.0, {0.0, 10.0, 8.0, 9.0}, {0.0, 10.0, 10.0, 10.0}},  // points above their predecessor
        {2.0, {0.0, 0.9, 3.0, 4.5}, {0.0, 0.0, 3.0, 5.0}},
        {1.0, {3.0}, {3.0}},
    };
    for (const Case& c : cases) {
        AnalysisState& s = fresh_profile(5.0, c.dz);
        set_depths(s, c.read);
        ASSERT_TRUE(build(s).accepted);
        for (int j = 1; j <= s.soil_point_count; ++j)
            EXPECT_EQ(s.soil_point_depth(j), c.snapped[static_cast<std::size_t>(j - 1)]) << "point " << j;
    }
}

TEST(Snapping, UsesTheIncrementAlongThePileForABatteredPile) {
    AnalysisState& s = fresh_profile(10.0, 1.0);
    s.batter_cosine = 0.9396926174636471;
    set_depths(s, {0.0, 0.95, 5.0});
    ASSERT_TRUE(build(s).accepted);
    EXPECT_EQ(s.soil_point_depth(2), 1.0);
    EXPECT_EQ(s.soil_point_depth(3), 5.0);
}

// ---------------------------------------------------------------------
// Soil columns at the segments

// Soil points with a type and a unit weight each; vertical pile.
AnalysisState& layered(double profile_depth, double dz, const std::vector<double>& depths,
                       const std::vector<double>& types, const std::vector<double>& weights) {
    AnalysisState& s = fresh_profile(profile_depth, dz);
    set_depths(s, depths);
    for (int j = 1; j <= s.soil_point_count; ++j) {
        s.soil_point_type(j) = types[static_cast<std::size_t>(j - 1)];
        s.soil_point_unit_weight(j) = weights[static_cast<std::size_t>(j - 1)];
    }
    EXPECT_TRUE(build(s).accepted);
    interpolate_segment_columns(s);
    return s;
}

TEST(SegmentColumns, GeometryIsARunningSumOfTheSegmentHeight) {
    AnalysisState& s = fresh_profile(10.0, 1.0, 9.0);
    s.batter_cosine = 0.9396926174636471;
    set_depths(s, {0.0, 20.0});
    ASSERT_TRUE(build(s).accepted);
    interpolate_segment_columns(s);
    ASSERT_EQ(s.segment_count, 10);
    EXPECT_EQ(s.segment_top_depth(1), 0.0);
    double top = 0.0;
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(s.segment_top_depth(i), top);
        EXPECT_EQ(s.segment_bottom_depth(i), top + 0.9396926174636471);
        top = s.segment_bottom_depth(i);
    }
    EXPECT_EQ(s.grid_point_count, 10);
}

TEST(SegmentColumns, MidDepthValueOfTheIntervalHoldingTheTop) {
    AnalysisState& s = fresh_profile(10.0, 1.0);
    set_depths(s, {0.0, 10.0});
    s.soil_point_type(1) = 1.0;
    s.soil_point_type(2) = 2.0;
    s.soil_point_friction_angle(1) = 30.0;
    s.soil_point_friction_angle(2) = 40.0;
    ASSERT_TRUE(build(s).accepted);
    interpolate_segment_columns(s);
    EXPECT_DOUBLE_EQ(s.segment_friction_angle(3), 32.5);
    EXPECT_EQ(s.segment_soil_type(3), 1.0);
}

TEST(SegmentColumns, TheTopChoosesTheIntervalAndItsLineExtendsBelowItsLowerPoint) {
    // Sand to 10 ft, clay below; unit weights 120, 110, 70 at 0, 10, 30 ft.
    {
        AnalysisState& s = layered(30.0, 1.0, {0.0, 10.0, 30.0}, {1.0, 2.0, 2.0}, {120.0, 110.0, 70.0});
        EXPECT_EQ(s.segment_soil_type(10), 1.0);
        EXPECT_DOUBLE_EQ(s.segment_unit_weight(10), 110.5);
        EXPECT_EQ(s.segment_soil_type(11), 2.0);
        EXPECT_DOUBLE_EQ(s.segment_unit_weight(11), 109.0);
    }
    {
        // Increments of 3 ft: segment 4 spans 9 to 12 ft, its middle 10.5 ft.
        AnalysisState& s = layered(30.0, 3.0, {0.0, 10.0, 30.0}, {1.0, 2.0, 2.0}, {120.0, 110.0, 70.0});
        EXPECT_EQ(s.segment_soil_type(4), 1.0);
        EXPECT_DOUBLE_EQ(s.segment_unit_weight(4), 109.5);
        EXPECT_EQ(s.segment_soil_type(5), 2.0);  // top 12 ft, middle 13.5 ft
        EXPECT_DOUBLE_EQ(s.segment_unit_weight(5), 103.0);
    }
}

TEST(SegmentColumns, ATopWithinAMillionthAboveAPointStartsTheNextInterval) {
    // Sand of 120 pcf at 0 ft over clay of 100 pcf and 60 pcf at 5 ft; the
    // clay point lies just below the segment top of 1 ft.
    struct Case {
        double dz, profile_depth, clay_depth, lower_depth;
        int segment;
        double type, weight;
    };
    const Case cases[] = {
        // 5e-7 below the top: the clay interval, its line at 1.5 ft.
        {1.0, 3.0, 1.0000005, 5.0, 2, 2.0, 95.00000437500054},
        // 1.5e-6 below the top: still the sand interval, extended to 1.5 ft.
        {1.0, 3.0, 1.0000015, 5.0, 2, 1.0, 90.0000449999325},
        // Ten tops of 0.1 ft sum to 0.9999999999999999: the clay interval
        // (1 to 3 ft) at the middle 1.0499999999999998 ft.
        {0.1, 2.0, 1.0, 3.0, 11, 2.0, 99.0},
    };
    for (const Case& c : cases) {
        AnalysisState& s =
            layered(c.profile_depth, c.dz, {0.0, c.clay_depth, c.lower_depth}, {1.0, 2.0, 2.0}, {120.0, 100.0, 60.0});
        EXPECT_EQ(s.segment_soil_type(c.segment), c.type) << c.clay_depth;
        EXPECT_NEAR(s.segment_unit_weight(c.segment), c.weight, 1e-11) << c.clay_depth;
    }
}

TEST(SegmentColumns, BelowTheDeepestPointTheSegmentsTakeItsValues) {
    // The profile reaches 4 ft below the deepest soil point.
    AnalysisState& s = layered(14.0, 1.0, {0.0, 10.0}, {1.0, 2.0}, {120.0, 100.0});
    ASSERT_EQ(s.segment_count, 14);
    EXPECT_DOUBLE_EQ(s.segment_unit_weight(10), 101.0);  // middle 9.5 ft
    for (int i = 11; i <= 14; ++i) {
        EXPECT_EQ(s.segment_soil_type(i), 2.0) << i;
        EXPECT_EQ(s.segment_unit_weight(i), 100.0) << i;
    }
}

TEST(SegmentColumns, IntervalWithoutThicknessGivesItsUpperPointsValues) {
    // Two points at 5 ft: the first segments lie in an interval of no
    // thickness.
    AnalysisState& s = layered(8.0, 1.0, {5.0, 5.0, 10.0}, {1.0, 2.0, 2.0}, {120.0, 90.0, 80.0});
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(s.segment_unit_weight(i), 120.0) << i;
        EXPECT_EQ(s.segment_soil_type(i), 1.0) << i;
    }
    EXPECT_DOUBLE_EQ(s.segment_unit_weight(6), 89.0);  // middle 5.5 ft between 90 and 80
}

TEST(SegmentColumns, LimitsBesideANotLimitedPointTakeTheUpperPointsValue) {
    // Maximum unit friction: 1.0 at 0 ft, not limited at 10 ft, 2.5 at 30 ft,
    // 3.0 at 40 ft. Maximum bearing: 50 at 0 ft, 60 at 10 ft, not limited
    // below.
    AnalysisState& s = fresh_profile(40.0, 1.0);
    set_depths(s, {0.0, 10.0, 30.0, 40.0});
    const double friction[] = {1.0, unlimited_value, 2.5, 3.0};
    const double bearing[] = {50.0, 60.0, unlimited_value, unlimited_value};
    const double weight[] = {120.0, 110.0, 70.0, 60.0};
    for (int j = 1; j <= 4; ++j) {
        s.soil_point_max_unit_friction(j) = friction[j - 1];
        s.soil_point_max_unit_bearing(j) = bearing[j - 1];
        s.soil_point_unit_weight(j) = weight[j - 1];
    }
    ASSERT_TRUE(build(s).accepted);
    interpolate_segment_columns(s);
    struct Row {
        int segment;
        double friction, bearing, weight;
    };
    const Row rows[] = {
        {5, 1.0, 54.5, 115.5},              // 0 to 10 ft, middle 4.5 ft
        {11, unlimited_value, 60.0, 109.0},  // 10 to 30 ft, middle 10.5 ft
        {31, 2.525, unlimited_value, 69.5},  // 30 to 40 ft, middle 30.5 ft
    };
    for (const Row& r : rows) {
        EXPECT_DOUBLE_EQ(s.segment_max_unit_friction(r.segment), r.friction) << r.segment;
        EXPECT_DOUBLE_EQ(s.segment_max_unit_bearing(r.segment), r.bearing) << r.segment;
        EXPECT_DOUBLE_EQ(s.segment_unit_weight(r.segment), r.weight) << r.segment;
    }
}

TEST(SegmentColumns, EveryColumnIsCarriedToItsSegmentColumn) {
    // Each column rises by one unit per foot from its own start value, so
    // that the segment over 2 to 3 ft (middle 2.5 ft) holds start + 2.5.
    AnalysisState& s = fresh_profile(5.0, 1.0);
    s.unit_system = 2;
    set_depths(s, {0.0, 10.0});
    Soil* columns[] = {&s.soil_point_earth_pressure, &s.soil_point_unit_weight, &s.soil_point_friction_angle,
                       &s.soil_point_bearing_factor, &s.soil_point_max_unit_friction, &s.soil_point_max_unit_bearing,
                       &s.soil_point_undrained_strength, &s.soil_point_remolded_strength, &s.soil_point_blow_count,
                       &s.soil_point_plasticity_index, &s.soil_point_cpt_qc, &s.soil_point_lrfd_friction,
                       &s.soil_point_lrfd_bearing, &s.soil_point_override_value, &s.soil_point_user_unit_friction,
                       &s.soil_point_user_unit_bearing};
    double start = 1.0;
    for (Soil* c : columns) {
        (*c)(1) = start;
        (*c)(2) = start + 10.0;
        start += 100.0;
    }
    ASSERT_TRUE(build(s).accepted);
    interpolate_segment_columns(s);
    const double got[] = {s.segment_earth_pressure(3), s.segment_unit_weight(3), s.segment_friction_angle(3),
                          s.segment_bearing_factor(3), s.segment_max_unit_friction(3), s.segment_max_unit_bearing(3),
                          s.segment_undrained_strength(3), s.segment_remolded_strength(3), s.segment_blow_count(3),
                          s.segment_plasticity_index(3), s.segment_cpt_qc(3), s.segment_lrfd_friction(3),
                          s.segment_lrfd_bearing(3), s.segment_adhesion_case(3), s.segment_user_unit_friction(3),
                          s.segment_user_unit_bearing(3)};
    const double expected[] = {3.5, 103.5, 203.5, 303.5, 403.5, 503.5, 603.5, 703.5,
                               803.5, 903.5, 1003.5, 1103.5, 1203.5, 1303.5, 1403.5, 1503.5};
    for (int k = 0; k < 16; ++k) EXPECT_DOUBLE_EQ(got[k], expected[k]) << "column " << k;
    EXPECT_DOUBLE_EQ(s.segment_tip_reference_movement(3), 1303.5);
}

TEST(SegmentColumns, EnglishUserValuesInKsfTimesTheTensionFactor) {
    struct Case {
        int unit_system;
        double factor, value, expected;
    };
    const Case cases[] = {
        {1, 0.8, 500.0, 0.4}, {1, 1.0, 500.0, 0.5}, {2, 0.8, 25.0, 25.0}, {2, 1.0, 25.0, 25.0},
    };
    for (const Case& c : cases) {
        AnalysisState& s = fresh_profile(5.0, 1.0);
        s.unit_system = c.unit_system;
        s.tension_factor = c.factor;
        s.loading_type = 2;  // compression: the factor applies all the same
        set_depths(s, {0.0, 10.0});
        for (int j = 1; j <= 2; ++j) {
            s.soil_point_user_unit_friction(j) = c.value;
            s.soil_point_user_unit_bearing(j) = c.value;
        }
        ASSERT_TRUE(build(s).accepted);
        interpolate_segment_columns(s);
        EXPECT_DOUBLE_EQ(s.segment_user_unit_friction(2), c.expected) << c.unit_system << " " << c.factor;
        EXPECT_DOUBLE_EQ(s.segment_user_unit_bearing(2), c.expected) << c.unit_system << " " << c.factor;
    }
}

TEST(SegmentColumns, GridPointsCountAlongTheEmbeddedPile) {
    struct Case {
        double pile_length, cosine;
        int grid_points;
    };
    const Case cases[] = {{49.5, 0.9396926174636471, 50}, {50.0, 1.0, 51}, {49.9999995, 1.0, 51}};
    for (const Case& c : cases) {
        AnalysisState& s = fresh_profile(60.0, 1.0, c.pile_length);
        s.batter_cosine = c.cosine;
        set_depths(s, {0.0, 100.0});
        ASSERT_TRUE(build(s).accepted);
        interpolate_segment_columns(s);
        EXPECT_EQ(s.grid_point_count, c.grid_points) << c.pile_length;
        EXPECT_EQ(s.segment_count, 60);
    }
}

TEST(SegmentColumns, EachPassClearsTheCriticalDepthFoundByStress) {
    for (int option : {0, 1, 2}) {
        AnalysisState& s = fresh_profile(5.0, 1.0);
        set_depths(s, {0.0, 10.0});
        s.critical_depth_option = option;
        s.critical_depth = 15.0;
        ASSERT_TRUE(build(s).accepted);
        interpolate_segment_columns(s);
        EXPECT_EQ(s.critical_depth, option == 1 ? 0.0 : 15.0) << option;
    }
}

}  // namespace
}  // namespace pileaxial
