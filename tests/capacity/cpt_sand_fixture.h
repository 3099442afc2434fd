// One sand segment set up for the sand formulas of the CPT-based methods:
// its geometry, stresses and cone resistance, and the inputs for which a
// sand formula gives no friction.
#pragma once

#include <gtest/gtest.h>

#include "capacity/icp_clay_model.h"
#include "fixture.h"

namespace pileaxial::capacity_testing {

constexpr int english = 1;
constexpr int si = 2;
constexpr int tension = 1;
constexpr int compression = 2;

struct SandSegment {
    int unit_system = si;
    int loading_type = compression;
    double outside_diameter = 0.0, inside_diameter = 0.0;
    double pile_length = 0.0, depth = 0.0;  // depth: grid_depth of the segment's top
    double top_stress = 0.0, bottom_stress = 0.0;
    double qc = 0.0;  // segment cone resistance as read (psf / kPa)
    double friction_angle = 30.0;
};

class CptSandTest : public CapacityTest {
protected:
    static constexpr int seg = 2;

    // Sand segment 2 of a short column, its top at `depth` along the pile,
    // with no CPT profile.
    void set_up(const SandSegment& c) {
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

    SegmentFriction run(SandFormula sand, const SandSegment& c) {
        set_up(c);
        return sand(s, seg);
    }

    // No cone resistance (a blow count of 0 or less in its place) or no
    // outside diameter gives zero friction at both ends, in compression
    // and tension.
    void expect_no_friction_without_cone_resistance_or_diameter(SandFormula sand, const SandSegment& base) {
        const struct {
            const char* what;
            double outside_diameter, inside_diameter;
            double blow_count;  // with no own cone resistance and no profile
        } changes[] = {
            {"zero cone resistance", base.outside_diameter, base.inside_diameter, 0.0},
            {"negative cone resistance", base.outside_diameter, base.inside_diameter, -3.0},
            {"zero outside diameter", 0.0, 0.0, 10.0},
            {"negative outside diameter", -500.0, 0.0, 10.0},
        };
        for (int loading : {compression, tension}) {
            for (const auto& c : changes) {
                SandSegment k = base;
                k.loading_type = loading;
                k.outside_diameter = c.outside_diameter;
                k.inside_diameter = c.inside_diameter;
                k.qc = 0.0;
                set_up(k);
                s.segment_blow_count(seg) = c.blow_count;
                const SegmentFriction f = sand(s, seg);
                EXPECT_EQ(f.top, 0.0) << c.what << ", loading " << loading;
                EXPECT_EQ(f.bottom, 0.0) << c.what << ", loading " << loading;
            }
        }
    }
};

}  // namespace pileaxial::capacity_testing
