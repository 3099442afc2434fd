// The two computation passes and the hand-over to the load-settlement
// analysis.
#pragma once

#include "state/state.h"

namespace pileaxial {

// Pass 1 (user-specified method when user values are given, FHWA, USACE,
// Revised Lambda) and pass 2 (API RP-2A and, with CPT data, NGI, ICP/MTD,
// FUGRO, UWA), each method followed by its capacity step, the LRFD bearing
// factors on its tips, its totals and its table; then the hand-over and the
// load-settlement analysis.
void run_computation_passes(AnalysisState& s);

// Hands the cumulative skin friction and the tip without its LRFD bearing
// factor of the method load_transfer_method to the load-settlement
// analysis, in grid_cumulative_friction and grid_tip_resistance.
void hand_over_to_load_settlement(AnalysisState& s);

// The steps of the passes, one by one.

// LRFD factor on unit bearing at grid point j: that of segment j, or of the
// last segment for the grid point at the tip below it.
double lrfd_bearing_factor(const AnalysisState& s, int j);

// Some segment has a user unit friction or user unit bearing other than 0.
bool user_data_present(const AnalysisState& s);

// Number of capacity tables that the run writes.
int count_method_tables(const AnalysisState& s);

// grid_depth(j) := (j - 1) x length_increment, the length along the pile.
void rebuild_grid_depths(AnalysisState& s);

// LRFD bearing factors on the user-specified method's tip (or self weight)
// and its totals; keeps its tip when it is the method handed over.
void post_process_user_method(AnalysisState& s);

// LRFD bearing factors on the FHWA, USACE and Revised Lambda tips and their
// totals; keeps the factored Revised Lambda tip for the hand-over.
void post_process_pass_one(AnalysisState& s);

// LRFD bearing factors on the tip of the pass-2 method with number `order`
// in method order, and its totals; keeps its tip when it is the method
// handed over.
void post_process_pass_two(AnalysisState& s, int order);

// The first record of the plot data file: table count, node count, unit
// system and load-transfer method.
void write_plot_header_record(const AnalysisState& s);

}  // namespace pileaxial
