/*
 * Sums segment thicknesses downward until they reach a depth, and holds grid and segment numbers
 * within their bounds.
 */
#include "capacity/segment_search.h"

#include "profile/profile.h"

namespace pileaxial {

namespace {
const double depth_tolerance = f32(1e-6);
}  // namespace

SegmentAt SegmentWalk::seek(const AnalysisState& s, double depth) {
    const int n = s.segment_count < segment_limit ? s.segment_count : segment_limit;
    if (n < 1) {
        at = SegmentAt{0, 0.0, 0.0, true};
        return at;
    }
    // k is 0 only until the first seek that finds segments. Later seeks resume from `at`, so a
    // shallower depth than before returns the current segment, not a higher one.
    if (at.k == 0) {
        at.k = 1;
        at.above = 0.0;
        at.through = s.segment_thickness(1);
    }
    while (at.k < n && depth - at.through > depth_tolerance) {
        ++at.k;
        at.above = at.through;
        at.through = at.through + s.segment_thickness(at.k);
    }
    at.below_last = depth - at.through > depth_tolerance;
    return at;
}

SegmentAt find_segment(const AnalysisState& s, double depth) {
    SegmentWalk walk;
    return walk.seek(s, depth);
}

int grid_count(const AnalysisState& s) {
    const long long m = whole_increments(s.pile_length, s.length_increment) + 1;
    // Compared while still long long, so the narrowing to int cannot overflow.
    if (m > grid_point_limit) return grid_point_limit;
    return m < 0 ? 0 : static_cast<int>(m);
}

int segment_at_grid(const AnalysisState& s, int j) {
    const int n = s.segment_count;
    // Capping first lets an empty profile (n = 0) still yield 1.
    if (j > n) j = n;
    return j < 1 ? 1 : j;
}

}  // namespace pileaxial
