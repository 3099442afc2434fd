#include "capacity/segment_search.h"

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
    const double ratio = s.pile_length / s.length_increment + count_tolerance;
    if (!(ratio < grid_point_limit)) return grid_point_limit;
    if (ratio <= -1.0) return 0;
    return static_cast<int>(ratio) + 1;
}

int segment_at_grid(const AnalysisState& s, int j) {
    const int n = s.segment_count;
    if (j > n) j = n;
    return j < 1 ? 1 : j;
}

}  // namespace pileaxial
