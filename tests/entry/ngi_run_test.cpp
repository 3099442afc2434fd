// The NGI method in a whole run of the computation passes: its own skin
// friction in its table and plot rows (not the API RP-2A values left in the
// working arrays), its column handed over, and the stresses it raises in
// place.
#include <gtest/gtest.h>

#include <string>

#include "run_fixture.h"

namespace pileaxial {
namespace {

using testing_support::Lines;

// A 12 in open steel pipe (11 in inside), 20 ft into 10 ft of sand
// (blow count 20, no cone resistance given, no CPT profile) over clay
// (cu 1.0 ksf, remolded 0.5 ksf, PI 30), all at 60 pcf effective, no water
// table; rows every 5 ft; only the API RP-2A and NGI tables, NGI handed
// over.
void sand_over_clay_run(AnalysisState& s, int soil_test_data_flag) {
    reset_analysis_state(s);
    run_testing::set_pile(s, {.inside_diameter = 11.0,
                              .section_area = 18.06415,
                              .load_transfer_method = order_ngi,
                              .soil_test_data_flag = soil_test_data_flag});
    run_testing::only_tables(s, {order_api, order_ngi});
    const run_testing::SoilPoint sand = {.blow_count = 20.0, .bearing_factor = 9.0};
    const auto clay_at = [](double depth) {
        return run_testing::SoilPoint{.depth = depth,
                                      .type = 2.0,
                                      .undrained_strength = 1.0,
                                      .remolded_strength = 0.5,
                                      .plasticity_index = 30.0,
                                      .blow_count = 20.0,
                                      .bearing_factor = 9.0};
    };
    run_testing::set_soil(s, 30.0, {sand, clay_at(10.0), clay_at(30.0)});
}

TEST(NgiRun, TableShowsNgiSkinFrictionNotApiRp2a) {
    AnalysisState& s = analysis_state();
    sand_over_clay_run(s, 1);
    const Lines plot = run_testing::run_passes(s).plot;
    ASSERT_GE(plot.size(), 11u);
    EXPECT_EQ(plot[0], "           2           5           1           6");

    // Worked out independently from the sand rule (q = 20 x 2.8 pa,
    // z / L at each segment's top, F_load 1.3) and the clay rule (psi from
    // 1.52 down to 0.83 over 10 to 20 ft), summed by the trapezoid rule
    // over the 1 ft increments with the perimeter pi x 1 ft.
    const int grid_points[] = {1, 6, 11, 16, 21};
    const double cumulative[] = {0.0, 2.356659690760351, 10.14488918778082, 17.834367737089995, 26.093453112973958};
    const char* const skin[] = {"     0.0", "     2.4", "    10.1", "    17.8", "    26.1"};
    for (int r = 0; r < 5; ++r) {
        const int j = grid_points[r];
        EXPECT_DOUBLE_EQ(s.method_cumulative_friction(j, order_ngi), cumulative[r]) << j;
        // API RP-2A rows first, then NGI rows.
        const std::string& api_row = plot[static_cast<std::size_t>(1 + r)];
        const std::string& ngi_row = plot[static_cast<std::size_t>(6 + r)];
        EXPECT_EQ(ngi_row.substr(11, 8), skin[r]) << ngi_row;
        if (r > 0) {
            EXPECT_NE(ngi_row.substr(11, 8), api_row.substr(11, 8)) << api_row;
        }
    }
    // NGI is handed over: its column goes to the load-settlement analysis.
    EXPECT_DOUBLE_EQ(s.grid_cumulative_friction(21), cumulative[4]);
}

TEST(NgiRun, EnglishSandTopStressesRaisedOnlyWhenNgiRuns) {
    struct Case {
        int soil_test_data_flag;
        double top_of_first_segment;
    };
    for (const Case c : {Case{1, f32(1e-8)}, Case{2, 0.0}}) {
        AnalysisState& s = analysis_state();
        sand_over_clay_run(s, c.soil_test_data_flag);
        run_testing::run_passes(s);
        EXPECT_EQ(s.segment_vertical_stress(1, 1), c.top_of_first_segment) << c.soil_test_data_flag;
        // Sand tops already above 1e-8 and the clay stresses keep their values.
        EXPECT_DOUBLE_EQ(s.segment_vertical_stress(1, 2), 0.06) << c.soil_test_data_flag;
        EXPECT_DOUBLE_EQ(s.segment_vertical_stress(2, 20), 1.2) << c.soil_test_data_flag;
    }
}

}  // namespace
}  // namespace pileaxial
