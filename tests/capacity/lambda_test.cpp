// Revised Lambda skin friction: totals from the mean stress and the mean
// strength term with the flexibility coefficient, the unit friction of each
// increment from their differences, limits and the falling total, tension,
// the zero friction length, the guards of the flexibility ratio and a
// battered grid below the last segment.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "capacity/capacity.h"
#include "fixture.h"

namespace pileaxial {
namespace {

using capacity_testing::CapacityTest;
using capacity_testing::clay_layer;
using capacity_testing::expect_grid;
using capacity_testing::Layer;
using capacity_testing::sand_layer;

class LambdaFriction : public CapacityTest {
public:
    // An open pipe pile: English 12 in / 11 in, 29e6 psi; SI 600 mm /
    // 550 mm, 2e8 kPa.
    void english_pipe(double length, double dz) {
        s.unit_system = 1;
        pile(length, dz, 12.0);
        s.inside_diameter = 11.0;
        s.elastic_modulus = 29.0e6;
    }
    void si_pipe(double length, double dz) {
        s.unit_system = 2;
        pile(length, dz, 600.0);
        s.inside_diameter = 550.0;
        s.elastic_modulus = 2.0e8;
    }

    // Four sand segments of 1 ft (K 0.8, 30 degrees, 0.06 ksf per ft) under
    // the English pipe 4 ft long.
    void english_sand() {
        english_pipe(4.0, 1.0);
        column(5, 1.0, 0.06, sand_layer(30.0, 0.8));
    }

    // Clay of 50 kPa (10 kPa per m) under the SI pipe 4 m long, segment 3
    // limited to 30 kPa.
    void si_clay_limited() {
        si_pipe(4.0, 1.0);
        column(5, 1.0, 10.0, clay_layer(50.0));
        s.segment_max_unit_friction(3) = 30.0;
    }

    // Clay of 2 ksf in the top 2 ft over clay without strength (0.01 ksf
    // per ft): the total falls below the friction already reached from 3 ft on.
    void strong_over_weak_clay() {
        english_pipe(5.0, 1.0);
        column(6, 1.0, 0.01, clay_layer(2.0));
        for (int i = 3; i <= 6; ++i) s.segment_undrained_strength(i) = 0.0;
    }
};

// English sand without limits: the cumulative friction is the total
// (sm + 2 cm) P z lambda of each grid point.
TEST_F(LambdaFriction, EnglishSandCumulativeFrictionIsTheTotal) {
    english_sand();
    for (int j = 1; j <= 5; ++j) {
        s.grid_unit_friction(j) = -1.0;
        s.grid_cumulative_friction(j) = -1.0;
        s.grid_increment_friction(j) = -1.0;
    }
    s.segment_unit_friction(1, 1) = -1.0;
    compute_lambda_friction(s);

    const std::vector<double> total = {0.0, 0.10887746220198286, 0.3872508415533567, 0.8077975469716505,
                                       1.3559673371951282};
    expect_grid(s.grid_lambda_cumulative_friction, total, "cumulative");
    expect_grid(s.grid_factored_cumulative_friction, total, "factored");
    for (int j = 1; j <= 5; ++j) EXPECT_DOUBLE_EQ(s.method_cumulative_friction(j, order_lambda), total[j - 1]) << j;
    expect_grid(s.grid_lambda_unit_friction,
                {0.0, 0.03465680056860805, 0.0886090702030924, 0.1338642819615751, 0.1744880043425993}, "unit");
    expect_grid(s.grid_depth, {0.0, 1.0, 2.0, 3.0, 4.0}, "grid depth");

    // The shared working arrays and the plug slice stay as they were.
    for (int j = 1; j <= 5; ++j) {
        EXPECT_EQ(s.grid_unit_friction(j), -1.0) << j;
        EXPECT_EQ(s.grid_cumulative_friction(j), -1.0) << j;
        EXPECT_EQ(s.grid_increment_friction(j), -1.0) << j;
    }
    EXPECT_EQ(s.segment_unit_friction(1, 1), -1.0);
    EXPECT_EQ(s.method_plug_unit_friction(code_lambda)(2, 1), 0.0);
}

TEST_F(LambdaFriction, SiSandGridOfHalfMetres) {
    si_pipe(1.5, 0.5);
    s.outside_diameter = 400.0;
    s.inside_diameter = 380.0;
    column(4, 0.5, 4.5, sand_layer(34.0, 0.9));
    compute_lambda_friction(s);
    expect_grid(s.grid_lambda_cumulative_friction, {0.0, 1.685986889575506, 5.9108058509091705, 12.202760687169492},
                "cumulative");
    expect_grid(s.grid_lambda_unit_friction, {0.0, 2.6833336400194856, 6.7240136397461, 10.013965220021067}, "unit");
}

// A capped increment is made up at the next grid point as far as its limit
// allows; where the limit no longer binds the cumulative friction is the
// total again.
TEST_F(LambdaFriction, SiClayCappedIncrementMadeUpBelow) {
    si_clay_limited();
    compute_lambda_friction(s);
    expect_grid(s.grid_lambda_cumulative_friction,
                {0.0, 80.71833818622596, 137.26696031757362, 219.49338649679524, 288.723644756373}, "cumulative");
    expect_grid(s.grid_lambda_unit_friction, {0.0, 42.82244295824134, 30.0, 43.62250913288275, 36.72782235017539},
                "unit");
}

// Any unit system other than English takes the SI constants.
TEST_F(LambdaFriction, UnitSystemOtherThanEnglishTakesTheSiPath) {
    si_clay_limited();
    s.unit_system = 3;
    compute_lambda_friction(s);
    EXPECT_DOUBLE_EQ(s.grid_lambda_cumulative_friction(5), 288.723644756373);
}

TEST_F(LambdaFriction, FallingTotalContinuesTheUnitFrictionAbove) {
    strong_over_weak_clay();
    compute_lambda_friction(s);
    const double u = 1.4164246895105763;
    expect_grid(s.grid_lambda_unit_friction, {0.0, 1.7677893353534444, u, u, u, u}, "unit");
    expect_grid(s.grid_lambda_cumulative_friction,
                {0.0, 5.553669507373786, 10.00349531540962, 14.453321123445452, 18.903146931481285,
                 23.352972739517117},
                "cumulative");
}

// Under tension the totals are carried unreduced and stored times the
// tension factor: every cumulative value is 0.7 times that of compression,
// also where the limit binds and where the total falls.
TEST_F(LambdaFriction, TensionIsTheFactorTimesCompression) {
    struct Case {
        const char* name;
        void (LambdaFriction::*setup)();
        std::vector<double> cumulative;
        std::vector<double> unit;
    };
    const Case cases[] = {
        {"falling total",
         &LambdaFriction::strong_over_weak_clay,
         {0.0, 3.8875685889567504, 7.002446601535777, 10.117324614114802, 13.232202626693828, 16.347080639272853},
         {0.0, 1.23745251367372, 0.9914972657723053, 0.9914972657723049, 0.9914972657723055, 0.9914972657723049}},
        {"limited",
         &LambdaFriction::si_clay_limited,
         {0.0, 56.5028357681206, 96.08687058595186, 153.6453679311916, 202.10654788760704},
         {0.0, 29.975709560285637, 20.999999642372135, 30.535755872997086, 25.709475207293004}},
    };
    for (const Case& c : cases) {
        (this->*c.setup)();
        s.loading_type = 2;
        compute_lambda_friction(s);
        std::vector<double> compression;
        for (int j = 1; j <= static_cast<int>(c.cumulative.size()); ++j) {
            compression.push_back(s.grid_lambda_cumulative_friction(j));
        }

        (this->*c.setup)();
        s.loading_type = 1;
        s.tension_factor = f32(0.7);
        compute_lambda_friction(s);
        expect_grid(s.grid_lambda_cumulative_friction, c.cumulative, c.name);
        expect_grid(s.grid_lambda_unit_friction, c.unit, c.name);
        for (int j = 1; j <= static_cast<int>(c.cumulative.size()); ++j) {
            EXPECT_EQ(s.grid_lambda_cumulative_friction(j), f32(0.7) * compression[static_cast<std::size_t>(j - 1)])
                << c.name << " at " << j;
            EXPECT_EQ(s.method_cumulative_friction(j, order_lambda), s.grid_lambda_cumulative_friction(j)) << c.name;
        }
    }
}

// A K of exactly 0 is taken as 1.0 in sand and clay alike and left in the
// segment for the capacity step.
TEST_F(LambdaFriction, ZeroEarthPressureBecomesOne) {
    english_pipe(3.0, 1.0);
    column(4, 1.0, 0.1, sand_layer(32.0, 0.0));
    set_layer(2, clay_layer(0.8));
    s.segment_earth_pressure(2) = 0.0;
    s.segment_earth_pressure(3) = 0.5;
    compute_lambda_friction(s);
    EXPECT_EQ(s.segment_earth_pressure(1), 1.0);
    EXPECT_EQ(s.segment_earth_pressure(2), 1.0);
    EXPECT_EQ(s.segment_earth_pressure(3), 0.5);
    EXPECT_EQ(s.segment_earth_pressure(4), 1.0);
    expect_grid(s.grid_lambda_cumulative_friction, {0.0, 0.2030165178448674, 2.6172884168479555, 3.075171781919232},
                "cumulative");
    expect_grid(s.grid_lambda_unit_friction, {0.0, 0.06462221683703692, 0.7684872335371248, 0.14574891943678486},
                "unit");
}

// Sand of K 0.5 (strength term below 0.4 of the stress): lambda by the
// first line, falling with the flexibility ratio to the floor 0.14 as the
// modulus drops.
TEST_F(LambdaFriction, LambdaFallsWithTheFlexibilityToItsFloor) {
    const struct {
        double modulus;
        std::vector<double> cumulative;
    } cases[] = {
        {29.0e6, {0.0, 0.054970955263414015, 0.20009929890380612, 0.4241837145407778, 0.7212591070158247}},
        {100.0, {0.0, 0.025053965888773767, 0.08325050637676033, 0.18731363934771075, 0.33300202550704133}},
        {1.0, {0.0, 0.020812626594190083, 0.08325050637676032, 0.18731363934771073, 0.33300202550704133}},
    };
    for (const auto& c : cases) {
        english_sand();
        for (int i = 1; i <= 5; ++i) s.segment_earth_pressure(i) = 0.5;
        s.elastic_modulus = c.modulus;
        compute_lambda_friction(s);
        expect_grid(s.grid_lambda_cumulative_friction, c.cumulative, "K 0.5");
    }
}

// A negative or undefined flexibility ratio gives lambda 0; an infinite one
// (no modulus or no section) gives the floor 0.14.
TEST_F(LambdaFriction, FlexibilityRatioGuards) {
    const std::vector<double> none = {0.0, 0.0, 0.0, 0.0, 0.0};
    const std::vector<double> floor = {0.0, 0.025383395418609858, 0.10153358167443943, 0.22845055876748868,
                                       0.40613432669775773};
    const struct {
        const char* name;
        double modulus;
        double inside_diameter;
        double zero_friction_length;
        const std::vector<double>* cumulative;
    } cases[] = {
        {"negative modulus", -1.0, 11.0, 0.0, &none},
        {"zero modulus", 0.0, 11.0, 0.0, &floor},
        {"no section", 29.0e6, 12.0, 0.0, &floor},
        {"no modulus, no strength", 0.0, 11.0, 100.0, &none},
    };
    for (const auto& c : cases) {
        english_sand();
        s.elastic_modulus = c.modulus;
        s.inside_diameter = c.inside_diameter;
        s.zero_friction_length = c.zero_friction_length;
        compute_lambda_friction(s);
        expect_grid(s.grid_lambda_cumulative_friction, *c.cumulative, c.name);
        for (int j = 1; j <= 5; ++j) EXPECT_FALSE(std::isnan(s.grid_lambda_unit_friction(j))) << c.name << " at " << j;
    }

    english_pipe(2.0, 1.0);
    column(3, 1.0, 0.06, clay_layer(-0.5));
    compute_lambda_friction(s);
    expect_grid(s.grid_lambda_cumulative_friction, {0.0, 0.0, 0.0}, "negative strength");
}

// A given tip area (above 1e-4) is the section of the flexibility ratio:
// 0.5 ft2 is 72 in2, 0.01 m2 is 10^4 mm2.
TEST_F(LambdaFriction, GivenTipAreaIsTheSection) {
    english_sand();
    s.tip_area = 0.5;
    compute_lambda_friction(s);
    expect_grid(s.grid_lambda_cumulative_friction,
                {0.0, 0.11689999163122529, 0.41934095927032644, 0.8800003118348324, 1.484327808063007}, "English");

    si_pipe(4.0, 1.0);
    column(5, 1.0, 10.0, clay_layer(50.0));
    s.tip_area = 0.01;
    compute_lambda_friction(s);
    expect_grid(s.grid_lambda_cumulative_friction,
                {0.0, 71.169816064008, 130.72147652902032, 188.11967095236483, 245.0732579119481}, "SI");
}

// Clay of 1.0, 1.2, 1.4, 1.6 ksf by segment: the strength term is cleared
// in the segments down to the zero friction length, the stresses are kept.
TEST_F(LambdaFriction, ZeroFrictionLength) {
    const std::vector<double> all = {0.0, 2.985551783756206, 6.014130632805995, 9.311188599533462};
    const std::vector<double> two = {0.0, 0.0, 0.0, 4.264313304198025};
    const struct {
        double length;
        std::vector<double> cumulative;
    } cases[] = {
        {0.0, all},
        {1.0 - 2e-6, all},                                         // above the first bottom
        {1.5, {0.0, 0.0, 3.55772319163899, 7.061730693822786}},    // segment 1 cleared
        {2.0, two},                                                // on the second bottom
        {2.0 + 5e-7, two},                                         // within the tolerance
        {100.0, {0.0, 0.0, 0.0, 0.0}},                             // below every segment
    };
    for (const auto& c : cases) {
        english_pipe(3.0, 1.0);
        column(4, 1.0, 0.1, clay_layer(1.0));
        s.segment_undrained_strength(2) = 1.2;
        s.segment_undrained_strength(3) = 1.4;
        s.segment_undrained_strength(4) = 1.6;
        s.zero_friction_length = c.length;
        compute_lambda_friction(s);
        expect_grid(s.grid_lambda_cumulative_friction, c.cumulative, "zero friction length");
    }
}

// LRFD factors by the segment of the grid index; the column holds the
// factored sums with reduced_friction_flag 1, the unfactored otherwise.
TEST_F(LambdaFriction, LrfdFactorsAndTheMethodColumn) {
    const std::vector<double> unfactored = {0.0, 0.10887746220198286, 0.3872508415533567, 0.8077975469716505,
                                            1.3559673371951282};
    const std::vector<double> factored = {0.0, 0.07621422354138799, 0.29891292702248706, 0.6774049618989515,
                                          1.2255747521224292};
    for (int flag : {0, 1, 2}) {
        english_sand();
        for (int i = 1; i <= 5; ++i) s.segment_lrfd_friction(i) = 0.5 + 0.1 * i;
        s.reduced_friction_flag = flag;
        compute_lambda_friction(s);
        expect_grid(s.grid_factored_cumulative_friction, factored, "factored");
        expect_grid(s.grid_lambda_cumulative_friction, factored, "cumulative");
        for (int j = 1; j <= 5; ++j) {
            const double expected = flag == 1 ? factored[j - 1] : unfactored[j - 1];
            EXPECT_DOUBLE_EQ(s.method_cumulative_friction(j, order_lambda), expected) << flag << " at " << j;
        }
    }
}

// A battered pile (0.75 ft vertical per 1 ft along it) whose last two grid
// points lie below the last segment: the profile below it is held at the
// last segment's bottom stress and strength term, and the grid points take
// the last segment's maximum unit friction and LRFD factor.
TEST_F(LambdaFriction, BatteredGridBelowTheLastSegment) {
    english_pipe(5.0, 1.0);
    column(3, 0.75, 0.075, sand_layer(30.0, 1.0));
    set_layer(2, clay_layer(0.5));
    s.segment_max_unit_friction(3) = 0.4;
    s.segment_lrfd_friction(3) = 0.5;
    s.reduced_friction_flag = 1;
    compute_lambda_friction(s);
    expect_grid(s.grid_depth, {0.0, 0.75, 1.5, 2.25, 3.0, 3.75}, "grid depth");
    expect_grid(s.grid_lambda_unit_friction,
                {0.0, 0.03664145054901472, 0.39351215488380287, 0.12286107008705456, 0.1310201346166036,
                 0.1266986859271385},
                "unit");
    const std::vector<double> factored = {0.0, 0.11511241896892747, 0.7332393675971641, 0.9262289294584383,
                                          1.1320347095704555, 1.331052379432457};
    expect_grid(s.grid_lambda_cumulative_friction, factored, "cumulative");
    for (int j = 1; j <= 6; ++j) EXPECT_DOUBLE_EQ(s.method_cumulative_friction(j, order_lambda), factored[j - 1]) << j;
}

}  // namespace
}  // namespace pileaxial
