// The FHWA skin friction over two small layered profiles whose values were
// worked out independently of the code: a tapered pile in sand over two
// clay layers under tension with a small length increment, and a battered
// SI H-pile whose grid reaches below the last segment.
#include <gtest/gtest.h>

#include <vector>

#include "capacity/capacity.h"
#include "fixture.h"

namespace pileaxial {
namespace {

using capacity_testing::CapacityTest;
using capacity_testing::clay_layer;
using capacity_testing::Layer;
using capacity_testing::sand_layer;

class FhwaLayered : public CapacityTest {
protected:
    void expect_values(const Grid& actual, const std::vector<double>& expected, const char* what) {
        for (int j = 1; j <= static_cast<int>(expected.size()); ++j) {
            EXPECT_EQ(actual(j), expected[j - 1]) << what << " at " << j;
        }
    }
    void expect_column(const std::vector<double>& expected) {
        for (int j = 1; j <= static_cast<int>(expected.size()); ++j) {
            EXPECT_EQ(s.method_cumulative_friction(j, order_fhwa), expected[j - 1]) << "column at " << j;
        }
    }
    // The plug friction at the top and bottom of each segment (equal in clay).
    void expect_plug(const std::vector<double>& top, const std::vector<double>& bottom) {
        for (int i = 1; i <= static_cast<int>(top.size()); ++i) {
            EXPECT_EQ(s.method_plug_unit_friction(code_fhwa)(1, i), top[i - 1]) << "plug top of " << i;
            EXPECT_EQ(s.method_plug_unit_friction(code_fhwa)(2, i), bottom[i - 1]) << "plug bottom of " << i;
        }
    }
};

// Raymond uniform taper pile (14 in at the head, 0.3 degrees, 1 ft stick-up,
// closed end) embedded 6 ft, increments of 0.5 ft; sand (phi 32) to 2 ft,
// clay of cu 1.2 ksf to 4 ft, clay of cu 0.6 ksf to 8 ft; tension with
// factor 0.7; a maximum unit friction of 0.05 ksf at grid point 3.
// The first clay segment takes case 1 (sand above); an override of 2.7
// makes case 2; an override of 0.5 (the first segment of the soft clay)
// changes nothing, so case 2 is read there. The penetration sum
// takes each clay interval's thickness once, although two segment bottoms
// lie within 0.95 ft of each interval's bottom.
TEST_F(FhwaLayered, TaperedPileInSandOverClayUnderTension) {
    s.unit_system = 1;
    pile(6.0, 0.5, 14.0);
    s.pile_type = 5;
    s.taper_angle = 0.3;
    s.stickup_length = 1.0;
    s.loading_type = 1;
    s.tension_factor = 0.7;
    s.reduced_friction_flag = 0;
    column(16, 0.5, 0.03, sand_layer(32.0, 1.0));
    Layer stiff = clay_layer(1.2);
    stiff.remolded_strength = 0.5;
    Layer soft = clay_layer(0.6);
    soft.remolded_strength = 0.3;
    soft.lrfd_friction = 0.9;
    for (int i = 5; i <= 8; ++i) set_layer(i, stiff);
    for (int i = 9; i <= 16; ++i) set_layer(i, soft);
    s.segment_max_unit_friction(3) = 0.05;
    s.segment_adhesion_case(7) = 2.7;
    s.segment_adhesion_case(9) = 0.5;
    s.soil_point_count = 4;
    const double depths[] = {0.0, 2.0, 4.0, 8.0};
    for (int u = 1; u <= 4; ++u) s.soil_point_depth(u) = depths[u - 1];

    compute_fhwa_friction(s);

    EXPECT_EQ(s.method_code, code_fhwa);
    expect_values(s.grid_fhwa_unit_friction,
                  {0.0, 0.031230563280773956, 0.05, 0.09314325985105242, 0.12382812284384555, 0.84, 0.84,
                   0.3128159980773926, 0.3128159980773926, 0.20781599807739257, 0.20781599807739257,
                   0.20781599807739257, 0.20781599807739257},
                  "unit friction");
    expect_values(s.grid_fhwa_cumulative_friction,
                  {0.0, 0.02823125298575849, 0.11237487855429962, 0.24059390055343358, 0.4340515644872973,
                   1.2894644098237773, 2.7735837519379345, 3.787246532096809, 4.2800337477963035,
                   4.688189777270495, 5.012491711680557, 5.335255627278649, 5.65648152406477},
                  "factored cumulative friction");
    expect_column({0.0, 0.02823125298575849, 0.11237487855429962, 0.24059390055343358, 0.4340515644872973,
                   1.2894644098237773, 2.7735837519379345, 3.787246532096809, 4.334787882874025,
                   4.788294582289792, 5.148630064967639, 5.507256637854407, 5.864174300950097});
    expect_plug({0.0, 0.04448418674690369, 0.08870786652481183, 0.1326729887612631, 0.5, 0.5,
                 0.18619999885559083, 0.18619999885559083, 0.14843999862670898, 0.14843999862670898,
                 0.14843999862670898, 0.14843999862670898, 0.14843999862670898, 0.14843999862670898,
                 0.14843999862670898, 0.14843999862670898},
                {0.04461509040110565, 0.08896837349380737, 0.13306179978721774, 0.1768973183483508, 0.5, 0.5,
                 0.18619999885559083, 0.18619999885559083, 0.14843999862670898, 0.14843999862670898,
                 0.14843999862670898, 0.14843999862670898, 0.14843999862670898, 0.14843999862670898,
                 0.14843999862670898, 0.14843999862670898});
    EXPECT_EQ(s.adhesion_factor, 0.4947999954223633);
}

// SI H-pile of 300 mm whose tip area is the single-precision 1e-6 m2 (the
// annulus then gives the displaced volume), battered so that 1.2 m along
// the pile is 0.8 m deep; four segments reach 3.2 m and the grid 4.0 m, so
// the last grid point holds the last segment's bottom value.
// Clay of cu 38.304 kPa over clay of 60 kPa: no case at the first segment
// (factor 0 of a fresh run), case 2 below it. Sand of phi 39.999995 takes
// the 40-degree chart alone. Zero friction length 0.5 m, LRFD friction 0.8
// in the last segment, factored column.
TEST_F(FhwaLayered, BatteredSiHPileBelowItsLastSegment) {
    s.unit_system = 2;
    pile(6.0, 1.2, 300.0);
    s.end_section_length = 0.0;
    s.pile_type = 6;
    s.tip_area = f32(1e-6);
    s.zero_friction_length = 0.5;
    s.reduced_friction_flag = 1;
    column(4, 0.8, 9.0, sand_layer(36.0, 1.0));
    Layer upper = clay_layer(38.304);
    upper.remolded_strength = 20.0;
    Layer lower = clay_layer(60.0);
    lower.remolded_strength = 30.0;
    set_layer(1, upper);
    set_layer(2, lower);
    set_layer(3, sand_layer(39.999995, 1.0));
    s.segment_lrfd_friction(4) = 0.8;
    s.soil_point_count = 2;
    s.soil_point_depth(1) = 0.0;
    s.soil_point_depth(2) = 10.0;

    compute_fhwa_friction(s);

    expect_values(s.grid_depth, {0.0, 0.8, 1.6, 2.4000000000000004, 3.2, 4.0}, "grid depth");
    expect_values(s.grid_fhwa_unit_friction,
                  {0.0, 0.0, 43.18045123593236, 44.779307895485736, 37.15972227481128, 37.15972227481128},
                  "unit friction");
    const std::vector<double> factored = {0.0, 0.0, 24.41795020401823, 64.20997565911358, 101.27828969838734,
                                          134.89958719317335};
    expect_values(s.grid_fhwa_cumulative_friction, factored, "factored cumulative friction");
    expect_column(factored);
    expect_plug({0.0, 21.59022561796618, 29.852871930323825, 27.869791706108458},
                {0.0, 21.59022561796618, 44.779307895485736, 37.15972227481128});
    EXPECT_EQ(s.adhesion_factor, 0.7196741872655393);
}

}  // namespace
}  // namespace pileaxial
