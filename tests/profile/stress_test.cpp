// Effective vertical stress along the segments, friction angles from the
// blow-count chart, undrained strength from cone resistance, and the
// critical depth with the limited stresses.
#include <gtest/gtest.h>

#include <vector>

#include "profile/profile.h"

namespace pileaxial {
namespace {

// n segments of height h from the ground surface, all of one soil.
AnalysisState& segments(int unit_system, int n, double h, double type, double gamma) {
    AnalysisState& s = analysis_state();
    reset_analysis_state(s);
    s.unit_system = unit_system;
    s.segment_count = n;
    double top = 0.0;
    for (int i = 1; i <= n; ++i) {
        s.segment_top_depth(i) = top;
        s.segment_bottom_depth(i) = top + h;
        top = s.segment_bottom_depth(i);
        s.segment_soil_type(i) = type;
        s.segment_unit_weight(i) = gamma;
        s.segment_friction_angle(i) = 30.0;
        s.segment_undrained_strength(i) = 1.0;
    }
    s.critical_depth_option = 2;
    s.critical_depth = 1000.0;  // no limiting unless a test asks for it
    return s;
}

// ---------------------------------------------------------------------
// Effective vertical stress

TEST(EffectiveStress, AddsEachSegmentsWeightDownTheProfile) {
    struct Case {
        int unit_system;
        double h;
        std::vector<double> weights, bottoms;
    };
    const std::vector<Case> cases = {
        {1, 1.0, {120.0, 120.0}, {0.12, 0.24}},                               // pcf x ft to ksf
        {1, 1.0, {120.0, 120.0, 57.6, 57.6}, {0.12, 0.24, 0.2976, 0.3552}},  // below the water table
        {2, 0.5, {19.0, 19.0, 9.8}, {9.5, 19.0, 23.9}},                      // kN/m3 x m is kPa
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.weights.size());
        AnalysisState& s = segments(c.unit_system, n, c.h, 1.0, 0.0);
        for (int i = 1; i <= n; ++i) s.segment_unit_weight(i) = c.weights[static_cast<std::size_t>(i - 1)];
        vertical_stress_profile(s);
        EXPECT_EQ(s.segment_vertical_stress(1, 1), 0.0);
        for (int i = 1; i <= n; ++i) {
            EXPECT_NEAR(s.segment_vertical_stress(2, i), c.bottoms[static_cast<std::size_t>(i - 1)], 1e-12) << i;
            if (i > 1) {
                EXPECT_EQ(s.segment_vertical_stress(1, i), s.segment_vertical_stress(2, i - 1)) << i;
            }
        }
    }
}

TEST(EffectiveStress, WaterTableInTheSoilPointsReachesTheSegments) {
    // Moist sand of 120 pcf to 10 ft, submerged (57.6 pcf) from 11 ft.
    AnalysisState& s = analysis_state();
    reset_analysis_state(s);
    s.unit_system = 1;
    s.tension_factor = 1.0;
    s.soil_profile_depth = 14.0;
    s.length_increment = 1.0;
    s.batter_cosine = 1.0;
    s.pile_length = 10.0;
    s.soil_point_count = 4;
    const double depth[] = {0.0, 10.0, 11.0, 30.0};
    const double weight[] = {120.0, 120.0, 57.6, 57.6};
    for (int j = 1; j <= 4; ++j) {
        s.soil_point_depth(j) = depth[j - 1];
        s.soil_point_unit_weight(j) = weight[j - 1];
        s.soil_point_type(j) = 1.0;
        s.soil_point_friction_angle(j) = 30.0;
    }
    ASSERT_TRUE(build_segments(s));
    interpolate_segment_columns(s);
    vertical_stress_profile(s);
    EXPECT_NEAR(s.segment_vertical_stress(2, 10), 1.2, 1e-12);
    EXPECT_NEAR(s.segment_vertical_stress(2, 11), 1.2888, 1e-12);  // 88.8 pcf at 10.5 ft
    EXPECT_NEAR(s.segment_vertical_stress(2, 12), 1.3464, 1e-12);
    EXPECT_NEAR(s.segment_vertical_stress(2, 14), 1.4616, 1e-12);
}

// ---------------------------------------------------------------------
// Friction angle from the blow count

TEST(BlowCountChart, CurveByStressBandCappedByTheLimitLines) {
    struct Case {
        double incoming, n, s, phi;
    };
    const Case cases[] = {
        {99.0, 15.0, 10.0, 35.0},   // curve 38, cap 35
        {99.0, 20.0, 30.0, 33.75},  // curve 35
        {99.0, 30.0, 50.0, 35.0},   // curve 36, cap 35
        {99.0, 1.0, 0.0, 16.0},     // curve 16, cap 30
        {99.0, 0.5, 0.0, 8.0},
        {99.0, 1.0, 10.0, 23.0},    // low blow counts lean towards 30 degrees
        {99.0, 2.0, 10.0, 28.75},   // curve 31
        {99.0, 6.0, 20.0, 30.0},    // top of the lowest band
        {99.0, 10.0, 20.0, 32.0},
        {99.0, 12.0, 20.0, 32.8},
        {99.0, 8.0, 21.0, 31.0},    // between 20 and 40 psi, 6 < N < 10
        {99.0, 10.0, 25.0, 31.75},  // N 10 takes the 20 and 40 psi curves
        {99.0, 11.0, 40.0, 30.25},  // curve 31.2 at 40 psi, cap 30.25
        {99.0, 100.0, 0.0, 43.0},   // cap held beyond N 60
        {99.0, 95.0, 30.0, 39.25},
        // No curve value: the incoming angle, capped.
        {99.0, 10.0, 50.0, 30.0},
        {99.0, 90.0, 30.0, 39.25},
        {99.0, 90.0, 40.0, 38.0},
        {25.0, 10.0, 50.0, 25.0},
        {25.0, 90.0, 30.0, 25.0},
    };
    for (const Case& c : cases) {
        double phi = c.incoming;
        friction_angle_from_blow_count(phi, c.n, c.s);
        EXPECT_NEAR(phi, c.phi, 1e-12) << "N " << c.n << " at " << c.s << " psi";
    }
}

TEST(BlowCountFill, SegmentsWithoutAFrictionAngleTakeTheLatestLookup) {
    // English: segment 2 reaches 1.44 ksf at its bottom, which is 10 psi.
    AnalysisState& s = segments(1, 4, 1.0, 1.0, 120.0);
    s.segment_bottom_depth(2) = 12.0;
    for (int i = 3; i <= 4; ++i) {
        s.segment_top_depth(i) = 12.0 + (i - 3);
        s.segment_bottom_depth(i) = 13.0 + (i - 3);
    }
    const double phi[] = {0.0, 0.0, 0.0, 30.0};
    const double blows[] = {0.0, 15.0, 0.0, 15.0};
    for (int i = 1; i <= 4; ++i) {
        s.segment_friction_angle(i) = phi[i - 1];
        s.segment_blow_count(i) = blows[i - 1];
    }
    vertical_stress_profile(s);
    EXPECT_EQ(s.segment_friction_angle(1), 0.0);  // before any lookup of the run
    EXPECT_NEAR(s.segment_friction_angle(2), 35.0, 1e-12);
    EXPECT_NEAR(s.segment_friction_angle(3), 35.0, 1e-12);
    EXPECT_EQ(s.segment_friction_angle(4), 30.0);  // given angles stay

    // The next pass keeps the angle of the last lookup.
    s.segment_friction_angle(1) = 0.0;
    vertical_stress_profile(s);
    EXPECT_NEAR(s.segment_friction_angle(1), 35.0, 1e-12);
}

TEST(BlowCountFill, FirstLookupWithoutCurveValueGivesTheCap) {
    // 50 ft of 120 pcf: 6 ksf, about 41.7 psi, where N 10 has no curve value.
    AnalysisState& s = segments(1, 1, 50.0, 1.0, 120.0);
    s.segment_friction_angle(1) = 0.0;
    s.segment_blow_count(1) = 10.0;
    vertical_stress_profile(s);
    EXPECT_EQ(s.segment_friction_angle(1), 30.0);
}

TEST(BlowCountFill, ClayAndSiUseTheSameChart) {
    // SI: 68.948 kPa is 10 psi; a clay segment's blow count column holds its
    // yield stress ratio, which the fill reads all the same.
    AnalysisState& s = segments(2, 2, 1.0, 2.0, 0.0);
    s.segment_unit_weight(1) = 68.948;
    s.segment_unit_weight(2) = 0.0;
    s.segment_friction_angle(1) = 0.0;
    s.segment_blow_count(1) = 1.0;
    s.segment_friction_angle(2) = 0.0;
    s.segment_blow_count(2) = 15.0;
    vertical_stress_profile(s);
    EXPECT_NEAR(s.segment_friction_angle(1), 23.0, 1e-6);
    EXPECT_NEAR(s.segment_friction_angle(2), 35.0, 1e-6);
}

// ---------------------------------------------------------------------
// Undrained strength from the cone resistance

TEST(UndrainedStrengthFill, ConeResistanceOverFifteenWhereNoneIsGiven) {
    struct Case {
        int unit_system, soil_test_data_flag;
        double cu, qc, expected;
    };
    const Case cases[] = {
        {2, 0, 0.0, 1500.0, 100.0},     // kPa
        {3, 0, 0.0, 1500.0, 100.0},     // any system but English works in SI
        {2, 0, 50.0, 1500.0, 50.0},     // a given strength stays
        {1, 1, 0.0, 150000.0, 10.0},    // psf cone resistance to ksf
        {1, 0, 0.0, 40.0, 0.0},         // the column holds the user bearing: no fill
        {1, 1, 2.0, 150000.0, 2.0},
    };
    for (const Case& c : cases) {
        AnalysisState& s = segments(c.unit_system, 2, 1.0, 2.0, 100.0);
        s.soil_test_data_flag = c.soil_test_data_flag;
        for (int i = 1; i <= 2; ++i) {
            s.segment_undrained_strength(i) = c.cu;
            s.segment_cpt_qc(i) = c.qc;
        }
        vertical_stress_profile(s);
        for (int i = 1; i <= 2; ++i)
            EXPECT_DOUBLE_EQ(s.segment_undrained_strength(i), c.expected) << c.unit_system << " segment " << i;
    }
}

// ---------------------------------------------------------------------
// Critical depth and limited stress

void expect_limited_tops_follow_bottoms(const AnalysisState& s) {
    EXPECT_EQ(s.segment_limited_vertical_stress(1, 1), 0.0);
    EXPECT_EQ(s.segment_limited_vertical_stress(2, 1), s.segment_vertical_stress(2, 1));
    for (int i = 2; i <= s.segment_count; ++i)
        EXPECT_EQ(s.segment_limited_vertical_stress(1, i), s.segment_limited_vertical_stress(2, i - 1)) << i;
}

TEST(CriticalDepth, SandByDiametersFromItsFrictionAngle) {
    // OD 24 in: 10, 15 or 20 diameters are 20, 30 or 40 ft; 1 ft segments
    // of 120 pcf, so the stress at depth z is 0.12 z ksf.
    struct Case {
        double phi;
        int critical;
    };
    const Case cases[] = {{32.0, 20}, {32.99, 20}, {33.0, 30}, {35.99, 30}, {36.0, 40}, {37.0, 40}};
    for (const Case& c : cases) {
        AnalysisState& s = segments(1, 45, 1.0, 1.0, 120.0);
        s.outside_diameter = 24.0;
        s.critical_depth_option = 0;
        for (int i = 1; i <= 45; ++i) s.segment_friction_angle(i) = c.phi;
        vertical_stress_profile(s);
        const int above = c.critical - 1;
        EXPECT_EQ(s.segment_limited_vertical_stress(2, above), s.segment_vertical_stress(2, above)) << c.phi;
        for (int i = c.critical; i <= 45; ++i)
            EXPECT_NEAR(s.segment_limited_vertical_stress(2, i), 0.12 * c.critical, 1e-12) << c.phi << " " << i;
        expect_limited_tops_follow_bottoms(s);
    }
}

TEST(CriticalDepth, LimitedStressContinuesFromTheSegmentAboveWithItsUnitWeight) {
    // Critical depth 20 ft (OD 24 in, 32 degrees). Segment 20 (19 to 20 ft)
    // is the first to reach it; the stress is carried from the top of
    // segment 19 (18 ft, 2.16 ksf) with segment 19's 100 pcf over 2 ft.
    AnalysisState& s = segments(1, 25, 1.0, 1.0, 120.0);
    s.outside_diameter = 24.0;
    s.critical_depth_option = 0;
    for (int i = 1; i <= 25; ++i) s.segment_friction_angle(i) = 32.0;
    s.segment_unit_weight(19) = 100.0;
    s.segment_unit_weight(20) = 150.0;
    vertical_stress_profile(s);
    EXPECT_NEAR(s.segment_limited_vertical_stress(2, 19), 2.26, 1e-12);
    for (int i = 20; i <= 25; ++i) EXPECT_NEAR(s.segment_limited_vertical_stress(2, i), 2.36, 1e-12) << i;
}

TEST(CriticalDepth, OtherSoilsTakeTheNearestSandAboveElseTheDeepestSand) {
    // OD 12 in. Segments 15 (sand, 37 degrees: 20 ft) and 25 (type 1.4,
    // 32 degrees: 10 ft) are sand, all others clay or silt.
    AnalysisState& s = segments(1, 30, 1.0, 2.0, 120.0);
    s.outside_diameter = 12.0;
    s.critical_depth_option = 0;
    s.segment_soil_type(15) = 1.0;
    s.segment_friction_angle(15) = 37.0;
    s.segment_soil_type(16) = 3.0;
    s.segment_soil_type(25) = 1.4;
    s.segment_friction_angle(25) = 32.0;
    vertical_stress_profile(s);
    struct Row {
        int segment;
        double limited;
    };
    const Row rows[] = {
        {9, 1.08},   // clay above all sand: the deepest sand's 10 ft, not reached
        {12, 1.2},   // limited at 10 ft
        {15, 1.8},   // the sand's own 20 ft, not reached
        {16, 1.92},  // silt below it
        {22, 2.4},   // clay below segment 15: 20 ft
        {25, 1.2},   // sand at 10 ft
        {28, 1.2},   // clay below segment 25
    };
    for (const Row& r : rows)
        EXPECT_NEAR(s.segment_limited_vertical_stress(2, r.segment), r.limited, 1e-12) << r.segment;
    expect_limited_tops_follow_bottoms(s);
}

TEST(CriticalDepth, WithoutSandBelowTheFirstSegmentEveryLimitedStressIsZero) {
    AnalysisState& s = segments(1, 10, 1.0, 2.0, 120.0);
    s.outside_diameter = 24.0;
    s.critical_depth_option = 0;
    s.segment_soil_type(1) = 1.0;
    s.segment_friction_angle(1) = 37.0;
    vertical_stress_profile(s);
    EXPECT_NEAR(s.segment_limited_vertical_stress(2, 1), 0.12, 1e-12);
    for (int i = 2; i <= 10; ++i) EXPECT_EQ(s.segment_limited_vertical_stress(2, i), 0.0) << i;
    expect_limited_tops_follow_bottoms(s);
}

TEST(CriticalDepth, OptionOneFindsTheFirstStressAboveTheThreshold) {
    struct Case {
        int unit_system;
        std::vector<double> weights;  // 1 ft or 1 m segments
        double critical_depth;
    };
    std::vector<double> english(32, 125.0);  // 0.125 ksf per segment: exactly 3.5 at 28 ft
    std::vector<double> first_heavy(5, 125.0);
    first_heavy[0] = 5000.0;  // the first segment is never tested
    const std::vector<Case> cases = {
        {1, english, 29.0},
        {1, first_heavy, 2.0},
        {2, {100.0, 67.58, 1.0}, 3.0},        // 167.58 kPa does not exceed the threshold
        {2, {100.0, 67.5800001, 1.0}, 3.0},   // nor does a value below its single-precision form
        {2, {100.0, 67.581, 1.0}, 2.0},
        {1, std::vector<double>(10, 120.0), water_table_sentinel},  // never reached
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.weights.size());
        AnalysisState& s = segments(c.unit_system, n, 1.0, 1.0, 0.0);
        for (int i = 1; i <= n; ++i) s.segment_unit_weight(i) = c.weights[static_cast<std::size_t>(i - 1)];
        s.critical_depth_option = 1;
        s.critical_depth = 0.0;
        vertical_stress_profile(s);
        EXPECT_EQ(s.critical_depth, c.critical_depth) << c.unit_system << " " << n;
        expect_limited_tops_follow_bottoms(s);
    }
}

TEST(CriticalDepth, OptionOneLimitsBelowTheDepthFound) {
    AnalysisState& s = segments(1, 32, 1.0, 1.0, 125.0);
    s.critical_depth_option = 1;
    s.critical_depth = 0.0;
    vertical_stress_profile(s);
    ASSERT_EQ(s.critical_depth, 29.0);
    EXPECT_EQ(s.segment_limited_vertical_stress(2, 28), 3.5);
    for (int i = 29; i <= 32; ++i) EXPECT_EQ(s.segment_limited_vertical_stress(2, i), 3.625) << i;
}

TEST(CriticalDepth, OptionOneNeverReachedLimitsNothing) {
    AnalysisState& s = segments(1, 10, 1.0, 1.0, 120.0);
    s.critical_depth_option = 1;
    s.critical_depth = 0.0;
    vertical_stress_profile(s);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(s.segment_limited_vertical_stress(2, i), s.segment_vertical_stress(2, i)) << i;
}

TEST(CriticalDepth, UserDepthLimitsFromTheSegmentsAboveIt) {
    // Critical depth 15 ft; segment 14 (13 to 14 ft) weighs 100 pcf, the
    // others 120 pcf: below 15 ft the stress is 1.56 + 2 x 0.1 ksf.
    for (int option : {2, 3}) {
        AnalysisState& s = segments(1, 20, 1.0, 1.0, 120.0);
        s.segment_unit_weight(14) = 100.0;
        s.critical_depth_option = option;
        s.critical_depth = 15.0;
        vertical_stress_profile(s);
        EXPECT_NEAR(s.segment_limited_vertical_stress(2, 14), 1.66, 1e-12);
        for (int i = 15; i <= 20; ++i) EXPECT_NEAR(s.segment_limited_vertical_stress(2, i), 1.76, 1e-12) << i;
        EXPECT_EQ(s.critical_depth, 15.0);
        expect_limited_tops_follow_bottoms(s);
    }
}

}  // namespace
}  // namespace pileaxial
