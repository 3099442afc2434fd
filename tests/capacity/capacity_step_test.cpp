// The capacity step: tip force at the segment ends, plug friction, the
// averaged full-section resistance, the tip decision with its plug flags,
// the self weight under tension, and what the step leaves in grid_depth,
// segment_thickness and water_table_depth.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "capacity/capacity.h"
#include "fixture.h"

namespace pileaxial {
namespace {

using capacity_testing::CapacityTest;
using capacity_testing::Layer;

Layer clay(double cu) { return capacity_testing::clay_layer(cu); }
Layer sand(double phi) { return capacity_testing::sand_layer(phi); }

class CapacityStep : public CapacityTest {
protected:
    void run(int code) {
        s.method_code = code;
        capacity_step(s);
    }
    void expect_tips(const std::vector<double>& tips, const std::vector<int>& flags, int code) {
        for (int j = 1; j <= static_cast<int>(tips.size()); ++j) {
            EXPECT_NEAR(s.grid_tip_resistance(j), tips[j - 1], 1e-12 * std::fabs(tips[j - 1]) + 1e-15) << "tip at " << j;
        }
        for (int j = 1; j <= static_cast<int>(flags.size()); ++j) {
            EXPECT_EQ(s.plug_flag(j, code), flags[j - 1]) << "flag at " << j;
        }
    }
    // Open pipe 24 in / 22 in in uniform clay of 1 ksf (unit bearing 9 ksf),
    // 20 segments of 1 ft, embedded 12 ft, plug friction 0.5 ksf in slice 4.
    void open_pipe_in_clay() {
        s.unit_system = 1;
        pile(12.0, 1.0, 24.0);
        s.inside_diameter = 22.0;
        s.circular_inside_diameter = 22.0;
        column(20, 1.0, 0.1, clay(1.0));
        for (int i = 1; i <= 20; ++i) s.method_plug_unit_friction(code_api)(1, i) = 0.5;
    }
};

TEST_F(CapacityStep, ClosedPileTakesTheAveragedFullSection) {
    // D = 1 ft, A = 0.7853975 ft2, F = 9 A: grid point 1 averages 0 .. 1.5 ft
    // over 3 ft (F / 2), grid point 2 -0.5 .. 2.5 ft cut at the surface.
    s.unit_system = 1;
    pile(5.0, 1.0, 12.0);
    column(10, 1.0, 0.1, clay(1.0));
    for (int i = 1; i <= 10; ++i) s.segment_thickness(i) = 0.0;  // as on the first step of a run
    s.closed_end_flag = 1;
    s.circular_inside_diameter = 10.0;
    s.plug_condition = 2;  // a closed pile ignores the plug condition
    run(code_api);
    expect_tips({3.5342888832092285, 5.890481472015381, 7.068577766418457, 7.068577766418457, 7.068577766418457,
                 7.068577766418457},
                {1, 1, 1, 1, 1, 1}, code_api);
    // grid_depth holds z + 1.5 D, one point beyond the grid too.
    const std::vector<double> depth = {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5};
    for (int j = 1; j <= 7; ++j) EXPECT_DOUBLE_EQ(s.grid_depth(j), depth[j - 1]) << j;
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(s.segment_thickness(i), 1.0) << i;
    EXPECT_EQ(s.water_table_depth, water_table_sentinel);
}

TEST_F(CapacityStep, MethodColumnsOfTipAndFlag) {
    s.unit_system = 1;
    pile(2.0, 1.0, 12.0);
    column(6, 1.0, 0.1, clay(1.0));
    s.closed_end_flag = 1;
    const struct {
        int code;
        Grid AnalysisState::*own;
    } cases[] = {{code_fhwa, &AnalysisState::grid_fhwa_tip_resistance},
                 {code_usace, &AnalysisState::grid_usace_tip_resistance},
                 {code_user, &AnalysisState::grid_user_tip_resistance},
                 {code_lambda, nullptr}};
    Grid AnalysisState::*columns[] = {&AnalysisState::grid_fhwa_tip_resistance, &AnalysisState::grid_usace_tip_resistance,
                                      &AnalysisState::grid_user_tip_resistance};
    for (const auto& c : cases) {
        for (auto column_of : columns) (s.*column_of)(2) = -1.0;
        for (int code = 1; code <= 9; ++code) s.plug_flag(2, code) = 0;
        run(c.code);
        for (auto column_of : columns) {
            const double expected = column_of == c.own ? s.grid_tip_resistance(2) : -1.0;
            EXPECT_EQ((s.*column_of)(2), expected) << c.code;
        }
        for (int code = 1; code <= 9; ++code) EXPECT_EQ(s.plug_flag(2, code), code == c.code ? 1 : 0) << c.code;
    }
}

TEST_F(CapacityStep, OpenPipeTakesTheSmallerMechanism) {
    // Annulus 9 ksf x 0.50176 ft2 plus plug friction 2.8797 kip/ft against
    // the full section 28.27 kip: the plug governs down to 8 ft.
    open_pipe_in_clay();
    run(code_api);
    expect_tips({4.516035795211792, 7.395826737085978, 10.275617678960163, 13.15540862083435, 16.035199562708534,
                 18.914990504582722, 21.79478144645691, 24.674572388331097, 27.554363330205284, 28.274311065673828,
                 28.274311065673828, 28.274311065673828, 28.274311065673828},
                {2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1}, code_api);
}

TEST_F(CapacityStep, EndSectionCountsOnlyThePlugFrictionWithinIt) {
    open_pipe_in_clay();
    s.end_section_length = 3.0;
    run(code_api);
    EXPECT_NEAR(s.grid_annulus_resistance(4), 13.15540862083435, 1e-12);
    for (int j = 5; j <= 13; ++j) {
        EXPECT_NEAR(s.grid_tip_resistance(j), 13.15540862083435, 1e-11) << j;
        EXPECT_EQ(s.plug_flag(j, code_api), 2) << j;
    }
}

TEST_F(CapacityStep, PlugConditionGivenByTheUser) {
    open_pipe_in_clay();
    s.plug_condition = 2;  // unplugged: annulus alone, plug friction zeroed
    run(code_api);
    expect_tips(std::vector<double>(13, 4.516035795211792), std::vector<int>(13, 2), code_api);
    s.plug_condition = 1;  // plugged: full section
    run(code_api);
    expect_tips({14.137155532836914, 18.84954071044922, 23.561925888061523, 28.274311065673828, 28.274311065673828},
                {1, 1, 1, 1, 1}, code_api);
}

TEST_F(CapacityStep, PlugFrictionComputedOrTakenFromTheMethodSlice) {
    // SI open pipe 600 / 560 mm, segments of 1 m: sand (phi 30, K 1) with
    // the maximum unit friction 8 kPa in segment 2, then clay (cu 50 kPa,
    // cu_r 20 kPa, bottom stress 30 kPa). Revised Lambda and the user method
    // compute the plug friction; the other codes take their slice (top and
    // bottom in sand, the top value at both ends in clay). Increment:
    // (f_top + f_bot) x h x 1.570795 x 0.56 m.
    struct Expected {
        double top[3], bottom[3], cumulative[3];
    };
    const Expected computed = {{0.0, 4.663074751172602, 8.801117367933934},
                               {4.663074751172602, 8.0, 8.801117367933934},
                               {4.101851476711139, 15.240864818656654, 30.724586696925808}};
    const Expected from_slice = {{1.0, 2.0, 3.0}, {11.0, 12.0, 3.0},
                                 {10.555742797851563, 22.87077606201172, 28.148647460937504}};
    const struct {
        int code;
        const Expected* expected;
    } cases[] = {{code_lambda, &computed}, {code_user, &computed}, {code_fhwa, &from_slice},
                 {code_usace, &from_slice}, {code_api, &from_slice}, {code_ngi, &from_slice},
                 {code_icp, &from_slice},   {code_fugro, &from_slice}, {code_uwa, &from_slice}};
    for (const auto& c : cases) {
        reset_analysis_state(s);
        s.unit_system = 2;
        pile(2.0, 1.0, 600.0);
        s.inside_diameter = 560.0;
        s.circular_inside_diameter = 560.0;
        column(3, 1.0, 10.0, sand(30.0));
        s.segment_max_unit_friction(2) = 8.0;
        Layer layer = clay(50.0);
        layer.remolded_strength = 20.0;
        set_layer(3, layer);
        for (int i = 1; i <= 3; ++i) {
            for (int slice = 1; slice <= plug_friction_slices; ++slice) {
                s.method_plug_unit_friction(slice)(1, i) = i;
                s.method_plug_unit_friction(slice)(2, i) = 10.0 + i;
            }
        }
        run(c.code);
        const CapacityWork& w = s.capacity;
        for (int i = 1; i <= 3; ++i) {
            EXPECT_DOUBLE_EQ(w.segment_plug_unit_friction(1, i), c.expected->top[i - 1]) << c.code << " " << i;
            EXPECT_DOUBLE_EQ(w.segment_plug_unit_friction(2, i), c.expected->bottom[i - 1]) << c.code << " " << i;
            EXPECT_DOUBLE_EQ(w.segment_cumulative_plug_friction(2, i), c.expected->cumulative[i - 1]) << c.code << " " << i;
        }
    }
}

TEST_F(CapacityStep, TaperedTipAndGivenTipArea) {
    // Closed pile, OD 12 in, in clay of 1 ksf (9 ksf). The full section is
    // the taper-reduced tip, D_t = 1 - 2 (2 + 5) tan(0.01745 x 1 deg), or a
    // given tip area of 0.5 ft2; the averaging window and the annulus keep
    // the head's diameter.
    const struct {
        double taper, stickup, tip_area;
        double node_force;  // tip force at every node
        double first, interior;
    } cases[] = {
        {1.0, 2.0, 0.0, 7.068577766418457, 2.0182380826958526, 4.036476165391705},
        {0.0, 0.0, 0.5, 4.5, 2.25, 4.5},
    };
    for (const auto& c : cases) {
        reset_analysis_state(s);
        s.unit_system = 1;
        pile(5.0, 1.0, 12.0);
        column(10, 1.0, 0.1, clay(1.0));
        s.closed_end_flag = 1;
        s.taper_angle = c.taper;
        s.stickup_length = c.stickup;
        s.tip_area = c.tip_area;
        run(code_api);
        EXPECT_DOUBLE_EQ(s.segment_tip_force(1, 1), c.node_force) << c.taper;
        EXPECT_DOUBLE_EQ(s.segment_tip_force(2, 5), c.node_force) << c.taper;
        EXPECT_DOUBLE_EQ(s.grid_tip_resistance(1), c.first) << c.taper;
        for (int j = 3; j <= 6; ++j) EXPECT_DOUBLE_EQ(s.grid_tip_resistance(j), c.interior) << c.taper << " at " << j;
        EXPECT_DOUBLE_EQ(s.grid_depth(1), 1.5) << c.taper;
    }
}

TEST_F(CapacityStep, ClosedEndSectionOnAnOpenShaftGetsFlagOne) {
    // End section closed (ID 0) on a hollow shaft: the annulus is the full
    // section, a tie goes to the annulus, flagged 1 only when the end
    // section has a length.
    const struct {
        double end_section;
        std::vector<int> flags;
    } cases[] = {{2.0, std::vector<int>(13, 1)}, {0.00005, {1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}}};
    for (const auto& c : cases) {
        open_pipe_in_clay();
        s.inside_diameter = 0.0;
        s.end_section_length = c.end_section;
        run(code_api);
        expect_tips({14.137155532836914, 18.84954071044922, 23.561925888061523, 28.274311065673828}, c.flags, code_api);
    }
}

TEST_F(CapacityStep, MaximumUnitBearingLimitsTheAveragedForce) {
    // The user method keeps the sand pairs it finds (150 ksf); the maximum
    // of 100 ksf limits the average to 100 A.
    s.unit_system = 1;
    pile(5.0, 1.0, 12.0);
    Layer layer = sand(30.0);
    layer.max_unit_bearing = 100.0;
    column(10, 1.0, 0.1, layer);
    for (int i = 1; i <= 10; ++i) {
        s.segment_unit_bearing(1, i) = 150.0;
        s.segment_unit_bearing(2, i) = 150.0;
    }
    s.closed_end_flag = 1;
    run(code_user);
    expect_tips({39.26987648010254, 65.44979413350423, 78.53975296020508, 78.53975296020508, 78.53975296020508,
                 78.53975296020508},
                {1, 1, 1, 1, 1, 1}, code_user);
}

TEST_F(CapacityStep, GridPointOnABoundaryTakesTheSegmentAbove) {
    // Clay (9 ksf) above 3 ft, sand (20 sigma'v) below: the grid point at
    // 3 ft takes the clay bottom node, the one at 4 ft the sand bottom.
    open_pipe_in_clay();
    for (int i = 4; i <= 20; ++i) set_layer(i, sand(30.0));
    s.plug_condition = 2;
    run(code_api);
    EXPECT_DOUBLE_EQ(s.segment_unit_bearing(1, 4), 20.0 * (3 * 0.1));
    EXPECT_DOUBLE_EQ(s.grid_tip_resistance(4), 4.516035795211792);
    EXPECT_DOUBLE_EQ(s.grid_tip_resistance(5), 4.014254040188259);
}

TEST_F(CapacityStep, ConeResistanceAtTheNodesOfAnOpenTip) {
    // NGI and later codes on an open tip: the bottom node of segment i takes
    // the cone resistance of segment i + 1; the bottom of the last segment
    // has none (no profile) or the profile at its depth.
    s.unit_system = 2;
    pile(2.0, 1.0, 500.0);
    s.inside_diameter = 480.0;
    s.circular_inside_diameter = 480.0;
    column(4, 1.0, 10.0, sand(30.0));
    for (int i = 1; i <= 4; ++i) s.segment_cpt_qc(i) = 1000.0 * i;
    const double force[] = {15.393791580200196, 30.78758316040039, 46.18137474060059, 61.57516632080078,
                            76.96895790100098};
    for (int code : {code_ngi, code_icp, code_fugro, code_uwa, code_user}) {
        run(code);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_DOUBLE_EQ(s.segment_tip_force(1, i), force[i - 1]) << code << " " << i;
            if (i < 4) {
                EXPECT_DOUBLE_EQ(s.segment_tip_force(2, i), force[i]) << code << " " << i;
            }
        }
        EXPECT_EQ(s.segment_tip_force(2, 4), 0.0) << code;
    }
    s.cpt_count = 2;
    s.cpt_depth(1) = 0.0;
    s.cpt_qc(1) = 0.0;
    s.cpt_depth(2) = 8.0;
    s.cpt_qc(2) = 10000.0;
    run(code_ngi);
    EXPECT_DOUBLE_EQ(s.segment_tip_force(2, 4), force[4]);  // profile at 4 m
    // English: psf to ksf.
    s.unit_system = 1;
    s.outside_diameter = 24.0;
    s.inside_diameter = 22.0;
    s.segment_cpt_qc(1) = 7000.0;
    run(code_ngi);
    EXPECT_DOUBLE_EQ(s.segment_tip_force(1, 1), 3.512472285164727);
}

TEST_F(CapacityStep, IcpFullSectionNeverBelowTheAnnulusForce) {
    s.unit_system = 2;
    pile(5.0, 1.0, 500.0);
    s.inside_diameter = 250.0;
    s.circular_inside_diameter = 250.0;
    s.plug_condition = 1;
    column(10, 1.0, 10.0, sand(30.0));
    for (int i = 1; i <= 10; ++i) s.segment_cpt_qc(i) = 5000.0;
    run(code_icp);
    EXPECT_DOUBLE_EQ(s.segment_unit_bearing(1, 2), 1071.6656205390857);  // x A = 210.4 kN < 736.3 kN
    for (int j = 3; j <= 6; ++j) EXPECT_NEAR(s.grid_tip_resistance(j), 736.3101840019226, 1e-9) << j;
    EXPECT_NEAR(s.grid_tip_resistance(1), 736.3101840019226 / 2, 1e-9);
}

TEST_F(CapacityStep, SelfWeightUnderTension) {
    const struct {
        const char* what;
        int unit_system;
        double od, id;
        int closed_end;
        int plug;
        double water_table, stickup;
        int pile_type;
        double section_area;
        std::vector<double> weight;
        int flag;
        double water_table_after;
    } cases[] = {
        {"closed steel pipe below a water table at 0.5 ft (0.1 ft)", 1, 24.0, 22.0, 1, 0, 0.5, 2.0, 1, 20.0,
         {0.13611111376020643, 0.027734974668816137, -0.100244686521757, -0.22822434771233008, -0.35620400890290327,
          -0.4841836700934764},
         1, f32(0.1)},
        {"open steel pipe, buoyed material only", 1, 24.0, 22.0, 0, 2, 0.5, 2.0, 1, 20.0,
         {0.13611111376020643, 0.19636667086482046, 0.25575556131336424, 0.315144451761908, 0.37453334221045176,
          0.43392223265899554},
         2, f32(0.1)},
        {"solid timber, no water table, area from the diameter", 2, 300.0, 0.0, 0, 0, 99999.0, 1.0, 2, 0.0,
         {0.5551908778659117, 1.1103817557318234, 1.6655726335977352, 2.220763511463647, 2.7759543893295584,
          3.3311452671954704},
         1, 99999.0},
        {"precast concrete: buoyed material", 2, 300.0, 0.0, 0, 0, 2.0, 1.0, 3, 0.09,
         {2.1206746101379395, 4.241349220275879, 6.362023830413818, 7.60069842338562, 8.839373016357422,
          10.078047609329223},
         1, 2.0},
        {"Raymond uniform taper: full section against water", 2, 300.0, 0.0, 0, 0, 2.0, 1.0, 5, 0.09,
         {6.927537002563477, 13.855074005126953, 20.78261100769043, 27.017427375662656, 33.252243743634885,
          39.48706011160711},
         1, 2.0},
    };
    for (const auto& c : cases) {
        reset_analysis_state(s);
        s.unit_system = c.unit_system;
        pile(5.0, 1.0, c.od);
        s.inside_diameter = c.id;
        s.circular_inside_diameter = c.id;
        s.closed_end_flag = c.closed_end;
        s.plug_condition = c.plug;
        s.water_table_depth = c.water_table;
        s.stickup_length = c.stickup;
        s.pile_type = c.pile_type;
        s.section_area = c.section_area;
        s.loading_type = 1;
        column(10, 1.0, 0.1, clay(1.0));
        run(code_api);
        for (int j = 1; j <= 6; ++j) {
            EXPECT_NEAR(s.grid_tip_resistance(j), c.weight[j - 1], 1e-12) << c.what << " at " << j;
            EXPECT_EQ(s.plug_flag(j, code_api), c.flag) << c.what;
        }
        EXPECT_EQ(s.water_table_depth, c.water_table_after) << c.what;
    }
}

TEST_F(CapacityStep, BatteredPileGridBelowTheLastSegmentHoldsItsBottomValues) {
    // Segments 0.9397 high, grid of 7 points reaching below the fifth and
    // last segment: the full-section force keeps the last bottom value
    // below it, the annulus the last bottom node.
    s.unit_system = 1;
    const double h = f32(0.9397);
    pile(6.0, 1.0, 12.0);
    column(5, h, 0.5, sand(30.0));
    s.closed_end_flag = 1;
    run(code_api);
    expect_tips({3.1342350885316406, 8.291286177224146, 15.707950592041016, 23.561925888061523, 30.97859030287839,
                 36.1356413915709, 38.8325655988989},
                std::vector<int>(7, 1), code_api);
    EXPECT_DOUBLE_EQ(s.grid_depth(7), 7.138200044631958);
    EXPECT_DOUBLE_EQ(s.grid_depth(8), 8.077900052070618);

    open_pipe_in_clay();
    s.closed_end_flag = 0;
    pile(6.0, 1.0, 24.0);
    column(5, h, 0.5, clay(1.0));
    for (int i = 1; i <= 5; ++i) s.method_plug_unit_friction(code_api)(1, i) = 0.5;
    run(code_api);
    const std::vector<double> annulus = {4.516035795211792, 7.222175364712749, 9.928314934213706, 12.634454503714664,
                                         15.340594073215621, 18.04673364271658, 18.04673364271658};
    for (int j = 1; j <= 7; ++j) EXPECT_NEAR(s.grid_annulus_resistance(j), annulus[j - 1], 1e-12) << j;
    expect_tips(annulus, std::vector<int>(7, 2), code_api);
}

}  // namespace
}  // namespace pileaxial
