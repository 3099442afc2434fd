// The load-transfer march from the tip to the head, its lookups and the
// axial stiffness of the pile.
#include <gtest/gtest.h>

#include <cmath>

#include "settlement/fixture.h"

namespace pileaxial {
namespace {

using testing_support::fresh_state;
using testing_support::OutputFiles;
using testing_support::set_grid;
using testing_support::set_soil;
using testing_support::uniform_english_pile;

// Uniform 20 ft pile, three segments of 80 in: every middle moves more than
// 0.1 in at a tip movement of 0.5 in, so each sand curve gives its full
// 11.0524 psi and each segment takes 3.1416 x 12 x 80 x 11.0524 = 33333 lb.
// Tip: 0.5 in lies between 0.013 D (100 kip) and 0.042 D (150 kip).
TEST(March, UniformPileByHandForOneTipMovement) {
    auto s = fresh_state();
    uniform_english_pile(*s);
    OutputFiles files;
    solve_load_transfer(*s);
    const SettlementData& d = s->settlement;
    EXPECT_DOUBLE_EQ(d.assumed_tip_movements(7), 0.5);
    EXPECT_DOUBLE_EQ(d.settlement_tip_load(7), 149425.2883160677);
    EXPECT_DOUBLE_EQ(d.settlement_top_load(7), 249425.28831606772);
    EXPECT_DOUBLE_EQ(d.settlement_top_movement(7), 0.659540230652854);
    files.finish();
    // Plot: 1 count + 3 curves of 11 lines + 10 tip lines, then three
    // load-distribution records per tip movement, from the tip upwards.
    ASSERT_EQ(files.plot.size(), 1u + 33u + 10u + 27u);
    const std::size_t first = 44 + 6 * 3;
    EXPECT_EQ(files.plot[first + 0], "    0.167E+02    0.166E+03    0.521E+00");
    EXPECT_EQ(files.plot[first + 1], "    0.100E+02    0.199E+03    0.570E+00");
    EXPECT_EQ(files.plot[first + 2], "    0.333E+01    0.233E+03    0.627E+00");
}

TEST(March, StickUpAndZeroFrictionLengthTransferNoLoad) {
    auto s = fresh_state();
    uniform_english_pile(*s);
    s->stickup_length = 10.0;        // head 120 in above the ground
    s->zero_friction_length = 16.0;  // 192 in from the head
    OutputFiles files;
    solve_load_transfer(*s);
    const SettlementData& d = s->settlement;
    // Segments of 120 in; middles 300, 180 and 60 in below the head.
    EXPECT_DOUBLE_EQ(d.tz_curve_depth(1), 120.0);
    EXPECT_DOUBLE_EQ(d.tz_curve_depth(3), 360.0);
    EXPECT_EQ(d.tz_curve_tmax(1), 0.0);  // the curve at the ground surface
    EXPECT_GT(d.node_load(2), d.node_load(1));
    EXPECT_EQ(d.node_load(3), d.node_load(2));  // within the zero friction length
    EXPECT_EQ(d.node_load(4), d.node_load(3));  // above the ground surface
}

// A 30 ft pile of 12 in in sand, grid every 10 ft with cumulative friction
// 0, 10, 40 and 100 kip: the node curves at 0, 10, 20 and 30 ft carry slopes
// of 3, 4.5, 6 and 6 kip/ft. Four segments of 90 in; at a tip movement of
// 2 in every middle is past 0.1 in, so t is the interpolated tmax and each
// segment takes 90 in x 1000 / 12 = 7500 lb per kip/ft of slope. Middles at
// 315, 225, 135 and 45 in: curve 3 alone (below the last curve searched),
// curves 2 and 3 at 7/8 and at 1/8, curves 1 and 2 at 3/8 (the top segment).
TEST(March, EachSegmentTakesTheNodeCurvesAroundItsMiddle) {
    auto s = fresh_state();
    s->unit_system = 1;
    set_unit_labels(*s);
    s->pile_length = 30.0;
    set_grid(*s, 10.0, {0.0, 10.0, 40.0, 100.0});
    s->node_count = 4;
    s->outside_diameter = 12.0;
    s->section_area = 10.0;
    s->elastic_modulus = 30.0e6;
    s->load_transfer_method = order_api;
    set_soil(*s, {{0.0, 1.0, 30.0}, {40.0, 1.0, 30.0}});
    OutputFiles files;
    solve_load_transfer(*s);
    const SettlementData& d = s->settlement;
    const double slopes[4] = {6.0, 4.5 + 1.5 * 0.875, 4.5 + 1.5 * 0.125, 3.0 + 1.5 * 0.375};
    double load = 0.0;
    EXPECT_EQ(d.node_load(1), 0.0);
    for (int i = 1; i <= 4; ++i) {
        load += 7500.0 * slopes[i - 1];
        EXPECT_NEAR(d.node_load(i + 1), load, 1e-6 * load) << "segment " << i;
    }
    EXPECT_NEAR(d.settlement_top_load(9), 150468.75, 1e-3);
}

TEST(March, PileShorterThanOneIncrementRunsOneSegment) {
    auto s = fresh_state();
    uniform_english_pile(*s);
    s->pile_length = 0.5;
    set_grid(*s, 1.0, {0.0});
    s->grid_tip_resistance(1) = 10.0;
    s->node_count = 1;
    OutputFiles files;
    solve_load_transfer(*s);
    const SettlementData& d = s->settlement;
    EXPECT_EQ(d.tz_curve_count, 0);
    // 2.0 in lies beyond 0.1 D = 1.2 in: Qp; the 6 in pile only shortens.
    EXPECT_DOUBLE_EQ(d.settlement_tip_load(9), 10000.0);
    EXPECT_DOUBLE_EQ(d.settlement_top_load(9), 10000.0);
    EXPECT_DOUBLE_EQ(d.settlement_top_movement(9), 2.0002);
    files.finish();
    EXPECT_EQ(files.plot.size(), 1u + 33u + 10u + 9u);
}

// One segment of 120 in of a two-node pile, API clay curve of 10 psi on a
// 12 in pile, AE 340000 lb, the bottom pulled at -15000 lb while it moves
// 1.0 in. Plain iteration swings between 0.149 in (near the peak) and
// 0.300 in (on the residual) for ever; the fixed point, 0.2059 in on the
// softening branch, is found by bisection: t = 9.2841 psi.
class SoftSegment : public ::testing::Test {
protected:
    void SetUp() override {
        s = fresh_state();
        s->unit_system = 1;
        s->pile_length = 20.0;
        s->outside_diameter = 12.0;
        s->load_transfer_method = order_api;
        SettlementData& d = s->settlement;
        d.tz_node_count = 2;
        d.tz_curve_count = 1;
        for (int c = 1; c <= 2; ++c) {
            d.tz_curve_depth(c) = 240.0 * (c - 1);
            d.tz_curve_tmax(c) = 10.0;
            d.tz_curve_point_count(c) = 10;
            build_clay_tz_curve(*s, c);
        }
        d.axial_stiffness_point_count = 1;
        d.axial_stiffness_distance(2) = 240.0;
        d.axial_stiffness_value(1) = 340000.0;
        d.axial_stiffness_value(2) = 340000.0;
        d.tip_curve_point_count = 10;
        for (int k = 2; k <= 10; ++k) {
            d.tip_curve_movement(k) = 0.5 * (k - 1);
            d.tip_curve_load(k) = -15000.0;
        }
        d.assumed_tip_movements(1) = 1.0;
    }
    std::unique_ptr<AnalysisState> s;
    OutputFiles files;
};

TEST_F(SoftSegment, RelaxationSettlesOnTheFixedPoint) {
    prepare_march(*s);
    march_from_tip(*s, 1);
    const SettlementData& d = s->settlement;
    EXPECT_NEAR(d.node_load(2), 27000.50376670566, 2.0);
    EXPECT_NEAR(d.node_movement(2), 3.1177359588304108, 5e-4);
    EXPECT_TRUE(std::isfinite(d.settlement_top_load(1)));
    EXPECT_TRUE(std::isfinite(d.settlement_top_movement(1)));
}

TEST_F(SoftSegment, SegmentWithoutFixedPointStopsAtThePassLimit) {
    // A brittle curve: 10 psi up to 0.1 in, nothing beyond. With the bottom
    // at 0.05 in and no load the middle estimate jumps between 0.05 and
    // 0.15 in and no movement satisfies the segment.
    SettlementData& d = s->settlement;
    const double z[10] = {0.0, 0.001, 0.1, 0.1, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0};
    const double t[10] = {0.0, 10.0, 10.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int k = 1; k <= 10; ++k) {
        d.tz_curve_movement(1, k) = z[k - 1];
        d.tz_curve_load(1, k) = t[k - 1];
    }
    const double ap = f32(3.1416) * 12.0 * 120.0;
    const double ae = 120.0 * ap / 0.08;  // middle rises 0.01 in per psi
    d.axial_stiffness_value(1) = ae;
    d.axial_stiffness_value(2) = ae;
    for (int k = 2; k <= 10; ++k) d.tip_curve_load(k) = 0.0;
    d.assumed_tip_movements(1) = 0.05;
    prepare_march(*s);
    march_from_tip(*s, 1);
    const double p = d.node_load(2);
    EXPECT_TRUE(p == 0.0 || std::fabs(p - ap * 10.0) < 1e-6) << p;
    EXPECT_TRUE(std::isfinite(d.settlement_top_movement(1)));
}

TEST(Lookup, CurveBelowFirstPointBetweenEqualPointsAndBeyondLast) {
    auto s = fresh_state();
    SettlementData& d = s->settlement;
    d.tz_curve_point_count(1) = 10;
    const double z[10] = {0.0, 0.1, 0.2, 0.2, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
    const double t[10] = {0.0, 2.0, 4.0, 6.0, 8.0, 8.0, 8.0, 8.0, 8.0, 7.0};
    for (int k = 1; k <= 10; ++k) {
        d.tz_curve_movement(1, k) = z[k - 1];
        d.tz_curve_load(1, k) = t[k - 1];
    }
    struct Case {
        double z;
        double t;
    };
    const Case cases[] = {{-0.3, 0.0}, {0.0, 0.0}, {0.05, 1.0}, {0.1, 2.0}, {0.2, 4.0},
                          {0.3, 7.0},  {0.85, 7.5}, {0.9, 7.0},  {3.0, 7.0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(curve_load_at(*s, 1, c.z), c.t) << c.z;
}

TEST(Lookup, TipLoadBeyondTheCurveHoldsItsLastPoint) {
    auto s = fresh_state();
    s->unit_system = 1;
    set_unit_labels(*s);
    s->outside_diameter = 8.0;  // the API curve ends at 1.6 in
    s->grid_point_count = 2;
    s->grid_tip_resistance(2) = 100.0;
    s->load_transfer_method = order_api;
    OutputFiles files;
    build_tip_qz_curve(*s);
    EXPECT_DOUBLE_EQ(tip_load_at(*s, 2.0), 100000.0);
    // 0.05 in between 0.002 D = 0.016 in (25 kip) and 0.013 D = 0.104 in
    // (50 kip); the single-precision constants move it by 4e-4 lb.
    EXPECT_NEAR(tip_load_at(*s, 0.05), 25000.0 + 25000.0 * (0.05 - 0.016) / 0.088, 0.01);
}

TEST(Lookup, NodeCurvesAroundADepth) {
    auto s = fresh_state();
    SettlementData& d = s->settlement;
    d.tz_node_count = 4;
    d.tz_curve_count = 3;
    for (int c = 1; c <= 4; ++c) {
        d.tz_curve_depth(c) = 100.0 * (c - 1);
        d.tz_curve_point_count(c) = 10;
        for (int k = 2; k <= 10; ++k) {
            d.tz_curve_movement(c, k) = 0.1 * k;
            d.tz_curve_load(c, k) = 10.0 * c;  // flat at 10 c beyond 0.2
        }
    }
    struct Case {
        double v;
        double t;
        const char* why;
    };
    const Case cases[] = {
        {-5.0, 0.0, "above the first curve (in the stick-up)"},
        {0.0, 10.0, "on curve 1"},
        {25.0, 12.5, "a quarter of the way from curve 1 to curve 2"},
        {100.0, 20.0, "on curve 2"},
        {250.0, 30.0, "below curve N - 1: curve 3 alone, curve 4 is not read"},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(load_transfer_at(*s, c.v, 1.5), c.t) << c.why;
}

TEST(AxialStiffness, UniformSectionChoosesItsArea) {
    struct Case {
        int unit_system;
        double section_area;
        double tip_area;
        double expected_area;
        const char* why;
    };
    const Case cases[] = {
        {1, 10.0, 0.5, 10.0, "section area given"},
        {1, 0.0, 0.5, 72.0, "tip area of 0.5 ft2 in in2"},
        {2, 0.0, 0.01, 0.01, "SI tip area in m2"},
        {1, 0.0, 0.0, f32(0.7854) * 23.0, "annulus of 12 in and 11 in"},
    };
    for (const Case& c : cases) {
        auto s = fresh_state();
        s->unit_system = c.unit_system;
        s->pile_length = 20.0;
        s->outside_diameter = 12.0;
        s->circular_inside_diameter = 11.0;
        s->section_area = c.section_area;
        s->tip_area = c.tip_area;
        s->elastic_modulus = 1000.0;
        build_axial_stiffness_table(*s);
        EXPECT_EQ(s->settlement.axial_stiffness_point_count, 1) << c.why;
        for (double distance : {0.0, 100.0, 240.0, 300.0})
            EXPECT_DOUBLE_EQ(axial_stiffness_at(*s, distance), c.expected_area * 1000.0) << c.why;
    }
}

TEST(AxialStiffness, AreaTableAlongThePile) {
    auto s = fresh_state();
    s->unit_system = 1;
    s->pile_length = 20.0;
    s->elastic_modulus = 1000.0;
    s->area_mode = 2;
    s->area_point_count = 3;
    const double distance_ft[3] = {0.0, 10.0, 15.0};
    const double area_in2[3] = {20.0, 10.0, 10.0};
    for (int k = 1; k <= 3; ++k) {
        s->area_point_distance(k) = distance_ft[k - 1];
        s->area_point_value(k) = area_in2[k - 1];
    }
    build_axial_stiffness_table(*s);
    EXPECT_DOUBLE_EQ(axial_stiffness_at(*s, 60.0), 15000.0);   // halfway to 120 in
    EXPECT_DOUBLE_EQ(axial_stiffness_at(*s, 120.0), 10000.0);
    EXPECT_DOUBLE_EQ(axial_stiffness_at(*s, 230.0), 10000.0);  // beyond 180 in: last area
    s->area_point_count = 1;
    build_axial_stiffness_table(*s);
    for (double distance : {0.0, 100.0, 230.0}) EXPECT_DOUBLE_EQ(axial_stiffness_at(*s, distance), 20000.0);
}

}  // namespace
}  // namespace pileaxial
