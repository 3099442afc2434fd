// A capacity test whose report file is open in a fresh directory, for the
// methods that write report lines while they compute, and those lines.
#pragma once

#include <string>

#include "fixture.h"
#include "support/lines.h"
#include "support/temp_dir.h"
#include "textio/textio.h"

namespace pileaxial::capacity_testing {

inline const std::string plasticity_error_line = " ERROR - NO DATA FOUND FOR PLASTIC INDEX.";
inline const std::string distance_warning_line = " WARNING - h/R SHOULD BE GREATER THAN 8.";

class ReportTest : public CapacityTest {
protected:
    testing_support::TempDir dir;

    void SetUp() override {
        CapacityTest::SetUp();
        open_text_file(unit_report, "report.txt");
    }
    void TearDown() override { close_text_file(unit_report); }

    // Closes the report and returns its lines.
    testing_support::Lines report() {
        close_text_file(unit_report);
        return testing_support::lines_of(testing_support::read_file("report.txt"));
    }
};

}  // namespace pileaxial::capacity_testing
