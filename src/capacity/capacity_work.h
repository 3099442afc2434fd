// Private working data of the capacity step (tip resistance and soil plug),
// kept in the analysis state and reset with it. Node values are held as
// segment pairs: (1, i) the top of segment i, (2, i) its bottom.
#pragma once

#include "state/array.h"

namespace pileaxial {

// Capacities of the segment and grid arrays (segment_limit and
// grid_point_limit of the analysis state).
inline constexpr int capacity_work_segments = 500;
inline constexpr int capacity_work_grid_points = 500;

struct CapacityWork {
    using Nodes = PairArray<double, capacity_work_segments>;
    using PerSegment = Array<double, capacity_work_segments>;
    using PerGridPoint = Array<double, capacity_work_grid_points>;

    Nodes segment_plug_unit_friction;        // unit friction of the soil plug (ksf / kPa)
    Nodes segment_cumulative_plug_friction;  // plug friction from the ground surface down (kip / kN)
    Nodes segment_end_resistance;            // tip force plus cumulative plug friction
    Nodes segment_full_section_force;        // unit end bearing x full tip area
    PerSegment segment_max_bearing_force;    // maximum unit bearing x full tip area
    PerGridPoint grid_end_resistance;              // segment_end_resistance at the grid depth
    PerGridPoint grid_end_section_plug_friction;   // plug friction above the enhanced end section
    PerGridPoint grid_full_section_resistance;     // averaged, limited full-section tip force
};

}  // namespace pileaxial
