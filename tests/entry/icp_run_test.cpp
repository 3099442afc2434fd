// The ICP/MTD method in a whole run of the passes: its table rows over sand
// and clay, its report lines before its table (also when the table is not
// written) for clay segments near and below the tip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/passes.h"
#include "profile/profile.h"
#include "support/lines.h"
#include "support/temp_dir.h"
#include "textio/textio.h"

namespace pileaxial {
namespace {

using testing_support::Lines;

const std::string error_line = " ERROR - NO DATA FOUND FOR PLASTIC INDEX.";
const std::string warning_line = " WARNING - h/R SHOULD BE GREATER THAN 8.";
const std::string icp_title = "*  IMPERIAL COLLEGE (MTD) METHOD  *";
const std::string api_title = "*  API RP-2A (2010)  *";

// English: an open-ended pipe pile, 12 in outside and 11 in inside
// diameter (R* 2.398 in, 8 R* 1.6 ft), 20 ft long, a row every 5 ft, in
// 14 ft of sand (friction angle 32, 60 pcf, qc 150000 psf) over clay
// (1.0 ksf, remolded 0.5 ksf, yield stress ratio 2, no plasticity index)
// down to 30 ft. No water table, no CPT profile.
void sand_over_clay(AnalysisState& s, int icp_flag) {
    reset_analysis_state(s);
    s.unit_system = 1;
    set_unit_labels(s);
    s.output_step = 5;
    s.outside_diameter = 12.0;
    s.circular_inside_diameter = 11.0;
    s.inside_diameter = 11.0;
    s.pile_length = 20.0;
    s.end_section_length = f32(20.0 - f32(1e-7));
    s.section_area = 18.06415;
    s.elastic_modulus = 29.0e6;
    s.batter_cosine = 1.0;
    s.length_increment = 1.0;
    s.pile_type = 1;
    s.load_transfer_method = 4;
    s.soil_test_data_flag = 1;
    s.reduced_friction_flag = 1;
    for (int k = 1; k <= 9; ++k) s.method_flags(k) = 0;
    s.method_flags(order_api) = 1;
    s.method_flags(order_icp) = icp_flag;
    s.soil_profile_depth = 30.0;
    s.soil_point_count = 3;
    const double depth[3] = {0.0, 14.0, 30.0};
    for (int j = 1; j <= 3; ++j) {
        const bool clay = j > 1;
        s.soil_point_depth(j) = depth[j - 1];
        s.soil_point_type(j) = clay ? 2.0 : 1.0;
        s.soil_point_earth_pressure(j) = 0.8;
        s.soil_point_unit_weight(j) = 60.0;
        s.soil_point_friction_angle(j) = 32.0;
        s.soil_point_max_unit_friction(j) = unlimited_value;
        s.soil_point_max_unit_bearing(j) = unlimited_value;
        s.soil_point_blow_count(j) = clay ? 2.0 : 20.0;
        s.soil_point_cpt_qc(j) = 150000.0;
        s.soil_point_undrained_strength(j) = 1.0;
        s.soil_point_remolded_strength(j) = 0.5;
        s.soil_point_plasticity_index(j) = -1.0;
        s.soil_point_lrfd_friction(j) = 1.0;
        s.soil_point_lrfd_bearing(j) = 1.0;
    }
    s.loading_type = 2;
    s.tension_factor = 1.0;
    s.water_table_depth = water_table_sentinel;
}

struct RunFiles {
    Lines report;
    Lines plot;
};

RunFiles run_passes(AnalysisState& s) {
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

std::size_t line_ending_with(const Lines& report, const std::string& text) {
    for (std::size_t i = 0; i < report.size(); ++i) {
        const std::string& line = report[i];
        if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0) return i;
    }
    return report.size();
}

Lines messages_in(const Lines& report, std::size_t from, std::size_t to) {
    Lines found;
    for (std::size_t i = from; i < to && i < report.size(); ++i) {
        if (report[i] == error_line || report[i] == warning_line) found.push_back(report[i]);
    }
    return found;
}

// Clay segments 15 to 30 have no plasticity index; segments 20 and 21 have
// their tops within 1.6 ft of the tip, segment 22 reads the 22.5 ft that
// the capacity step leaves below the last grid point, segments 23 to 30
// the 0 below it.
Lines expected_icp_messages() {
    Lines lines;
    for (int i = 15; i <= 30; ++i) {
        lines.push_back(error_line);
        if (i >= 20 && i <= 22) lines.push_back(warning_line);
    }
    return lines;
}

TEST(IcpRun, TableRowsAndReportLinesBeforeTheTable) {
    AnalysisState& s = analysis_state();
    sand_over_clay(s, 1);
    const RunFiles f = run_passes(s);
    const std::size_t api = line_ending_with(f.report, api_title);
    const std::size_t icp = line_ending_with(f.report, icp_title);
    ASSERT_LT(api, icp);
    ASSERT_LT(icp, f.report.size());
    EXPECT_EQ(messages_in(f.report, 0, api), Lines{});
    EXPECT_EQ(messages_in(f.report, api, icp), expected_icp_messages());

    // Plot rows: API RP-2A's five, then ICP/MTD's five (length, skin, tip,
    // total, unit friction).
    ASSERT_GE(f.plot.size(), 11u);
    const char* const skin[5] = {"     0.0", "     5.2", "    12.7", "    22.0", "    34.4"};
    const char* const unit_friction[5] = {"    0.060", "    0.420", "    0.532", "    0.596", "    1.036"};
    for (int r = 0; r < 5; ++r) {
        const std::string& api_row = f.plot[static_cast<std::size_t>(1 + r)];
        const std::string& icp_row = f.plot[static_cast<std::size_t>(6 + r)];
        EXPECT_EQ(icp_row.substr(11, 8), skin[r]) << "row " << r + 1;
        EXPECT_EQ(icp_row.substr(42, 9), unit_friction[r]) << "row " << r + 1;
        EXPECT_EQ(icp_row.substr(0, 9), api_row.substr(0, 9)) << "row " << r + 1;
        if (r > 0) {
            EXPECT_NE(icp_row.substr(11, 8), api_row.substr(11, 8)) << "row " << r + 1;
        }
    }
    EXPECT_DOUBLE_EQ(s.method_cumulative_friction(21, order_icp), 34.43783912639215);
}

TEST(IcpRun, ReportLinesAlsoWithoutTheTable) {
    AnalysisState& s = analysis_state();
    sand_over_clay(s, 0);
    const RunFiles f = run_passes(s);
    EXPECT_EQ(line_ending_with(f.report, icp_title), f.report.size());
    const std::size_t api = line_ending_with(f.report, api_title);
    const Lines messages = messages_in(f.report, api, f.report.size());
    const Lines expected = expected_icp_messages();
    ASSERT_GE(messages.size(), expected.size());
    EXPECT_EQ(Lines(messages.begin(), messages.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_DOUBLE_EQ(s.method_cumulative_friction(21, order_icp), 34.43783912639215);
}

}  // namespace
}  // namespace pileaxial
