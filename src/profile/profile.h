// Segments of the soil profile with their soil properties, effective
// stresses, friction angles and critical depth.
#pragma once

#include "state/state.h"

namespace pileaxial {

// trunc(length / increment + 1e-6): the number of whole increments in a
// length (segments of the soil profile, grid points of the pile less one).
// Ratios beyond the int range (a tiny or zero increment) are held at a
// large count, and an undefined ratio counts as none, so that the tests on
// the count reject them.
long long whole_increments(double length, double increment);

// Snaps the soil point depths to the length increment, counts the segments
// (rejecting a profile of more than 500 segments, of none, or a pile of
// more than 500 grid points), sets the segment height and starts pass 1.
// Returns false when the run is rejected (the message is written and
// run_status is 1).
bool build_segments(AnalysisState& s);

// Rebuilds the segments and their soil columns for the current pass, sets
// segment_count and grid_point_count, and clears the critical depth found
// by effective stress (critical-depth option 1).
void interpolate_segment_columns(AnalysisState& s);

// Effective vertical stresses, friction angles from blow counts, undrained
// strengths from cone resistance, critical depth and limited stresses.
void vertical_stress_profile(AnalysisState& s);

// Friction angle of sand (degrees) from the blow count n_blows at the
// overburden stress s_psi (psi): the chart value, capped; where the chart
// has no value the incoming phi is only capped. phi is read and written.
void friction_angle_from_blow_count(double& phi, const double& n_blows, const double& s_psi);

}  // namespace pileaxial
