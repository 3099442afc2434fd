// User-specified load transfer: the tip area by plug condition and entered
// tip area, the user unit friction and bearing of the segment each increment
// spans, the LRFD friction factor of segment j, and a grid that reaches
// below the last segment. Expected values were worked out from the
// formulas, apart from the code.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "capacity/capacity.h"
#include "fixture.h"

namespace pileaxial {
namespace {

using capacity_testing::CapacityTest;
using capacity_testing::Layer;

class UserLoadTransfer : public CapacityTest {
protected:
    // n segments of height h with user friction, bearing and LRFD friction
    // factor per segment.
    void user_column(double h, const std::vector<double>& friction, const std::vector<double>& bearing,
                     const std::vector<double>& lrfd) {
        const int n = static_cast<int>(friction.size());
        column(n, h, 1.0, Layer{});
        for (int i = 1; i <= n; ++i) {
            s.segment_user_unit_friction(i) = friction[static_cast<std::size_t>(i - 1)];
            s.segment_user_unit_bearing(i) = bearing[static_cast<std::size_t>(i - 1)];
            s.segment_lrfd_friction(i) = lrfd[static_cast<std::size_t>(i - 1)];
        }
    }

    void expect_grid(const Grid& actual, const std::vector<double>& expected, const char* what) {
        for (int j = 1; j <= static_cast<int>(expected.size()); ++j) {
            EXPECT_EQ(actual(j), expected[static_cast<std::size_t>(j - 1)]) << what << " at " << j;
        }
    }
};

TEST_F(UserLoadTransfer, TipAreaByPlugConditionAndEnteredArea) {
    // Unit bearing 1 in segment 1: the tip of grid point 1 is the area.
    const struct {
        int unit_system;
        double od;
        double id;
        int plug_condition;
        double tip_area;
        double area;
    } cases[] = {
        // Unplugged: 0.7853975 x (576 - 506.25) / 144 = 0.38043 ft2.
        {1, 24.0, 22.5, 2, 0.0, 0.38042692840099335},
        {1, 24.0, 22.5, 0, 0.0, 3.141590118408203},  // full circle of 2 ft
        {1, 24.0, 22.5, 1, 0.0, 3.141590118408203},
        {1, 24.0, 22.5, 2, 0.5, 0.5},                 // an entered area overrides both
        {1, 24.0, 22.5, 0, 0.5, 0.5},
        {1, 24.0, 22.5, 0, f32(1e-4), 3.141590118408203},  // not above 1e-4: computed
        {2, 610.0, 580.0, 2, 0.0, 0.028038691806793213},
        {2, 610.0, 580.0, 0, 0.0, 0.2922464207649231},
        {2, 610.0, 580.0, 1, 0.2, 0.2},
        {3, 610.0, 580.0, 2, 0.0, 0.028038691806793213},  // any system but 1 is SI
    };
    for (const auto& c : cases) {
        s.unit_system = c.unit_system;
        pile(0.5, 1.0, c.od);
        s.inside_diameter = c.id;
        s.plug_condition = c.plug_condition;
        s.tip_area = c.tip_area;
        user_column(1.0, {0.0}, {1.0}, {1.0});
        user_load_transfer(s);
        EXPECT_EQ(s.grid_user_tip_resistance(1), c.area)
            << c.unit_system << " plug " << c.plug_condition << " tip area " << c.tip_area;
        EXPECT_EQ(s.grid_user_cumulative_friction(1), 0.0);
    }
}

TEST_F(UserLoadTransfer, UniformFrictionGrowsByOneIncrementPerGridPoint) {
    // 0.5 ksf on a 12 in pile, 5 ft, LRFD 1: f x P x (j - 1) x dz.
    s.unit_system = 1;
    pile(5.0, 1.0, 12.0);
    user_column(1.0, std::vector<double>(6, 0.5), std::vector<double>(6, 10.0), std::vector<double>(6, 1.0));
    user_load_transfer(s);
    expect_grid(s.grid_user_cumulative_friction,
                {0.0, 1.5707950592041016, 3.141590118408203, 4.712385177612305, 6.283180236816406, 7.853975296020508},
                "cumulative friction");
    expect_grid(s.grid_user_tip_resistance, std::vector<double>(6, 7.853975296020508), "tip");
    expect_grid(s.grid_depth, {0.0, 1.0, 2.0, 3.0, 4.0, 5.0}, "grid depth");
}

TEST_F(UserLoadTransfer, EachIncrementTakesTheSegmentItSpans) {
    // Three segments of 1 ft: friction 0.2, 0.4, 0.8 ksf, bearing 10, 20,
    // 40 ksf, LRFD 0.9, 0.8, 0.7. A grid point on a boundary takes the
    // segment above it; the increment ending at grid point j takes the
    // LRFD factor of segment j (the last one for the tip below it).
    s.unit_system = 1;
    pile(3.0, 1.0, 12.0);
    user_column(1.0, {0.2, 0.4, 0.8}, {10.0, 20.0, 40.0}, {0.9, 0.8, 0.7});
    s.segment_lrfd_friction(4) = 100.0;  // below the last segment: never read
    user_load_transfer(s);
    expect_grid(s.grid_user_tip_resistance, {7.853975296020508, 7.853975296020508, 15.707950592041016, 31.41590118408203},
                "tip");
    expect_grid(s.grid_user_cumulative_friction, {0.0, 0.5026544189453126, 1.3822996520996096, 3.141590118408203},
                "cumulative friction");
}

TEST_F(UserLoadTransfer, SiGridInsideSegmentsAndBelowTheLastOne) {
    // SI, 300 mm pile, friction 20 / 40 (/ 80) kPa, bearing 1000 / 2000
    // (/ 4000) kPa, LRFD 0.9 / 0.8 (/ 0.7).
    const struct {
        const char* what;
        double batter;
        double length;
        double increment;
        double height;
        double vertical;
        std::vector<double> friction;
        std::vector<double> bearing;
        std::vector<double> lrfd;
        std::vector<double> tip;
        std::vector<double> cumulative;
    } cases[] = {
        // Grid every 0.5 m in segments of 1 m: the point inside segment 2
        // takes segment 2.
        {"half grid", 0.0, 2.0, 0.5, 1.0, 0.5, {20.0, 40.0}, {1000.0, 2000.0}, {0.9, 0.8},
         {70.68577766418457, 70.68577766418457, 70.68577766418457, 141.37155532836914, 141.37155532836914},
         {0.0, 7.539816284179688, 15.079632568359376, 30.15926513671875, 45.23889770507813}},
        // Battered 30 degrees: three segments of 0.866 m reach 2.598 m, the
        // grid 4.330 m; below them the last segment's values and factor.
        {"battered", 30 * f32(3.1415927) / f32(180.0), 5.0, 1.0, 0.0, 0.0, {20.0, 40.0, 80.0},
         {1000.0, 2000.0, 4000.0}, {0.9, 0.8, 0.7},
         {70.68577766418457, 70.68577766418457, 141.37155532836914, 282.7431106567383, 282.7431106567383,
          282.7431106567383},
         {0.0, 15.079632568359376, 41.468989562988284, 94.2477035522461, 147.02641754150392, 199.80513153076174}},
    };
    for (const auto& c : cases) {
        s.unit_system = 2;
        s.batter_angle = c.batter;
        pile(c.length, c.increment, 300.0);
        const double h = c.batter != 0.0 ? std::cos(c.batter) : c.height;
        user_column(h, c.friction, c.bearing, c.lrfd);
        s.vertical_increment = c.batter != 0.0 ? h : c.vertical;
        for (int i = static_cast<int>(c.friction.size()) + 1; i <= 6; ++i) {
            s.segment_user_unit_friction(i) = -1.0;
            s.segment_user_unit_bearing(i) = -1.0;
            s.segment_lrfd_friction(i) = 100.0;
        }
        user_load_transfer(s);
        expect_grid(s.grid_user_tip_resistance, c.tip, c.what);
        expect_grid(s.grid_user_cumulative_friction, c.cumulative, c.what);
    }
}

TEST_F(UserLoadTransfer, TensionAndTheFrictionFlagPlayNoPart) {
    // The user values come scaled already; no column of the per-method
    // table is written.
    s.unit_system = 1;
    s.loading_type = 1;
    s.tension_factor = 0.5;
    s.reduced_friction_flag = 1;
    pile(5.0, 1.0, 12.0);
    user_column(1.0, std::vector<double>(6, 0.5), std::vector<double>(6, 10.0), std::vector<double>(6, 1.0));
    user_load_transfer(s);
    EXPECT_EQ(s.grid_user_cumulative_friction(6), 7.853975296020508);
    EXPECT_EQ(s.grid_user_tip_resistance(6), 7.853975296020508);
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(s.method_cumulative_friction(j, order_user), 0.0) << j;
}

TEST_F(UserLoadTransfer, PileShorterThanOneIncrementHasOnlyGridPointOne) {
    s.unit_system = 1;
    pile(0.5, 1.0, 12.0);
    user_column(1.0, {0.5, 0.5}, {10.0, 20.0}, {1.0, 1.0});
    s.grid_user_cumulative_friction(2) = -9.0;
    s.grid_user_tip_resistance(2) = -9.0;
    user_load_transfer(s);
    EXPECT_EQ(s.grid_user_tip_resistance(1), 7.853975296020508);
    EXPECT_EQ(s.grid_user_cumulative_friction(1), 0.0);
    EXPECT_EQ(s.grid_user_cumulative_friction(2), -9.0);
    EXPECT_EQ(s.grid_user_tip_resistance(2), -9.0);
}

}  // namespace
}  // namespace pileaxial
