// Whole computation passes over an SI sand profile: the FUGRO 2004 and UWA
// methods fill their own columns and tables with their own skin friction,
// in compression and in tension, not the API RP-2A values left before them.
#include <gtest/gtest.h>

#include <string>

#include "run_fixture.h"

namespace pileaxial {
namespace {

using testing_support::Lines;

// A steel pipe pile, 610 mm outside and 585 mm inside diameter, 10 m into
// uniform sand (friction angle 32 degrees, 18 kN/m3, cone resistance
// 8000 kPa, no CPT profile), grid every 0.5 m, a row every 2 m; only the
// API RP-2A, FUGRO and UWA tables written.
void si_sand_pile(AnalysisState& s, int loading_type) {
    reset_analysis_state(s);
    run_testing::set_pile(s, {.unit_system = 2,
                              .output_step = 4,
                              .outside_diameter = 610.0,
                              .inside_diameter = 585.0,
                              .length = 10.0,
                              .section_area = 0.02346,
                              .elastic_modulus = 2.0e8,
                              .length_increment = 0.5,
                              .soil_test_data_flag = 1,
                              .loading_type = loading_type,
                              .tension_factor = 0.7});
    run_testing::only_tables(s, {order_api, order_fugro, order_uwa});
    run_testing::set_uniform_soil(s, 15.0, {.unit_weight = 18.0, .blow_count = 20.0, .cpt_qc = 8000.0});
}

// Cumulative skin friction (kN) and unit friction (kPa) at grid points 1,
// 5, 9, 13, 17 and 21 (0 to 10 m along the pile), worked out from the
// formulas: qc 8000 kPa, stresses 9 kPa per segment, P = 3.14159 x 0.61 m,
// increments of 0.5 m.
struct Expected {
    int loading_type;
    double fugro[6];
    double uwa[6];
    double fugro_unit[6];
    double uwa_unit[6];
};

TEST(FugroUwaRun, OwnColumnsAndTablesInCompressionAndTension) {
    const Expected cases[] = {
        {2,
         {0.0, 29.212384056584106, 72.27509913584338, 131.0022405199276, 222.23398580058074, 457.1460796021156},
         {0.0, 84.24935837981587, 182.57094987268334, 298.14008236482283, 442.33560893548156, 649.5946334555836},
         {0.0, 9.783171538679, 12.893955823690327, 18.31983238331822, 31.543776085127757, 135.7788634900403},
         {19.646951569223774, 23.8210829148526, 27.626829718583746, 33.080308670228426, 43.515296060698724,
          60.83285753103467}},
        // The tension laws, without the tension factor 0.7.
        {1,
         {0.0, 17.604805966545143, 46.05222792643606, 86.27073503268505, 149.38717291172193, 307.0659548203089},
         {0.0, 63.18701878486192, 136.92821240451252, 223.60506177361714, 331.7517067016111, 487.19597509168767},
         {0.0, 6.249886395785359, 8.710766272100065, 12.653648640091982, 21.773999955071563, 88.42992171968447},
         {14.735213676917828, 17.86581218613945, 20.72012228893781, 24.810231502671318, 32.63647204552404,
          45.624643148276}},
    };
    for (const Expected& c : cases) {
        AnalysisState& s = analysis_state();
        si_sand_pile(s, c.loading_type);
        const Lines plot = run_testing::run_passes(s).plot;
        ASSERT_EQ(s.grid_point_count, 21);
        for (int r = 0; r < 6; ++r) {
            const int j = 1 + 4 * r;
            EXPECT_DOUBLE_EQ(s.method_cumulative_friction(j, order_fugro), c.fugro[r]) << c.loading_type << " " << j;
            EXPECT_DOUBLE_EQ(s.method_cumulative_friction(j, order_uwa), c.uwa[r]) << c.loading_type << " " << j;
        }
        // Header, then six rows for each of API RP-2A, FUGRO and UWA: the
        // skin friction of the FUGRO and UWA rows is their own from 2 m on.
        ASSERT_GE(plot.size(), 19u);
        for (int r = 1; r < 6; ++r) {
            const std::string api = plot[static_cast<std::size_t>(1 + r)].substr(11, 8);
            const std::string fugro = plot[static_cast<std::size_t>(7 + r)].substr(11, 8);
            const std::string uwa = plot[static_cast<std::size_t>(13 + r)].substr(11, 8);
            EXPECT_NE(fugro, api) << "row " << r + 1;
            EXPECT_NE(uwa, api) << "row " << r + 1;
            EXPECT_NE(uwa, fugro) << "row " << r + 1;
        }
        // The rows print the unit friction of each grid point, and the last
        // rows the skin friction at the tip.
        for (int r = 0; r < 6; ++r) {
            const std::string& fugro = plot[static_cast<std::size_t>(7 + r)];
            const std::string& uwa = plot[static_cast<std::size_t>(13 + r)];
            EXPECT_NEAR(std::stod(fugro.substr(40)), c.fugro_unit[r], 0.0005) << fugro;
            EXPECT_NEAR(std::stod(uwa.substr(40)), c.uwa_unit[r], 0.0005) << uwa;
        }
        EXPECT_NEAR(std::stod(plot[12].substr(11, 8)), c.fugro[5], 0.05) << plot[12];
        EXPECT_NEAR(std::stod(plot[18].substr(11, 8)), c.uwa[5], 0.05) << plot[18];
    }
}

}  // namespace
}  // namespace pileaxial
