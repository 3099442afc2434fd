// The ICP clay model shared by the CPT-based methods: the interface angle by
// plasticity index, the unit friction of a clay segment with its report
// lines, the guards of its inputs, and the frame that routes sand and clay
// segments and carries their values to the grid without limit or tension
// reduction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capacity/icp_clay_model.h"
#include "report_fixture.h"
#include "textio/textio.h"

namespace pileaxial {
namespace {

using capacity_testing::ReportTest;
using capacity_testing::Layer;
using testing_support::Lines;

const std::string& error_line = capacity_testing::plasticity_error_line;
const std::string& warning_line = capacity_testing::distance_warning_line;

TEST(ClayInterfaceAngle, TableByPlasticityIndex) {
    const struct {
        double pi;
        double angle;
    } cases[] = {
        {-1.0, 34.0},  // below the first point
        {0.0, 34.0},
        {2.5, 33.0},
        {30.0, 20.0},
        {42.5, 16.09999990463257},
        {77.0, 8.919999885559083},
        {80.0, 8.5},
        {120.0, 8.5},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(clay_interface_angle(c.pi), c.angle) << c.pi;
}

// One clay segment i = 1 whose top lies `to_tip` (ft / m) above the tip.
struct ClayCase {
    int unit_system;
    double outside;
    double inside;
    double to_tip;
    double plasticity;
    double undrained;
    double remolded;
    double yield_ratio;
    double stress_top;
    double stress_bottom;
    double top;
    double bottom;
    std::vector<std::string> lines;
};

class IcpClayModel : public ReportTest {
protected:
    SegmentFriction run(const ClayCase& c) {
        s.unit_system = c.unit_system;
        s.segment_count = 1;
        s.outside_diameter = c.outside;
        s.inside_diameter = c.inside;
        s.pile_length = 40.0;
        s.grid_depth(1) = 40.0 - c.to_tip;
        s.segment_soil_type(1) = 2.0;
        s.segment_plasticity_index(1) = c.plasticity;
        s.segment_undrained_strength(1) = c.undrained;
        s.segment_remolded_strength(1) = c.remolded;
        s.segment_blow_count(1) = c.yield_ratio;
        s.segment_vertical_stress(1, 1) = c.stress_top;
        s.segment_vertical_stress(2, 1) = c.stress_bottom;
        return icp_clay_unit_friction(s, 1);
    }
};

TEST_F(IcpClayModel, UnitFrictionAndReportLines) {
    const ClayCase cases[] = {
        // D 1000 mm, Di 950 mm (R* 156.12 mm), 10 m from the tip (H 64.05),
        // PI 30 (20 degrees), St 2, YSR 2: K 1.055.
        {2, 1000.0, 950.0, 10.0, 30.0, 50.0, 25.0, 2.0, 100.0, 100.0, 30.71895866057632, 30.71895866057632, {}},
        // English: D 40 in, Di 38 in, 30 ft from the tip (H 57.65), PI 42.5.
        {1, 40.0, 38.0, 30.0, 42.5, 1.0, 0.4, 3.0, 1.0, 1.2, 0.2851237550979638, 0.34214850611755654, {}},
        // 1 m from the tip: H 6.4 is raised to 8 after the warning.
        {2, 1000.0, 950.0, 1.0, 30.0, 50.0, 25.0, 2.0, 100.0, 110.0, 46.56869119719219, 51.225560316911405,
         {warning_line}},
        // A negative plasticity index: the error line and 34 degrees; PI 0 is
        // valid and writes nothing.
        {2, 1000.0, 950.0, 10.0, -1.0, 50.0, 50.0, 1.0, 100.0, 100.0, 46.96795944755202, 46.96795944755202,
         {error_line}},
        {2, 1000.0, 950.0, 10.0, 0.0, 50.0, 50.0, 1.0, 100.0, 100.0, 46.96795944755202, 46.96795944755202, {}},
        // Both lines, the error first; below the tip the distance is negative.
        {2, 1000.0, 950.0, -2.0, -5.0, 50.0, 50.0, 1.0, 100.0, 100.0, 71.20151512434961, 71.20151512434961,
         {error_line, warning_line}},
        // Any unit system other than 1 takes the SI path.
        {3, 1000.0, 950.0, 10.0, 30.0, 50.0, 25.0, 2.0, 100.0, 100.0, 30.71895866057632, 30.71895866057632, {}},
        {0, 1000.0, 950.0, 1.0, 30.0, 50.0, 25.0, 2.0, 100.0, 110.0, 46.56869119719219, 51.225560316911405,
         {warning_line}},
    };
    for (const ClayCase& c : cases) {
        reset_analysis_state(s);
        open_text_file(unit_report, "report.txt");
        const SegmentFriction f = run(c);
        EXPECT_DOUBLE_EQ(f.top, c.top) << c.unit_system << " PI " << c.plasticity << " to tip " << c.to_tip;
        EXPECT_DOUBLE_EQ(f.bottom, c.bottom) << c.unit_system << " PI " << c.plasticity << " to tip " << c.to_tip;
        EXPECT_EQ(report(), c.lines) << c.unit_system << " PI " << c.plasticity << " to tip " << c.to_tip;
    }
}

TEST_F(IcpClayModel, LoadingTypeConeResistanceAndFrictionAngleDoNotEnter) {
    const ClayCase c = {2, 1000.0, 950.0, 10.0, 30.0, 50.0, 25.0, 2.0, 100.0, 100.0, 0.0, 0.0, {}};
    const SegmentFriction base = run(c);
    s.loading_type = 1;
    s.segment_cpt_qc(1) = 8000.0;
    s.segment_friction_angle(1) = 33.0;
    const SegmentFriction other = icp_clay_unit_friction(s, 1);
    EXPECT_EQ(other.top, base.top);
    EXPECT_EQ(other.bottom, base.bottom);
    EXPECT_TRUE(report().empty());
}

TEST_F(IcpClayModel, InputsThatWouldGiveNoFiniteValue) {
    // K for St 1, YSR 2 at H 64.05126152203485: 2 x 2^0.42 x H^-0.2, and
    // 0.8 x 100 x tan(20 degrees) x K.
    const double st_one = 33.90882539895719;
    const ClayCase cases[] = {
        // A strength of 0 or less: sensitivity 1.
        {2, 1000.0, 950.0, 10.0, 30.0, 0.0, 25.0, 2.0, 100.0, 100.0, st_one, st_one, {}},
        {2, 1000.0, 950.0, 10.0, 30.0, 50.0, 0.0, 2.0, 100.0, 100.0, st_one, st_one, {}},
        {2, 1000.0, 950.0, 10.0, 30.0, -3.0, -1.0, 2.0, 100.0, 100.0, st_one, st_one, {}},
        // St 1e5 would give a negative K: 0.
        {2, 1000.0, 950.0, 10.0, 30.0, 1e4, 0.1, 2.0, 100.0, 100.0, 0.0, 0.0, {}},
        // A negative yield stress ratio is taken as 0, and 0 gives no friction.
        {2, 1000.0, 950.0, 10.0, 30.0, 50.0, 25.0, -2.0, 100.0, 100.0, 0.0, 0.0, {}},
        {2, 1000.0, 950.0, 10.0, 30.0, 50.0, 25.0, 0.0, 100.0, 100.0, 0.0, 0.0, {}},
        // No wall (inside diameter equal to or above the outside): H is
        // unbounded above, at and below the tip: K 0 and no warning.
        {2, 1000.0, 1000.0, 10.0, 30.0, 50.0, 25.0, 2.0, 100.0, 100.0, 0.0, 0.0, {}},
        {2, 1000.0, 1200.0, 0.0, 30.0, 50.0, 25.0, 2.0, 100.0, 100.0, 0.0, 0.0, {}},
        {1, 24.0, 30.0, -3.0, -1.0, 1.0, 0.5, 2.0, 1.0, 1.0, 0.0, 0.0, {error_line}},
        {2, 0.0, 0.0, 5.0, 30.0, 50.0, 25.0, 2.0, 100.0, 100.0, 0.0, 0.0, {}},
    };
    for (const ClayCase& c : cases) {
        reset_analysis_state(s);
        open_text_file(unit_report, "report.txt");
        const SegmentFriction f = run(c);
        const std::string what = "su " + std::to_string(c.undrained) + " sr " + std::to_string(c.remolded) + " YSR " +
                                 std::to_string(c.yield_ratio) + " Di " + std::to_string(c.inside);
        EXPECT_DOUBLE_EQ(f.top, c.top) << what;
        EXPECT_DOUBLE_EQ(f.bottom, c.bottom) << what;
        EXPECT_EQ(report(), c.lines) << what;
    }
}

TEST(EquivalentRadius, WallOrNoWall) {
    AnalysisState& s = analysis_state();
    reset_analysis_state(s);
    const struct {
        double outside;
        double inside;
        double radius;
    } cases[] = {
        {1000.0, 950.0, 156.12494995995996},
        {24.0, 0.0, 12.0},
        {24.0, 24.0, 0.0},
        {24.0, 25.0, 0.0},
        {0.0, 0.0, 0.0},
        {-10.0, -20.0, 0.0},
    };
    for (const auto& c : cases) {
        s.outside_diameter = c.outside;
        s.inside_diameter = c.inside;
        EXPECT_DOUBLE_EQ(equivalent_radius(s), c.radius) << c.outside << " / " << c.inside;
    }
}

TEST(SandTipDistance, AlongThePileInTheDiameterUnitWithAFloor) {
    AnalysisState& s = analysis_state();
    reset_analysis_state(s);
    s.pile_length = 20.0;
    s.grid_depth(3) = 12.5;
    s.grid_depth(4) = 20.0;
    s.grid_depth(5) = 23.0;
    s.unit_system = 1;
    EXPECT_DOUBLE_EQ(sand_tip_distance(s, 3), 90.0);
    EXPECT_DOUBLE_EQ(sand_tip_distance(s, 4), f32(1e-5));
    EXPECT_DOUBLE_EQ(sand_tip_distance(s, 5), f32(1e-5));
    s.unit_system = 2;
    EXPECT_DOUBLE_EQ(sand_tip_distance(s, 3), 7500.0);
    EXPECT_DOUBLE_EQ(sand_tip_distance(s, 4), f32(1e-5));
}

// ---------------------------------------------------------------- frame

// A sand formula that marks the segment it was called for.
SegmentFriction marking_sand(const AnalysisState&, int i) { return {10.0 * i, 10.0 * i + 1.0}; }

class CptMethodFrame : public ReportTest {
protected:
    // Four segments of 1 m, a pile of 3 m (four grid points), D 100 mm
    // closed-ended (R* 50 mm); stresses 10 kPa per segment; the grid
    // depths as the driver leaves them.
    void four_segments(const double (&types)[4]) {
        s.unit_system = 2;
        pile(3.0, 1.0, 100.0);
        s.inside_diameter = 0.0;
        Layer layer;
        layer.max_unit_friction = 0.001;
        layer.lrfd_friction = 0.9;
        column(4, 1.0, 10.0, layer);
        for (int i = 1; i <= 4; ++i) {
            s.segment_soil_type(i) = types[i - 1];
            s.segment_cpt_qc(i) = 5000.0;
            s.segment_plasticity_index(i) = 20.0;
            s.segment_undrained_strength(i) = 40.0;
            s.segment_remolded_strength(i) = 20.0;
            s.segment_blow_count(i) = 1.5;
            s.grid_depth(i) = i - 1.0;
        }
        s.grid_point_count = 4;
    }
};

TEST_F(CptMethodFrame, SandFormulaOrClayModelPerSegmentThenTheGridStage) {
    // Segment 2 lies within 1e-6 above sand: sand in SI. Segment 4 (silt)
    // has its top at the tip and gives the one warning line.
    four_segments({1.0, 1.0000005, 2.0, 3.0});
    s.loading_type = 1;
    s.tension_factor = 0.5;
    s.reduced_friction_flag = 0;
    cpt_method_friction(s, code_icp, order_icp, marking_sand);

    const double top[4] = {10.0, 20.0, 8.603990698461619, 15.501695228838212};
    const double bottom[4] = {11.0, 21.0, 12.905986047692428, 20.66892697178428};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(1, i), top[i - 1]) << i;
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(2, i), bottom[i - 1]) << i;
        EXPECT_EQ(s.method_plug_unit_friction(code_icp)(1, i), s.segment_unit_friction(1, i)) << i;
        EXPECT_EQ(s.method_plug_unit_friction(code_icp)(2, i), s.segment_unit_friction(2, i)) << i;
        EXPECT_EQ(s.method_plug_unit_friction(code_fugro)(2, i), 0.0) << i;
    }
    EXPECT_EQ(report(), Lines{warning_line});

    // Neither the maximum unit friction 0.001 nor the tension factor 0.5 applies.
    const double f[4] = {10.0, 11.0, 21.0, 12.905986047692428};
    const double increments[4] = {0.0, 3.298669624328613, 5.026544189453125, 5.325935536115847};
    const double unfactored[4] = {0.0, 3.298669624328613, 8.325213813781737, 13.651149349897583};
    const double factored[4] = {0.0, 2.9688026618957517, 7.492692432403564, 12.286034414907828};
    for (int j = 1; j <= 4; ++j) {
        EXPECT_DOUBLE_EQ(s.grid_depth(j), j - 1.0) << j;
        EXPECT_DOUBLE_EQ(s.grid_unit_friction(j), f[j - 1]) << j;
        EXPECT_DOUBLE_EQ(s.grid_limited_unit_friction(j), f[j - 1]) << j;
        EXPECT_DOUBLE_EQ(s.grid_increment_friction(j), increments[j - 1]) << j;
        EXPECT_DOUBLE_EQ(s.method_cumulative_friction(j, order_icp), unfactored[j - 1]) << j;
        EXPECT_DOUBLE_EQ(s.grid_cumulative_friction(j), factored[j - 1]) << j;
        EXPECT_EQ(s.method_cumulative_friction(j, order_fugro), 0.0) << j;
    }
    for (int j = 2; j <= 4; ++j) EXPECT_DOUBLE_EQ(s.grid_factored_cumulative_friction(j), factored[j - 1]) << j;
    EXPECT_EQ(s.segment_max_unit_friction(1), 0.001);
}

TEST_F(CptMethodFrame, SandTestByUnitSystem) {
    const struct {
        int unit_system;
        double type;
        bool sand;
    } cases[] = {
        {1, 1.0, true},  {1, 1.0000005, false}, {1, 0.5, true},       {1, 2.0, false},
        {2, 1.0, true},  {2, 1.0000005, true},  {2, 1.00001, false},  {2, 3.0, false},
        {0, 1.0000005, true},
    };
    for (const auto& c : cases) {
        four_segments({c.type, c.type, c.type, c.type});
        s.unit_system = c.unit_system;
        s.segment_plasticity_index(1) = -1.0;  // a clay segment 1 shows in the report
        cpt_method_friction(s, code_uwa, order_uwa, marking_sand);
        EXPECT_EQ(s.method_plug_unit_friction(code_uwa)(1, 1) == 10.0, c.sand) << c.unit_system << " " << c.type;
        const Lines lines = report();
        EXPECT_EQ(!lines.empty() && lines[0] == error_line, !c.sand) << c.unit_system << " " << c.type;
        open_text_file(unit_report, "report.txt");
    }
}

TEST_F(CptMethodFrame, NoSandFrictionWithoutConeResistanceOrDiameter) {
    const struct {
        double outside;
        double qc_segment_2;
    } cases[] = {{100.0, 0.0}, {100.0, -5.0}, {0.0, 5000.0}, {-100.0, 5000.0}};
    for (const auto& c : cases) {
        four_segments({1.0, 1.0, 1.0, 1.0});
        s.outside_diameter = c.outside;
        // A segment value of 0 falls back to the blow count (no profile),
        // here 0; a negative one to a profile of negative cone resistance.
        s.segment_cpt_qc(2) = c.qc_segment_2 < 0.0 ? 0.0 : c.qc_segment_2;
        s.segment_blow_count(2) = 0.0;
        if (c.qc_segment_2 < 0.0) {
            s.cpt_count = 1;
            s.cpt_depth(1) = 0.0;
            s.cpt_qc(1) = c.qc_segment_2;
        }
        cpt_method_friction(s, code_fugro, order_fugro, marking_sand);
        const bool with_diameter = c.outside > 0.0;
        const bool with_qc = c.qc_segment_2 > 0.0;
        EXPECT_EQ(s.segment_unit_friction(1, 1), with_diameter ? 10.0 : 0.0) << c.outside;
        EXPECT_EQ(s.segment_unit_friction(1, 2), with_diameter && with_qc ? 20.0 : 0.0) << c.outside;
        EXPECT_EQ(s.segment_unit_friction(2, 2), with_diameter && with_qc ? 21.0 : 0.0) << c.outside;
        EXPECT_EQ(s.method_plug_unit_friction(code_fugro)(2, 2), with_diameter && with_qc ? 21.0 : 0.0) << c.outside;
    }
}

}  // namespace
}  // namespace pileaxial
