// The skin-friction scheme with the choices other methods make: no maximum
// friction, the limited value stored back in the grid array, a perimeter
// per increment, own result arrays, bottom values below the first segment.
#include <gtest/gtest.h>

#include <vector>

#include "capacity/scheme.h"
#include "fixture.h"

namespace pileaxial {
namespace {

using capacity_testing::CapacityTest;
using capacity_testing::Layer;

// Four segments of 1 ft with unit friction 1 .. 2, 2 .. 3, 3 .. 4, 4 .. 5, so
// the grid points at 0 .. 4 ft take 1, 2, 3, 4, 5; maximum unit friction 1,
// 1, 2.5, 10 ksf; perimeter 1 ft.
class Scheme : public CapacityTest {
protected:
    FrictionScheme scheme;

    void SetUp() override {
        CapacityTest::SetUp();
        s.unit_system = 1;
        pile(4.0, 1.0, 12.0);
        column(4, 1.0, 1.0, Layer{});
        const double fmax[] = {1.0, 1.0, 2.5, 10.0};
        for (int i = 1; i <= 4; ++i) {
            s.segment_max_unit_friction(i) = fmax[i - 1];
            s.segment_lrfd_friction(i) = 0.5;
        }
        scheme = shared_friction_scheme(s, code_ngi, order_ngi);
        scheme.perimeter = 1.0;
        for (int i = 1; i <= 4; ++i) store_segment_friction(s, scheme, i, i, i + 1, -i, -(i + 1));
    }

    void expect(const Grid& actual, const std::vector<double>& expected, const char* what) {
        for (int j = 1; j <= static_cast<int>(expected.size()); ++j) {
            EXPECT_EQ(actual(j), expected[j - 1]) << what << " at " << j;
        }
    }
};

TEST_F(Scheme, StepOneWritesThePairsAndThePlugSlice) {
    EXPECT_EQ(s.segment_unit_friction(1, 3), 3.0);
    EXPECT_EQ(s.segment_unit_friction(2, 3), 4.0);
    EXPECT_EQ(s.method_plug_unit_friction(code_ngi)(1, 3), -3.0);
    EXPECT_EQ(s.method_plug_unit_friction(code_ngi)(2, 3), -4.0);
}

TEST_F(Scheme, LimitStyles) {
    const struct {
        FrictionLimit limit;
        std::vector<double> f;
        std::vector<double> reported;
        std::vector<double> increments;
    } cases[] = {
        {FrictionLimit::reported, {1, 2, 3, 4, 5}, {1, 1, 2.5, 4, 5}, {0, 1, 1.75, 3.5, 4.5}},
        {FrictionLimit::none, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {0, 1.5, 2.5, 3.5, 4.5}},
        // Limited values stored back; each increment from the limited value
        // above and the unlimited value below.
        {FrictionLimit::in_place, {1, 1, 2.5, 4, 5}, {-9, -9, -9, -9, -9}, {0, 1, 1.75, 3.25, 4.5}},
    };
    for (const auto& c : cases) {
        scheme.limit = c.limit;
        if (c.limit == FrictionLimit::in_place) scheme.reported_friction = nullptr;
        for (int j = 1; j <= 5; ++j) s.grid_limited_unit_friction(j) = -9.0;
        run_friction_scheme(s, scheme);
        expect(s.grid_unit_friction, c.f, "unit friction");
        expect(s.grid_limited_unit_friction, c.reported, "reported");
        expect(s.grid_increment_friction, c.increments, "increments");
        double sum = 0.0;
        for (int j = 2; j <= 5; ++j) {
            sum += c.increments[j - 1];
            EXPECT_EQ(s.method_cumulative_friction(j, order_ngi), sum) << j;
            EXPECT_EQ(s.grid_cumulative_friction(j), 0.5 * sum) << j;
        }
    }
}

TEST_F(Scheme, IncrementAboveItsLimitByNoMoreThanTheToleranceKeepsItsForce) {
    // Unit friction 2 + excess at every grid point, maximum 2: the force
    // 0.5 x 1 x 1 x (f(j - 1) + f(j)) exceeds the limit force 2 by the excess.
    const struct {
        double excess;
        double increment;
    } cases[] = {{0.9e-6, 2.0000009}, {1.1e-6, 2.0}};
    for (const auto& c : cases) {
        for (int i = 1; i <= 4; ++i) {
            s.segment_max_unit_friction(i) = 2.0;
            store_segment_friction(s, scheme, i, 2.0 + c.excess, 2.0 + c.excess, 0.0, 0.0);
        }
        run_friction_scheme(s, scheme);
        for (int j = 2; j <= 5; ++j) EXPECT_EQ(s.grid_increment_friction(j), c.increment) << c.excess << " at " << j;
    }
}

TEST_F(Scheme, TensionReductionFromGridPointOneOrTwo) {
    s.loading_type = 1;
    s.tension_factor = 0.5;
    scheme.limit = FrictionLimit::none;
    run_friction_scheme(s, scheme);
    expect(s.grid_unit_friction, {0.5, 1, 1.5, 2, 2.5}, "reduced from grid point 1");
    scheme.limit = FrictionLimit::in_place;
    run_friction_scheme(s, scheme);
    // Grid point 1 keeps its value; 2: (1 + 1) x 0.5 = 1, limited to 1.
    expect(s.grid_unit_friction, {1, 1, 1.5, 2, 2.5}, "reduced from grid point 2");
    expect(s.grid_increment_friction, {0, 1, 1.25, 1.75, 2.25}, "increments");
    scheme.tension_reduction = false;
    run_friction_scheme(s, scheme);
    expect(s.grid_unit_friction, {1, 1, 2.5, 4, 5}, "not reduced");
}

TEST_F(Scheme, PerimeterPerIncrementAndOwnResultArrays) {
    scheme.limit = FrictionLimit::in_place;
    scheme.reported_friction = nullptr;
    scheme.increment_perimeter = [](const AnalysisState&, int j) { return static_cast<double>(j); };
    scheme.grid_friction = &s.grid_fhwa_unit_friction;
    scheme.cumulative = &s.grid_fhwa_cumulative_friction;
    scheme.increments = &s.grid_total_capacity;  // any array of the method's own
    scheme.column = order_fhwa;
    s.reduced_friction_flag = 1;
    for (int j = 1; j <= 5; ++j) s.grid_cumulative_friction(j) = -9.0;
    run_friction_scheme(s, scheme);
    expect(s.grid_total_capacity, {0, 2, 5.25, 13, 22.5}, "increments");
    expect(s.grid_fhwa_cumulative_friction, {0, 1, 3.625, 10.125, 21.375}, "factored cumulative");
    expect(s.grid_cumulative_friction, {-9, -9, -9, -9, -9}, "shared cumulative untouched");
    for (int j = 2; j <= 5; ++j) EXPECT_EQ(s.method_cumulative_friction(j, order_fhwa), s.grid_fhwa_cumulative_friction(j));
}

TEST_F(Scheme, BottomValueBelowTheFirstSegment) {
    s.length_increment = 0.5;
    s.vertical_increment = 0.5;  // grid points at 0, 0.5, ... 4 ft
    scheme_grid_friction(s, scheme);
    expect(s.grid_unit_friction, {1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5}, "interpolated");
    scheme.bottom_value_below_first = true;
    scheme_grid_friction(s, scheme);
    expect(s.grid_unit_friction, {1, 1.5, 2, 3, 3, 4, 4, 5, 5}, "segment bottoms below segment 1");
}

}  // namespace
}  // namespace pileaxial
