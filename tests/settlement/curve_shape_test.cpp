// The t-z and Q-z curve shapes against their tables of points.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "settlement/fixture.h"

namespace pileaxial {
namespace {

using testing_support::fresh_state;

// One expected point: z is the movement, t the load. The tip curves use the same type, with the
// tip load in t.
struct Point {
    double z;
    double t;
};

// Points 2 to 10 of curve c; point 1 is always (0, 0).
void expect_curve(const AnalysisState& s, int c, const std::vector<Point>& points) {
    // The origin is compared exactly, without a tolerance.
    EXPECT_EQ(s.settlement.tz_curve_movement(c, 1), 0.0);
    EXPECT_EQ(s.settlement.tz_curve_load(c, 1), 0.0);
    for (int k = 2; k <= 10; ++k) {
        // Point k is entry k - 2, so the list needs nine entries; the index is not checked.
        const Point& p = points[static_cast<std::size_t>(k - 2)];
        // This comparison allows only a few units in the last place. The expected figures
        // therefore carry the rounding of single-precision constants: 0.0016 as a float times 24
        // gives 0.038399999, and a plain 0.0384 would fail.
        EXPECT_DOUBLE_EQ(s.settlement.tz_curve_movement(c, k), p.z) << "point " << k;
        EXPECT_DOUBLE_EQ(s.settlement.tz_curve_load(c, k), p.t) << "point " << k;
    }
}

// Like expect_curve, but for the single tip curve, whose number of points is checked too.
void expect_tip_curve(const AnalysisState& s, const std::vector<Point>& points) {
    EXPECT_EQ(s.settlement.tip_curve_point_count, 10);
    EXPECT_EQ(s.settlement.tip_curve_movement(1), 0.0);
    EXPECT_EQ(s.settlement.tip_curve_load(1), 0.0);
    for (int k = 2; k <= 10; ++k) {
        const Point& p = points[static_cast<std::size_t>(k - 2)];
        EXPECT_DOUBLE_EQ(s.settlement.tip_curve_movement(k), p.z) << "point " << k;
        // Loads get a relative tolerance, since several shapes compute them with roots and powers:
        // at 500000 a difference of 0.0005 passes. The movements are still held to a few units in
        // the last place.
        EXPECT_NEAR(s.settlement.tip_curve_load(k), p.t, 1e-9 * std::fabs(p.t)) << "point " << k;
    }
}

TEST(ClayCurve, ApiShapeScalesWithDiameterAndPeaksAtOnePercent) {
    auto s = fresh_state();
    s->unit_system = 1;
    s->load_transfer_method = order_api;
    s->outside_diameter = 24.0;
    // Only curve 5 is given a peak and built, so a builder that ignores its curve number fails
    // here.
    s->settlement.tz_curve_tmax(5) = 10.0;
    build_clay_tz_curve(*s, 5);
    // z = (z/D) 24 in, t = (t/tmax) 10 psi: peak 10 psi at 0.24 in, 9 psi
    // from 0.48 in to 4.8 in.
    expect_curve(*s, 5,
                 {{0.038399999029934406, 3.0000001192092896},
                  {0.07440000213682652, 5.0},
                  {0.13680000230669975, 7.5},
                  {0.19200000911951065, 8.999999761581421},
                  {0.23999999463558197, 10.0},
                  {0.47999998927116394, 8.999999761581421},
                  {0.7199999839067459, 8.999999761581421},
                  {1.2000000178813934, 8.999999761581421},
                  {4.800000071525574, 8.999999761581421}});
}

TEST(ClayCurve, UsaceShapeHasFixedMovementsInMetres) {
    // The movements are 0.01 in to 10 in, divided by 39.37 in per metre: 0.01 in becomes 0.000254
    // m. The load peaks at 40 at 0.08 in and falls to 0.93 of that, 37.2, from 0.16 in on.
    auto s = fresh_state();
    s->unit_system = 2;
    s->load_transfer_method = order_usace;
    s->outside_diameter = 0.6;
    s->settlement.tz_curve_tmax(1) = 40.0;
    build_clay_tz_curve(*s, 1);
    expect_curve(*s, 1,
                 {{0.0002540005092147421, 7.200000286102295},
                  {0.0005080010184294842, 15.199999809265137},
                  {0.0010160020368589684, 31.600000858306885},
                  {0.0015240030552884525, 38.80000114440918},
                  {0.0020320040737179367, 40.0},
                  {0.003048006110576905, 38.80000114440918},
                  {0.0040640081474358734, 37.200000286102295},
                  {0.0127000257446048, 37.200000286102295},
                  {0.254000514892096, 37.200000286102295}});
}

TEST(SandCurve, ApiShapeReachesTmaxAtATenthOfAnInch) {
    auto s = fresh_state();
    s->unit_system = 2;
    // Selecting the FHWA method gives the API sand shape. The load rises in proportion to the
    // movement, so 0.02 in gives 0.2 * 25 = 5, and stays at 25 from 0.1 in to the last point at 2
    // in.
    s->load_transfer_method = order_fhwa;
    s->outside_diameter = 0.6;
    s->settlement.tz_curve_tmax(2) = 25.0;
    build_sand_tz_curve(*s, 2);
    expect_curve(*s, 2,
                 {{0.0002540005092147421, 2.500000037252903},
                  {0.0005080010184294842, 5.000000074505806},
                  {0.0010160020368589684, 10.000000149011612},
                  {0.0015240030552884525, 15.000000596046448},
                  {0.0020320040737179367, 20.000000298023224},
                  {0.002286004724866527, 22.499999403953552},
                  {0.0025400051867699863, 25.0},
                  {0.0127000257446048, 25.0},
                  {0.0508001029784192, 25.0}});
}

TEST(SandCurve, UsaceHyperbolaEnglish) {
    // The loads follow t = z / (144 / K + z / tmax). At 0.01 in that is 0.01 / (0.016616 + 0.002)
    // = 0.537. The curve approaches tmax without reaching it: 4.959 of 5 at 10 in.
    auto s = fresh_state();
    s->unit_system = 1;
    s->load_transfer_method = order_usace;
    s->outside_diameter = 24.0;
    s->settlement.tz_curve_tmax(3) = 5.0;
    s->settlement.tz_curve_friction_angle(3) = 30.0;  // K = 8666.6
    build_sand_tz_curve(*s, 3);
    expect_curve(*s, 3,
                 {{0.009999999776482582, 0.5371863890546263},
                  {0.019999999552965164, 0.9701432303533873},
                  {0.03999999910593033, 1.6249915503215862},
                  {0.05999999865889549, 2.096764814779543},
                  {0.07999999821186066, 2.4528205628318225},
                  {0.11999999731779099, 2.954536143585981},
                  {0.1599999964237213, 3.291130575535865},
                  {0.5, 4.287594252228334},
                  {10.0, 4.958803470123716}});
}

TEST(SandCurve, UsaceHyperbolaSi) {
    // The same hyperbola with its movements in metres, 10 in being 0.254 m. The last load again
    // stays just short of tmax, 29.88 of 30.
    auto s = fresh_state();
    s->unit_system = 2;
    s->load_transfer_method = order_usace;
    s->outside_diameter = 0.6;
    s->settlement.tz_curve_tmax(1) = 30.0;
    s->settlement.tz_curve_friction_angle(1) = 36.0;  // K = 15333.3
    build_sand_tz_curve(*s, 1);
    expect_curve(*s, 1,
                 {{0.0002540005092147421, 5.897173628734668},
                  {0.0005080010184294842, 9.85677650791005},
                  {0.0010160020368589684, 14.838294570993},
                  {0.0015240030552884525, 17.844427362284968},
                  {0.0020320040737179367, 19.85574346165109},
                  {0.003048006110576905, 22.378063669356138},
                  {0.0040640081474358734, 23.895834762055948},
                  {0.0127000257446048, 27.73300301604937},
                  {0.254000514892096, 29.877883631929055}});
}

TEST(SandCurve, UsaceHyperbolaWithoutResistanceIsZero) {
    auto s = fresh_state();
    s->unit_system = 1;
    s->load_transfer_method = order_usace;
    // A zero tmax would be a divisor in the hyperbola. All ten loads must be exactly zero; a NaN
    // would fail, as it compares equal to nothing.
    s->settlement.tz_curve_tmax(1) = 0.0;
    s->settlement.tz_curve_friction_angle(1) = 33.0;
    build_sand_tz_curve(*s, 1);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(s->settlement.tz_curve_load(1, k), 0.0) << k;
    // The movements are still filled in when there is no resistance, up to the last one at 10 in.
    EXPECT_DOUBLE_EQ(s->settlement.tz_curve_movement(1, 10), 10.0);
}

// Each ramp climbs 1333.3 per degree: 31 degrees gives 6000 + 3 * 1333.3 = 9999.9. Just above it
// the value steps to 10000 and holds at 31.5, and the next ramp counts from 32, so 33 degrees
// gives 11333.3. The ramp after that counts from 35. Because 1333.3 is a single-precision
// constant, the expected values have the extra digits.
TEST(SandCurve, UsaceStiffnessStepsUpAfterEachRamp) {
    struct Case {
        double phi;
        double k;
    };
    const Case cases[] = {
        {20.0, 6000.0},   {28.0, 6000.0},   {30.0, 8666.60009765625}, {31.0, 9999.900146484375},
        {31.5, 10000.0},  {33.0, 11333.300048828125},                  {34.0, 12666.60009765625},
        {34.5, 14000.0},  {36.0, 15333.300048828125},                  {38.0, 17999.900146484375},
        {38.5, 18000.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(usace_sand_stiffness(c.phi), c.k) << c.phi;
}

TEST(CurveSelection, ClayKindTakesClayShapeAnyOtherKindSand) {
    auto s = fresh_state();
    s->unit_system = 1;
    s->load_transfer_method = order_api;
    s->outside_diameter = 24.0;
    for (int c = 1; c <= 3; ++c) s->settlement.tz_curve_tmax(c) = 10.0;
    // Kind 2 is clay; 1 and 0 must both end up as sand. The movement of the last point tells the
    // shapes apart: 0.2 * 24 = 4.8 in for clay, 2 in for sand.
    s->settlement.tz_curve_soil_kind(1) = 2;
    s->settlement.tz_curve_soil_kind(2) = 1;
    s->settlement.tz_curve_soil_kind(3) = 0;
    for (int c = 1; c <= 3; ++c) build_tz_curve_by_kind(*s, c);
    EXPECT_DOUBLE_EQ(s->settlement.tz_curve_movement(1, 10), 4.800000071525574);  // 0.2 D
    EXPECT_DOUBLE_EQ(s->settlement.tz_curve_movement(2, 10), 2.0);
    EXPECT_DOUBLE_EQ(s->settlement.tz_curve_movement(3, 10), 2.0);
}

// Tip curves: the tip curve writes its records, so the files are open.
class TipCurve : public ::testing::Test {
protected:
    // Runs before every test on a newly made fixture, so a test may change any of these values.
    // The unit system has to be in place before the labels are set from it.
    void SetUp() override {
        s = fresh_state();
        s->unit_system = 1;
        set_unit_labels(*s);
        s->outside_diameter = 24.0;
        s->pile_length = 40.0;
        s->segment_count = 5;
        // The tip is the last grid point, so the resistance below is stored at index 5. Tests that
        // change the segment count leave this one alone.
        s->grid_point_count = 5;
        s->grid_tip_resistance(5) = 500.0;  // kip, carried in lb
        testing_support::set_soil(*s, {{0.0, 2.0, 0.0}, {50.0, 2.0, 0.0}});
    }
    std::unique_ptr<AnalysisState> s;
    // As a member it is constructed before SetUp and the test body run, so it is there when a
    // curve is built.
    testing_support::OutputFiles files;
};

TEST_F(TipCurve, ApiShapeInPoundsPrintedInKip) {
    // The loads are fixed fractions of Qp: 1/16, 1/8, 1/4, 1/2, 3/4, 0.9 and 1. The 0.9 is a
    // single-precision constant, hence 449999.988 and not 450000.
    s->load_transfer_method = order_api;
    build_tip_qz_curve(*s);
    // Qp = 500 kip reached at 0.1 D = 2.4 in.
    expect_tip_curve(*s, {{0.012000000569969416, 31250.0},
                          {0.02400000113993883, 62500.0},
                          {0.04800000227987766, 125000.0},
                          {0.31200000643730164, 250000.0},
                          {1.007999986410141, 375000.0},
                          {1.7519999742507935, 449999.98807907104},
                          {2.400000035762787, 500000.0},
                          {3.6000001430511475, 500000.0},
                          {4.800000071525574, 500000.0}});
    // Has to come before the lines in files.plot and files.report are looked at.
    files.finish();
    ASSERT_EQ(files.plot.size(), 10u);
    EXPECT_EQ(files.plot[0], "        0.0000E+00         0.0000E+00");
    // Point 8, load first: 500000 lb is printed as 500 kip, next to its movement of 2.4 in.
    EXPECT_EQ(files.plot[7], "        0.5000E+03         0.2400E+01");
    const std::vector<std::string> heading = {"", "", "", "        TIP   LOAD        TIP MOVEMENT",
                                              "            KIP               IN.", ""};
    ASSERT_EQ(files.report.size(), heading.size() + 10);
    for (std::size_t k = 0; k < heading.size(); ++k) EXPECT_EQ(files.report[k], heading[k]) << k;
    // The report repeats the ten plot rows character for character below its six heading lines.
    for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(files.report[heading.size() + k], files.plot[k]) << k;
}

TEST_F(TipCurve, UsaceClayShapeReachesQpAtFourPercentOfTheDiameter) {
    // Q = Qp * sqrt(z / zu) with zu = 0.04 * 24 = 0.96 in. At 0.5 in that is 500000 * 0.7217 =
    // 360844; at 1 in the root would exceed 1, so the load is held at Qp.
    s->load_transfer_method = order_usace;
    build_tip_qz_curve(*s);
    expect_tip_curve(*s, {{9.999999747378752e-05, 5103.103623372294},
                          {0.004999999888241291, 36084.39182435161},
                          {0.009999999776482582, 51031.036307982875},
                          {0.05000000074505806, 114108.86827235289},
                          {0.10000000149011612, 161374.30909780643},
                          {0.20000000298023224, 228217.73654470578},
                          {0.5, 360843.9222762612},
                          {1.0, 500000.0},
                          {2.0, 500000.0}});
}

TEST_F(TipCurve, UsaceSoilTypeBeyondTheIntegerRangeTakesTheClayShape) {
    // Only the types 1 and 3 are granular; a type far outside the integer
    // range, or not a number, is none of them.
    for (double type : {1e300, -1e300, 2147483648.0, -2147483649.0, std::nan("")}) {
        s->load_transfer_method = order_usace;
        // The tip at 40 ft takes its type from the lower point of its interval, the one at 50 ft.
        // Converting any of these values to int is undefined behaviour in C++, so the type has to
        // be judged without relying on such a conversion.
        testing_support::set_soil(*s, {{0.0, 2.0, 0.0}, {50.0, type, 0.0}});
        build_tip_qz_curve(*s);
        SCOPED_TRACE(type);
        EXPECT_DOUBLE_EQ(s->settlement.tip_curve_load(10), 500000.0);  // Qp, reached at 0.04 D
        EXPECT_NEAR(s->settlement.tip_curve_load(2), 5103.103623372294, 1e-6);
    }
}

TEST_F(TipCurve, UsaceSandShapeIsNotCappedAtQp) {
    struct Case {
        double soil_type;
        double phi;
        // Only a positive value is used as zu. The cases with 0.0 and -1.0 both fall back to 0.05
        // D.
        double reference_movement;
        int column;  // of the expected loads below
    };
    // z, then Q for: zu = 0.05 D = 1.2 in and phi 30 (square root); zu = 0.8 in
    // and phi 35 (power 0.333); zu = 1.2 in and phi 40 (power 0.25).
    const double table[9][4] = {
        {9.999999747378752e-05, 4564.354554216644, 25075.004421038913, 47772.13913054681},
        {0.004999999888241291, 32274.860617229006, 92256.72580570901, 127033.18585556495},
        {0.009999999776482582, 45643.545608586544, 116209.3380223418, 151068.76846090084},
        {0.05000000074505806, 102062.07261596575, 198608.5986463631, 225900.50090246118},
        {0.10000000149011612, 144337.56729740644, 250173.3458744813, 268642.48295588547},
        {0.20000000298023224, 204124.1452319315, 315125.8475846405, 319471.55212313624},
        {0.5, 322748.6097792869, 427560.965628496, 401714.20797582384},
        {1.0, 456435.46118692926, 538568.6121629743, 477721.3943225325},
        {2.0, 645497.2195585738, 678397.1721571503, 568109.6811173762},
    };
    // All three follow Q = Qp * (z / zu)^p. For phi 35 at 2 in, (2 / 0.8)^0.333 = 1.3568 gives
    // 678397, well above the Qp of 500000.
    const Case cases[] = {{1.0, 30.0, 0.0, 1}, {3.0, 35.0, 0.8, 2}, {1.0, 40.0, -1.0, 3}};
    for (const Case& c : cases) {
        s->load_transfer_method = order_usace;
        // The tip at 40 ft lies in the interval down to the point at 50 ft.
        testing_support::set_soil(*s, {{0.0, 2.0, 0.0}, {50.0, c.soil_type, 0.0}});
        // The fixture has five segments and five grid points, so the tip reads the reference
        // movement of segment 5.
        s->segment_tip_reference_movement(5) = c.reference_movement;
        s->settlement.tz_node_count = 4;
        s->settlement.tz_curve_friction_angle(3) = c.phi;  // node curve N - 1
        build_tip_qz_curve(*s);
        std::vector<Point> expected;
        for (const auto& row : table) expected.push_back({row[0], row[c.column]});
        expect_tip_curve(*s, expected);
    }
}

// The tip grid point below the last segment (grid point 5, four segments)
// takes the reference movement of the last segment; the empty element below
// it would fall back to 0.05 D.
TEST_F(TipCurve, UsaceTipReferenceMovementOfTheLastSegmentBelowIt) {
    s->load_transfer_method = order_usace;
    // SetUp leaves five grid points, so the tip now lies one below the last segment.
    s->segment_count = 4;
    testing_support::set_soil(*s, {{0.0, 2.0, 0.0}, {50.0, 3.0, 0.0}});
    s->segment_tip_reference_movement(4) = 0.8;
    s->segment_tip_reference_movement(5) = 0.0;
    s->settlement.tz_node_count = 4;
    s->settlement.tz_curve_friction_angle(3) = 35.0;
    build_tip_qz_curve(*s);
    // zu = 0.8 in and phi 35: Qp (z / zu)^0.333, as in the sand shapes above.
    EXPECT_NEAR(s->settlement.tip_curve_load(5), 198608.5986463631, 1e-6);
    // With the fallback of 1.2 in, this load would be only about 592700.
    EXPECT_NEAR(s->settlement.tip_curve_load(10), 678397.1721571503, 1e-6);
}

TEST_F(TipCurve, UsaceTipSoilOfABatteredPileIsFoundAtItsVerticalDepth) {
    s->load_transfer_method = order_usace;
    s->batter_angle = std::acos(0.5);  // 40 ft along the pile reach 20 ft down
    // At 20 ft down the tip lies above the sand point at 25 ft. Looked up at 40 ft it would fall
    // in the interval ending at 50 ft, type 2, and the clay shape would stop at 500000.
    testing_support::set_soil(*s, {{0.0, 2.0, 0.0}, {25.0, 1.0, 0.0}, {50.0, 2.0, 0.0}});
    s->settlement.tz_node_count = 4;
    s->settlement.tz_curve_friction_angle(3) = 30.0;
    build_tip_qz_curve(*s);
    // Sand at the point at 25 ft: the square-root shape, above Qp at 2 in.
    EXPECT_NEAR(s->settlement.tip_curve_load(10), 645497.2195585738, 1e-6);
}

}  // namespace
}  // namespace pileaxial
