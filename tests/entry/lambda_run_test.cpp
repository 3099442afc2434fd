// The LAMBDA 2 table of whole computation passes: the Revised Lambda skin
// friction and unit friction reach the report and the plot rows, in
// English clay and in SI sand.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "entry/passes.h"
#include "profile/profile.h"
#include "support/lines.h"
#include "support/temp_dir.h"
#include "textio/textio.h"

namespace pileaxial {
namespace {

using testing_support::read_file;
using testing_support::TempDir;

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
    s.unit_system = p.unit_system;
    set_unit_labels(s);
    s.output_step = p.step;
    s.outside_diameter = p.outside_diameter;
    s.circular_inside_diameter = p.inside_diameter;
    s.inside_diameter = p.inside_diameter;
    s.pile_length = p.length;
    s.end_section_length = f32(p.length - f32(1e-7));
    s.elastic_modulus = p.elastic_modulus;
    s.batter_cosine = 1.0;
    s.length_increment = 1.0;
    s.pile_type = 1;
    s.load_transfer_method = 3;
    s.reduced_friction_flag = 1;
    for (int k = 1; k <= 9; ++k) s.method_flags(k) = k == order_lambda ? 1 : 0;
    s.soil_profile_depth = p.profile_depth;
    s.soil_point_count = 2;
    for (int j = 1; j <= 2; ++j) {
        s.soil_point_depth(j) = j == 1 ? 0.0 : p.profile_depth;
        s.soil_point_type(j) = soil.type;
        s.soil_point_earth_pressure(j) = 0.8;
        s.soil_point_unit_weight(j) = soil.unit_weight;
        s.soil_point_friction_angle(j) = soil.friction_angle;
        s.soil_point_undrained_strength(j) = soil.undrained_strength;
        s.soil_point_remolded_strength(j) = soil.undrained_strength;
        s.soil_point_max_unit_friction(j) = unlimited_value;
        s.soil_point_max_unit_bearing(j) = unlimited_value;
        s.soil_point_blow_count(j) = 20.0;
        s.soil_point_lrfd_friction(j) = 1.0;
        s.soil_point_lrfd_bearing(j) = 1.0;
    }
    s.loading_type = 2;
    s.tension_factor = 1.0;
    s.water_table_depth = water_table_sentinel;
}

testing_support::Lines plot_rows_of_run(AnalysisState& s) {
    TempDir dir;
    open_text_file(unit_report, "report.txt");
    open_text_file(unit_plot, "plot.txt");
    EXPECT_TRUE(build_segments(s));
    run_computation_passes(s);
    close_text_file(unit_report);
    close_text_file(unit_plot);
    return testing_support::lines_of(read_file("plot.txt"));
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
        const testing_support::Lines plot = plot_rows_of_run(s);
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
