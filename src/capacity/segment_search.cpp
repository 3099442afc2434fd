/*
 * Provides one-off depth lookups and the bounds that grid loops and per-segment reads share.
 */
#include "capacity/segment_search.h"

#include "profile/profile.h"

namespace pileaxial {

SegmentAt find_segment(const AnalysisState& s, double depth) {
    SegmentWalk walk;
    return walk.seek(s, depth);
}

int grid_count(const AnalysisState& s) {
    const long long m = whole_increments(s.pile_length, s.length_increment) + 1;
    if (m > grid_point_limit) return grid_point_limit;
    return m < 0 ? 0 : static_cast<int>(m);
}

int segment_at_grid(const AnalysisState& s, int j) {
    const int n = s.segment_count;
    if (j > n) j = n;
    // With no segments the clamp above yields 0 or less, and this still returns 1.
    return j < 1 ? 1 : j;
}

}  // namespace pileaxial
