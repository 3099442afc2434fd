// Unit side resistance from the cumulative skin friction profile, and the
// soil (kind and friction angle) that a curve at a depth takes.
#include <gtest/gtest.h>

#include <cmath>

#include "settlement/fixture.h"

namespace pileaxial {
namespace {

using testing_support::fresh_state;
using testing_support::set_grid;
using testing_support::set_soil;

// psi from a slope in kip/ft on a 12 in pile: slope x 1000 / 12 / 12 / 3.1416.
TEST(UnitSideResistance, DifferenceByPositionOnTheGrid) {
    auto s = fresh_state();
    s->unit_system = 1;
    s->outside_diameter = 12.0;
    set_grid(*s, 5.0, {0.0, 10.0, 30.0, 60.0, 100.0});
    struct Case {
        double depth_in;
        double tmax;
        const char* rule;
    };
    const Case cases[] = {
        {0.0, 8.84192090617007, "forward from the surface: (30 - 10) / 5"},
        {36.0, 8.84192090617007, "forward above grid point 2"},
        {60.0, 11.052401132712589, "central at a grid point: (60 - 10) / 10"},
        {150.0, 15.473361585797624, "central: (100 - 30) / 10"},
        {200.0, 17.68384181234014, "backward in the last interval: (100 - 60) / 5"},
        {600.0, 17.68384181234014, "below the tip held at the last interval"},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(unit_side_resistance_at(*s, c.depth_in), c.tmax) << c.rule;
}

TEST(UnitSideResistance, CentralDifferenceOnceFrictionStartsAtTheSurface) {
    auto s = fresh_state();
    s->unit_system = 1;
    s->outside_diameter = 12.0;
    set_grid(*s, 5.0, {2.0, 10.0, 30.0, 60.0, 100.0});
    // (30 - 2) / (2 x 5) = 2.8 kip/ft.
    EXPECT_DOUBLE_EQ(unit_side_resistance_at(*s, 0.0), 6.18934463431905);
}

TEST(UnitSideResistance, SiInKilopascals) {
    auto s = fresh_state();
    s->unit_system = 2;
    s->outside_diameter = 0.3;  // m, as the analysis holds it
    set_grid(*s, 1.0, {0.0, 10.0, 30.0});
    // (30 - 10) / 1 kN/m over 0.3 x 3.1416 m.
    EXPECT_DOUBLE_EQ(unit_side_resistance_at(*s, 0.5), 21.220610174808172);
}

TEST(UnitSideResistance, ZeroWithFewerThanTwoGridPoints) {
    auto s = fresh_state();
    s->unit_system = 1;
    s->outside_diameter = 12.0;
    set_grid(*s, 5.0, {7.0});
    EXPECT_EQ(unit_side_resistance_at(*s, 0.0), 0.0);
    s->grid_point_count = 0;
    EXPECT_EQ(unit_side_resistance_at(*s, 10.0), 0.0);
}

TEST(UnitSideResistance, BatteredPileLooksUpItsLengthAlongThePile) {
    auto s = fresh_state();
    s->unit_system = 1;
    s->outside_diameter = 12.0;
    set_grid(*s, 5.0, {0.0, 10.0, 30.0, 60.0, 100.0});
    // 4.5 ft down lies 5.625 ft along a pile with cos(batter) 0.8: past grid
    // point 2, so the central difference (60 - 10) / 10.
    s->batter_angle = std::acos(0.8);
    EXPECT_DOUBLE_EQ(unit_side_resistance_at(*s, 54.0), 11.052401132712589);
    s->batter_angle = 0.0;
    EXPECT_DOUBLE_EQ(unit_side_resistance_at(*s, 54.0), 8.84192090617007);
}

// Points: sand 0 ft (30 deg), sand 10 ft (40), clay 10.05 ft, clay 20 ft
// (no angles), sand 30 ft (36); segments every 5 ft with angles 31 to 36.
class SoilAtDepthTest : public ::testing::Test {
protected:
    void SetUp() override {
        s = fresh_state();
        set_soil(*s, {{0.0, 1.0, 30.0}, {10.0, 1.0, 40.0}, {10.05, 2.0, 0.0}, {20.0, 2.0, 0.0}, {30.0, 1.0, 36.0}});
        s->segment_count = 6;
        for (int i = 1; i <= 6; ++i) {
            s->segment_top_depth(i) = 5.0 * (i - 1);
            s->segment_bottom_depth(i) = 5.0 * i;
            s->segment_friction_angle(i) = 30.0 + i;
        }
    }
    std::unique_ptr<AnalysisState> s;
};

struct SoilCase {
    double depth;
    int kind;
    double phi;
    const char* why;
};

const SoilCase soil_cases[] = {
        {0.0, 1, 30.0, "top of the sand interval"},
        {5.0, 1, 35.0, "halfway between 30 and 40 degrees"},
        {10.0, 1, 40.0, "the lower point belongs to the interval above"},
        // The thin interval 10 - 10.05 gets the next interval's kind; its
        // ends have no angle: segment 3 (top end, 10.05 ft) and segment 4
        // (bottom end, 20 ft), weight clamped to 0.
        {10.02, 2, 33.0, "thin interval takes the interval below"},
        {17.5, 2, 33.74874371859296, "segment angles at both ends"},
        {25.0, 2, 35.5, "clay above, sand below: clay kind; segment 5 (35) to 36 degrees"},
        {35.0, 2, 36.0, "below the profile: deepest interval, weight clamped to 1"},
};

TEST_F(SoilAtDepthTest, KindAndAngleOfTheIntervalHoldingTheDepth) {
    for (const SoilCase& c : soil_cases) {
        const SoilAtDepth soil = soil_at_depth(*s, c.depth);
        EXPECT_EQ(soil.kind, c.kind) << c.why;
        EXPECT_DOUBLE_EQ(soil.friction_angle, c.phi) << c.why;
    }
}

// A walk over a sequence of depths resumes its search only while they do
// not decrease: downwards, upwards, repeated and mixed orders give the soil
// of a search from the top.
TEST_F(SoilAtDepthTest, AWalkOverDepthsInAnyOrderFindsTheSameSoil) {
    const int orders[][7] = {
        {0, 1, 2, 3, 4, 5, 6},
        {6, 5, 4, 3, 2, 1, 0},
        {6, 6, 0, 0, 3, 3, 1},
        {2, 5, 1, 6, 0, 4, 3},
    };
    for (const auto& order : orders) {
        SoilWalk walk;
        for (int k : order) {
            const SoilCase& c = soil_cases[k];
            const SoilAtDepth soil = walk.at(*s, c.depth);
            EXPECT_EQ(soil.kind, c.kind) << c.why;
            EXPECT_DOUBLE_EQ(soil.friction_angle, c.phi) << c.why;
        }
    }
}

TEST_F(SoilAtDepthTest, WithoutAThickEnoughIntervalTheDeepestPointDecides) {
    set_soil(*s, {{0.0, 2.0, 20.0}, {0.05, 1.0, 32.0}});
    const SoilAtDepth sand = soil_at_depth(*s, 0.02);
    EXPECT_EQ(sand.kind, 1);
    EXPECT_DOUBLE_EQ(sand.friction_angle, 32.0);
    set_soil(*s, {{0.0, 3.0, 0.0}});
    const SoilAtDepth silt = soil_at_depth(*s, 0.0);
    EXPECT_EQ(silt.kind, 2);
    EXPECT_DOUBLE_EQ(silt.friction_angle, 31.0);  // the segment at the surface
}

}  // namespace
}  // namespace pileaxial
