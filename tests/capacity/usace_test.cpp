// USACE skin friction: the sand rule with delta by pile type, the default
// earth pressure coefficient and the batter term; the clay alpha rule; silt
// with both parts; the critical-depth search of its own; and the grid stage
// with the limited value stored back, SI bottom values, tension from grid
// point 2 on and a battered grid below the last segment. Expected values
// were worked out from the formulas, apart from the code.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "capacity/capacity.h"
#include "fixture.h"

namespace pileaxial {
namespace {

using capacity_testing::CapacityTest;
using capacity_testing::Layer;

constexpr auto& expect_grid = capacity_testing::expect_grid_exactly;

class UsaceFriction : public CapacityTest {
protected:
    void SetUp() override {
        CapacityTest::SetUp();
        s.pile_type = 1;
    }

    // One segment of 1 ft / 1 m with the given limited stresses at both ends.
    void one_segment(int unit_system, const Layer& layer, double top_stress, double bottom_stress) {
        s.unit_system = unit_system;
        pile(0.5, 1.0, 12.0);
        column(1, 1.0, 1.0, layer);
        s.segment_limited_vertical_stress(1, 1) = top_stress;
        s.segment_limited_vertical_stress(2, 1) = bottom_stress;
    }
};

Layer sand(double phi, double k = 1.0) { return capacity_testing::sand_layer(phi, k); }
Layer clay(double cu, double remolded) { return capacity_testing::clay_layer(cu, remolded); }

// ---------------------------------------------------------------- sand rule

TEST_F(UsaceFriction, SandDeltaByPileType) {
    // phi 32, K 1, limited stress 1 at the top and 2 at the bottom:
    // tan(delta) at the top, twice it at the bottom.
    const struct {
        int pile_type;
        double phi;
        double tan_delta;
    } cases[] = {
        {1, 32.0, 0.44522851236554173},   // 0.75 phi = 24
        {2, 32.0, 0.5497544093080118},    // 0.9 phi
        {3, 32.0, 0.586696260598731},     // 0.95 phi
        {6, 32.0, 0.5317092156682063},    // 0.5 (phi + 0.75 phi) = 28
        {4, 32.0, 0.44522851236554173},
        {5, 32.0, 0.44522851236554173},
        {7, 32.0, 0.44522851236554173},
        {9, 32.0, 0.44522851236554173},   // any other type above 3
        {0, 32.0, 0.5095252449658287},    // phi - 5 = 27
        {-1, 32.0, 0.5095252449658287},
        // Below 1 the interface angle phi - 5 is used as computed, also
        // when it is negative.
        {0, 3.0, -0.03492075744939446},
    };
    for (const auto& c : cases) {
        for (int unit_system : {1, 2}) {
            one_segment(unit_system, sand(c.phi), 1.0, 2.0);
            s.pile_type = c.pile_type;
            compute_usace_friction(s);
            EXPECT_EQ(s.segment_unit_friction(1, 1), c.tan_delta) << "type " << c.pile_type << " phi " << c.phi;
            EXPECT_EQ(s.segment_unit_friction(2, 1), 2.0 * c.tan_delta) << "type " << c.pile_type << " phi " << c.phi;
            EXPECT_EQ(s.method_plug_unit_friction(code_usace)(1, 1), c.tan_delta) << c.pile_type;
            EXPECT_EQ(s.method_plug_unit_friction(code_usace)(2, 1), 2.0 * c.tan_delta) << c.pile_type;
        }
    }
}

TEST_F(UsaceFriction, EarthPressureDefaultWithTheApiTableFlagOrAZeroK) {
    // Pile type 1, phi 32, limited stress 1: K tan(24 degrees).
    const struct {
        double k;
        int api_flag;
        int loading_type;
        double friction;
    } cases[] = {
        {0.8, 0, 2, 0.3561828098924334},  // K as given
        {0.8, 1, 2, 0.5565356404569272},   // API RP-2A table selected: 1.25
        {0.8, 1, 1, 0.2671371180344},      // under tension 0.6
        {0.0, 0, 2, 0.5565356404569272},   // K exactly 0
        {0.0, 0, 1, 0.2671371180344},
        {0.8, 2, 2, 0.3561828098924334},  // only flag 1 selects the table
    };
    for (const auto& c : cases) {
        one_segment(1, sand(32.0, c.k), 1.0, 1.0);
        s.method_flags(order_api) = c.api_flag;
        s.loading_type = c.loading_type;
        compute_usace_friction(s);
        EXPECT_EQ(s.segment_unit_friction(1, 1), c.friction) << c.k << " flag " << c.api_flag << " load " << c.loading_type;
        EXPECT_EQ(s.segment_unit_friction(2, 1), c.friction) << c.k << " flag " << c.api_flag;
    }
}

TEST_F(UsaceFriction, BatterTermAndLimitedStress) {
    // phi 32, K 1, limited stress 2 ksf: 2 tan(24 degrees) = 0.8905 ksf; a
    // batter of 10 degrees: 2 tan(24 degrees) (cos 10 + sin 10) = 1.0316 ksf.
    // The stress without the limit plays no part.
    const struct {
        double batter;
        double friction;
    } cases[] = {
        {0.0, 0.8904570247310835},
        {10 * f32(3.1415927) / f32(180.0), 1.031555224822719},
        {-0.2, 0.8904570247310835},  // a negative batter adds nothing
    };
    for (const auto& c : cases) {
        one_segment(1, sand(32.0), 2.0, 2.0);
        s.segment_vertical_stress(1, 1) = 50.0;
        s.segment_vertical_stress(2, 1) = 50.0;
        s.batter_angle = c.batter;
        compute_usace_friction(s);
        EXPECT_EQ(s.segment_unit_friction(1, 1), c.friction) << c.batter;
        EXPECT_EQ(s.segment_unit_friction(2, 1), c.friction) << c.batter;
    }
}

// ---------------------------------------------------------------- clay and silt

TEST_F(UsaceFriction, ClayAlphaInBothUnitSystems) {
    const struct {
        int unit_system;
        double cu;
        double friction;  // alpha x cu
        double plug;      // alpha x remolded strength (cu / 2)
    } cases[] = {
        {1, 0.2, 0.2, 0.1},    {1, 0.5, 0.5, 0.25},    {1, 1.0, 0.75, 0.375}, {1, 1.2, 0.78, 0.39},
        {1, 1.5, 0.75, 0.375}, {1, 2.0, 1.0, 0.5},     {2, 10.0, 10.0, 5.0},  {2, 24.0, 24.0, 12.0},
        {2, 48.0, 36.0, 18.0}, {2, 60.0, 37.5, 18.75}, {2, 72.0, 36.0, 18.0}, {2, 100.0, 50.0, 25.0},
        {3, 48.0, 36.0, 18.0},  // any unit system other than 1 is SI
    };
    for (const auto& c : cases) {
        one_segment(c.unit_system, clay(c.cu, 0.5 * c.cu), 1.0, 2.0);
        compute_usace_friction(s);
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(1, 1), c.friction) << c.unit_system << " cu " << c.cu;
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(2, 1), c.friction) << c.unit_system << " cu " << c.cu;
        EXPECT_DOUBLE_EQ(s.method_plug_unit_friction(code_usace)(1, 1), c.plug) << c.unit_system << " cu " << c.cu;
        EXPECT_DOUBLE_EQ(s.method_plug_unit_friction(code_usace)(2, 1), c.plug) << c.unit_system << " cu " << c.cu;
    }
}

TEST_F(UsaceFriction, SiltCarriesBothPartsAndTheClayPlugFriction) {
    for (int unit_system : {1, 2}) {
        Layer silt = sand(32.0);
        silt.type = 3.0;
        silt.undrained_strength = 1.0;  // alpha 1.0 (0.75 in English units)
        silt.remolded_strength = 0.4;
        one_segment(unit_system, silt, 1.0, 2.0);
        compute_usace_friction(s);
        const double alpha = unit_system == 1 ? 0.75 : 1.0;
        EXPECT_EQ(s.segment_unit_friction(1, 1), alpha + 0.44522851236554173) << unit_system;
        EXPECT_EQ(s.segment_unit_friction(2, 1), alpha + 0.8904570247310835) << unit_system;
        EXPECT_DOUBLE_EQ(s.method_plug_unit_friction(code_usace)(1, 1), alpha * 0.4) << unit_system;
        EXPECT_DOUBLE_EQ(s.method_plug_unit_friction(code_usace)(2, 1), alpha * 0.4) << unit_system;
    }
}

TEST_F(UsaceFriction, SoilTypeJustAboveSandIsClayInEnglishAndSandInSi) {
    Layer layer = sand(32.0);
    layer.type = 1.0000005;
    layer.undrained_strength = 0.3;
    const struct {
        int unit_system;
        double friction;
    } cases[] = {{1, 0.3}, {2, 0.44522851236554173}};
    for (const auto& c : cases) {
        one_segment(c.unit_system, layer, 1.0, 1.0);
        compute_usace_friction(s);
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(1, 1), c.friction) << c.unit_system;
    }
}

// ---------------------------------------------------------------- critical depth

TEST_F(UsaceFriction, CriticalDepthSearchedAgainInSandAndSilt) {
    // Five segments of 1 ft / 1 m, bottom stress i x step.
    const struct {
        int unit_system;
        int option;
        double step;
        std::vector<double> types;
        double before;
        double after;
    } cases[] = {
        // The first stress above 3.5 ksf lies in clay: the next sand segment.
        {1, 1, 1.0, {1.0, 1.0, 1.0, 2.0, 1.0}, 0.0, 5.0},
        {1, 1, 1.0, {1.0, 1.0, 1.0, 2.0, 3.0}, 7.0, 5.0},  // silt counts; reset first
        {1, 1, 1.0, {1.0, 1.0, 1.0, 1.0, 1.0}, 0.0, 4.0},
        // Segment 1 is examined too.
        {1, 1, 4.0, {1.0, 1.0, 1.0, 1.0, 1.0}, 0.0, 1.0},
        // Nothing exceeds the threshold: far below the pile.
        {1, 1, 0.5, {1.0, 1.0, 1.0, 1.0, 1.0}, 3.0, 99999.0},
        {1, 1, 1.0, {1.0, 1.0, 1.0, 2.0, 2.0}, 0.0, 99999.0},
        // Other options leave the critical depth alone.
        {1, 2, 1.0, {1.0, 1.0, 1.0, 1.0, 1.0}, 7.5, 7.5},
        {1, 0, 1.0, {1.0, 1.0, 1.0, 1.0, 1.0}, 0.0, 0.0},
        // SI: 168.0 kPa, not the 167.58 of the driver's search.
        {2, 1, 33.58, {1.0, 1.0, 1.0, 1.0, 1.0}, 0.0, 99999.0},  // 167.9 kPa at the bottom
        {2, 1, 33.62, {1.0, 1.0, 1.0, 1.0, 1.0}, 0.0, 5.0},      // 168.1 kPa
        {0, 1, 33.62, {1.0, 1.0, 1.0, 1.0, 1.0}, 0.0, 5.0},      // any system but 1 is SI
    };
    for (const auto& c : cases) {
        s.unit_system = c.unit_system;
        pile(4.0, 1.0, 12.0);
        column(5, 1.0, c.step, sand(32.0));
        for (int i = 1; i <= 5; ++i) s.segment_soil_type(i) = c.types[static_cast<std::size_t>(i - 1)];
        s.critical_depth_option = c.option;
        s.critical_depth = c.before;
        compute_usace_friction(s);
        EXPECT_EQ(s.critical_depth, c.after) << c.unit_system << " option " << c.option << " step " << c.step;
    }
}

// ---------------------------------------------------------------- grid and sums

// English, 4 segments of 1 ft, stress 1 ksf per ft: sand, sand (maximum
// 0.4 ksf), silt (phi 30, K 0.8, cu 1.0), clay (cu 2.0, maximum 0.9 ksf);
// a 12 in pile 4 ft long, grid every 1 ft.
TEST_F(UsaceFriction, EnglishProfileStoresTheLimitedValueAndUsesItNext) {
    s.unit_system = 1;
    pile(4.0, 1.0, 12.0);
    column(4, 1.0, 1.0, sand(32.0));
    Layer silt = sand(30.0, 0.8);
    silt.type = 3.0;
    silt.undrained_strength = 1.0;
    silt.remolded_strength = 0.4;
    s.segment_max_unit_friction(2) = 0.4;
    set_layer(3, silt);
    Layer clay4 = clay(2.0, 1.0);
    clay4.max_unit_friction = 0.9;
    set_layer(4, clay4);
    const double lrfd[] = {0.9, 0.8, 0.7, 0.6};
    for (int i = 1; i <= 4; ++i) s.segment_lrfd_friction(i) = lrfd[i - 1];
    s.reduced_friction_flag = 0;
    for (int j = 1; j <= 5; ++j) s.grid_limited_unit_friction(j) = -9.0;
    compute_usace_friction(s);

    const double top[] = {0.0, 0.44522851236554173, 1.4127414461533745, 1.0};
    const double bottom[] = {0.44522851236554173, 0.8904570247310835, 1.7441121692300616, 1.0};
    const double plug_top[] = {0.0, 0.44522851236554173, 0.30000000000000004, 0.5};
    const double plug_bottom[] = {0.44522851236554173, 0.8904570247310835, 0.30000000000000004, 0.5};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(s.segment_unit_friction(1, i), top[i - 1]) << i;
        EXPECT_EQ(s.segment_unit_friction(2, i), bottom[i - 1]) << i;
        EXPECT_EQ(s.method_plug_unit_friction(code_usace)(1, i), plug_top[i - 1]) << i;
        EXPECT_EQ(s.method_plug_unit_friction(code_usace)(2, i), plug_bottom[i - 1]) << i;
    }
    expect_grid(s.grid_depth, {0.0, 1.0, 2.0, 3.0, 4.0}, "grid depth");
    // Grid point 2 limited to 0.4, grid point 4 (segment 3's bottom) to the
    // 0.9 of segment 4, and grid point 5 too.
    expect_grid(s.grid_unit_friction, {0.0, 0.4, 0.8904570247310835, 0.9, 0.9}, "unit friction");
    // Increment 3 starts from the stored 0.4 and increment 5 from the stored
    // 0.9; increment 5 is held at the limit force 0.5 x 1 x P x (0.9 + 0.9).
    expect_grid(s.grid_increment_friction,
                {0.0, 0.6993627474405851, 2.027043518562811, 4.138368273005499, 2.8274311065673827}, "increments");
    const std::vector<double> factored = {0.0, 0.5594901979524681, 1.9784206609464356, 4.461441624749735,
                                          6.157900288690165};
    expect_grid(s.grid_cumulative_friction, factored, "cumulative (factored)");
    for (int j = 2; j <= 5; ++j) EXPECT_EQ(s.grid_factored_cumulative_friction(j), factored[j - 1]) << j;
    const double unfactored[] = {0.0, 0.6993627474405851, 2.726406266003396, 6.864774539008895, 9.692205645576278};
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(s.method_cumulative_friction(j, order_usace), unfactored[j - 1]) << j;
    expect_grid(s.grid_limited_unit_friction, {-9.0, -9.0, -9.0, -9.0, -9.0}, "limited array untouched");
}

TEST_F(UsaceFriction, SiGridBelowTheFirstSegmentTakesTheBottomValue) {
    // Two sand segments of 1 ft / 1 m (stress 10 per segment), grid every
    // half increment: in SI units the grid point in the middle of segment 2
    // takes its bottom value; in English units it is interpolated.
    const struct {
        int unit_system;
        double diameter;
        std::vector<double> f;
        std::vector<double> cumulative;
    } cases[] = {
        {1, 12.0, {0.0, 2.2261425618277086, 4.452285123655417, 6.6784276854831255, 8.904570247310835},
         {0.0, 1.7484068686014629, 6.9936274744058515, 15.735661817413167, 27.974509897623406}},
        {2, 300.0, {0.0, 2.2261425618277086, 4.452285123655417, 8.904570247310835, 8.904570247310835},
         {0.0, 0.5245220605804389, 2.0980882423217557, 5.2452206058043895, 9.4413970904479}},
        // Any unit system other than 1 takes the SI path.
        {3, 300.0, {0.0, 2.2261425618277086, 4.452285123655417, 8.904570247310835, 8.904570247310835},
         {0.0, 0.5245220605804389, 2.0980882423217557, 5.2452206058043895, 9.4413970904479}},
    };
    for (const auto& c : cases) {
        s.unit_system = c.unit_system;
        pile(2.0, 0.5, c.diameter);
        column(2, 1.0, 10.0, sand(32.0));
        s.vertical_increment = 0.5;
        compute_usace_friction(s);
        expect_grid(s.grid_unit_friction, c.f, c.unit_system == 1 ? "English unit friction" : "SI unit friction");
        expect_grid(s.grid_cumulative_friction, c.cumulative, c.unit_system == 1 ? "English cumulative" : "SI cumulative");
    }
}

TEST_F(UsaceFriction, TensionReducesAndLimitsFromGridPointTwoOn) {
    // Clay, cu 1.0 ksf (0.75 ksf) in two segments, maximum 0.6 and 0.3 ksf,
    // tension factor 0.5.
    s.unit_system = 1;
    s.loading_type = 1;
    s.tension_factor = 0.5;
    pile(2.0, 1.0, 12.0);
    column(2, 1.0, 1.0, clay(1.0, 0.5));
    s.segment_max_unit_friction(1) = 0.6;
    s.segment_max_unit_friction(2) = 0.3;
    compute_usace_friction(s);
    // Grid point 1 neither reduced nor limited; 2: 0.375 limited to 0.3.
    expect_grid(s.grid_unit_friction, {0.75, 0.3, 0.3}, "unit friction");
    // The forces (0.75 + 0.375) x 0.5 x P and (0.3 + 0.375) x 0.5 x P exceed
    // the limit forces 0.5 x P x (0.6 + 0.3) and 0.5 x P x (0.3 + 0.3).
    expect_grid(s.grid_increment_friction, {0.0, 1.4137155532836914, 0.9424770355224609}, "increments");
    expect_grid(s.grid_cumulative_friction, {0.0, 1.4137155532836914, 2.3561925888061523}, "cumulative");
}

TEST_F(UsaceFriction, BatteredGridBelowTheLastSegmentHoldsItsBottomAndItsItems) {
    // Battered 30 degrees: three sand segments of 0.866 ft / m reach
    // 2.598 down, the grid (every 1 ft / m along the pile, 5 long) 4.330.
    // Below the last segment the bottom value of segment 3, its maximum
    // unit friction and its LRFD factor hold; the elements below it are
    // not read.
    const struct {
        int unit_system;
        double diameter;
        std::vector<double> increments;
        std::vector<double> factored;
    } cases[] = {
        {1, 12.0,
         {0.0, 0.9553472831941328, 2.8660418495823987, 4.776736415970665, 5.732083699164797, 5.732083699164797},
         {0.0, 0.8598125548747195, 2.292833479665919, 4.681201687651251, 7.5472435372336495, 10.413285386816048}},
        {2, 300.0,
         {0.0, 0.28660418495823986, 0.8598125548747196, 1.4330209247911994, 1.7196251097494393,
          1.7196251097494393},
         {0.0, 0.2579437664624159, 0.6878500438997757, 1.4043605062953755, 2.264173061170095, 3.123985616044815}},
    };
    for (const auto& c : cases) {
        s.unit_system = c.unit_system;
        s.batter_angle = 30 * f32(3.1415927) / f32(180.0);
        pile(5.0, 1.0, c.diameter);
        column(3, std::cos(s.batter_angle), 1.0, sand(32.0));
        const double lrfd[] = {1.0, 0.9, 0.5};
        for (int i = 1; i <= 3; ++i) s.segment_lrfd_friction(i) = lrfd[i - 1];
        for (int i = 4; i <= 6; ++i) {
            s.segment_max_unit_friction(i) = 0.01;
            s.segment_lrfd_friction(i) = 100.0;
        }
        compute_usace_friction(s);
        expect_grid(s.grid_unit_friction,
                    {0.0, 0.6081934607549587, 1.2163869215099175, 1.8245803822648763, 1.8245803822648763,
                     1.8245803822648763},
                    "unit friction");
        expect_grid(s.grid_increment_friction, c.increments, "increments");
        expect_grid(s.grid_cumulative_friction, c.factored, "cumulative");
    }
}

TEST_F(UsaceFriction, PileShorterThanOneIncrementSetsOnlyGridPointOne) {
    s.unit_system = 1;
    pile(0.5, 1.0, 12.0);
    column(1, 1.0, 1.0, clay(1.0, 0.5));
    s.grid_increment_friction(2) = -9.0;
    compute_usace_friction(s);
    EXPECT_EQ(s.grid_unit_friction(1), 0.75);
    EXPECT_EQ(s.grid_cumulative_friction(1), 0.0);
    EXPECT_EQ(s.grid_increment_friction(1), 0.0);
    EXPECT_EQ(s.grid_increment_friction(2), -9.0);
}

}  // namespace
}  // namespace pileaxial
