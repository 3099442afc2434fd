// FUGRO 2004 sand friction: the compression law with its near-tip branch,
// the tension law, both unit systems, the cone resistance it reads and the
// inputs that give no friction.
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
    double top, bottom;
};

class FugroSand : public CapacityTest {
protected:
    static constexpr int seg = 2;

    // Sand segment 2 of a short column whose top lies at `depth` along the pile.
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
        s.segment_friction_angle(seg) = 30.0;
        s.grid_depth(seg) = c.depth;
        s.segment_vertical_stress(1, seg) = c.top_stress;
        s.segment_vertical_stress(2, seg) = c.bottom_stress;
        s.segment_cpt_qc(seg) = c.qc;
    }
    SegmentFriction run(const SandCase& c) {
        set_up(c);
        return fugro_sand_friction(s, seg);
    }
};

constexpr int english = 1;
constexpr int si = 2;
constexpr int tension = 1;
constexpr int compression = 2;

TEST_F(FugroSand, WorkedValuesOfTheMethod) {
    // D 1000 mm, Di 950 mm: R* 156.12 mm; 10 m above the tip H = 64.05.
    const SandCase worked = {"", si, compression, 1000.0, 950.0, 20.0, 10.0, 100.0, 100.0, 10000.0, 0, 0};
    EXPECT_NEAR(run(worked).top, 18.93, 0.005);
    SandCase pulled = worked;
    pulled.loading_type = tension;
    EXPECT_NEAR(run(pulled).bottom, 13.11, 0.005);
    // Closed end, R* = 500 mm, 1 m above the tip: H = 2.
    SandCase near_tip = worked;
    near_tip.inside_diameter = 0.0;
    near_tip.depth = 19.0;
    EXPECT_NEAR(run(near_tip).top, 214.35, 0.005);
}

TEST_F(FugroSand, UnitFrictionAtBothEnds) {
    const SandCase cases[] = {
        {"SI, far from the tip", si, compression, 1000.0, 950.0, 20.0, 10.0, 100.0, 100.0, 10000.0,
         18.932811079549246, 18.932811079549246},
        {"SI tension", si, tension, 1000.0, 950.0, 20.0, 10.0, 100.0, 100.0, 10000.0, 13.111849428530633,
         13.111849428530633},
        {"SI, ends at their own stress", si, compression, 610.0, 585.0, 15.0, 3.0, 60.0, 140.0, 8000.0,
         7.3584445479591585, 7.676881925715531},
        {"SI, ground surface: zero stress gives zero", si, compression, 610.0, 585.0, 15.0, 0.0, 0.0, 18.0, 8000.0,
         0.0, 5.667911681961624},
        // H = 2: the near-tip factor H / 4 halves the value.
        {"SI, H = 2", si, compression, 1000.0, 0.0, 20.0, 19.0, 100.0, 100.0, 10000.0, 214.3546912584656,
         214.3546912584656},
        // H = 4: both branches give 0.08 qc 4^-0.9.
        {"SI, H = 4", si, compression, 1000.0, 0.0, 20.0, 18.0, 100.0, 100.0, 10000.0, 229.73967345764245,
         229.73967345764245},
        // H = 1: a quarter of 0.08 qc (sigma'v / pa)^0.05.
        {"SI, H = 1", si, compression, 1000.0, 0.0, 20.0, 19.5, 100.0, 100.0, 10000.0, 199.99999552965164,
         199.99999552965164},
        // At the tip h is 1e-5 mm: small, finite.
        {"SI, at the tip", si, compression, 1000.0, 950.0, 20.0, 20.0, 100.0, 100.0, 10000.0, 38.16652167738591,
         38.16652167738591},
        // Tension takes max(4, H): H = 2 and H = 4 agree.
        {"SI tension, H = 2", si, tension, 1000.0, 0.0, 20.0, 19.0, 100.0, 100.0, 10000.0, 138.50374742714465,
         138.50374742714465},
        {"SI tension, H = 4", si, tension, 1000.0, 0.0, 20.0, 18.0, 100.0, 100.0, 10000.0, 138.50374742714465,
         138.50374742714465},
        // qc 200000 psf = 200 ksf; R* 4.176 in, h 360 in.
        {"English", english, compression, 24.0, 22.5, 40.0, 10.0, 1.0, 1.2, 200000.0, 0.2793337267429831,
         0.2818917968452048},
        {"English tension", english, tension, 24.0, 22.5, 40.0, 10.0, 1.0, 1.2, 200000.0, 0.1824060635692039,
         0.18746338661309833},
        {"English, 3 in above the tip (H = 0.72)", english, compression, 24.0, 22.5, 40.0, 39.75, 3.0, 3.1,
         200000.0, 3.940593744733519, 3.9470596122831956},
        // Any unit system but 1 is SI.
        {"unit system 0 is SI", 0, compression, 1000.0, 950.0, 20.0, 10.0, 100.0, 100.0, 10000.0,
         18.932811079549246, 18.932811079549246},
        {"loading type 0 is compression", si, 0, 1000.0, 950.0, 20.0, 10.0, 100.0, 100.0, 10000.0,
         18.932811079549246, 18.932811079549246},
    };
    for (const SandCase& c : cases) {
        const SegmentFriction f = run(c);
        EXPECT_EQ(f.top, c.top) << c.what;
        EXPECT_EQ(f.bottom, c.bottom) << c.what;
    }
}

TEST_F(FugroSand, ConeResistanceFromTheProfileAtTheGridDepth) {
    // The profile gives 200000 psf at 10 ft; the segment's own top depth
    // (a battered pile) is not read.
    const SandCase c = {"", english, compression, 24.0, 22.5, 40.0, 10.0, 1.0, 1.2, 0.0, 0, 0};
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
    const SandCase c = {"", si, compression, 1000.0, 950.0, 20.0, 10.0, 100.0, 100.0, 10000.0, 0, 0};
    for (double phi : {0.0, 3.0, 25.0, 40.0}) {
        set_up(c);
        s.segment_friction_angle(seg) = phi;
        EXPECT_EQ(fugro_sand_friction(s, seg).top, 18.932811079549246) << phi;
    }
}

TEST_F(FugroSand, NoFrictionWithoutConeResistanceOrWall) {
    const SandCase base = {"", si, compression, 1000.0, 950.0, 20.0, 10.0, 100.0, 100.0, 10000.0, 0, 0};
    struct Change {
        const char* what;
        double outside_diameter, inside_diameter;
        double blow_count;  // with no own cone resistance and no profile
    };
    const Change changes[] = {
        {"zero cone resistance", 1000.0, 950.0, 0.0},
        {"negative cone resistance", 1000.0, 950.0, -3.0},
        {"inside diameter above the outside one", 1000.0, 1200.0, 10.0},
        {"inside diameter equal to the outside one", 1000.0, 1000.0, 10.0},
        {"zero outside diameter", 0.0, 0.0, 10.0},
        {"negative outside diameter", -500.0, 0.0, 10.0},
    };
    for (int loading : {compression, tension}) {
        for (const Change& c : changes) {
            SandCase k = base;
            k.loading_type = loading;
            k.outside_diameter = c.outside_diameter;
            k.inside_diameter = c.inside_diameter;
            k.qc = 0.0;
            set_up(k);
            s.segment_blow_count(seg) = c.blow_count;
            const SegmentFriction f = fugro_sand_friction(s, seg);
            EXPECT_EQ(f.top, 0.0) << c.what << ", loading " << loading;
            EXPECT_EQ(f.bottom, 0.0) << c.what << ", loading " << loading;
        }
    }
}

}  // namespace
}  // namespace pileaxial
