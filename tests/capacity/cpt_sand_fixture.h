// One sand segment set up for the sand formulas of the CPT-based methods,
// and a short column of sand over clay for a whole method run with its
// report lines.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "capacity/icp_clay_model.h"
#include "fixture.h"
#include "report_fixture.h"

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
};

// A whole method run on four segments of 1 ft / 1 m of a vertical pile
// 3 ft / 3 m long (grid points 1 to 4 at the segment tops): sand in
// segments 1 and 2, clay in 3 and 4, the report open in a fresh directory.
// English: D 40 in, Di 38 in, qc 200000 psf, phi 34, stress 0.12 ksf per
// segment, clay PI 42.5, strengths 1.0 and 0.4 ksf, YSR 3. SI: D 1000 mm,
// Di 950 mm, qc 10000 kPa, phi 35, 20 kPa per segment, clay PI 30,
// strengths 50 and 25 kPa, YSR 2. The clay tops lie 1 and 0 length units
// above the tip, closer than 8 R*.
struct MethodRun {
    int unit_system;
    int loading_type;
    double top[4], bottom[4];  // segments 1, 2 sand; 3, 4 clay
    double cumulative[4];      // the method's column at grid points 1 to 4
};

class CptMethodTest : public ReportTest {
protected:
    void sand_over_clay(int unit_system, int loading_type) {
        const bool eng = unit_system == english;
        s.unit_system = unit_system;
        s.loading_type = loading_type;
        pile(3.0, 1.0, eng ? 40.0 : 1000.0);
        s.inside_diameter = eng ? 38.0 : 950.0;
        s.grid_point_count = 4;
        s.reduced_friction_flag = 0;
        Layer sand;
        sand.friction_angle = eng ? 34.0 : 35.0;
        column(4, 1.0, eng ? 0.12 : 20.0, sand);
        for (int i = 1; i <= 4; ++i) {
            s.grid_depth(i) = (i - 1) * s.length_increment;
            s.segment_cpt_qc(i) = eng ? 200000.0 : 10000.0;
        }
        for (int i = 3; i <= 4; ++i) {
            s.segment_soil_type(i) = 2.0;
            s.segment_friction_angle(i) = 0.0;
            s.segment_plasticity_index(i) = eng ? 42.5 : 30.0;
            s.segment_undrained_strength(i) = eng ? 1.0 : 50.0;
            s.segment_remolded_strength(i) = eng ? 0.4 : 25.0;
            s.segment_blow_count(i) = eng ? 3.0 : 2.0;
        }
    }

    // The method's run on the column: its segment values into the shared
    // pair array and its plug slice, carried to the grid with neither the
    // tension factor nor a (small) maximum unit friction applied, into its
    // own column only; no stress or limit of the state changed.
    void expect_sand_over_clay_run(void (*method)(AnalysisState&), int code, int order, const MethodRun& c) {
        sand_over_clay(c.unit_system, c.loading_type);
        s.tension_factor = 0.5;
        for (int i = 1; i <= 4; ++i) s.segment_max_unit_friction(i) = 0.001;
        method(s);
        const std::string what = "unit system " + std::to_string(c.unit_system) + ", loading " +
                                 std::to_string(c.loading_type) + ", at ";
        const double stress_step = c.unit_system == english ? 0.12 : 20.0;
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(s.segment_unit_friction(1, i), c.top[i - 1]) << what << i;
            EXPECT_EQ(s.segment_unit_friction(2, i), c.bottom[i - 1]) << what << i;
            EXPECT_EQ(s.method_plug_unit_friction(code)(1, i), c.top[i - 1]) << what << i;
            EXPECT_EQ(s.method_plug_unit_friction(code)(2, i), c.bottom[i - 1]) << what << i;
            EXPECT_EQ(s.segment_max_unit_friction(i), 0.001) << what << i;
            EXPECT_EQ(s.segment_vertical_stress(1, i), stress_step * (i - 1)) << what << i;
            EXPECT_EQ(s.segment_vertical_stress(2, i), stress_step * i) << what << i;
        }
        // Grid point 1 takes top(1), the others the bottom of the segment above.
        const double grid[4] = {c.top[0], c.bottom[0], c.bottom[1], c.bottom[2]};
        for (int j = 1; j <= 4; ++j) {
            EXPECT_EQ(s.grid_unit_friction(j), grid[j - 1]) << what << j;
            EXPECT_EQ(s.grid_limited_unit_friction(j), grid[j - 1]) << what << j;
            EXPECT_DOUBLE_EQ(s.method_cumulative_friction(j, order), c.cumulative[j - 1]) << what << j;
        }
        for (int k = 1; k <= 9; ++k) {
            if (k != order) {
                EXPECT_EQ(s.method_cumulative_friction(4, k), 0.0) << "column " << k;
            }
        }
    }

    // A sand segment without cone resistance (a blow count of 0 or less in
    // its place, no profile) or a pile without outside diameter has zero
    // sand friction at both ends, in both unit systems and loadings, and
    // leaves every grid value finite.
    void expect_no_sand_friction_without_cone_resistance_or_diameter(void (*method)(AnalysisState&)) {
        const struct {
            const char* what;
            double outside_diameter;  // above 0: the column's own
            double blow_count;        // of segment 2, which has no cone resistance
        } changes[] = {
            {"zero cone resistance", 1.0, 0.0},
            {"negative cone resistance", 1.0, -3.0},
            {"zero outside diameter", 0.0, 10.0},
            {"negative outside diameter", -500.0, 10.0},
        };
        for (int unit_system : {english, si}) {
            for (int loading : {compression, tension}) {
                for (const auto& c : changes) {
                    const std::string what = std::string(c.what) + ", unit system " + std::to_string(unit_system) +
                                             ", loading " + std::to_string(loading);
                    sand_over_clay(unit_system, loading);
                    if (c.outside_diameter <= 0.0) {
                        s.outside_diameter = c.outside_diameter;
                        s.inside_diameter = 0.0;
                    }
                    s.segment_cpt_qc(2) = 0.0;
                    s.cpt_count = 0;
                    s.segment_blow_count(2) = c.blow_count;
                    method(s);
                    EXPECT_EQ(s.segment_unit_friction(1, 2), 0.0) << what;
                    EXPECT_EQ(s.segment_unit_friction(2, 2), 0.0) << what;
                    for (int j = 1; j <= 4; ++j) {
                        EXPECT_TRUE(std::isfinite(s.grid_unit_friction(j))) << what << " at " << j;
                        EXPECT_TRUE(std::isfinite(s.grid_cumulative_friction(j))) << what << " at " << j;
                    }
                }
            }
        }
    }
};

}  // namespace pileaxial::capacity_testing
