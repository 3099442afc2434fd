// Fresh state, unit labels and the 1-based bounds of the state's arrays.
#include <gtest/gtest.h>

#include "state/state.h"

namespace pileaxial {
namespace {

// The state comes from analysis_state() by reference, so values could linger from earlier use. The
// test dirties scalars, array elements at high indices and texts first, so a reset that cleared
// only the front of an array would fail.
TEST(FreshState, NumbersZeroTextsBlankAfterAnyRun) {
    AnalysisState& s = analysis_state();
    s.segment_count = 7;
    s.segment_vertical_stress(2, 500) = 3.5;
    s.method_plug_unit_friction(8)(1, 1) = 1.0;
    s.plug_flag(500, 9) = 2;
    s.title_line.assign("PIER 4");
    s.label_length.assign("FT.");
    reset_analysis_state(s);
    EXPECT_EQ(s.segment_count, 0);
    EXPECT_EQ(s.segment_vertical_stress(2, 500), 0.0);
    EXPECT_EQ(s.method_plug_unit_friction(8)(1, 1), 0.0);
    EXPECT_EQ(s.plug_flag(500, 9), 0);
    // Texts keep their full width when blank: 255 columns for the title, three for the length
    // label.
    EXPECT_EQ(s.title_line.view(), std::string(255, ' '));
    EXPECT_EQ(s.label_length.view(), "   ");
}

TEST(UnitLabels, EnglishForOneSiForAnyOtherValue) {
    AnalysisState& s = analysis_state();
    reset_analysis_state(s);
    s.unit_system = 1;
    set_unit_labels(s);
    EXPECT_EQ(s.label_length.view(), "FT.");
    EXPECT_EQ(s.label_small_length.view(), "IN.");
    EXPECT_EQ(s.label_force.view(), "KIP");
    EXPECT_EQ(s.label_stress.view(), "KSF");
    EXPECT_EQ(s.label_unit_weight.view(), "LB/CF");
    EXPECT_EQ(s.label_area.view(), "IN2");
    // Only 1 selects English units; 0 and 3 get the same SI labels as 2. Shorter labels are
    // padded, so "M. " and "M2 " fill three columns.
    for (int system : {2, 3, 0}) {
        s.unit_system = system;
        set_unit_labels(s);
        EXPECT_EQ(s.label_length.view(), "M. ");
        EXPECT_EQ(s.label_small_length.view(), "MM.");
        EXPECT_EQ(s.label_force.view(), "KN.");
        EXPECT_EQ(s.label_stress.view(), "KPA");
        EXPECT_EQ(s.label_unit_weight.view(), "KN/CM");
        EXPECT_EQ(s.label_area.view(), "M2 ");
    }
}

TEST(MethodNumbering, OrderToCode) {
    // Order 5 maps to code 9, which moves orders 6 to 9 down to codes 5 to 8. Element 0 is filler,
    // since k starts at 1.
    const int expected[10] = {0, 1, 2, 3, 4, 9, 5, 6, 7, 8};
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(method_code_of_order(k), expected[k]) << k;
}

TEST(SinglePrecisionConstants, WidenedFromFloat) {
    // Rounding to float happens first; widening back to double is exact, so plain equality holds.
    EXPECT_EQ(f32(0.1), 0.10000000149011612);
    EXPECT_EQ(f32(3.14159), 3.141590118408203);
    EXPECT_EQ(f32(1e-6), 9.999999974752427e-07);
    EXPECT_EQ(f32(3.1415927), 3.1415927410125732);
}

TEST(BoundsDeathTest, IndicesOutsideTheCapacityAbort) {
#if !defined(PILEAXIAL_CHECK_BOUNDS)
    // The skip returns from the test, so the death checks below run only in builds that check
    // indices.
    GTEST_SKIP() << "this build does not check indices";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AnalysisState& s = analysis_state();
    int zero = 0;
    EXPECT_DEATH(s.segment_top_depth(zero) = 1.0, "index 0 outside 1..500");
    EXPECT_DEATH(s.soil_point_depth(81) = 1.0, "index 81 outside 1..80");
    EXPECT_DEATH(s.segment_unit_friction(3, 1) = 1.0, "index 3 outside 1..2");
    EXPECT_DEATH(s.plug_flag(1, 10) = 1, "index 10 outside 1..9");
}

}  // namespace
}  // namespace pileaxial
