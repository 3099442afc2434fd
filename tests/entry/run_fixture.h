// A pile set up directly in the analysis state as the input reader and the
// echo leave it, the computation passes run over it into a report and a
// plot data file in a fresh directory, and the helpers that find tables and
// rows in what they wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "entry/passes.h"
#include "profile/profile.h"
#include "support/lines.h"
#include "support/temp_dir.h"
#include "textio/textio.h"

namespace pileaxial::run_testing {

using testing_support::Lines;

// The pile and the run: by default a 12 in steel pile driven 20 ft
// vertically, a grid point every foot and a row every 5 ft, in compression
// with a tension factor of 1, no water table. An inside diameter of 0 is a
// closed section.
struct Pile {
    int unit_system = 1;
    int output_step = 5;
    double outside_diameter = 12.0;
    double inside_diameter = 0.0;
    double length = 20.0;
    double section_area = 0.0;
    double elastic_modulus = 29.0e6;
    double length_increment = 1.0;
    int pile_type = 1;
    int closed_end_flag = 0;
    int load_transfer_method = order_api;
    int soil_test_data_flag = 0;
    int loading_type = 2;
    double tension_factor = 1.0;
};

// The columns of one soil point; by default sand of 32 degrees, K 0.8 and
// 60 pcf without limits, everything else 0 as the reader leaves a column
// that is not given.
struct SoilPoint {
    double depth = 0.0;
    double type = 1.0;
    double earth_pressure = 0.8;
    double unit_weight = 60.0;
    double friction_angle = 32.0;
    double undrained_strength = 0.0;
    double remolded_strength = 0.0;
    double plasticity_index = 0.0;
    double blow_count = 0.0;
    double bearing_factor = 0.0;
    double cpt_qc = 0.0;
    double max_unit_friction = unlimited_value;
    double max_unit_bearing = unlimited_value;
    double user_unit_friction = 0.0;
    double user_unit_bearing = 0.0;
    double lrfd_friction = 1.0;
    double lrfd_bearing = 1.0;
};

inline AnalysisState& fresh_state() {
    AnalysisState& s = analysis_state();
    reset_analysis_state(s);
    return s;
}

inline void set_pile(AnalysisState& s, const Pile& p) {
    s.unit_system = p.unit_system;
    set_unit_labels(s);
    s.output_step = p.output_step;
    s.outside_diameter = p.outside_diameter;
    s.circular_inside_diameter = p.inside_diameter;
    s.inside_diameter = p.inside_diameter;
    s.pile_length = p.length;
    s.end_section_length = f32(p.length - f32(1e-7));
    s.section_area = p.section_area;
    s.input_section_area = 0.0;
    s.elastic_modulus = p.elastic_modulus;
    s.batter_angle = 0.0;
    s.batter_cosine = 1.0;
    s.length_increment = p.length_increment;
    s.pile_type = p.pile_type;
    s.closed_end_flag = p.closed_end_flag;
    s.load_transfer_method = p.load_transfer_method;
    s.soil_test_data_flag = p.soil_test_data_flag;
    s.reduced_friction_flag = 1;
    s.loading_type = p.loading_type;
    s.tension_factor = p.tension_factor;
    s.water_table_depth = water_table_sentinel;
}

// The soil profile down to `profile_depth`, point by point from the top.
inline void set_soil(AnalysisState& s, double profile_depth, const std::vector<SoilPoint>& points) {
    s.soil_profile_depth = profile_depth;
    s.soil_point_count = static_cast<int>(points.size());
    int j = 0;
    for (const SoilPoint& p : points) {
        ++j;
        s.soil_point_depth(j) = p.depth;
        s.soil_point_type(j) = p.type;
        s.soil_point_earth_pressure(j) = p.earth_pressure;
        s.soil_point_unit_weight(j) = p.unit_weight;
        s.soil_point_friction_angle(j) = p.friction_angle;
        s.soil_point_undrained_strength(j) = p.undrained_strength;
        s.soil_point_remolded_strength(j) = p.remolded_strength;
        s.soil_point_plasticity_index(j) = p.plasticity_index;
        s.soil_point_blow_count(j) = p.blow_count;
        s.soil_point_bearing_factor(j) = p.bearing_factor;
        s.soil_point_cpt_qc(j) = p.cpt_qc;
        s.soil_point_max_unit_friction(j) = p.max_unit_friction;
        s.soil_point_max_unit_bearing(j) = p.max_unit_bearing;
        s.soil_point_user_unit_friction(j) = p.user_unit_friction;
        s.soil_point_user_unit_bearing(j) = p.user_unit_bearing;
        s.soil_point_lrfd_friction(j) = p.lrfd_friction;
        s.soil_point_lrfd_bearing(j) = p.lrfd_bearing;
    }
}

// One soil from the ground surface down to `profile_depth`: a point at the
// top and one at the bottom with the same columns.
inline void set_uniform_soil(AnalysisState& s, double profile_depth, SoilPoint soil) {
    SoilPoint top = soil;
    top.depth = 0.0;
    soil.depth = profile_depth;
    set_soil(s, profile_depth, {top, soil});
}

// The table flags of methods 1 to 9 in method order.
inline void set_flags(AnalysisState& s, const std::vector<int>& flags) {
    for (int k = 1; k <= 9; ++k) s.method_flags(k) = flags[static_cast<std::size_t>(k - 1)];
}

// Only the tables of the given methods are written.
inline void only_tables(AnalysisState& s, std::initializer_list<int> methods) {
    for (int k = 1; k <= 9; ++k) s.method_flags(k) = 0;
    for (int k : methods) s.method_flags(k) = 1;
}

struct RunFiles {
    Lines report;
    Lines plot;
};

// Builds the segments and runs the computation passes in a fresh directory.
inline RunFiles run_passes(AnalysisState& s) {
    testing_support::TempDir dir;
    open_text_file(unit_report, "report.txt");
    open_text_file(unit_plot, "plot.txt");
    EXPECT_TRUE(build_segments(s));
    run_computation_passes(s);
    close_text_file(unit_report);
    close_text_file(unit_plot);
    return {testing_support::lines_of(testing_support::read_file("report.txt")),
            testing_support::lines_of(testing_support::read_file("plot.txt"))};
}

// ---------------------------------------------------------------- lines

inline const char* const table_titles[9] = {
    "*  FED. HWY. METHOD  *",
    "* ARMY CORPS METHOD  *",
    "*  LAMBDA 2 METHOD   *",
    "*  API RP-2A (2010)  *",
    "* GENERAL METHOD *",
    "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *",
    "*  IMPERIAL COLLEGE (MTD) METHOD  *",
    "*    FUGRO 2004 (FUGRO) METHOD    *",
    "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *",
};

inline bool ends_with(const std::string& line, const std::string& text) {
    return line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0;
}

// Index of the first line that ends with the text, or the number of lines.
inline std::size_t line_ending_with(const Lines& lines, const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (ends_with(lines[i], text)) return i;
    }
    return lines.size();
}

// Numbers in method order of the tables in the report, in their order.
inline std::vector<int> tables_in_report(const Lines& report) {
    std::vector<int> found;
    for (const std::string& line : report) {
        for (int k = 1; k <= 9; ++k) {
            const std::string& title = table_titles[k - 1];
            if (ends_with(line, title) && line.find_first_not_of(' ') == line.size() - title.size()) {
                found.push_back(k);
            }
        }
    }
    return found;
}

// Lines of the report that belong to the table of the given method: its
// rows, six lines below its title.
inline Lines table_rows(const Lines& report, int member, int rows) {
    for (std::size_t i = 0; i < report.size(); ++i) {
        if (report[i].find(table_titles[member - 1]) != std::string::npos &&
            i + 6 + static_cast<std::size_t>(rows) <= report.size()) {
            return Lines(report.begin() + static_cast<long>(i) + 6, report.begin() + static_cast<long>(i) + 6 + rows);
        }
    }
    return {};
}

// The plot rows of the t-th table written (0-based), `rows` rows each.
inline Lines plot_rows(const RunFiles& f, int t, int rows) {
    const std::size_t first = 1 + static_cast<std::size_t>(t * rows);
    if (f.plot.size() < first + static_cast<std::size_t>(rows)) return {};
    return Lines(f.plot.begin() + static_cast<long>(first), f.plot.begin() + static_cast<long>(first) + rows);
}

// One fixed-width field of every row.
inline std::vector<std::string> column(const Lines& rows, std::size_t first, std::size_t width) {
    std::vector<std::string> values;
    for (const std::string& row : rows) values.push_back(row.substr(first, width));
    return values;
}

// The number in columns first_column .. first_column + width - 1 (1-based).
inline double field(const std::string& line, std::size_t first_column, std::size_t width) {
    return std::strtod(line.substr(first_column - 1, width).c_str(), nullptr);
}

}  // namespace pileaxial::run_testing
