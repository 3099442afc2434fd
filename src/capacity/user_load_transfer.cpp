// User-specified load transfer: the unit skin friction and unit end bearing
// given for the soil points, constant within each segment, summed along the
// grid; each length increment takes the segment it spans.
#include "capacity/capacity.h"
#include "capacity/geometry.h"
#include "capacity/segment_search.h"

namespace pileaxial {

namespace {

// Tip area (ft2 / m2): an entered tip area, else the annulus of an unplugged
// pile, else the full circle.
double user_tip_area(const AnalysisState& s, double d) {
    if (s.tip_area > f32(1e-4)) return s.tip_area;
    if (s.plug_condition == 2) return ring_area(s, s.outside_diameter, s.inside_diameter);
    return f32(0.7853975) * (d * d);
}

}  // namespace

void user_load_transfer(AnalysisState& s) {
    const double d = diameter_in_length_unit(s);
    const double perimeter = f32(3.14159) * d;
    const double area = user_tip_area(s, d);

    const int n = grid_count(s);
    for (int j = 1; j <= n; ++j) s.grid_depth(j) = (j - 1) * s.vertical_increment;
    if (n < 1) return;

    s.grid_user_tip_resistance(1) = s.segment_user_unit_bearing(1) * area;
    s.grid_user_cumulative_friction(1) = 0.0;

    SegmentWalk walk;
    for (int j = 2; j <= n; ++j) {
        // A grid point on a segment boundary belongs to the segment above:
        // the one that the increment ending there spans.
        const int k = walk.seek(s, s.grid_depth(j)).k;
        const double bearing = k >= 1 ? s.segment_user_unit_bearing(k) : 0.0;
        const double friction = k >= 1 ? s.segment_user_unit_friction(k) : 0.0;
        s.grid_user_tip_resistance(j) = bearing * area;
        s.grid_user_cumulative_friction(j) =
            s.grid_user_cumulative_friction(j - 1) +
            friction * s.length_increment * perimeter * s.segment_lrfd_friction(segment_at_grid(s, j));
    }
}

}  // namespace pileaxial
