// The capacity tables of the report and their rows in the plot data file.
#pragma once

#include "state/state.h"

namespace pileaxial {

// Writes the table of the method with the given number in method order
// (1 FHWA ... 9 UWA): its head and rows to the report, each row also to the
// plot data file. Any other number writes nothing.
void write_capacity_table(AnalysisState& s, int member);

// Rows of every capacity table: the grid points 1, 1 + k, 1 + 2k, ... and the
// last grid point M when it is not among them (k = output_step). The same
// count is the node count of the load-transfer solution. Worked in 64-bit
// integers, so no output step overflows; an output step below 1 is taken as
// 1, and a grid of fewer than one point has no rows.
int capacity_row_count(int grid_point_count, int output_step);

// Grid point of row r (1 .. capacity_row_count) of a capacity table.
int capacity_row_grid_point(int r, int grid_point_count, int output_step);

}  // namespace pileaxial
