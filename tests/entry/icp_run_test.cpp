// The ICP/MTD method in a whole run of the passes: its table rows over sand
// and clay, its report lines before its table (also when the table is not
// written) for clay segments near and below the tip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_fixture.h"

namespace pileaxial {
namespace {

using run_testing::line_ending_with;
using run_testing::run_passes;
using run_testing::RunFiles;
using testing_support::Lines;

const std::string error_line = " ERROR - NO DATA FOUND FOR PLASTIC INDEX.";
const std::string warning_line = " WARNING - h/R SHOULD BE GREATER THAN 8.";
const std::string icp_title = run_testing::table_titles[order_icp - 1];
const std::string api_title = run_testing::table_titles[order_api - 1];

// English: an open-ended pipe pile, 12 in outside and 11 in inside
// diameter (R* 2.398 in, 8 R* 1.6 ft), 20 ft long, a row every 5 ft, in
// 14 ft of sand (friction angle 32, 60 pcf, qc 150000 psf) over clay
// (1.0 ksf, remolded 0.5 ksf, yield stress ratio 2, no plasticity index)
// down to 30 ft. No water table, no CPT profile.
void sand_over_clay(AnalysisState& s, int icp_flag) {
    reset_analysis_state(s);
    run_testing::set_pile(s, {.inside_diameter = 11.0, .section_area = 18.06415, .soil_test_data_flag = 1});
    run_testing::only_tables(s, {order_api});
    s.method_flags(order_icp) = icp_flag;
    const auto point = [](double depth, bool clay) {
        return run_testing::SoilPoint{.depth = depth,
                                      .type = clay ? 2.0 : 1.0,
                                      .undrained_strength = 1.0,
                                      .remolded_strength = 0.5,
                                      .plasticity_index = -1.0,
                                      .blow_count = clay ? 2.0 : 20.0,
                                      .cpt_qc = 150000.0};
    };
    run_testing::set_soil(s, 30.0, {point(0.0, false), point(14.0, true), point(30.0, true)});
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
    // total, unit friction). NGI has raised the top stress of the first sand
    // segment from 0 to 1e-8 ksf before, so the surface takes a radial stress.
    ASSERT_GE(f.plot.size(), 11u);
    const char* const skin[5] = {"     0.0", "     5.2", "    12.7", "    22.0", "    34.5"};
    const char* const unit_friction[5] = {"    0.092", "    0.420", "    0.532", "    0.596", "    1.036"};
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
    EXPECT_DOUBLE_EQ(s.method_cumulative_friction(21, order_icp), 34.48796375711309);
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
    EXPECT_DOUBLE_EQ(s.method_cumulative_friction(21, order_icp), 34.48796375711309);
}

}  // namespace
}  // namespace pileaxial
