// The LAMBDA 2 table of whole computation passes: the Revised Lambda skin
// friction and unit friction reach the report and the plot rows, in
// English clay and in SI sand.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "run_fixture.h"

namespace pileaxial {
namespace {

// An open pipe pile in one uniform soil (two soil points), only the
// LAMBDA 2 table selected, a row every `step` increments of 1.
struct Soil {
    double type;
    double unit_weight;
    double friction_angle;
    double undrained_strength;
};

struct Pile {
    int unit_system;
    double outside_diameter;
    double inside_diameter;
    double elastic_modulus;
    double length;
    double profile_depth;
    int step;
};

void uniform_profile(AnalysisState& s, const Pile& p, const Soil& soil) {
    reset_analysis_state(s);
    run_testing::set_pile(s, {.unit_system = p.unit_system,
                              .output_step = p.step,
                              .outside_diameter = p.outside_diameter,
                              .inside_diameter = p.inside_diameter,
                              .length = p.length,
                              .elastic_modulus = p.elastic_modulus,
                              .load_transfer_method = order_lambda});
    run_testing::only_tables(s, {order_lambda});
    run_testing::set_uniform_soil(s, p.profile_depth,
                                  {.type = soil.type,
                                   .unit_weight = soil.unit_weight,
                                   .friction_angle = soil.friction_angle,
                                   .undrained_strength = soil.undrained_strength,
                                   .remolded_strength = soil.undrained_strength,
                                   .blow_count = 20.0});
}

std::string fixed(const char* format, double v) {
    char text[32];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// The plot rows follow the header record. Length F7.2 from column 3, skin friction F8.1 from column 12,
// unit friction F9.3 from column 43.
TEST(LambdaTable, SkinAndUnitFrictionOfTheMethod) {
    struct Row {
        double skin;
        double unit;
    };
    const struct {
        const char* name;
        Pile pile;
        Soil soil;
        std::vector<Row> rows;
    } cases[] = {
        {"English clay of 1 ksf, 100 pcf",
         {1, 12.0, 11.0, 29.0e6, 20.0, 30.0, 5},
         {2.0, 100.0, 0.0, 1.0},
         {{0.0, 0.0}, {12.7, 0.758}, {24.8, 0.784}, {37.6, 0.834}, {51.2, 0.890}}},
        {"SI sand of 32 degrees, 18 kN/m3",
         {2, 600.0, 550.0, 2.0e8, 12.0, 20.0, 3},
         {1.0, 18.0, 32.0, 0.0},
         {{0.0, 0.0}, {115.9, 31.343}, {382.1, 54.069}, {752.8, 70.799}, {1203.5, 83.784}}},
    };
    for (const auto& c : cases) {
        AnalysisState& s = analysis_state();
        uniform_profile(s, c.pile, c.soil);
        const testing_support::Lines plot = run_testing::run_passes(s).plot;
        ASSERT_GE(plot.size(), 1 + c.rows.size()) << c.name;
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            const std::string& row = plot[1 + r];
            EXPECT_EQ(row.substr(2, 7), fixed("%7.2f", static_cast<double>(r * c.pile.step))) << c.name << " row " << r;
            EXPECT_EQ(row.substr(11, 8), fixed("%8.1f", c.rows[r].skin)) << c.name << " row " << r;
            EXPECT_EQ(row.substr(42, 9), fixed("%9.3f", c.rows[r].unit)) << c.name << " row " << r;
        }
    }
}

}  // namespace
}  // namespace pileaxial
