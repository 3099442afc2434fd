/*
 * Turns unit friction at segment ends into friction at grid points, then into increment forces and
 * running sums, all in arrays of the AnalysisState that a scheme merely points to. The segment
 * ends must be filled first; scheme_grid_friction then interpolates them and scheme_sums
 * integrates the result. The sums rewrite the grid friction in place, so under tension a repeat
 * without a fresh grid step could apply the reduction twice. Schemes on the shared arrays
 * overwrite one another's results.
 */
#include "capacity/scheme.h"

#include <algorithm>

#include "capacity/segment_search.h"

namespace pileaxial {

namespace {
const double depth_tolerance = f32(1e-6);
}  // namespace

bool skin_friction_sand(const AnalysisState& s, int i) {
    const double excess = s.segment_soil_type(i) - f32(1.0);
    return s.unit_system == 1 ? excess <= 0.0 : excess <= f32(1e-6);
}

double shaft_perimeter(const AnalysisState& s) {
    return s.unit_system == 1 ? f32(3.14159) * s.outside_diameter / f32(12) : f32(3.14159) * s.outside_diameter / f32(1000);
}

// The pointers lead into s itself, so the scheme is usable only while s exists and must be run
// with that same state.
FrictionScheme shared_friction_scheme(AnalysisState& s, int code, int order) {
    FrictionScheme scheme;
    scheme.unit_friction = &s.segment_unit_friction;
    scheme.plug_slice = code;
    scheme.grid_friction = &s.grid_unit_friction;
    scheme.reported_friction = &s.grid_limited_unit_friction;
    scheme.increments = &s.grid_increment_friction;
    scheme.cumulative = &s.grid_cumulative_friction;
    scheme.perimeter = shaft_perimeter(s);
    scheme.column = order;
    return scheme;
}

void store_segment_friction(AnalysisState& s, const FrictionScheme& scheme, int i, double top, double bottom,
                            double plug_top, double plug_bottom) {
    (*scheme.unit_friction)(1, i) = top;
    (*scheme.unit_friction)(2, i) = bottom;
    // Any other code skips the plug values, while the shaft values are still stored; a second call
    // for the same segment replaces the first.
    if (scheme.plug_slice >= 1 && scheme.plug_slice <= plug_friction_slices) {
        s.method_plug_unit_friction(scheme.plug_slice)(1, i) = plug_top;
        s.method_plug_unit_friction(scheme.plug_slice)(2, i) = plug_bottom;
    }
}

void scheme_grid_friction(AnalysisState& s, const FrictionScheme& scheme) {
    const SegPairs& seg = *scheme.unit_friction;
    Grid& f = *scheme.grid_friction;
    const int n = grid_count(s);
    // One walk serves the whole loop, which needs z not to decrease; points skipped near the top
    // do no harm, since a seek can pass several segments.
    SegmentWalk walk;
    for (int j = 1; j <= n; ++j) {
        const double z = (j - 1) * s.vertical_increment;
        s.grid_depth(j) = z;
        if (z - s.zero_friction_length <= -depth_tolerance) {
            f(j) = 0.0;
            continue;
        }
        const SegmentAt at = walk.seek(s, z);
        const int k = at.k;
        if (k == 0) {
            f(j) = 0.0;
        } else if (at.below_last || (scheme.bottom_value_below_first && k >= 2)) {
            f(j) = seg(2, k);
        } else {
            // Linear between the segment ends: with 2 at the top, 6 at the bottom, thickness 4 and
            // above = 10, z = 11 gives 3.
            f(j) = seg(1, k) + (seg(2, k) - seg(1, k)) / s.segment_thickness(k) * (z - at.above);
        }
    }
}

void scheme_sums(AnalysisState& s, const FrictionScheme& scheme) {
    Grid& f = *scheme.grid_friction;
    Grid& increments = *scheme.increments;
    Grid& cumulative = *scheme.cumulative;
    const int n = grid_count(s);
    const bool tension = scheme.tension_reduction && s.loading_type == 1;
    const bool limited = scheme.limit != FrictionLimit::none;
    auto fmax = [&s](int j) { return s.segment_max_unit_friction(segment_at_grid(s, j)); };
    auto report = [&](int j) {
        if (scheme.reported_friction != nullptr) (*scheme.reported_friction)(j) = limited ? std::min(f(j), fmax(j)) : f(j);
    };

    if (n < 1) return;
    increments(1) = 0.0;
    cumulative(1) = 0.0;
    if (scheme.limit != FrictionLimit::in_place) {
        if (tension) f(1) = f(1) * s.tension_factor;
        report(1);
    }
    if (n < 2) return;

    for (int j = 2; j <= n; ++j) {
        const double p = scheme.increment_perimeter != nullptr ? scheme.increment_perimeter(s, j) : scheme.perimeter;
        double force;
        if (scheme.limit == FrictionLimit::in_place) {
            const double reduced = tension ? f(j) * s.tension_factor : f(j);
            force = (f(j - 1) + reduced) * f32(0.5) * s.length_increment * p;
            // Stored only after the force is formed: with f(j - 1) = 2, reduced = 6 and a maximum
            // of 4, the force uses the mean 4, and the next increment starts from 4.
            f(j) = std::min(reduced, fmax(j));
        } else {
            if (tension) f(j) = f(j) * s.tension_factor;
            report(j);
            force = f32(0.5) * s.length_increment * p * (f(j - 1) + f(j));
        }
        if (limited) {
            // The tension factor reduces the unit friction, never its maximum.
            const double limit = f32(0.5) * s.length_increment * p * (fmax(j - 1) + fmax(j));
            // The cap compares whole increments, not single points: 2 and 4 against a maximum of 3
            // at both ends average 3, so nothing is cut.
            if (force - limit > depth_tolerance) force = limit;
        }
        increments(j) = force;
    }

    // Cumulative skin friction: the increment from j - 1 to j takes the
    // LRFD friction factor of segment j.
    double unfactored = 0.0;
    double factored = 0.0;
    const bool column = scheme.column >= 1 && scheme.column <= method_columns;
    for (int j = 2; j <= n; ++j) {
        unfactored = unfactored + increments(j);
        // Factoring before summing lets the factor vary by segment: forces 10 and 20 with factors
        // 0.5 and 0.8 give 5, then 21.
        factored = factored + increments(j) * s.segment_lrfd_friction(segment_at_grid(s, j));
        s.grid_factored_cumulative_friction(j) = factored;
        // A reduced_friction_flag other than 1 writes the unfactored sums.
        if (column) s.method_cumulative_friction(j, scheme.column) = s.reduced_friction_flag == 1 ? factored : unfactored;
        cumulative(j) = factored;
    }
}

void run_friction_scheme(AnalysisState& s, const FrictionScheme& scheme) {
    scheme_grid_friction(s, scheme);
    scheme_sums(s, scheme);
}

}  // namespace pileaxial
