// API RP-2A skin friction and the skin-friction scheme it runs: unit
// friction in sand and clay at their limits, the default maximum unit
// friction, the grid rules, the increments and the cumulative sums.
#include <gtest/gtest.h>

#include <vector>

#include "capacity/capacity.h"
#include "fixture.h"

namespace pileaxial {
namespace {

using capacity_testing::CapacityTest;
using capacity_testing::Layer;

using capacity_testing::expect_grid;

// Each test builds a pile and a soil column in the shared state s, runs compute_api_friction and
// compares what it left there with literal numbers. The path checked runs from stress and strength
// to unit friction at both ends of a segment, from there to the grid points, then to the increment
// between neighbouring points and last to the running sums. Settings must be in s before the call,
// and values that override single segments go in after column(), which fills the same arrays.
// Loops over several cases build pile or column again, so that one case does not feed the next.
class ApiFriction : public CapacityTest {};

// With the default earth pressure coefficient of 1, the expected sand friction is simply tan(phi -
// 5 deg) times the vertical stress.
Layer sand(double phi, double k = 1.0) { return capacity_testing::sand_layer(phi, k); }
// The default maximum leaves clay friction uncapped, so a test sees the alpha rule alone unless it
// passes a limit.
Layer clay(double cu, double remolded, double max_friction = unlimited_value) {
    return capacity_testing::clay_layer(cu, remolded, max_friction);
}

// Stress grows by 1 per segment, so segment 4 runs from 3 x 0.4663 = 1.3989 at its top to 4 x
// 0.4663 = 1.865 at its bottom, which the limit cuts to 1.7. The factors 0.6 to 1.1 differ by
// segment, so a sum that picked the wrong segment's factor would fail.
TEST_F(ApiFriction, EnglishSandUpToTheLimitingFrictionWithLrfdOfSegmentJ) {
    s.unit_system = 1;
    pile(5.0, 1.0, 12.0);
    column(6, 1.0, 1.0, sand(30.0));
    for (int i = 1; i <= 6; ++i) s.segment_lrfd_friction(i) = 0.5 + 0.1 * i;
    s.reduced_friction_flag = 0;
    compute_api_friction(s);

    // K tan(25 deg) sigma'v, limited to 1.7 ksf from segment 4's bottom on.
    const std::vector<double> top = {0.0, 0.46630747511726023, 0.9326149502345205, 1.3989224253517807,
                                     1.7000000476837158, 1.7000000476837158};
    // The bottom of a segment equals the top of the next because stress is continuous.
    // 1.7000000476837158 is 1.7 held in single precision and widened to double, so a plain 1.7
    // would not match.
    const std::vector<double> bottom = {0.46630747511726023, 0.9326149502345205, 1.3989224253517807,
                                        1.7000000476837158, 1.7000000476837158, 1.7000000476837158};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(1, i), top[i - 1]) << i;
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(2, i), bottom[i - 1]) << i;
        // In sand the plug takes the same unit friction as the outer wall, copied exactly, hence
        // EXPECT_EQ.
        EXPECT_EQ(s.method_plug_unit_friction(code_api)(1, i), s.segment_unit_friction(1, i)) << i;
        EXPECT_EQ(s.method_plug_unit_friction(code_api)(2, i), s.segment_unit_friction(2, i)) << i;
    }
    // Grid point 1 takes top(1), a boundary point the bottom of the segment above.
    const std::vector<double> f = {0.0, 0.46630747511726023, 0.9326149502345205, 1.3989224253517807,
                                   1.7000000476837158, 1.7000000476837158};
    expect_grid(s.grid_unit_friction, f, "grid unit friction");
    expect_grid(s.grid_limited_unit_friction, f, "reported unit friction");
    expect_grid(s.grid_depth, {0.0, 1.0, 2.0, 3.0, 4.0, 5.0}, "grid depth");
    // An increment is the mean of the friction at its two grid points times the pile surface
    // between them. With a diameter of 1 ft, point 3 gets (0.4663 + 0.9326) x 1.570795 = 2.1974;
    // point 1 has nothing above it and stays 0.
    const std::vector<double> increments = {0.0, 0.7324734779841319, 2.1974204339523955, 3.6623673899206595,
                                            4.867772109500714, 5.340703351096636};
    expect_grid(s.grid_increment_friction, increments, "increments");
    // The increment that ends at grid point j is weighted with the factor of segment j, not of the
    // segment above it: 0.73247 x 0.7 = 0.51273 at point 2, then 2.19742 x 0.8 is added to give
    // 2.27067 at point 3.
    const std::vector<double> factored = {0.0, 0.5127314345888923, 2.2706677817508085, 5.566798432679402,
                                          10.434570542180115, 16.309344228386415};
    expect_grid(s.grid_cumulative_friction, factored, "factored cumulative");
    for (int j = 2; j <= 6; ++j) EXPECT_DOUBLE_EQ(s.grid_factored_cumulative_friction(j), factored[j - 1]) << j;
    // With the reduced friction flag at 0 the method column holds the plain sum of the increments,
    // while the grid sums above stay factored.
    const std::vector<double> unfactored = {0.0, 0.7324734779841319, 2.9298939119365275, 6.592261301857187,
                                            11.460033411357902, 16.800736762454537};
    for (int j = 1; j <= 6; ++j) EXPECT_DOUBLE_EQ(s.method_cumulative_friction(j, order_api), unfactored[j - 1]) << j;
}

// Only the value 1 puts factored sums into the method column; 2 and -1 act like 0. The grid sum is
// factored whatever the flag says.
TEST_F(ApiFriction, ReducedFrictionFlagChoosesTheColumn) {
    s.unit_system = 1;
    pile(5.0, 1.0, 12.0);
    const struct {
        int flag;
        bool factored;
    } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        column(6, 1.0, 1.0, sand(30.0));
        for (int i = 1; i <= 6; ++i) s.segment_lrfd_friction(i) = 0.8;
        s.reduced_friction_flag = c.flag;
        compute_api_friction(s);
        for (int j = 2; j <= 6; ++j) {
            // One factor of 0.8 for all segments lets the unfactored sum be recovered by a single
            // division. That would not work with factors that vary by segment.
            const double expected = c.factored ? s.grid_factored_cumulative_friction(j) : s.grid_factored_cumulative_friction(j) / 0.8;
            EXPECT_NEAR(s.method_cumulative_friction(j, order_api), expected, 1e-12) << c.flag << " at " << j;
            EXPECT_EQ(s.grid_cumulative_friction(j), s.grid_factored_cumulative_friction(j)) << c.flag;
        }
    }
}

// The interface angle is phi - 5 degrees. In English units the limit changes by 0.06 ksf per
// degree around 25 degrees: 1.55 at 22.5, 1.7 at 25 and 1.82 at 27. At 40 degrees it is 2.4.
TEST_F(ApiFriction, SandLimitingFrictionByInterfaceAngle) {
    // Top stress 1 (t itself), bottom stress 1000 (the limit governs).
    const struct {
        int unit_system;
        double phi;
        double top;
        double bottom;
    } cases[] = {
        {1, 20.0, 0.2679490957468626, 1.0},
        {1, 27.5, 0.41421340384585903, 1.550000011920929},
        {1, 32.0, 0.5095252449658287, 1.8200000286102296},
        {1, 45.0, 0.8390992212526096, 2.4000000953674316},
        {2, 20.0, 0.2679490957468626, 47.79999923706055},
        {2, 27.5, 0.41421340384585903, 74.08999938726424},
        {2, 32.0, 0.5095252449658287, 86.99599997901915},
        {2, 45.0, 0.8390992212526096, 114.72000272750847},
        // Below 5 degrees the interface angle is 0: no negative friction.
        {1, 3.0, 0.0, 0.0},
        {2, 3.0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        s.unit_system = c.unit_system;
        // Half an increment of pile leaves just grid point 1, yet segment 1 still gets its
        // friction, which is all these cases look at.
        pile(0.5, 1.0, 12.0);
        column(1, 1.0, 1.0, sand(c.phi));
        // The stresses are set by hand after column(), so that one segment shows both the
        // unlimited value at its top and the limit at its bottom.
        s.segment_vertical_stress(1, 1) = 1.0;
        s.segment_vertical_stress(2, 1) = 1000.0;
        compute_api_friction(s);
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(1, 1), c.top) << c.unit_system << " phi " << c.phi;
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(2, 1), c.bottom) << c.unit_system << " phi " << c.phi;
        EXPECT_DOUBLE_EQ(s.method_plug_unit_friction(code_api)(2, 1), c.bottom) << c.unit_system << " phi " << c.phi;
    }
}

// Alpha is 0.5 psi^-0.5 up to psi = 1 and 0.5 psi^-0.25 above, at most 1, with psi = cu / bottom
// stress. For cu = 4 and stress 1 alpha is 0.35355, so the wall gets 1.4142 and the plug, which
// uses the remolded strength 2, gets 0.7071.
TEST_F(ApiFriction, ClayAlphaCappedAtOneAndStressFloored) {
    s.unit_system = 1;
    const struct {
        double cu;
        double remolded;
        double bottom_stress;
        double friction;
        double plug;
        double stress_after;
    } cases[] = {
        {1.0, 0.5, 1.0, 0.5, 0.25, 1.0},                // psi 1: alpha 0.5
        {0.25, 0.125, 1.0, 0.25, 0.125, 1.0},           // psi 0.25: alpha 1.0
        {0.1, 0.05, 1.0, 0.1, 0.05, 1.0},               // psi below 0.25: alpha stays 1.0
        {16.0, 8.0, 1.0, 4.0, 2.0, 1.0},                // psi 16: alpha 0.25
        {4.0, 2.0, 1.0, 1.414213562373095, 0.7071067811865475, 1.0},
        {1.0, 0.5, 0.0, 0.0015811388353618066, 0.0007905694176809033, 1.000000013351432e-10},
        {0.0, 0.3, 1.0, 0.0, 0.3, 1.0},                 // psi floored: alpha 1.0
        {-1.0, 0.3, 2.0, -1.0, 0.3, 2.0},
    };
    for (const auto& c : cases) {
        pile(0.5, 1.0, 12.0);
        column(1, 1.0, 1.0, clay(c.cu, c.remolded));
        // Only the bottom stress is set because psi for the whole segment comes from it; top and
        // bottom friction are therefore the same number.
        s.segment_vertical_stress(2, 1) = c.bottom_stress;
        compute_api_friction(s);
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(1, 1), c.friction) << "cu " << c.cu;
        EXPECT_EQ(s.segment_unit_friction(2, 1), s.segment_unit_friction(1, 1)) << "cu " << c.cu;
        EXPECT_DOUBLE_EQ(s.method_plug_unit_friction(code_api)(1, 1), c.plug) << "cu " << c.cu;
        EXPECT_DOUBLE_EQ(s.method_plug_unit_friction(code_api)(2, 1), c.plug) << "cu " << c.cu;
        // The stress floor is written back to the state: a bottom stress of 0 becomes the
        // single-precision 1e-10. With cu = 1 this makes psi 1e10 and alpha 0.00158. Later readers
        // of the stress see the raised value.
        EXPECT_EQ(s.segment_vertical_stress(2, 1), c.stress_after) << "cu " << c.cu;
    }
}

// The English path treats a type above 1.0 as clay at once, while the SI path still accepts
// 1.0000005 as sand. As clay, psi = 2 gives 0.8409 at both ends; as sand, friction starts at 0 and
// reaches tan(25 deg) at the bottom.
TEST_F(ApiFriction, SoilTypeTestDiffersByUnitPath) {
    // Just above 1.0: sand in SI, clay in English; silt takes the clay rule.
    Layer layer = clay(2.0, 1.0);
    layer.type = 1.0000005;
    // The clay layer also gets a friction angle and an earth pressure, so that the sand rule has
    // usable input when the type test picks it.
    layer.friction_angle = 30.0;
    layer.earth_pressure = 1.0;
    const struct {
        int unit_system;
        double type;
        double top;
        double bottom;
    } cases[] = {
        {1, 1.0000005, 0.8408964152537146, 0.8408964152537146},
        {2, 1.0000005, 0.0, 0.46630747511726023},
        {2, 3.0, 0.8408964152537146, 0.8408964152537146},
    };
    for (const auto& c : cases) {
        s.unit_system = c.unit_system;
        layer.type = c.type;
        pile(0.5, 1.0, 12.0);
        column(1, 1.0, 1.0, layer);
        compute_api_friction(s);
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(1, 1), c.top) << c.unit_system << " " << c.type;
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(2, 1), c.bottom) << c.unit_system << " " << c.type;
    }
}

// The value 9999 stands for "use the default" only in sand and only for segments numbered up to
// the last grid point. Segment 3 is silt, segment 4 holds another value and segments 6 to 8 lie
// past the five grid points, so all of these stay as they were.
TEST_F(ApiFriction, DefaultMaximumFrictionOnlyForSandHolding9999AtGridSegments) {
    for (int system : {1, 2}) {
        s.unit_system = system;
        pile(4.0, 1.0, 12.0);  // grid points 1 .. 5: segments 1 .. 5
        Layer layer = sand(32.0);
        layer.max_unit_friction = 9999.0;
        column(8, 1.0, 1.0, layer);
        // These two overrides must follow column(), which would otherwise write 9999 and the sand
        // type over them.
        s.segment_soil_type(3) = 3.0;
        s.segment_max_unit_friction(4) = unlimited_value;
        compute_api_friction(s);
        const double fallback = system == 1 ? 1.8200000524520874 : 88.0599983215332;
        const std::vector<double> expected = {fallback, fallback, 9999.0, unlimited_value, fallback, 9999.0, 9999.0, 9999.0};
        for (int i = 1; i <= 8; ++i) EXPECT_DOUBLE_EQ(s.segment_max_unit_friction(i), expected[i - 1]) << system << " " << i;
    }
}

// The maximum of 1.2 caps the reported friction and the force of an increment, but not the grid
// friction itself. Under compression the last increment averages 1.3195 and is cut to 1.2, giving
// 3.7699; the one before averages 1.1124 and stays whole, although its lower end is 1.2247.
TEST_F(ApiFriction, LimitForceAndTensionFactorOnFrictionNotOnItsMaximum) {
    s.unit_system = 1;
    pile(4.0, 1.0, 12.0);
    const struct {
        int loading;
        std::vector<double> f;
        std::vector<double> reported;
        std::vector<double> increments;
    } cases[] = {
        {0,
         {0.8408964152537146, 0.8408964152537146, 1.0, 1.224744871391589, 1.414213562373095},
         {0.8408964152537146, 0.8408964152537146, 1.0, 1.2, 1.2},
         {0.0, 2.641751868765951, 2.891670993587077, 3.494618251971572, 3.7699081420898435}},
        {1,
         {0.5886274906776002, 0.5886274906776002, 0.7, 0.8573214099741122, 0.9899494936611664},
         {0.5886274906776002, 0.5886274906776002, 0.7, 0.8573214099741122, 0.9899494936611664},
         {0.0, 1.8492263081361655, 2.024169695510954, 2.4462327763801004, 2.9016840084417916}},
    };
    for (const auto& c : cases) {
        column(5, 1.0, 1.0, clay(2.0, 1.0, 1.2));
        // Loading type 1 multiplies the friction by the tension factor but leaves the maximum at
        // 1.2. A maximum scaled to 0.84 would have cut the 0.8573 and 0.9899 expected here.
        s.loading_type = c.loading;
        s.tension_factor = 0.7;
        compute_api_friction(s);
        expect_grid(s.grid_unit_friction, c.f, "unit friction");
        expect_grid(s.grid_limited_unit_friction, c.reported, "reported");
        expect_grid(s.grid_increment_friction, c.increments, "increments");
    }
}

// Points above the given length get zero friction, and a point exactly on it counts. The increment
// ending at point 3 still averages over its zero upper end: (0 + 0.9326) x 1.570795 = 1.4649, not
// the 2.1974 of a pile without such a length.
TEST_F(ApiFriction, NoFrictionAboveTheZeroFrictionLength) {
    s.unit_system = 1;
    pile(5.0, 1.0, 12.0);
    column(6, 1.0, 1.0, sand(30.0));
    s.zero_friction_length = 2.0;  // grid point 3 lies exactly there and has friction
    compute_api_friction(s);
    expect_grid(s.grid_unit_friction,
                {0.0, 0.0, 0.9326149502345205, 1.3989224253517807, 1.7000000476837158, 1.7000000476837158},
                "unit friction");
    expect_grid(s.grid_increment_friction,
                {0.0, 0.0, 1.4649469559682637, 3.6623673899206595, 4.867772109500714, 5.340703351096636}, "increments");
    expect_grid(s.grid_cumulative_friction,
                {0.0, 0.0, 1.4649469559682637, 5.127314345888923, 9.995086455389636, 15.335789806486272},
                "cumulative");
}

// The marker -7 shows which elements the run writes. Point 1 of the grid arrays is set to 0 even
// when no increment fits in the pile, while the method column is left alone.
TEST_F(ApiFriction, PileShorterThanOneIncrementSetsOnlyGridPointOne) {
    s.unit_system = 1;
    pile(0.5, 1.0, 12.0);
    column(3, 1.0, 1.0, sand(30.0));
    for (int j = 1; j <= 3; ++j) {
        s.grid_unit_friction(j) = -7.0;
        s.grid_increment_friction(j) = -7.0;
        s.grid_cumulative_friction(j) = -7.0;
        s.method_cumulative_friction(j, order_api) = -7.0;
    }
    compute_api_friction(s);
    EXPECT_EQ(s.grid_unit_friction(1), 0.0);
    EXPECT_EQ(s.grid_increment_friction(1), 0.0);
    EXPECT_EQ(s.grid_cumulative_friction(1), 0.0);
    EXPECT_EQ(s.method_cumulative_friction(1, order_api), -7.0);  // element 1 never written
    // Point 2 lies beyond the pile, so its earlier contents survive; a caller must not read past
    // the last grid point.
    EXPECT_EQ(s.grid_unit_friction(2), -7.0);
    EXPECT_EQ(s.grid_increment_friction(2), -7.0);
    EXPECT_EQ(s.method_cumulative_friction(2, order_api), -7.0);
}

TEST_F(ApiFriction, BatteredPileGridBelowTheLastSegmentHoldsItsBottomValue) {
    // Segments 0.9397 high (batter 20 degrees); the grid runs 6 increments
    // along the pile, below the fifth and last segment. The increments use
    // the length increment along the pile.
    s.unit_system = 2;
    // The height is rounded to single precision so that the depths come out as multiples of
    // 0.9397000074386597.
    const double h = f32(0.9397);
    pile(6.0, 1.0, 600.0);
    column(5, h, 10.0, sand(35.0, 0.8));
    // Only segments 1 to 5 have factors, but the grid has 7 points. Points 6 and 7 both use the
    // 1.5 of segment 5: the last step adds 43.5311 x 1.5 = 65.2967.
    for (int i = 1; i <= 5; ++i) s.segment_lrfd_friction(i) = 1.0 + 0.1 * i;
    s.reduced_friction_flag = 1;
    compute_api_friction(s);
    expect_grid(s.grid_depth,
                {0.0, 0.9397000074386597, 1.8794000148773193, 2.819100022315979, 3.7588000297546387, 4.698500037193298,
                 5.638200044631958},
                "grid depth");
    expect_grid(s.grid_unit_friction,
                {0.0, 4.618800229087448, 9.237600458174896, 13.856400687262344, 18.47520091634979, 23.09400114543724,
                 23.09400114543724},
                "unit friction");
    // The surface uses the full 1 m along the pile, not the height 0.9397: (0 + 4.6188) x 1.570795
    // x 0.6 m x 1 m = 4.3531 at point 2.
    expect_grid(s.grid_increment_friction,
                {0.0, 4.353113147580801, 13.059339442742404, 21.76556573790401, 30.47179203306561, 39.17801832822722,
                 43.53113147580802},
                "increments");
    const std::vector<double> factored = {0.0, 5.2237357770969615, 22.20087705266209, 52.672669085727705,
                                          98.38035713532612, 157.14738462766695, 222.444081841379};
    expect_grid(s.grid_cumulative_friction, factored, "factored cumulative");
    // The flag is 1 here, so the method column must repeat the factored sums, also at point 7
    // below the last segment.
    for (int j = 2; j <= 7; ++j) EXPECT_DOUBLE_EQ(s.method_cumulative_friction(j, order_api), factored[j - 1]) << j;
}

}  // namespace
}  // namespace pileaxial
