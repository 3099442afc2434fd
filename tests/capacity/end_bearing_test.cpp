// Unit end bearing at the segment ends, per method code, in sand and clay.
#include <gtest/gtest.h>

#include "capacity/capacity.h"
#include "fixture.h"

namespace pileaxial {
namespace {

using capacity_testing::CapacityTest;
using capacity_testing::Layer;

class EndBearing : public CapacityTest {
protected:
    // One segment 1 ft / 1 m high with the given end stresses.
    void one_segment(const Layer& layer, double top_stress, double bottom_stress) {
        column(1, 1.0, 1.0, layer);
        s.segment_vertical_stress(1, 1) = top_stress;
        s.segment_vertical_stress(2, 1) = bottom_stress;
        s.segment_limited_vertical_stress(2, 1) = bottom_stress;
    }
    void run(int code) {
        s.method_code = code;
        unit_end_bearing(s);
    }
    double top(int i = 1) const { return s.segment_unit_bearing(1, i); }
    double bottom(int i = 1) const { return s.segment_unit_bearing(2, i); }
};

Layer with_max_bearing(Layer l, double max_bearing) {
    l.max_unit_bearing = max_bearing;
    return l;
}

Layer sand(double phi, double max_bearing = unlimited_value) {
    return with_max_bearing(capacity_testing::sand_layer(phi), max_bearing);
}

Layer clay(double cu, double max_bearing = unlimited_value) {
    return with_max_bearing(capacity_testing::clay_layer(cu), max_bearing);
}

TEST_F(EndBearing, ApiAndLambdaUseNqByInterfaceAngleAndTheDefaultLimit) {
    const struct {
        int unit_system;
        double phi;
        double max_bearing;
        double top_stress, bottom_stress;
        double top, bottom, factor_after;
    } cases[] = {
        {1, 30.0, unlimited_value, 1.0, 2.0, 20.0, 40.0, 20.0},   // Nq 20 kept in the segment
        {1, 32.5, unlimited_value, 1.0, 20.0, 30.0, 150.0, 30.0}, // default limit 150 ksf
        {2, 32.5, unlimited_value, 1.0, 1000.0, 30.0, 7200.0, 30.0},
        {1, 30.0, 30.0, 1.0, 2.0, 20.0, 30.0, 20.0},              // the segment's own limit
        {1, 30.0, 0.0005, 1.0, 2.0, 0.0005, 0.0005, 20.0},        // any own limit applies
        {1, 30.0, 9999998.0, 1.0, 2.0, 20.0, 40.0, 20.0},         // a large limit is still a limit
        {1, 45.0, unlimited_value, 10.0, 20.0, 250.0, 250.0, 50.0},
        {2, 15.0, unlimited_value, 100.0, 300.0, 800.0, 1900.0, 8.0},
    };
    for (int code : {code_lambda, code_api}) {
        for (const auto& c : cases) {
            s.unit_system = c.unit_system;
            one_segment(sand(c.phi, c.max_bearing), c.top_stress, c.bottom_stress);
            run(code);
            EXPECT_DOUBLE_EQ(top(), c.top) << code << " phi " << c.phi << " max " << c.max_bearing;
            EXPECT_DOUBLE_EQ(bottom(), c.bottom) << code << " phi " << c.phi << " max " << c.max_bearing;
            EXPECT_EQ(s.segment_bearing_factor(1), c.factor_after) << code << " phi " << c.phi;
        }
    }
}

TEST_F(EndBearing, GivenBearingFactorIsUsedAndKept) {
    s.unit_system = 1;
    Layer layer = sand(30.0);
    layer.bearing_factor = 12.0;
    one_segment(layer, 1.0, 2.0);
    run(code_api);
    EXPECT_EQ(top(), 12.0);
    EXPECT_EQ(bottom(), 24.0);
    EXPECT_EQ(s.segment_bearing_factor(1), 12.0);
}

TEST_F(EndBearing, FhwaToeChartsLimitedByTheToeResistance) {
    // L/b = 30 ft / 1 ft; alpha_t 0.52 x N'q 30; limit 6.66 tsf.
    s.pile_length = 30.0;
    s.outside_diameter = 12.0;
    s.unit_system = 1;
    one_segment(sand(30.0), 0.5, 1.0);
    run(code_fhwa);
    EXPECT_DOUBLE_EQ(top(), 7.799999713897705);
    EXPECT_DOUBLE_EQ(bottom(), 13.319999694824219);
    EXPECT_EQ(s.segment_bearing_factor(1), 20.0);  // the segment's own factor put back

    s.unit_system = 2;
    s.outside_diameter = 1000.0;  // L/b = 30 m / 1 m
    one_segment(sand(30.0), 0.5, 50.0);
    run(code_fhwa);
    EXPECT_DOUBLE_EQ(bottom(), 637.7615996154782);

    s.unit_system = 1;
    s.outside_diameter = 12.0;
    one_segment(sand(30.0, 0.0005), 0.5, 1.0);
    run(code_fhwa);
    EXPECT_EQ(top(), 0.0005);
    EXPECT_EQ(bottom(), 0.0005);
}

TEST_F(EndBearing, UsaceFreezesTheLimitedStressBelowTheCriticalDepth) {
    // OD 12 in: c10 = 11 ft. Segment 13 (top 12 ft) fixes s at its limited
    // bottom stress 1.0; deeper segments whose bottom stress exceeds s take
    // 23 s at both ends.
    s.unit_system = 1;
    s.outside_diameter = 12.0;
    column(20, 1.0, 0.1, sand(30.0));
    for (int i = 1; i <= 20; ++i) s.segment_limited_vertical_stress(2, i) = std::min(1.0, i * 0.1);
    s.segment_limited_vertical_stress(2, 13) = 1.0;
    run(code_usace);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_DOUBLE_EQ(top(i), 23.0 * ((i - 1) * 0.1)) << i;
        EXPECT_DOUBLE_EQ(bottom(i), 23.0 * (i * 0.1)) << i;
    }
    for (int i = 13; i <= 20; ++i) {
        EXPECT_DOUBLE_EQ(top(i), 23.0) << i;
        EXPECT_DOUBLE_EQ(bottom(i), 23.0) << i;
    }
    EXPECT_EQ(s.segment_bearing_factor(13), 20.0);  // USACE's own Nq put back
}

TEST_F(EndBearing, UsaceFreezingDepthByFrictionAngleBand) {
    // OD 12 in: c10 = 11, c15 = 16, c20 = 21 ft. The first segment whose top
    // lies below the band's critical depth fixes s at its bottom stress.
    // At phi 37 the segments between c15 and c20 take the store of the band
    // 33 < phi <= 36, still 0, so nothing is frozen there.
    const struct {
        double phi;
        int freezing_segment;
        double nq;
    } cases[] = {{30.0, 13, 23.0}, {34.0, 18, 43.0}, {37.0, 23, 62.0}};
    for (const auto& c : cases) {
        s.unit_system = 1;
        s.outside_diameter = 12.0;
        column(26, 1.0, 0.1, sand(c.phi));
        run(code_usace);
        for (int i = 1; i <= c.freezing_segment; ++i) {
            EXPECT_DOUBLE_EQ(bottom(i), c.nq * (i * 0.1)) << c.phi << " " << i;
        }
        for (int i = c.freezing_segment + 1; i <= 26; ++i) {
            EXPECT_DOUBLE_EQ(top(i), c.nq * (c.freezing_segment * 0.1)) << c.phi << " " << i;
            EXPECT_DOUBLE_EQ(bottom(i), c.nq * (c.freezing_segment * 0.1)) << c.phi << " " << i;
        }
    }
}

TEST_F(EndBearing, UsaceGivenCriticalDepthAndCptTypeLimit) {
    // Critical depth 5 ft: segment 7 (top 6 ft) fixes s at its bottom 0.7.
    s.unit_system = 1;
    s.outside_diameter = 12.0;
    s.critical_depth_option = 2;
    s.critical_depth = 5.0;
    column(9, 1.0, 0.1, sand(30.0));
    s.segment_max_unit_bearing(7) = 0.0005;  // counts as not limited
    s.segment_max_unit_bearing(8) = 10.0;    // a limit above 0.001
    run(code_usace);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_DOUBLE_EQ(top(i), 23.0 * ((i - 1) * 0.1)) << i;
        EXPECT_DOUBLE_EQ(bottom(i), 23.0 * (i * 0.1)) << i;
    }
    EXPECT_EQ(top(8), 10.0);
    EXPECT_EQ(bottom(8), 10.0);
    EXPECT_DOUBLE_EQ(top(9), 23.0 * (7 * 0.1));
    EXPECT_DOUBLE_EQ(bottom(9), 23.0 * (7 * 0.1));
}

TEST_F(EndBearing, NgiByRelativeDensityOpenAndClosed) {
    s.unit_system = 1;
    column(2, 1.0, 1.0, sand(30.0));
    s.segment_cpt_qc(1) = 150000.0;  // psf
    s.segment_cpt_qc(2) = 150000.0;
    const struct {
        double inside_diameter;
        double top, bottom;
    } cases[] = {{10.0, 48.9456117596245, 62.16790405101871}, {0.0, 86.84663804421152, 97.58810083597956}};
    for (const auto& c : cases) {
        s.inside_diameter = c.inside_diameter;
        run(code_ngi);
        EXPECT_EQ(top(1), 0.0) << "zero stress at the ground surface";
        EXPECT_DOUBLE_EQ(top(2), c.top) << c.inside_diameter;
        EXPECT_DOUBLE_EQ(bottom(2), c.bottom) << c.inside_diameter;
    }
    // No cone resistance at zero stress: 0, not a number.
    s.segment_cpt_qc(1) = 0.0;
    s.cpt_count = -1;
    run(code_ngi);
    EXPECT_EQ(top(1), 0.0);
    EXPECT_EQ(bottom(1), 0.0);
}

TEST_F(EndBearing, IcpByDiameter) {
    const struct {
        int unit_system;
        double od, id;
        int plug;
        double qc;  // as read
        double q;
    } cases[] = {
        {2, 1000.0, 0.0, 0, 5000.0, 1500.0000596046448},  // closed, D > 900: 0.3 qc
        {2, 500.0, 0.0, 0, 5000.0, 2143.3312410781714},
        {2, 500.0, 480.0, 0, 5000.0, 1071.6656205390857},
        {2, 1000.0, 950.0, 0, 5000.0, 750.0000298023224}, // open, D > 900: 0.15 qc
        {2, 500.0, 480.0, 2, 5000.0, 5000.0},             // unplugged: qc
        {1, 12.0, 0.0, 0, 100000.0, 53.614377231108655},  // 304.8 mm
    };
    for (const auto& c : cases) {
        s.unit_system = c.unit_system;
        s.outside_diameter = c.od;
        s.inside_diameter = c.id;
        s.plug_condition = c.plug;
        one_segment(sand(35.0), 10.0, 20.0);
        s.segment_cpt_qc(1) = c.qc;
        run(code_icp);
        EXPECT_DOUBLE_EQ(top(), c.q) << c.od << " " << c.id << " " << c.plug;
        EXPECT_DOUBLE_EQ(bottom(), c.q) << c.od << " " << c.id << " " << c.plug;
    }
}

TEST_F(EndBearing, FugroAndUwaByAreaRatio) {
    s.unit_system = 2;
    const struct {
        int code;
        double od, id;
        int plug;
        double q;
    } cases[] = {
        {code_fugro, 500.0, 480.0, 0, 3180.4087787578505},
        {code_fugro, 500.0, 0.0, 0, 6010.407640085654},
        {code_uwa, 1000.0, 0.0, 0, 2999.9999701976776},  // closed: 0.6 qc
        {code_uwa, 1000.0, 950.0, 0, 1146.655332431535},
        {code_uwa, 1000.0, 950.0, 1, 1500.0000596046448},  // plugged: at least 0.3 qc
        {code_uwa, 1000.0, 300.0, 0, 2853.232092894937},
    };
    for (const auto& c : cases) {
        s.outside_diameter = c.od;
        s.inside_diameter = c.id;
        s.plug_condition = c.plug;
        one_segment(sand(35.0), 10.0, 20.0);
        s.segment_cpt_qc(1) = 5000.0;
        run(c.code);
        EXPECT_DOUBLE_EQ(top(), c.q) << c.code << " " << c.id << " " << c.plug;
        EXPECT_DOUBLE_EQ(bottom(), c.q) << c.code << " " << c.id << " " << c.plug;
    }
}

TEST_F(EndBearing, ConeResistanceSourcesAndCptTypeLimit) {
    s.unit_system = 2;
    s.outside_diameter = 1000.0;
    s.inside_diameter = 0.0;
    column(3, 1.0, 10.0, sand(35.0));
    // Segment 1 from the blow count (no profile), N 20: 20 x 280 kPa.
    s.segment_blow_count(1) = 20.0;
    run(code_uwa);
    EXPECT_DOUBLE_EQ(top(1), 3359.9999094009404);  // (0.15 + 0.45) qc
    // With a profile: looked up at the segment's top depth (i - 1) x h.
    s.cpt_count = 2;
    s.cpt_depth(1) = 0.0;
    s.cpt_qc(1) = 1000.0;
    s.cpt_depth(2) = 4.0;
    s.cpt_qc(2) = 5000.0;
    s.segment_cpt_qc(3) = 0.0;
    run(code_uwa);
    EXPECT_DOUBLE_EQ(top(3), 1799.9999821186066);
    // Maximum unit bearing: above 0.001 it limits, at or below it does not.
    s.segment_max_unit_bearing(2) = 100.0;
    s.segment_max_unit_bearing(3) = 0.001;
    run(code_uwa);
    EXPECT_EQ(top(2), 100.0);
    EXPECT_DOUBLE_EQ(top(3), 1799.9999821186066);
}

TEST_F(EndBearing, ClayNineCuOrAMultipleOfQcByPlugAndDrainage) {
    s.unit_system = 2;
    s.outside_diameter = 500.0;
    const struct {
        int drained;
        int plug;
        double id;
        double q;
    } cases[] = {
        {1, 1, 480.0, 649.9999761581421}, {0, 1, 0.0, 400.0000059604645},
        {1, 0, 0.0, 1299.9999523162842},  {0, 0, 0.0, 800.000011920929},
        {1, 2, 480.0, 1600.000023841858}, {0, 2, 480.0, 1000.0},
        {1, 0, 480.0, 450.0},             {0, 3, 480.0, 450.0},
        {2, 1, 480.0, 450.0},  // neither drained nor undrained: 9 cu
    };
    for (int code : {code_icp, code_fugro, code_uwa}) {
        for (const auto& c : cases) {
            s.clay_drained_flag = c.drained;
            s.plug_condition = c.plug;
            s.inside_diameter = c.id;
            one_segment(clay(50.0), 10.0, 20.0);
            s.segment_cpt_qc(1) = 1000.0;
            run(code);
            EXPECT_DOUBLE_EQ(top(), c.q) << code << " drained " << c.drained << " plug " << c.plug << " id " << c.id;
            EXPECT_DOUBLE_EQ(bottom(), c.q) << code << " drained " << c.drained << " plug " << c.plug;
        }
    }
    // Every other code: 9 cu whatever qc is; any own maximum limits it.
    s.clay_drained_flag = 1;
    s.plug_condition = 1;
    for (int code : {code_fhwa, code_usace, code_lambda, code_api, code_ngi, code_user}) {
        one_segment(clay(50.0), 10.0, 20.0);
        s.segment_cpt_qc(1) = 1000.0;
        run(code);
        EXPECT_EQ(top(), 450.0) << code;
        EXPECT_EQ(bottom(), 450.0) << code;
        one_segment(clay(50.0, 0.0005), 10.0, 20.0);
        run(code);
        EXPECT_EQ(top(), 0.0005) << code;
    }
}

TEST_F(EndBearing, UserMethodLeavesSandPairsAndReplacesZeroFactor) {
    s.unit_system = 1;
    column(2, 1.0, 1.0, sand(30.0));
    s.segment_soil_type(2) = 2.0;
    s.segment_undrained_strength(2) = 1.0;
    s.segment_unit_bearing(1, 1) = -3.0;
    s.segment_unit_bearing(2, 1) = -4.0;
    run(code_user);
    EXPECT_EQ(top(1), -3.0);
    EXPECT_EQ(bottom(1), -4.0);
    EXPECT_EQ(s.segment_bearing_factor(1), 20.0);
    EXPECT_EQ(top(2), 9.0);
}

}  // namespace
}  // namespace pileaxial
