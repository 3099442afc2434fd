// The load-settlement analysis of the pile head: the notes that close the
// capacity tables, the t-z and Q-z curves, the load distribution along the
// pile and the load-versus-settlement curve.
#include "settlement/settlement.h"

#include "settlement/load_transfer.h"
#include "textio/textio.h"

namespace pileaxial {

// Closes the capacity tables with notes, has solve_load_transfer run the nine marches, then prints
// the load-settlement curve. Each march leaves its head load, head movement and tip load in
// s.settlement under its index, and the last loop turns each index into one row. The solver must
// run before the table, because it fills those arrays and sets the unit labels that the headings
// use.
void run_load_settlement(AnalysisState& s) {
    write_record(unit_report,
                 "/ / skip 12, \"NOTES:\" / skip 12, \"- AN ASTERISK IS PLACED IN THE END-BEARING COLUMN\" / "
                 "skip 12, \"  IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION\" / "
                 "skip 12, \"  OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.\" /");
    if (s.loading_type == 1)
        write_record(unit_report,
                     "/ skip 12, \"- A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE\" / skip 12, \"  BOUYANCY EFFECT.\" /");
    write_record(unit_report,
                 "/ / skip 16, 49 \"*\" / skip 16, \"* COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *\" / "
                 "skip 16, \"* CURVES FOR AXIAL LOADING                      *\" / skip 16, 49 \"*\" / /");

    solve_load_transfer(s);

    const bool english = english_units(s);
    write_record(unit_report, "/ / / skip 22, \"LOAD VERSUS SETTLEMENT CURVE\" / skip 22, 28 \"*\"");
    write_record(unit_report,
                 "/ / / skip 8, \"TOP  LOAD     TOP MOVEMENT       TIP  LOAD \", skip 5, \"TIP MOVEMENT\"");
    // Movements are held in inches or metres. In SI the small-length label reads MM., so the
    // length label is the one that matches the numbers.
    const Text<3>& movement_label = english ? s.label_small_length : s.label_length;
    write_record(unit_report, "skip 11, A3, skip 13, A3, skip 14, A3, skip 12, A3",
                 {s.label_force, movement_label, s.label_force, movement_label});
    const SettlementData& d = s.settlement;
    for (int k = 1; k <= d.tip_movement_count; ++k) {
        // Loads are held in lb for English runs and printed in kips: 250000 lb prints as 250. SI
        // loads are already in kN.
        const double top_load = english ? d.settlement_top_load(k) / 1000.0 : d.settlement_top_load(k);
        const double tip_load = english ? d.settlement_tip_load(k) / 1000.0 : d.settlement_tip_load(k);
        for (int unit : {unit_report, unit_plot})
            write_record(unit, "E17.4, 3 E16.4",
                         {top_load, d.settlement_top_movement(k), tip_load, d.assumed_tip_movements(k)});
    }
}

}  // namespace pileaxial
