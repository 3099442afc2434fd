// FHWA skin friction: Nordlund's rule in sand by the displaced volume and the
// bands of the friction angle, Tomlinson's adhesion in clay by its case and
// penetration ratio, and the grid stage that stores the limited unit
// friction back for the next increment and takes the perimeter of a tapered
// shaft per increment. Expected values are worked from the charts and
// formulas independently of the code.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "capacity/capacity.h"
#include "fixture.h"

namespace pileaxial {
namespace {

using capacity_testing::CapacityTest;
using capacity_testing::Layer;

constexpr auto& expect_grid = capacity_testing::expect_grid_exactly;

Layer sand(double phi) { return capacity_testing::sand_layer(phi); }
Layer clay(double cu, double remolded) { return capacity_testing::clay_layer(cu, remolded); }

class FhwaFriction : public CapacityTest {
protected:
    void soil_points(std::initializer_list<double> depths) {
        s.soil_point_count = static_cast<int>(depths.size());
        int u = 0;
        for (double d : depths) s.soil_point_depth(++u) = d;
    }

    // Every segment whose top lies at or below `depth` takes the clay layer.
    void clay_from(double depth, const Layer& layer) {
        for (int i = 1; i <= s.segment_count; ++i) {
            if (s.segment_top_depth(i) > depth - 1e-9) set_layer(i, layer);
        }
    }

    // Unit friction of the soil plug at the top and bottom of segment i.
    double plug_top(int i) const { return s.method_plug_unit_friction(code_fhwa)(1, i); }
    double plug_bottom(int i) const { return s.method_plug_unit_friction(code_fhwa)(2, i); }

    void expect_plug(const std::vector<double>& top, const std::vector<double>& bottom) const {
        for (int i = 1; i <= static_cast<int>(top.size()); ++i) {
            EXPECT_EQ(plug_top(i), top[static_cast<std::size_t>(i - 1)]) << "top of segment " << i;
            EXPECT_EQ(plug_bottom(i), bottom[static_cast<std::size_t>(i - 1)]) << "bottom of segment " << i;
        }
    }
};

// ---------------------------------------------------------------- sand

// A closed-ended pipe (no tip area, the shaft runs to the tip, inside
// diameter 0): V = 0.7854 ft3/ft, in SI taken from m2 to ft2 for the
// charts. Friction angles across the bands of the K_delta charts; the band
// of 40 degrees begins at 39.99999 in SI. The stress grows by 1 ksf or
// 20 kPa per segment; the English case has LRFD factors 0.6 to 1.0.
TEST_F(FhwaFriction, SandByTheBandsOfTheFrictionAngle) {
    const struct {
        int unit_system;
        double od;
        double stress_step;
        double phi[5];
        std::vector<double> top, bottom, friction, factored, column;
    } cases[] = {
        {1, 12.0, 1.0, {27.5, 30.0, 22.0, 39.999995, 41.0},
         {0.0, 0.26503454023001316, 0.32204661231000936, 2.1864400289200425, 2.9172970137013836},
         {0.2188708783771606, 0.5300690804600263, 0.483069918465014, 2.91525337189339, 3.6466212671267297},
         {0.0, 0.2188708783771606, 0.5300690804600263, 0.483069918465014, 2.91525337189339},
         {0.0, 0.24066090605095397, 1.1818058556365352, 2.6140962160551338, 7.95216565012834},
         {0.0, 0.3438012943585057, 1.5202324813404822, 3.111666215138925, 8.449735649212132}},
        {2, 304.8, 20.0, {24.0, 32.0, 36.0, 39.999995, 45.0},
         {0.0, 6.537337469997264, 19.354914089727885, 43.73064153893888, 58.246369887252655},
         {3.4258211776927907, 13.074674939994528, 29.03237113459182, 58.30752205191851, 72.80796235906581},
         {0.0, 3.4258211776927907, 13.074674939994528, 29.03237113459182, 58.30752205191851},
         {0.0, 1.6402089561932396, 9.540288998342334, 29.700230369506116, 71.5166789250476},
         {0.0, 1.6402089561932396, 9.540288998342334, 29.700230369506116, 71.5166789250476}},
    };
    for (const auto& c : cases) {
        s.unit_system = c.unit_system;
        s.pile_type = 1;
        pile(4.0, 1.0, c.od);
        column(5, 1.0, c.stress_step, sand(30.0));
        for (int i = 1; i <= 5; ++i) {
            s.segment_friction_angle(i) = c.phi[i - 1];
            if (c.unit_system == 1) s.segment_lrfd_friction(i) = 0.5 + 0.1 * i;
        }
        s.reduced_friction_flag = 0;
        s.method_code = code_api;
        // The shared working arrays of the other methods stay as they are.
        Grid* const shared[4] = {&s.grid_unit_friction, &s.grid_limited_unit_friction, &s.grid_increment_friction,
                                 &s.grid_cumulative_friction};
        for (Grid* g : shared) (*g)(2) = -1.0;
        s.segment_unit_friction(1, 2) = -1.0;
        compute_fhwa_friction(s);

        EXPECT_EQ(s.method_code, code_fhwa);
        expect_plug(c.top, c.bottom);
        expect_grid(s.grid_fhwa_unit_friction, c.friction, "unit friction");
        expect_grid(s.grid_depth, {0.0, 1.0, 2.0, 3.0, 4.0}, "grid depth");
        // Factored in the FHWA array, unfactored in its column (flag 0).
        expect_grid(s.grid_fhwa_cumulative_friction, c.factored, "FHWA cumulative");
        for (int j = 2; j <= 5; ++j) EXPECT_EQ(s.grid_factored_cumulative_friction(j), c.factored[j - 1]) << j;
        for (int j = 1; j <= 5; ++j) EXPECT_EQ(s.method_cumulative_friction(j, order_fhwa), c.column[j - 1]) << j;

        for (Grid* g : shared) EXPECT_EQ((*g)(2), -1.0);
        EXPECT_EQ(s.segment_unit_friction(1, 2), -1.0);
        // phi 30 at 1 ksf: delta/phi 0.5874, C_F 0.8118, K_delta 1.0785.
        if (c.unit_system == 1) {
            EXPECT_NEAR(plug_top(2), 0.2650, 5e-5);
        }
    }
}

// Rules of the displaced volume, one sand segment (phi 30, stresses 1 and 2
// ksf, or 50 and 100 kPa): the tip area against its threshold, the plug
// flag of grid point 1, an end section closed at its tip, an H-pile's area.
TEST_F(FhwaFriction, DisplacedVolumeRules) {
    const struct {
        const char* rule;
        int unit_system;
        double tip_area;
        double od;
        double cid;
        double id;
        double end_section;
        int pile_type;
        int plug;
        double top;
        double bottom;
    } cases[] = {
        // annulus 0.12545 ft3/ft
        {"a computed annulus", 1, 0.0, 12.0, 11.0, 11.0, 4.0, 1, 0, 0.10062920972638599, 0.20125841945277198},
        {"a at the single-precision 1e-6", 1, f32(1e-6), 12.0, 11.0, 11.0, 4.0, 1, 0, 0.10062920972638599,
         0.20125841945277198},
        {"b entered 1e-6", 1, 1e-6, 12.0, 11.0, 11.0, 4.0, 1, 0, 0.09963499189662199, 0.19926998379324398},
        {"b tip area", 1, 0.5, 12.0, 11.0, 11.0, 4.0, 1, 0, 0.17358504082457601, 0.34717008164915203},
        {"c plugged", 1, 0.5, 12.0, 11.0, 11.0, 4.0, 1, 1, 0.26503372932119534, 0.5300674586423907},
        {"d unplugged", 1, 0.5, 12.0, 11.0, 11.0, 4.0, 1, 2, 0.10062920972638599, 0.20125841945277198},
        {"f closed end section", 1, 0.5, 12.0, 11.0, 0.0, 4.0, 1, 2, 0.26503454023001316, 0.5300690804600263},
        {"end section of 0.001 is none", 1, 0.5, 12.0, 11.0, 0.0, 0.001, 1, 0, 0.17358504082457601,
         0.34717008164915203},
        {"g H-pile area", 1, 0.3, 12.0, 0.0, 0.0, 4.0, 6, 1, 0.3969386788980358, 0.7938773577960716},
        {"g needs a tip area", 1, 0.0, 12.0, 0.0, 0.0, 4.0, 6, 0, 0.5262466312494409, 1.0524932624988819},
        {"a solid timber section", 1, 0.0, 12.0, 0.0, 11.0, 4.0, 2, 0, 0.2937441002155456, 0.5874882004310912},
        {"SI a computed annulus", 2, 0.0, 305.0, 280.0, 280.0, 4.0, 1, 0, 5.027939279794737, 10.055878559589473},
        {"SI c plugged", 2, 0.0, 305.0, 280.0, 280.0, 4.0, 1, 1, 13.269267147130408, 26.538534294260817},
        {"SI has no rule d", 2, 0.02, 305.0, 280.0, 280.0, 4.0, 1, 2, 5.206973964414904, 10.413947928829808},
        {"SI f closed end section", 2, 0.02, 305.0, 280.0, 0.0, 4.0, 1, 0, 13.269267147130408, 26.538534294260817},
    };
    for (const auto& c : cases) {
        s.unit_system = c.unit_system;
        pile(0.5, 1.0, c.od);
        column(1, 1.0, 1.0, sand(30.0));
        s.segment_vertical_stress(1, 1) = c.unit_system == 1 ? 1.0 : 50.0;
        s.segment_vertical_stress(2, 1) = c.unit_system == 1 ? 2.0 : 100.0;
        s.tip_area = c.tip_area;
        s.circular_inside_diameter = c.cid;
        s.inside_diameter = c.id;
        s.end_section_length = c.end_section;
        s.pile_type = c.pile_type;
        s.plug_flag(1, code_fhwa) = c.plug;
        compute_fhwa_friction(s);
        EXPECT_EQ(plug_top(1), c.top) << c.rule;
        EXPECT_EQ(plug_bottom(1), c.bottom) << c.rule;
    }
}

// ---------------------------------------------------------------- clay

// Sand over clay, case 1 from the sand above, kept to the last segment.
// English: sand 0 to 10 ft over clay to 40 ft (cu 2.5 ksf), pile 30 ft;
// every clay segment ending above 39.05 ft has the penetration ratio 20
// (adhesion 0.875), the one ending at 40 ft 50, the interval's 30 ft
// having entered the sum (adhesion 0.5). SI: sand 0 to 3 m over clay to
// 12 m (95.76 kPa, read by the chart as 2.0 ksf), 304.8 mm pile 9 m long:
// ratio 6 / 0.3048 = 19.685, then 49.2 at the segment ending at 12 m.
TEST_F(FhwaFriction, ClayBelowSandTakesCaseOne) {
    const struct {
        int unit_system;
        double od;
        double length;
        double clay_top;
        double profile_depth;
        double stress_step;
        double cu;
        double remolded;
        int sand_segment;  // the last one
        double sand_top, sand_bottom;
        double clay_plug, last_plug, adhesion;
        int grid[3];  // grid points: bottom of the sand, two in the clay
        double friction[3];
        double cumulative[3];
    } cases[] = {
        {1, 12.0, 30.0, 10.0, 40.0, 0.1, 2.5, 1.0, 10, 0.23853108620701183, 0.26503454023001316, 0.875, 0.5, 0.5,
         {11, 12, 31}, {0.26503454023001316, 2.1875, 2.1875}, {4.163149463117353, 8.015578601438062, 138.587917897779}},
        {2, 304.8, 9.0, 3.0, 12.0, 18.0, 95.76, 40.0, 3, 9.541550414533038, 14.312325621799559, 38.06299183701003,
         27.20000076795875, 0.6800000191989687, {4, 5, 10},
         {14.312325621799559, 91.12280245780202, 91.12280245780202},
         {20.557294252561896, 71.03734922437799, 507.31358476733266}},
    };
    for (const auto& c : cases) {
        s.unit_system = c.unit_system;
        s.pile_type = 1;
        const int n = static_cast<int>(c.profile_depth);
        pile(c.length, 1.0, c.od);
        column(n, 1.0, c.stress_step, sand(30.0));
        clay_from(c.clay_top, clay(c.cu, c.remolded));
        soil_points({0.0, c.clay_top, c.profile_depth});
        compute_fhwa_friction(s);

        const int k = c.sand_segment;
        EXPECT_EQ(plug_top(k), c.sand_top) << c.unit_system;
        EXPECT_EQ(plug_bottom(k), c.sand_bottom) << c.unit_system;
        EXPECT_EQ(plug_top(k + 1), c.clay_plug) << c.unit_system;
        EXPECT_EQ(plug_bottom(k + 1), c.clay_plug) << c.unit_system;
        EXPECT_EQ(plug_top(n - 1), c.clay_plug) << c.unit_system;
        EXPECT_EQ(plug_top(n), c.last_plug) << c.unit_system;
        EXPECT_EQ(s.adhesion_factor, c.adhesion) << c.unit_system;
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(s.grid_fhwa_unit_friction(c.grid[r]), c.friction[r]) << c.unit_system << " at " << c.grid[r];
            EXPECT_EQ(s.grid_fhwa_cumulative_friction(c.grid[r]), c.cumulative[r]) << c.unit_system << " at " << c.grid[r];
        }
    }
}

// The case chosen from the clay segment above: 0.8 ksf and more gives
// case 3, below it case 2, with the threshold and the kPa divisor as
// single-precision constants. The first segment has no case (a fresh
// adhesion factor 0: no friction); with two segments or fewer no case is
// ever chosen. Clay from the surface, ratio 3 (below 10: the 10 curves).
TEST_F(FhwaFriction, AutomaticCaseFromTheSegmentAbove) {
    const struct {
        int unit_system;
        double od;
        double cu_above;
        double cu;
        int segments;
        double friction;  // of segments 2 and 3
        double factor;
    } cases[] = {
        {1, 12.0, 800.0 / 1000.0, 1.0, 3, 0.39800000190734863, 0.39800000190734863},  // 800 psf: case 2
        {1, 12.0, 0.80000002, 1.0, 3, 0.9229999780654907, 0.9229999780654907},       // case 3
        {1, 12.0, 0.79, 1.0, 3, 0.39800000190734863, 0.39800000190734863},
        {2, 304.8, 38.304, 47.88, 3, 19.056240349807716, 0.39800000730592555},  // 38.304 kPa: case 2
        // Still case 2 by the single-precision 47.88 (case 3 by the double).
        {2, 304.8, 38.3040008, 47.88, 3, 19.056240349807716, 0.39800000730592555},
        {2, 304.8, 38.305, 47.88, 3, 44.19323908008586, 0.9229999807870898},    // case 3
        // Another unit system takes the SI threshold, the chart reads ksf.
        {3, 304.8, 38.304, 1.0, 3, 0.39800000190734863, 0.39800000190734863},
        {3, 304.8, 38.305, 1.0, 3, 0.9229999780654907, 0.9229999780654907},
        {1, 12.0, 1.0, 1.0, 2, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        reset_analysis_state(s);
        s.tension_factor = 1.0;
        s.unit_system = c.unit_system;
        pile(c.segments, 1.0, c.od);
        column(c.segments, 1.0, 0.1, clay(c.cu, 0.5 * c.cu));
        s.segment_undrained_strength(1) = c.cu_above;
        soil_points({0.0, 10.0});
        compute_fhwa_friction(s);
        EXPECT_EQ(s.grid_fhwa_unit_friction(2), 0.0) << c.unit_system << " " << c.cu_above;
        for (int j = 3; j <= c.segments + 1; ++j) {
            EXPECT_EQ(s.grid_fhwa_unit_friction(j), c.friction) << c.unit_system << " " << c.cu_above << " at " << j;
        }
        EXPECT_EQ(s.adhesion_factor, c.factor) << c.unit_system << " " << c.cu_above;
    }
}

TEST_F(FhwaFriction, SandAboveGivesCaseOne) {
    s.unit_system = 1;
    pile(3.0, 1.0, 12.0);
    column(3, 1.0, 0.1, clay(1.0, 0.5));
    set_layer(1, sand(30.0));
    soil_points({0.0, 10.0});
    compute_fhwa_friction(s);
    EXPECT_EQ(s.grid_fhwa_unit_friction(3), 1.0);
    EXPECT_EQ(s.grid_fhwa_unit_friction(4), 1.0);
}

// A user case on segment 2 counts only when its integer part is 1, 2 or 3;
// any other value (a tip movement of 0.5 in among them) leaves the case
// chosen from the segment above (cu 1.0 ksf: case 3, 0.5 ksf: case 2). The
// case stays in force for the segments below.
TEST_F(FhwaFriction, UserCaseOneToThreeOnly) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double user_case;
        double cu_above;
        double factor;
    } cases[] = {
        {2.7, 1.0, 0.39800000190734863}, {1.0, 1.0, 1.0},
        {3.5, 0.5, 0.9229999780654907},  {0.5, 1.0, 0.9229999780654907},
        {0.5, 0.5, 0.39800000190734863}, {4.0, 1.0, 0.9229999780654907},
        {-2.0, 1.0, 0.9229999780654907}, {1e-7, 1.0, 0.9229999780654907},
        {nan, 1.0, 0.9229999780654907},
    };
    for (const auto& c : cases) {
        s.unit_system = 1;
        pile(4.0, 1.0, 12.0);
        column(4, 1.0, 0.1, clay(1.0, 0.5));
        for (int i = 1; i <= 4; ++i) s.segment_adhesion_case(i) = 0.0;
        s.segment_undrained_strength(1) = c.cu_above;
        s.segment_adhesion_case(2) = c.user_case;
        soil_points({0.0, 10.0});
        compute_fhwa_friction(s);
        for (int j = 3; j <= 5; ++j) {
            EXPECT_EQ(s.grid_fhwa_unit_friction(j), c.factor) << c.user_case << " over " << c.cu_above << " at " << j;
        }
    }
}

// Sand 0 to 10 ft, clay 10 to 20 and 20 to 40 ft (cu 2.0 ksf, case 1), pile
// 35 ft. The upper interval's 10 ft enter the penetration sum once, at the
// first segment ending within 0.95 ft of 20 ft, whatever the increment: the
// lower interval has the ratio (10 - 20 + 35) / 1 = 25 (adhesion 0.8825) at
// 1, 0.5 and 0.25 ft alike; the segment ending at 40 ft adds its 20 ft
// (ratio 45, adhesion 0.68).
TEST_F(FhwaFriction, PenetrationSumCountsEachIntervalOnce) {
    for (double dz : {1.0, 0.5, 0.25}) {
        reset_analysis_state(s);
        s.tension_factor = 1.0;
        s.unit_system = 1;
        const int n = static_cast<int>(40.0 / dz + 1e-6);
        pile(35.0, dz, 12.0);
        column(n, dz, 0.1 * dz, sand(30.0));
        clay_from(10.0, clay(2.0, 1.0));
        soil_points({0.0, 10.0, 20.0, 40.0});
        compute_fhwa_friction(s);
        const auto grid_at = [&](double z) { return s.grid_fhwa_unit_friction(static_cast<int>(z / dz + 0.5) + 1); };
        EXPECT_EQ(grid_at(19.0), 2.0) << dz;                       // ratio 10
        if (dz < 1.0) {
            EXPECT_EQ(grid_at(19.5), 1.899999976158142) << dz;  // ratio 20 from here
        }
        EXPECT_EQ(grid_at(20.0), 1.899999976158142) << dz;
        EXPECT_EQ(grid_at(30.0), 1.7649999856948853) << dz;
        EXPECT_EQ(grid_at(35.0), 1.7649999856948853) << dz;
        EXPECT_EQ(plug_top(n), 0.6800000071525574) << dz;
    }
}

// Clay from the surface to below the last soil point (2 ft), a 3-in pile
// (D 0.25 ft), case 3 from segment 1: ratios 8 and 16 in the interval; a
// segment ending below it keeps the last interval's bottom, and its top
// is -0.1 ft in English units (ratio 16.4) but stays in SI units (16).
TEST_F(FhwaFriction, SegmentBelowTheSoilPoints) {
    const struct {
        int unit_system;
        double od;
        double cu;
        double second, below;  // friction of segment 2 and of segments 3 and 4
    } cases[] = {
        {1, 3.0, 1.0, 0.9383999824523925, 0.9394266494268179},
        {2, 250.0, 47.88, 44.93059126406869, 44.93059126406869},
    };
    for (const auto& c : cases) {
        s.unit_system = c.unit_system;
        pile(4.0, 1.0, c.od);
        column(4, 1.0, 0.1, clay(c.cu, 0.5 * c.cu));
        soil_points({0.0, 2.0});
        compute_fhwa_friction(s);
        EXPECT_EQ(s.grid_fhwa_unit_friction(3), c.second) << c.unit_system;
        EXPECT_EQ(s.grid_fhwa_unit_friction(4), c.below) << c.unit_system;
        EXPECT_EQ(s.grid_fhwa_unit_friction(5), c.below) << c.unit_system;
    }
}

// A segment whose successor has a soil type below 1.9 turns the skip mark
// on, and only a sand segment turns it off: with types 2.0, 1.5, 2.0, 2.0
// (1.5 takes the clay rule) every segment keeps the first ratio, 8 (case 3:
// 0.923); with all 2.0 the ratio is 16 from segment 2 on (0.9384).
TEST_F(FhwaFriction, SkipMarkKeepsTheLastRatio) {
    for (double second_type : {1.5, 2.0}) {
        s.unit_system = 1;
        pile(4.0, 1.0, 3.0);
        column(4, 1.0, 0.1, clay(1.0, 0.5));
        s.segment_soil_type(2) = second_type;
        soil_points({0.0, 2.0, 10.0});
        compute_fhwa_friction(s);
        const double expected = second_type < 2.0 ? 0.9229999780654907 : 0.9383999824523925;
        for (int j = 3; j <= 5; ++j) EXPECT_EQ(s.grid_fhwa_unit_friction(j), expected) << second_type << " at " << j;
    }
}

// ---------------------------------------------------------------- adhesion factor

// The adhesion factor is the latest chart lookup of the run: a clay
// segment without a case uses what it holds, 0 in a fresh run, and the
// routine never resets it.
TEST_F(FhwaFriction, AdhesionFactorCarriesOverFromTheLatestLookup) {
    s.unit_system = 1;
    const auto two_clay_segments = [&] {
        pile(2.0, 1.0, 12.0);
        column(2, 1.0, 0.1, clay(1.2, 0.6));
        soil_points({0.0, 10.0});
        compute_fhwa_friction(s);
    };
    two_clay_segments();
    EXPECT_EQ(s.grid_fhwa_unit_friction(2), 0.0);
    EXPECT_EQ(s.grid_fhwa_unit_friction(3), 0.0);
    EXPECT_EQ(s.adhesion_factor, 0.0);

    // A call that ends with a lookup of 0.5 (case 1, ratio 50).
    pile(30.0, 1.0, 12.0);
    column(40, 1.0, 0.1, sand(30.0));
    clay_from(10.0, clay(2.5, 1.0));
    soil_points({0.0, 10.0, 40.0});
    compute_fhwa_friction(s);
    ASSERT_EQ(s.adhesion_factor, 0.5);

    // An all-sand call leaves it.
    pile(3.0, 1.0, 12.0);
    column(3, 1.0, 0.1, sand(30.0));
    compute_fhwa_friction(s);
    EXPECT_EQ(s.adhesion_factor, 0.5);

    two_clay_segments();
    EXPECT_EQ(s.grid_fhwa_unit_friction(2), 0.6);
    EXPECT_EQ(s.grid_fhwa_unit_friction(3), 0.6);
    EXPECT_EQ(plug_top(1), 0.3);
    EXPECT_EQ(s.adhesion_factor, 0.5);
}

// ---------------------------------------------------------------- grid stage

// The limited unit friction is stored back and the next increment starts
// from it: segment 4 limits grid point 4 to 0.5 ksf, and the increment to
// grid point 5 is (0.5 + f(5)) / 2 x P. Under tension grid point 1 keeps
// its value; from grid point 2 on the unit friction is reduced, then
// limited.
TEST_F(FhwaFriction, StoredLimitedValueStartsTheNextIncrement) {
    const struct {
        int loading;
        double factor;
        std::vector<double> friction;
        std::vector<double> cumulative;
    } cases[] = {
        {2, 1.0,
         {0.13251727011500658, 0.26503454023001316, 0.5300690804600263, 0.5, 1.0601381609200526},
         {0.0, 0.624472419467603, 1.873417258402809, 3.954991989961486, 6.405649304810478}},
        {1, 0.7,
         {0.13251727011500658, 0.1855241781610092, 0.3710483563220184, 0.5, 0.7420967126440368},
         {0.0, 0.4995779355740824, 1.3738393228287267, 2.8309416349198004, 4.78202101419471}},
    };
    for (const auto& c : cases) {
        s.unit_system = 1;
        s.loading_type = c.loading;
        s.tension_factor = c.factor;
        pile(4.0, 1.0, 12.0);
        column(5, 1.0, 1.0, sand(30.0));
        s.segment_vertical_stress(1, 1) = 0.5;
        s.segment_max_unit_friction(4) = 0.5;
        compute_fhwa_friction(s);
        expect_grid(s.grid_fhwa_unit_friction, c.friction, c.loading == 1 ? "tension friction" : "friction");
        expect_grid(s.grid_fhwa_cumulative_friction, c.cumulative, c.loading == 1 ? "tension sum" : "sum");
    }
}

// A tapered closed pile (0.5 degrees, 2 ft stick-up): the displaced volume
// of the closed tip at each segment's bottom (the diameter reduced from
// the head over stick-up plus depth) and the perimeter at the lower end of
// each increment.
TEST_F(FhwaFriction, TaperedShaftVolumeAndPerimeterPerIncrement) {
    s.unit_system = 1;
    pile(4.0, 1.0, 12.0);
    column(5, 1.0, 1.0, sand(30.0));
    s.taper_angle = 0.5;
    s.stickup_length = 2.0;
    compute_fhwa_friction(s);
    expect_plug({0.0, 0.6385239384673994, 1.2409226647407003, 1.8090143195529254, 2.344552535669005},
                {0.6572091118768503, 1.2770478769347988, 1.8613839971110502, 2.4120190927372334, 2.9306906695862556});
    expect_grid(s.grid_fhwa_cumulative_friction,
                {0.0, 0.9782964145649355, 3.8045375353723583, 8.304231967078957, 14.314041166997864}, "cumulative");
}

// A taper of 5 degrees closes a 12-in pile 5.72 ft below its head: below
// it the tip diameter and the perimeter are held at 0, so the volume reads
// the first rows of the charts and the skin friction stops growing.
TEST_F(FhwaFriction, TaperThatClosesThePile) {
    s.unit_system = 1;
    pile(14.0, 1.0, 12.0);
    column(15, 1.0, 1.0, sand(30.0));
    s.taper_angle = 5.0;
    compute_fhwa_friction(s);
    EXPECT_EQ(plug_top(5), 4.51653119616793);  // still open at 5 ft
    EXPECT_EQ(plug_top(14), 14.67872638754577);
    EXPECT_EQ(plug_bottom(14), 15.807859186587754);
    expect_grid(s.grid_fhwa_cumulative_friction,
                {0.0, 2.098550202737913, 6.197847855197695, 10.513752970980015, 14.241163041461837, 16.24096201255805},
                "cumulative");
    for (int j = 7; j <= 15; ++j) EXPECT_EQ(s.grid_fhwa_cumulative_friction(j), 16.24096201255805) << j;
}

// Clay 2 to 30 ft below sand, pile 20 ft: the penetration over the mean
// diameter of the tapered pile (0.5 degrees: ratio 24.97, adhesion 0.8829);
// at 5 degrees the mean diameter is below 0 and the largest ratio's curve
// holds (0.68).
TEST_F(FhwaFriction, PenetrationRatioOverTheMeanTaperedDiameter) {
    const struct {
        double taper;
        double third;  // adhesion factor of segment 3
    } cases[] = {{0.5, 0.882871268647617}, {5.0, 0.6800000071525574}};
    for (const auto& c : cases) {
        s.unit_system = 1;
        pile(20.0, 1.0, 12.0);
        column(30, 1.0, 0.1, sand(30.0));
        clay_from(2.0, clay(2.0, 1.0));
        soil_points({0.0, 2.0, 30.0});
        s.taper_angle = c.taper;
        compute_fhwa_friction(s);
        EXPECT_EQ(plug_top(3), c.third) << c.taper;
        EXPECT_EQ(plug_top(30), 0.6800000071525574) << c.taper;
    }
}

// A battered pile whose grid reaches below the last segment (segments 0.8
// ft high, grid 4 ft along the pile): the points below take the last
// segment's bottom value, its maximum unit friction and its LRFD factor,
// not the empty elements below it.
TEST_F(FhwaFriction, BatteredGridBelowTheLastSegment) {
    s.unit_system = 1;
    pile(4.0, 1.0, 12.0);
    column(3, 0.8, 0.5, sand(30.0));
    s.segment_lrfd_friction(1) = 0.9;
    s.segment_lrfd_friction(2) = 0.8;
    s.segment_lrfd_friction(3) = 0.7;
    s.segment_max_unit_friction(3) = 0.3;
    s.reduced_friction_flag = 1;
    compute_fhwa_friction(s);
    expect_grid(s.grid_depth, {0.0, 0.8, 1.6, 3 * 0.8, 3.2}, "grid depth");
    expect_grid(s.grid_fhwa_unit_friction, {0.0, 0.13251727011500658, 0.26503454023001316, 0.3, 0.3}, "friction");
    const std::vector<double> factored = {0.0, 0.16652597852469417, 0.6036566721520162, 1.2633905970177388,
                                          1.9231245218834614};
    expect_grid(s.grid_fhwa_cumulative_friction, factored, "cumulative");
    for (int j = 2; j <= 5; ++j) EXPECT_EQ(s.method_cumulative_friction(j, order_fhwa), factored[j - 1]) << j;
}

// A pile shorter than one increment: grid point 1 alone, no sums.
TEST_F(FhwaFriction, SingleGridPoint) {
    s.unit_system = 1;
    pile(0.5, 1.0, 12.0);
    column(2, 1.0, 1.0, sand(30.0));
    s.segment_vertical_stress(1, 1) = 1.0;
    s.grid_fhwa_cumulative_friction(1) = -1.0;
    compute_fhwa_friction(s);
    EXPECT_EQ(s.grid_fhwa_unit_friction(1), 0.26503454023001316);
    EXPECT_EQ(s.grid_fhwa_cumulative_friction(1), 0.0);
    EXPECT_EQ(s.grid_fhwa_cumulative_friction(2), 0.0);
    EXPECT_EQ(s.method_cumulative_friction(2, order_fhwa), 0.0);
}

}  // namespace
}  // namespace pileaxial
