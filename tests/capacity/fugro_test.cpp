// FUGRO 2004 sand friction: the compression law with its near-tip branch,
// the tension law, both unit systems, the cone resistance it reads and the
// inputs that give no friction.
#include <gtest/gtest.h>

#include "capacity/capacity.h"
#include "capacity/cpt_sand.h"
#include "cpt_sand_fixture.h"

namespace pileaxial {
namespace {

using namespace capacity_testing;

class FugroSand : public CptSandTest {
protected:
    SegmentFriction run(const SandSegment& c) { return CptSandTest::run(fugro_sand_friction, c); }
};

// D 1000 mm, Di 950 mm: R* 156.12 mm; 10 m above the tip H = 64.05.
const SandSegment worked = {si, compression, 1000.0, 950.0, 20.0, 10.0, 100.0, 100.0, 10000.0};
// Closed end: R* = 500 mm.
SandSegment closed_at(double depth, int loading = compression) {
    return {si, loading, 1000.0, 0.0, 20.0, depth, 100.0, 100.0, 10000.0};
}
// qc 200000 psf = 200 ksf; R* 4.176 in.
SandSegment english_at(double depth, double top_stress, double bottom_stress, int loading = compression) {
    return {english, loading, 24.0, 22.5, 40.0, depth, top_stress, bottom_stress, 200000.0};
}

TEST_F(FugroSand, WorkedValuesOfTheMethod) {
    EXPECT_NEAR(run(worked).top, 18.93, 0.005);
    SandSegment pulled = worked;
    pulled.loading_type = tension;
    EXPECT_NEAR(run(pulled).bottom, 13.11, 0.005);
    EXPECT_NEAR(run(closed_at(19.0)).top, 214.35, 0.005);  // H = 2
}

TEST_F(FugroSand, UnitFrictionAtBothEnds) {
    SandSegment pulled = worked;
    pulled.loading_type = tension;
    SandSegment other_units = worked;
    other_units.unit_system = 0;
    SandSegment other_loading = worked;
    other_loading.loading_type = 0;
    const struct {
        const char* what;
        SandSegment segment;
        double top, bottom;
    } cases[] = {
        {"SI, far from the tip", worked, 18.932811079549246, 18.932811079549246},
        {"SI tension", pulled, 13.111849428530633, 13.111849428530633},
        {"SI, ends at their own stress", {si, compression, 610.0, 585.0, 15.0, 3.0, 60.0, 140.0, 8000.0},
         7.3584445479591585, 7.676881925715531},
        {"SI, ground surface: zero stress gives zero", {si, compression, 610.0, 585.0, 15.0, 0.0, 0.0, 18.0, 8000.0},
         0.0, 5.667911681961624},
        // H = 2: the near-tip factor H / 4 halves the value.
        {"SI, H = 2", closed_at(19.0), 214.3546912584656, 214.3546912584656},
        // H = 4: both branches give 0.08 qc 4^-0.9.
        {"SI, H = 4", closed_at(18.0), 229.73967345764245, 229.73967345764245},
        // H = 1: a quarter of 0.08 qc (sigma'v / pa)^0.05.
        {"SI, H = 1", closed_at(19.5), 199.99999552965164, 199.99999552965164},
        // At the tip h is 1e-5 mm: small, finite.
        {"SI, at the tip", {si, compression, 1000.0, 950.0, 20.0, 20.0, 100.0, 100.0, 10000.0}, 38.16652167738591,
         38.16652167738591},
        // Tension takes max(4, H): H = 2 and H = 4 agree.
        {"SI tension, H = 2", closed_at(19.0, tension), 138.50374742714465, 138.50374742714465},
        {"SI tension, H = 4", closed_at(18.0, tension), 138.50374742714465, 138.50374742714465},
        {"English", english_at(10.0, 1.0, 1.2), 0.2793337267429831, 0.2818917968452048},
        {"English tension", english_at(10.0, 1.0, 1.2, tension), 0.1824060635692039, 0.18746338661309833},
        {"English, 3 in above the tip (H = 0.72)", english_at(39.75, 3.0, 3.1), 3.940593744733519,
         3.9470596122831956},
        {"unit system 0 is SI", other_units, 18.932811079549246, 18.932811079549246},
        {"loading type 0 is compression", other_loading, 18.932811079549246, 18.932811079549246},
    };
    for (const auto& c : cases) {
        const SegmentFriction f = run(c.segment);
        EXPECT_EQ(f.top, c.top) << c.what;
        EXPECT_EQ(f.bottom, c.bottom) << c.what;
    }
}

TEST_F(FugroSand, ConeResistanceFromTheProfileAtTheGridDepth) {
    // The profile gives 200000 psf at 10 ft; the segment's own top depth
    // (a battered pile) is not read.
    SandSegment c = english_at(10.0, 1.0, 1.2);
    c.qc = 0.0;
    set_up(c);
    s.segment_top_depth(seg) = 8.0;
    s.cpt_count = 2;
    s.cpt_depth(1) = 0.0;
    s.cpt_qc(1) = 100000.0;
    s.cpt_depth(2) = 20.0;
    s.cpt_qc(2) = 300000.0;
    const SegmentFriction f = fugro_sand_friction(s, seg);
    EXPECT_EQ(f.top, 0.2793337267429831);
    EXPECT_EQ(f.bottom, 0.2818917968452048);
}

TEST_F(FugroSand, FrictionAngleDoesNotEnter) {
    for (double phi : {0.0, 3.0, 25.0, 40.0}) {
        SandSegment c = worked;
        c.friction_angle = phi;
        EXPECT_EQ(run(c).top, 18.932811079549246) << phi;
    }
}

TEST_F(FugroSand, NoFrictionWithoutConeResistanceOrWall) {
    // An inside diameter at or above the outside one leaves no wall.
    for (int loading : {compression, tension}) {
        for (double inside : {1000.0, 1200.0}) {
            SandSegment c = worked;
            c.loading_type = loading;
            c.inside_diameter = inside;
            const SegmentFriction f = run(c);
            EXPECT_EQ(f.top, 0.0) << inside << ", loading " << loading;
            EXPECT_EQ(f.bottom, 0.0) << inside << ", loading " << loading;
        }
    }
}

class FugroMethod : public CptMethodTest {};

TEST_F(FugroMethod, SandAndClayCarriedToTheGridWithoutLimitOrTensionReduction) {
    const MethodRun cases[] = {
        {si, compression, {0.0, 74.3600353951125, 18.627476478876872, 27.941214718315308},
         {51.62469024774391, 76.98233641991963, 27.941214718315308, 37.254952957753744},
         {0.0, 81.09180837409829, 283.1070904425943, 447.92048616468264}},
        {si, tension, {0.0, 40.45227666562279, 18.627476478876872, 27.941214718315308},
         {28.65928784835541, 44.88461144925732, 27.941214718315308, 37.254952957753744},
         {0.0, 45.01786775250483, 160.54026140379892, 274.9347093302788}},
        // Segment 2 lies 24 in above the tip: H = 3.84, the near-tip branch.
        {english, compression, {0.0, 3.9672964976697873, 0.10157356334813432, 0.15236034502220147},
         {2.866774832011746, 4.107202908637379, 0.15236034502220147, 0.20314712669626864},
         {0.0, 15.010385806582397, 51.5260183999525, 73.82902144400522}},
        {english, tension, {0.0, 1.8046451703830404, 0.10157356334813432, 0.15236034502220147},
         {1.3227815986385152, 2.0023791972444847, 0.15236034502220147, 0.20314712669626864},
         {0.0, 6.926062665158276, 24.336549829265593, 35.61873058547965}},
    };
    for (const MethodRun& c : cases) expect_sand_over_clay_run(compute_fugro_friction, code_fugro, order_fugro, c);
    // Each run wrote one warning per clay segment.
    const testing_support::Lines lines = report();
    ASSERT_EQ(lines.size(), 8u);
    for (const std::string& line : lines) EXPECT_EQ(line, distance_warning_line);
}

TEST_F(FugroMethod, NoSandFrictionWithoutConeResistanceOrDiameter) {
    expect_no_sand_friction_without_cone_resistance_or_diameter(compute_fugro_friction);
}

}  // namespace
}  // namespace pileaxial
