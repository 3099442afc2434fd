// A whole run with the FHWA table selected: its skin friction and unit
// friction come from the FHWA method, as the table and the plot rows show.
#include <gtest/gtest.h>

#include <string>

#include "entry/run.h"
#include "run_fixture.h"
#include "support/lines.h"
#include "support/temp_dir.h"

namespace pileaxial {
namespace {

using testing_support::Lines;
using testing_support::lines_of;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

// A closed-ended 12-in steel pipe, 20 ft in uniform sand (60 pcf, friction
// angle 30 degrees), rows every 5 ft, the FHWA table alone and the
// load-settlement analysis on the FHWA results.
const char* const closed_pipe_in_sand =
    "FHWA RUN\r\nDESIGNER\r\nJOB\r\n"
    "1 5 2 1\r\n"
    "0.0 0.0 12.0 0.0 29000000.0 20.0 0.0\r\n"
    "0.0 0.0 0.0\r\n"
    "0.0 1.0 1 0.0 1 0 0\r\n"
    "1 0 0 0 0 0 0 0 0\r\n"
    "30.0 18.0\r\n"
    "0.0 1.0 0.8 60.0 30.0 20.0\r\n"
    "0.0 0.0 0.0 20.0 0.0 0.0 0.0 0.0 0.0 1.0 1.0 0.0\r\n"
    "30.0 1.0 0.8 60.0 30.0 20.0\r\n"
    "0.0 0.0 0.0 20.0 0.0 0.0 0.0 0.0 0.0 1.0 1.0 0.0\r\n"
    "0\r\n2 1.0\r\n0 0 0\r\n0 0\r\n0 0.0\r\n";

// V = 0.7854 ft3/ft (closed tip): delta/phi 0.5874, C_F 0.8118, K_delta
// 1.0785, so f = 0.26503 x 0.06 z ksf and the skin friction is
// 3.14159 x 0.26503 x 0.06 z^2 / 2: 0.6, 2.5, 5.6 and 10.0 kip at 5 to 20 ft.
TEST(FhwaRun, TableShowsTheFhwaSkinFriction) {
    TempDir dir;
    write_file("names.dat", "1\r\n2\r\n3\r\n4\r\npile.inp\r\npile.out\r\npile.plt\r\npile.cpt\r\n");
    write_file("pile.inp", closed_pipe_in_sand);
    write_file("pile.cpt", "0 0\r\n");
    ASSERT_EQ(run_analysis(analysis_state()), 0);
    const Lines report = lines_of(read_file("pile.out"));
    const Lines plot = lines_of(read_file("pile.plt"));

    // The five rows and the line below them.
    const Lines rows = run_testing::table_rows(report, order_fhwa, 6);
    ASSERT_EQ(rows.size(), 6u);
    ASSERT_GE(plot.size(), 6u);
    EXPECT_EQ(plot[0].substr(0, 24), "           1           5");
    const char* const skin[5] = {"     0.0", "     0.6", "     2.5", "     5.6", "    10.0"};
    const char* const unit_friction[5] = {"    0.000", "    0.080", "    0.159", "    0.239", "    0.318"};
    for (std::size_t r = 0; r < 5; ++r) {
        const std::string& row = rows[r];
        ASSERT_GE(row.size(), 32u) << row;
        EXPECT_EQ(row.substr(24, 8), skin[r]) << row;
        EXPECT_EQ(plot[1 + r].substr(11, 8), skin[r]) << plot[1 + r];
        EXPECT_EQ(plot[1 + r].substr(42), unit_friction[r]) << plot[1 + r];
    }
}

}  // namespace
}  // namespace pileaxial
