// UWA sand friction: the radial stress with the effective area ratio and
// the distance ratio, the dilation term at each end, tension, both unit
// systems and the inputs that give no friction.
#include <gtest/gtest.h>

#include "capacity/capacity.h"
#include "capacity/cpt_sand.h"
#include "cpt_sand_fixture.h"

namespace pileaxial {
namespace {

using namespace capacity_testing;

class UwaSand : public CptSandTest {
protected:
    SegmentFriction run(const SandSegment& c) { return CptSandTest::run(uwa_sand_friction, c); }
};

// D 1000 mm, Di 950 mm, 10 m above the tip (distance ratio 10), phi 35.
const SandSegment worked = {si, compression, 1000.0, 950.0, 20.0, 10.0, 100.0, 100.0, 10000.0, 35.0};
SandSegment worked_with(int unit_system, int loading_type, double inside_diameter, double friction_angle) {
    SandSegment c = worked;
    c.unit_system = unit_system;
    c.loading_type = loading_type;
    c.inside_diameter = inside_diameter;
    c.friction_angle = friction_angle;
    return c;
}
// 1 m, 2 m and 0 m above the tip, bottom stress 120 kPa.
SandSegment near_tip(double depth) {
    return {si, compression, 1000.0, 950.0, 20.0, depth, 100.0, 120.0, 10000.0, 35.0};
}
// qc 200000 psf = 200 ksf; Dm 0.5715 m.
SandSegment english_at(double depth, double top_stress, double bottom_stress, int loading = compression) {
    return {english, loading, 24.0, 22.5, 40.0, depth, top_stress, bottom_stress, 200000.0, 34.0};
}

TEST_F(UwaSand, WorkedValuesOfTheMethod) {
    // IFR 0.9127, A 0.1763, sigma'rc 56.36, G 58502, dilation 4.680 kPa.
    const SegmentFriction f = run(worked);
    EXPECT_NEAR(f.top, 35.24, 0.005);
    EXPECT_NEAR(f.bottom, 35.24, 0.005);
    EXPECT_NEAR(run(worked_with(si, tension, 950.0, 35.0)).top, 26.43, 0.005);
}

TEST_F(UwaSand, UnitFrictionAtBothEnds) {
    const struct {
        const char* what;
        SandSegment segment;
        double top, bottom;
    } cases[] = {
        {"SI", worked, 35.24300343458283, 35.24300343458283},
        {"SI tension: 0.75 of the sum", worked_with(si, tension, 950.0, 35.0), 26.432252575937124,
         26.432252575937124},
        // Closed end: A = 1, sigma'rc = 0.03 qc / sqrt(10).
        {"SI closed end", worked_with(si, compression, 0.0, 35.0), 57.47432846946438, 57.47432846946438},
        // Di of 1.8 m: IFR = 1, A = 1 - 0.81; the ends differ by the dilation term.
        {"SI wide open end", {si, compression, 2000.0, 1800.0, 30.0, 10.0, 100.0, 150.0, 10000.0, 32.0},
         30.56294642601587, 30.758748620443153},
        // Within two diameters of the tip the distance ratio is 2.
        {"SI, 1 m above the tip", near_tip(19.0), 75.46577612873908, 75.65698201352271},
        {"SI, 2 m above the tip", near_tip(18.0), 75.46577612873908, 75.65698201352271},
        {"SI, at the tip", near_tip(20.0), 75.46577612873908, 75.65698201352271},
        // Zero stress at the surface: sigma'v / pa raised to 1e-7 under the root.
        {"SI, ground surface", {si, compression, 610.0, 585.0, 15.0, 0.0, 0.0, 18.0, 8000.0, 33.0}, 16.74177805339642,
         18.760805440849936},
        {"English", english_at(10.0, 1.0, 1.2), 0.6499145669723748, 0.6546348560068701},
        {"English tension", english_at(10.0, 1.0, 1.2, tension), 0.48743592522928114, 0.49097614200515255},
        {"English, ground surface", english_at(0.0, 0.0, 0.12), 0.5052814930406566, 0.5351934233636857},
        // A would be negative: clamped at 0, only the dilation term is left.
        {"inside diameter above the outside one", {si, compression, 600.0, 700.0, 15.0, 5.0, 50.0, 60.0, 8000.0, 33.0},
         3.024620499751934, 3.2386488226702705},
        // Interface angle phi - 5 not below 0.
        {"friction angle 5", worked_with(si, compression, 950.0, 5.0), 0.0, 0.0},
        {"friction angle 3", worked_with(si, compression, 950.0, 3.0), 0.0, 0.0},
        {"unit system 3 is SI", worked_with(3, compression, 950.0, 35.0), 35.24300343458283, 35.24300343458283},
        {"loading type 0 is compression", worked_with(si, 0, 950.0, 35.0), 35.24300343458283, 35.24300343458283},
    };
    for (const auto& c : cases) {
        const SegmentFriction f = run(c.segment);
        EXPECT_EQ(f.top, c.top) << c.what;
        EXPECT_EQ(f.bottom, c.bottom) << c.what;
    }
}

class UwaMethod : public CptMethodTest {};

TEST_F(UwaMethod, SandAndClayCarriedToTheGridWithoutLimitOrTensionReduction) {
    const MethodRun cases[] = {
        {si, compression, {59.417703098169476, 74.24138233308352, 18.627476478876872, 27.941214718315308},
         {60.88899838539906, 74.6800230241519, 27.941214718315308, 37.254952957753744},
         {0.0, 188.9771722795322, 401.9283212907899, 563.1252545060668}},
        {si, tension, {44.563277323627105, 55.68103674981265, 18.627476478876872, 27.941214718315308},
         {45.6667487890493, 56.01001726811392, 27.941214718315308, 37.254952957753744},
         {0.0, 141.73287920964916, 301.4462409680924, 433.3164213864728}},
        // Both sand segments lie within two diameters of the tip.
        {english, compression, {1.3910607484276816, 1.409007906621499, 0.10157356334813432, 0.15236034502220147},
         {1.409007906621499, 1.4143724680686849, 0.15236034502220147, 0.20314712669626864},
         {0.0, 14.661113362611756, 29.444286505335644, 37.647673711656005}},
        {english, tension, {1.0432955613207613, 1.0567559299661242, 0.10157356334813432, 0.15236034502220147},
         {1.0567559299661242, 1.0607793510515136, 0.15236034502220147, 0.20314712669626864},
         {0.0, 10.995835021958818, 22.083214879001734, 28.435194348058257}},
    };
    for (const MethodRun& c : cases) expect_sand_over_clay_run(compute_uwa_friction, code_uwa, order_uwa, c);
    // Each run wrote one warning per clay segment.
    const testing_support::Lines lines = report();
    ASSERT_EQ(lines.size(), 8u);
    for (const std::string& line : lines) EXPECT_EQ(line, distance_warning_line);
}

TEST_F(UwaMethod, NoSandFrictionWithoutConeResistanceOrDiameter) {
    expect_no_sand_friction_without_cone_resistance_or_diameter(compute_uwa_friction);
}

}  // namespace
}  // namespace pileaxial
