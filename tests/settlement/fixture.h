// Small analysis states for the load-settlement tests, and capture of the
// report and the plot data file.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "settlement/load_transfer.h"
#include "state/state.h"
#include "support/lines.h"
#include "support/temp_dir.h"
#include "textio/textio.h"

namespace pileaxial::testing_support {

inline std::unique_ptr<AnalysisState> fresh_state() {
    auto s = std::make_unique<AnalysisState>();
    reset_analysis_state(*s);
    return s;
}

// Grid of `points` stations every `increment` along the pile with the given
// cumulative skin friction.
inline void set_grid(AnalysisState& s, double increment, const std::vector<double>& friction) {
    s.length_increment = increment;
    s.grid_point_count = static_cast<int>(friction.size());
    for (int j = 1; j <= s.grid_point_count; ++j) {
        s.grid_depth(j) = (j - 1) * increment;
        s.grid_cumulative_friction(j) = friction[static_cast<std::size_t>(j - 1)];
    }
}

struct SoilPoint {
    double depth;
    double type;
    double friction_angle;
};

inline void set_soil(AnalysisState& s, const std::vector<SoilPoint>& points) {
    s.soil_point_count = static_cast<int>(points.size());
    for (int j = 1; j <= s.soil_point_count; ++j) {
        const SoilPoint& p = points[static_cast<std::size_t>(j - 1)];
        s.soil_point_depth(j) = p.depth;
        s.soil_point_type(j) = p.type;
        s.soil_point_friction_angle(j) = p.friction_angle;
    }
}

// A vertical 20 ft steel pile of 12 in diameter in sand, grid every 10 ft,
// skin friction rising 5 kip/ft, tip 200 kip, A = 10 in2, E = 30e6 psi,
// three nodes, API RP-2A shapes.
inline void uniform_english_pile(AnalysisState& s) {
    s.unit_system = 1;
    set_unit_labels(s);
    s.pile_length = 20.0;
    set_grid(s, 10.0, {0.0, 50.0, 100.0});
    s.grid_tip_resistance(3) = 200.0;
    s.node_count = 3;
    s.outside_diameter = 12.0;
    s.section_area = 10.0;
    s.elastic_modulus = 30.0e6;
    s.load_transfer_method = order_api;
    set_soil(s, {{0.0, 1.0, 30.0}, {30.0, 1.0, 35.0}});
}

// The report and the plot data file of one test, in a fresh directory.
class OutputFiles {
public:
    OutputFiles() {
        open_text_file(unit_report, "report.txt");
        open_text_file(unit_plot, "plot.txt");
    }
    ~OutputFiles() { close_all_text_files(); }

    // Closes both files and returns their lines (without CR LF).
    void finish() {
        close_text_file(unit_report);
        close_text_file(unit_plot);
        report = split(read_file(dir_.path() / "report.txt"));
        plot = split(read_file(dir_.path() / "plot.txt"));
    }

    std::vector<std::string> report;
    std::vector<std::string> plot;

private:
    static std::vector<std::string> split(const std::string& text) { return testing_support::lines_of(text); }
    TempDir dir_;
};

}  // namespace pileaxial::testing_support
