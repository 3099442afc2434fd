// Finding the segment that holds a depth, and the grid and segment counts
// that every capacity routine shares.
#pragma once

#include "state/state.h"

namespace pileaxial {

// The segment k that holds a depth d: the thicknesses segment_thickness are
// summed from the top, and k is the first segment with
// d - (h(1) + ... + h(k)) <= 1e-6. A depth on the boundary of two segments (within 1e-6) belongs to the upper
// one. The search stops at the last segment: a depth more than 1e-6 below
// its bottom is marked below_last, and the callers then hold the last
// segment's bottom value (in interpolations and integrals alike).
struct SegmentAt {
    int k = 0;               // segment holding the depth; 0 when there are no segments
    double above = 0.0;      // h(1) + ... + h(k - 1): depth of the segment's top
    double through = 0.0;    // h(1) + ... + h(k): depth of the segment's bottom
    bool below_last = false; // the depth lies below the bottom of the last segment
};

// A forward-only search for a sequence of depths that do not decrease: each
// seek resumes where the previous one stopped, with the same running sum of
// thicknesses that a search from the top would form.
// Inline, as the capacity steps seek thousands of depths per method. The
// position is read and kept member by member and the result is built from
// the values in registers, so that no copy of the whole position waits for
// the stores of the one before.
struct SegmentWalk {
    SegmentAt at;
    SegmentAt seek(const AnalysisState& s, double depth) {
        const double depth_tolerance = f32(1e-6);
        const int n = s.segment_count < segment_limit ? s.segment_count : segment_limit;
        if (n < 1) {
            at = SegmentAt{0, 0.0, 0.0, true};
            return SegmentAt{0, 0.0, 0.0, true};
        }
        int k = at.k;
        double above = at.above;
        double through = at.through;
        if (k == 0) {
            k = 1;
            above = 0.0;
            through = s.segment_thickness(1);
        }
        while (k < n && depth - through > depth_tolerance) {
            ++k;
            above = through;
            through = through + s.segment_thickness(k);
        }
        const bool below_last = depth - through > depth_tolerance;
        at.k = k;
        at.above = above;
        at.through = through;
        at.below_last = below_last;
        return SegmentAt{k, above, through, below_last};
    }
};

// A search from the top for one depth.
SegmentAt find_segment(const AnalysisState& s, double depth);

// Number of grid points, trunc(pile_length / length_increment + 1e-6) + 1,
// at most grid_point_limit (the capacity of the grid arrays).
int grid_count(const AnalysisState& s);

// The segment read at grid index j for a per-segment item (maximum unit
// friction, LRFD factors): segment j, or the last segment where the grid
// reaches below it.
int segment_at_grid(const AnalysisState& s, int j);

}  // namespace pileaxial
