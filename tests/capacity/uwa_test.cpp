// UWA sand friction: the radial stress with the effective area ratio and
// the distance ratio, the dilation term at each end, tension, both unit
// systems and the inputs that give no friction.
#include <gtest/gtest.h>

#include <cmath>

#include "capacity/capacity.h"
#include "capacity/cpt_sand.h"
#include "fixture.h"

namespace pileaxial {
namespace {

using capacity_testing::CapacityTest;

struct SandCase {
    const char* what;
    int unit_system;
    int loading_type;
    double outside_diameter, inside_diameter;
    double pile_length, depth;  // depth: grid_depth of the segment's top
    double top_stress, bottom_stress;
    double qc;  // segment cone resistance as read (psf / kPa)
    double friction_angle;
    double top, bottom;
};

class UwaSand : public CapacityTest {
protected:
    static constexpr int seg = 2;

    void set_up(const SandCase& c) {
        s.unit_system = c.unit_system;
        s.loading_type = c.loading_type;
        s.pile_length = c.pile_length;
        s.length_increment = 1.0;
        s.outside_diameter = c.outside_diameter;
        s.inside_diameter = c.inside_diameter;
        s.segment_count = 3;
        s.cpt_count = 0;
        s.segment_soil_type(seg) = 1.0;
        s.segment_friction_angle(seg) = c.friction_angle;
        s.grid_depth(seg) = c.depth;
        s.segment_vertical_stress(1, seg) = c.top_stress;
        s.segment_vertical_stress(2, seg) = c.bottom_stress;
        s.segment_cpt_qc(seg) = c.qc;
    }
    SegmentFriction run(const SandCase& c) {
        set_up(c);
        return uwa_sand_friction(s, seg);
    }
};

constexpr int english = 1;
constexpr int si = 2;
constexpr int tension = 1;
constexpr int compression = 2;

const SandCase worked = {"", si, compression, 1000.0, 950.0, 20.0, 10.0, 100.0, 100.0, 10000.0, 35.0, 0, 0};

TEST_F(UwaSand, WorkedValuesOfTheMethod) {
    // IFR 0.9127, A 0.1763, sigma'rc 56.36, G 58502, dilation 4.680 kPa.
    const SegmentFriction f = run(worked);
    EXPECT_NEAR(f.top, 35.24, 0.005);
    EXPECT_NEAR(f.bottom, 35.24, 0.005);
    SandCase pulled = worked;
    pulled.loading_type = tension;
    EXPECT_NEAR(run(pulled).top, 26.43, 0.005);
}

TEST_F(UwaSand, UnitFrictionAtBothEnds) {
    const SandCase cases[] = {
        {"SI", si, compression, 1000.0, 950.0, 20.0, 10.0, 100.0, 100.0, 10000.0, 35.0, 35.24300343458283,
         35.24300343458283},
        {"SI tension: 0.75 of the sum", si, tension, 1000.0, 950.0, 20.0, 10.0, 100.0, 100.0, 10000.0, 35.0,
         26.432252575937124, 26.432252575937124},
        // Closed end: A = 1, sigma'rc = 0.03 qc / sqrt(10).
        {"SI closed end", si, compression, 1000.0, 0.0, 20.0, 10.0, 100.0, 100.0, 10000.0, 35.0, 57.47432846946438,
         57.47432846946438},
        // Di of 1.8 m: IFR = 1, A = 1 - 0.81; the ends differ by the dilation term.
        {"SI wide open end", si, compression, 2000.0, 1800.0, 30.0, 10.0, 100.0, 150.0, 10000.0, 32.0,
         30.56294642601587, 30.758748620443153},
        // Within two diameters of the tip the distance ratio is 2.
        {"SI, 1 m above the tip", si, compression, 1000.0, 950.0, 20.0, 19.0, 100.0, 120.0, 10000.0, 35.0,
         75.46577612873908, 75.65698201352271},
        {"SI, 2 m above the tip", si, compression, 1000.0, 950.0, 20.0, 18.0, 100.0, 120.0, 10000.0, 35.0,
         75.46577612873908, 75.65698201352271},
        {"SI, at the tip", si, compression, 1000.0, 950.0, 20.0, 20.0, 100.0, 120.0, 10000.0, 35.0,
         75.46577612873908, 75.65698201352271},
        // Zero stress at the surface: sigma'v / pa raised to 1e-7 under the root.
        {"SI, ground surface", si, compression, 610.0, 585.0, 15.0, 0.0, 0.0, 18.0, 8000.0, 33.0, 16.74177805339642,
         18.760805440849936},
        // qc 200000 psf = 200 ksf; Dm 0.5715 m.
        {"English", english, compression, 24.0, 22.5, 40.0, 10.0, 1.0, 1.2, 200000.0, 34.0, 0.6499145669723748,
         0.6546348560068701},
        {"English tension", english, tension, 24.0, 22.5, 40.0, 10.0, 1.0, 1.2, 200000.0, 34.0,
         0.48743592522928114, 0.49097614200515255},
        {"English, ground surface", english, compression, 24.0, 22.5, 40.0, 0.0, 0.0, 0.12, 200000.0, 34.0,
         0.5052814930406566, 0.5351934233636857},
        // A would be negative: clamped at 0, only the dilation term is left.
        {"inside diameter above the outside one", si, compression, 600.0, 700.0, 15.0, 5.0, 50.0, 60.0, 8000.0,
         33.0, 3.024620499751934, 3.2386488226702705},
        // Interface angle phi - 5 not below 0.
        {"friction angle 5", si, compression, 1000.0, 950.0, 20.0, 10.0, 100.0, 100.0, 10000.0, 5.0, 0.0, 0.0},
        {"friction angle 3", si, compression, 1000.0, 950.0, 20.0, 10.0, 100.0, 100.0, 10000.0, 3.0, 0.0, 0.0},
        {"unit system 3 is SI", 3, compression, 1000.0, 950.0, 20.0, 10.0, 100.0, 100.0, 10000.0, 35.0,
         35.24300343458283, 35.24300343458283},
        {"loading type 0 is compression", si, 0, 1000.0, 950.0, 20.0, 10.0, 100.0, 100.0, 10000.0, 35.0,
         35.24300343458283, 35.24300343458283},
    };
    for (const SandCase& c : cases) {
        const SegmentFriction f = run(c);
        EXPECT_EQ(f.top, c.top) << c.what;
        EXPECT_EQ(f.bottom, c.bottom) << c.what;
    }
}

TEST_F(UwaSand, NoFrictionWithoutConeResistanceOrDiameter) {
    struct Change {
        const char* what;
        double outside_diameter, inside_diameter;
        double blow_count;  // with no own cone resistance and no profile
    };
    const Change changes[] = {
        {"zero cone resistance", 1000.0, 950.0, 0.0},
        {"negative cone resistance", 1000.0, 950.0, -3.0},
        {"zero outside diameter", 0.0, 0.0, 10.0},
        {"negative outside diameter", -500.0, 0.0, 10.0},
    };
    for (int loading : {compression, tension}) {
        for (const Change& c : changes) {
            SandCase k = worked;
            k.loading_type = loading;
            k.outside_diameter = c.outside_diameter;
            k.inside_diameter = c.inside_diameter;
            k.qc = 0.0;
            set_up(k);
            s.segment_blow_count(seg) = c.blow_count;
            const SegmentFriction f = uwa_sand_friction(s, seg);
            EXPECT_EQ(f.top, 0.0) << c.what << ", loading " << loading;
            EXPECT_EQ(f.bottom, 0.0) << c.what << ", loading " << loading;
        }
    }
}

}  // namespace
}  // namespace pileaxial
