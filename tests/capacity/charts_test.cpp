// Chart and table lookups: tabulated points, points between them, and
// arguments outside the charts (end values held); the CPT profile lookup
// and the cone resistance of a segment.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "capacity/charts.h"
#include "capacity/cpt.h"
#include "fixture.h"

namespace pileaxial {
namespace {

using capacity_testing::CapacityTest;

// The tolerance is absolute at 1e-12 for expected values up to 1 in magnitude and relative above
// that, so 475.0 is allowed 4.75e-10. This is tight enough to tell a single-precision table
// constant from its decimal form: 0.34200000762939453 and 0.342 differ by about 7.6e-9, so a chart
// constant retyped as a double fails.
void expect_close(double actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, 1e-12 * std::fmax(1.0, std::fabs(expected))) << what;
}

struct ChartCase {
    const char* what;
    // A callable without arguments lets one table hold lookups with different parameter lists. The
    // lambdas capture nothing and run only when the loop calls them, not while the table is built.
    std::function<double()> lookup;
    double expected;  // hand values with the table constants in single precision
};

TEST(ChartLookups, TabulatedBetweenAndOutside) {
    // Pairs of rows with the same expected value pin the held or shared results. The toe limit at
    // 25 and at 30 is 6.66 in both rows, so extrapolating below 30 would fail, and soil types 0
    // and 8 must give the same number at V 0.46.
    const ChartCase cases[] = {
        {"delta/phi V 0.05 type 1 (first row held)", [] { return delta_phi_ratio(0.05, 1); }, 0.34200000762939453},
        {"delta/phi V 3.0 type 5 (last row held)", [] { return delta_phi_ratio(3.0, 5); }, 1.2699999809265137},
        {"delta/phi V 0.09 type 6", [] { return delta_phi_ratio(0.09, 6); }, 0.7369999887049197},
        {"delta/phi V 0.46 type 7", [] { return delta_phi_ratio(0.46, 7); }, 0.7265000078628494},
        {"delta/phi type 0 reads type 1", [] { return delta_phi_ratio(0.46, 0); }, 0.4430000073015705},
        {"delta/phi type 8 reads type 1", [] { return delta_phi_ratio(0.46, 8); }, 0.4430000073015705},
        {"K_delta 25 omega 0 V 0.55 (linear in V)", [] { return k_delta_phi25(0.0, 0.55); }, 0.7750000058362881},
        {"K_delta 25 V 20 takes the V 10 column", [] { return k_delta_phi25(0.0, 20.0); }, 1.0},
        {"K_delta 25 omega beyond the last row", [] { return k_delta_phi25(1.5, 0.3); }, 2.9170000553131104},
        {"K_delta 25 omega 0.25 V 0.55", [] { return k_delta_phi25(0.25, 0.55); }, 0.9539999886693206},
        {"K_delta 25 omega 0.25 V 5.5", [] { return k_delta_phi25(0.25, 5.5); }, 1.1125000046938662},
        {"K_delta 25 below both ranges", [] { return k_delta_phi25(-1.0, 0.05); }, 0.699999988079071},
        {"K_delta 30 omega 0.45 V 2", [] { return k_delta_phi30(0.45, 2.0); }, 2.712777732551096},
        {"K_delta 30 omega 1.85 V 7", [] { return k_delta_phi30(1.85, 7.0); }, 6.490499975800502},
        {"K_delta 30 at a tabulated point", [] { return k_delta_phi30(0.0, 1.0); }, 1.149999976158142},
        {"K_delta 35 omega above 2.0", [] { return k_delta_phi35(2.5, 0.5); }, 10.34000015258789},
        {"K_delta 35 omega 0.22 V 0.4", [] { return k_delta_phi35(0.22, 0.4); }, 2.333999954614374},
        {"K_delta 40 omega 0.12 V 0.3", [] { return k_delta_phi40(0.12, 0.3); }, 6.237155435700478},
        {"K_delta 40 V 10 omega 0.05", [] { return k_delta_phi40(0.05, 10.0); }, 5.670000055879356},
        {"C_F delta/phi 1.0", [] { return k_delta_correction(1.0, 33.0); }, 1.0},
        {"C_F 0.7 at 30", [] { return k_delta_correction(0.7, 30.0); }, 0.8799999845027913},
        {"C_F 0.2 at 30 (first column)", [] { return k_delta_correction(0.2, 30.0); }, 0.5799999833106995},
        {"C_F 2.0 at 50 (last column, last row)", [] { return k_delta_correction(2.0, 50.0); }, 1.159999966621399},
        {"C_F 0.1 at 10 (first column, first row)", [] { return k_delta_correction(0.1, 10.0); }, 0.8299999833106995},
        {"C_F 0.5 at 32", [] { return k_delta_correction(0.5, 32.0); }, 0.7274999815970675},
        {"C_F 1.3 at 40", [] { return k_delta_correction(1.3, 40.0); }, 1.0975000241398825},
        {"N'q 10", [] { return fhwa_nq(10.0); }, 4.800000190734863},
        {"N'q 30", [] { return fhwa_nq(30.0); }, 30.0},
        {"N'q 31.25", [] { return fhwa_nq(31.25); }, 36.5},
        {"N'q 26", [] { return fhwa_nq(26.0); }, 17.4},
        {"N'q 50", [] { return fhwa_nq(50.0); }, 475.0},
        {"toe limit 25", [] { return fhwa_toe_limit(25.0); }, 6.659999847412109},
        {"toe limit 30", [] { return fhwa_toe_limit(30.0); }, 6.659999847412109},
        {"toe limit 36.875", [] { return fhwa_toe_limit(36.875); }, 99.4000015258789},
        {"toe limit 50", [] { return fhwa_toe_limit(50.0); }, 368.79998779296875},
        {"alpha_t 42.5 L/b 10", [] { return toe_alpha(42.5, 10.0); }, 0.7799999713897705},
        {"alpha_t 42.5 L/b 60", [] { return toe_alpha(42.5, 60.0); }, 0.7799999713897705},
        {"alpha_t 30 L/b 25", [] { return toe_alpha(30.0, 25.0); }, 0.5499999821186066},
        {"alpha_t 30 L/b below 20", [] { return toe_alpha(30.0, 10.0); }, 0.5799999833106995},
        {"alpha_t 30 L/b above 45", [] { return toe_alpha(30.0, 50.0); }, 0.49000000953674316},
        {"alpha_t 21 L/b 40", [] { return toe_alpha(21.0, 40.0); }, 0.22866666316986084},
        {"alpha_t 19 L/b 35 (first row)", [] { return toe_alpha(19.0, 35.0); }, 0.22966667513052622},
        {"API limit delta 10", [] { return api_friction_limit(10.0); }, 1.0},
        {"API limit delta 15", [] { return api_friction_limit(15.0); }, 1.0},
        {"API limit delta 22.5", [] { return api_friction_limit(22.5); }, 1.550000011920929},
        {"API limit delta 27", [] { return api_friction_limit(27.0); }, 1.8200000286102296},
        {"API limit delta 40", [] { return api_friction_limit(40.0); }, 2.4000000953674316},
        {"API Nq delta 10", [] { return api_nq_by_delta(10.0); }, 8.0},
        {"API Nq delta 22.5", [] { return api_nq_by_delta(22.5); }, 16.0},
        {"API Nq delta 27", [] { return api_nq_by_delta(27.0); }, 28.0},
        {"API Nq delta 40", [] { return api_nq_by_delta(40.0); }, 50.0},
        {"USACE Nq -3", [] { return usace_nq(-3.0); }, 1.0},
        {"USACE Nq 0", [] { return usace_nq(0.0); }, 1.0},
        {"USACE Nq 30", [] { return usace_nq(30.0); }, 23.0},
        {"USACE Nq 37", [] { return usace_nq(37.0); }, 62.0},
        {"USACE Nq 47.5", [] { return usace_nq(47.5); }, 307.5500030517578},
        {"USACE Nq 55", [] { return usace_nq(55.0); }, 415.1000061035156},
    };
    for (const ChartCase& c : cases) expect_close(c.lookup(), c.expected, c.what);
}

// Points where another algebraic form of the same interpolation (blending
// from the other column, or from the other curve point) differs in the last
// bit: the values must be the ones of the chart's own forms exactly.
TEST(ChartLookups, InterpolationFormsToTheLastBit) {
    const ChartCase cases[] = {
        {"C_F 0.85 at 30: from the lower column", [] { return k_delta_correction(0.85, 30.0); }, 0.9549999955296514},
        {"K_delta 30 omega 0.25 V 0.2: from the upper column", [] { return k_delta_phi30(0.25, 0.2); },
         1.4486110779479344},
        {"K_delta 40 omega 0.15 V 0.2: from the upper column", [] { return k_delta_phi40(0.15, 0.2); },
         7.431110969661194},
        {"alpha_t 23 L/b 32: from the upper column", [] { return toe_alpha(23.0, 32.0); }, 0.322893336613973},
        {"delta/phi V 0.5 type 1: from the curve point above", [] { return delta_phi_ratio(0.5, 1); },
         0.46500001673897456},
    };
    // The comparison is exact, so the expected literals carry enough digits to round-trip a double
    // and must not be shortened. Reordering the arithmetic in a lookup, or letting the build fuse
    // a multiply with an add, can change the last bit and fail here while the tolerance test above
    // still passes.
    for (const ChartCase& c : cases) EXPECT_EQ(c.lookup(), c.expected) << c.what;
}

// One call of an adhesion chart: the chart number, 1 to 3, picks the adhesion_factor_case function
// in the test loops. Rows are filled by position, so the field order matters.
struct AdhesionCase {
    int chart;
    // Undrained strength in ksf, because the tests that use this table set unit_system to 1.
    double cu;
    double ratio;
    double expected;
};

TEST(AdhesionCharts, StrengthAndPenetrationRatio) {
    AnalysisState& s = analysis_state();
    // The state is reached by reference and can hold values from earlier work, so it is reset
    // first. The unit system is set afterwards so that the reset cannot overwrite it.
    reset_analysis_state(s);
    s.unit_system = 1;
    // The case 3 rows at cu 4.5 and above show both curves at their held ends: 0.238 for ratio 5
    // and 0.299 for ratios 40 and 60. At cu 0 the factor is 1.0 on either side of the blend and
    // inside it.
    const AdhesionCase cases[] = {
        {3, 0.0, 5.0, 1.0},
        {3, 0.0, 25.0, 1.0},
        {3, 0.0, 50.0, 1.0},
        {3, 4.5, 5.0, 0.23800000548362732},
        {3, 6.0, 5.0, 0.23800000548362732},
        {3, 4.5, 40.0, 0.29899999499320984},
        {3, 5.0, 60.0, 0.29899999499320984},
        {3, 2.0, 25.0, 0.7939999997615814},
        {3, 1.25, 25.0, 0.9379999935626984},
        {2, 1.0, 15.0, 0.5719999969005585},
        {2, 4.5, 25.0, 0.5400000214576721},
        {2, 7.0, 25.0, 0.5400000214576721},
        {2, 0.0, 5.0, 0.699999988079071},
        {2, 2.2, 20.0, 0.6674000144004821},
        {1, 0.7, 5.0, 1.0},
        {1, 3.0, 5.0, 1.0},
        {1, 3.0, 15.0, 0.875},
        {1, 2.5, 30.0, 0.6875},
        {1, 2.5, 45.0, 0.5},
        {1, -1.0, 30.0, 1.0},  // below the first strength point: first value
    };
    for (const AdhesionCase& c : cases) {
        // The chart functions write their result into the state instead of returning it. No row
        // expects -1, so a call that leaves the factor unwritten fails. Without this line it could
        // pass on the previous row's value, since several neighbouring rows expect the same
        // number.
        s.adhesion_factor = -1.0;
        if (c.chart == 1) adhesion_factor_case1(s, c.cu, c.ratio);
        if (c.chart == 2) adhesion_factor_case2(s, c.cu, c.ratio);
        if (c.chart == 3) adhesion_factor_case3(s, c.cu, c.ratio);
        expect_close(s.adhesion_factor, c.expected,
                     "case " + std::to_string(c.chart) + " cu " + std::to_string(c.cu) + " r " + std::to_string(c.ratio));
    }
}

TEST(AdhesionCharts, CurveAndBlendFormsToTheLastBit) {
    // A curve is read from the strength point below cu; the case 3 blend
    // forms (r - 10)(a40 - a10) first and then divides by 30.
    AnalysisState& s = analysis_state();
    reset_analysis_state(s);
    s.unit_system = 1;
    // The cu 2.0 rows can be traced by hand: the ratio 10 curve gives 0.688 and the ratio 40 curve
    // 0.9. Ratio 30 is then 0.688 + 20 x 0.212 / 30 = 0.82933, and ratio 17 is 0.688 + 7 x 0.212 /
    // 30 = 0.73747.
    const AdhesionCase cases[] = {{2, 0.06, 5.0, 0.6782799887657166}, {3, 1.08, 5.0, 0.9079599809646607},
                                  {3, 2.0, 30.0, 0.8293333252271017}, {3, 1.0, 33.0, 0.9820333282152812},
                                  {3, 2.0, 17.0, 0.7374666790167491}};
    // Only charts 2 and 3 are called here, so a row for chart 1 would compare a factor left from
    // before. No marker value is needed between these rows because their expected values all
    // differ.
    for (const AdhesionCase& c : cases) {
        if (c.chart == 2) adhesion_factor_case2(s, c.cu, c.ratio);
        if (c.chart == 3) adhesion_factor_case3(s, c.cu, c.ratio);
        EXPECT_EQ(s.adhesion_factor, c.expected) << "case " << c.chart << " cu " << c.cu << " r " << c.ratio;
    }
}

TEST(AdhesionCharts, SiStrengthIsReadInKsf) {
    AnalysisState& s = analysis_state();
    reset_analysis_state(s);
    s.unit_system = 2;
    // With 47.88 kPa to the ksf this is cu 2.0, and ratio 5 lies on the lower curve, giving 0.688.
    // If the strength were taken as 95.76 ksf, the curve would be held at its last value, 0.238.
    adhesion_factor_case3(s, 95.76, 5.0);
    expect_close(s.adhesion_factor, 0.6880000359468266, "95.76 kPa is 2.0 ksf");
    adhesion_factor_case2(s, 50.0, 12.0);
    expect_close(s.adhesion_factor, 0.462145031516187, "50 kPa, ratio 12");
}

class CptLookup : public CapacityTest {
protected:
    // Replaces the profile by restarting the count; entries of a longer earlier profile stay in
    // the arrays beyond it. Points are stored in the order given, without sorting, so list them by
    // increasing depth.
    void profile(std::initializer_list<std::pair<double, double>> points) {
        s.cpt_count = 0;
        for (const auto& [depth, qc] : points) {
            // The count is raised before the writes because the arrays are indexed from 1: the
            // first point goes to index 1, and the count is always the last index filled.
            ++s.cpt_count;
            s.cpt_depth(s.cpt_count) = depth;
            s.cpt_qc(s.cpt_count) = qc;
        }
    }
};

TEST_F(CptLookup, EndValuesHeldLinearBetween) {
    profile({{1.0, 100.0}, {3.0, 300.0}, {6.0, 150.0}});
    // Depth 2.0 lies halfway up the rising part, 100 + 200 x 1/2 = 200. Depth 4.5 lies halfway
    // down the falling part, 300 - 150 x 1.5/3 = 225, so both signs of slope are covered.
    const std::pair<double, double> cases[] = {{0.0, 100.0}, {1.0, 100.0}, {2.0, 200.0}, {3.0, 300.0},
                                               {4.5, 225.0}, {6.0, 150.0}, {10.0, 150.0}};
    for (const auto& [depth, expected] : cases) EXPECT_DOUBLE_EQ(cpt_qc_at_depth(s, depth), expected) << depth;
}

TEST_F(CptLookup, OnePointAndEmptyProfiles) {
    profile({{2.0, 80.0}});
    for (double depth : {0.0, 2.0, 7.0}) EXPECT_EQ(cpt_qc_at_depth(s, depth), 80.0) << depth;
    // Only the count is cleared; the 80.0 stays at index 1. A lookup that read the arrays without
    // checking the count first would return 80 here instead of 0.
    s.cpt_count = 0;
    EXPECT_EQ(cpt_qc_at_depth(s, 1.0), 0.0);
    s.cpt_count = -3;
    EXPECT_EQ(cpt_qc_at_depth(s, 1.0), 0.0);
}

TEST_F(CptLookup, SegmentConeResistanceBySource) {
    s.segment_count = 3;
    s.length_increment = 1.0;
    // Segment 3 tells the two depths apart. The profile rises by 100000 per unit of length, so
    // depth 2.0 along the pile gives 300000, while the vertical depth 2 x 0.9397 = 1.8794 would
    // give 287940.
    s.vertical_increment = 0.9397;  // battered: the profile is read along the pile
    for (int j = 1; j <= 3; ++j) s.grid_depth(j) = (j - 1) * s.length_increment;

    // Own value of at least 1e-5 even with a profile; English psf to ksf.
    profile({{0.0, 100000.0}, {4.0, 500000.0}});
    s.unit_system = 1;
    // The profile at the top of segment 1 reads 100000, so a result of 150 can only come from the
    // segment's own value.
    s.segment_cpt_qc(1) = 150000.0;
    EXPECT_DOUBLE_EQ(segment_cone_resistance(s, 1), 150.0);
    // No own value: the profile at grid_depth(3) = 2.0, along the pile.
    s.segment_cpt_qc(3) = 0.0;
    EXPECT_DOUBLE_EQ(segment_cone_resistance(s, 3), 300.0);
    s.unit_system = 2;
    EXPECT_DOUBLE_EQ(segment_cone_resistance(s, 3), 300000.0);
    // Below the tip the capacity step leaves another depth there: it is read as held.
    s.grid_depth(3) = 3.0;
    // 100000 + 400000 x 3/4 = 400000. A depth rebuilt from the segment number and the length
    // increment would still be 2.0 and give 300000.
    EXPECT_DOUBLE_EQ(segment_cone_resistance(s, 3), 400000.0);
    s.grid_depth(3) = 2.0;

    // No profile: 2.8 x pa per blow, already in ksf / kPa.
    s.cpt_count = 0;
    s.segment_blow_count(3) = 10.0;
    s.unit_system = 1;
    expect_close(segment_cone_resistance(s, 3), 58.47952838489789, "English blow count 10");
    s.unit_system = 2;
    // Ten blows give 10 x 2.8 x 100 kPa = 2800, and the single-precision 2.8 lowers this to
    // 2799.99995. The division by 1000 used for psf values must not be applied to this source.
    expect_close(segment_cone_resistance(s, 3), 2799.999952316284, "SI blow count 10");

    // A negative count keeps the segment's own (small) value.
    s.cpt_count = -1;
    // The blow count of 10 is still set, so falling through to the blow count formula would give
    // about 2800 instead of 5e-6. The value is also below the own-value threshold, which shows
    // that it is returned for the negative count alone.
    s.segment_cpt_qc(3) = 5e-6;
    EXPECT_DOUBLE_EQ(segment_cone_resistance(s, 3), 5e-6);
    s.unit_system = 1;
    EXPECT_DOUBLE_EQ(segment_cone_resistance(s, 3), 5e-6 / 1000.0);
}

TEST_F(CptLookup, OwnValueFromTheSinglePrecisionThreshold) {
    // The threshold 1e-5 is the single-precision value 9.99999974737875e-06:
    // a value between it and the double 1e-5 is the segment's own.
    s.segment_count = 3;
    s.length_increment = 1.0;
    s.grid_depth(3) = 2.0;
    // SI units keep the returned value unscaled, so own values can be compared exactly.
    s.unit_system = 2;
    profile({{0.0, 100000.0}, {4.0, 500000.0}});
    // 9.9999999e-06 lies just above the single-precision threshold and is returned as it is.
    // 9.9999997e-06 lies just below it and gives way to the profile, which reads 300000 at depth
    // 2.0. Comparing against a double 1e-5 would send the second row to the profile as well.
    const std::pair<double, double> cases[] = {
        {1e-5, 1e-5}, {9.9999999e-06, 9.9999999e-06}, {9.9999997e-06, 300000.0}, {0.0, 300000.0}};
    for (const auto& [own, expected] : cases) {
        s.segment_cpt_qc(3) = own;
        EXPECT_EQ(segment_cone_resistance(s, 3), expected) << own;
    }
}

}  // namespace
}  // namespace pileaxial
