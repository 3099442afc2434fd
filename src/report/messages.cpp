/*
 * Sends one message in one layout to console and report, then sets the status; it returns
 * normally, so stopping is the caller's job.
 */
#include "report/messages.h"

#include "textio/textio.h"

namespace pileaxial {

void reject_invalid_input(AnalysisState& s, std::string_view reason) {
    static constexpr std::string_view layout =
        "/ / skip 10, \"COMPUTATION DOES NOT PROCEED BECAUSE OF INVALID INPUT:\" / skip 10, A";
    write_record(unit_console, layout, {reason});
    write_record(unit_report, layout, {reason});
    s.run_status = 1;
}

}  // namespace pileaxial
