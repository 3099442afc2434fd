// API RP-2A skin friction: the alpha method in clay, K x effective vertical
// stress x tan(phi - 5 degrees) in sand, limited by the limiting unit
// friction of the interface angle.
#include <algorithm>
#include <cmath>

#include "capacity/capacity.h"
#include "capacity/charts.h"
#include "capacity/scheme.h"
#include "capacity/segment_search.h"

namespace pileaxial {

namespace {

// Default maximum unit friction of a sand segment by its friction angle,
// ksf (English) or kPa (SI).
double api_default_max_friction(bool english, double phi) {
    if (english) {
        if (phi <= f32(20)) return f32(1.0);
        if (phi <= f32(25)) return f32(1.0) + f32(0.4) * (phi - f32(20)) / f32(5);
        if (phi <= f32(30)) return f32(1.4) + f32(0.3) * (phi - f32(25)) / f32(5);
        if (phi <= f32(35)) return f32(1.7) + f32(0.3) * (phi - f32(30)) / f32(5);
        if (phi <= f32(40)) return f32(2.0) + f32(0.4) * (phi - f32(35)) / f32(5);
        return f32(2.4);
    }
    if (phi <= f32(20)) return f32(47.8);
    if (phi <= f32(25)) return f32(47.8) + f32(19.2) * (phi - f32(20)) / f32(5);
    if (phi <= f32(30)) return f32(67.0) + f32(16.1) * (phi - f32(25)) / f32(5);
    if (phi <= f32(35)) return f32(83.1) + f32(12.4) * (phi - f32(30)) / f32(5);
    if (phi <= f32(40)) return f32(95.5) + f32(19.3) * (phi - f32(35)) / f32(5);
    return f32(114.8);
}

}  // namespace

void compute_api_friction(AnalysisState& s) {
    const bool english = s.unit_system == 1;
    const FrictionScheme scheme = shared_friction_scheme(s, code_api, order_api);

    for (int i = 1; i <= s.segment_count; ++i) {
        if (skin_friction_sand(s, i)) {
            // An interval that grades towards a clay point (friction angle 0)
            // can hold angles below 5 degrees: no negative interface angle.
            double delta = s.segment_friction_angle(i) - f32(5);
            if (delta < 0.0) delta = 0.0;
            const double t = s.segment_earth_pressure(i) * std::tan(delta / f32(57.2958));
            double q = api_friction_limit(delta);
            if (!english) q = q * f32(47.8);
            const double top = std::min(q, t * s.segment_vertical_stress(1, i));
            const double bottom = std::min(q, t * s.segment_vertical_stress(2, i));
            store_segment_friction(s, scheme, i, top, bottom, top, bottom);
        } else {
            const double stress = std::max(f32(1e-10), s.segment_vertical_stress(2, i));
            s.segment_vertical_stress(2, i) = stress;
            const double cu = s.segment_undrained_strength(i);
            const double psi = std::max(f32(1e-10), cu / stress);
            double alpha = psi > f32(1.0) ? f32(0.5) / std::pow(psi, f32(0.25)) : f32(0.5) / std::sqrt(psi);
            alpha = std::min(f32(1.0), alpha);
            const double f = alpha * cu;
            const double plug = alpha * s.segment_remolded_strength(i);
            store_segment_friction(s, scheme, i, f, f, plug, plug);
        }
    }

    scheme_grid_friction(s, scheme);

    // Default maximum unit friction where a sand segment holds exactly
    // 9999.0, for the segment whose top is grid point j.
    const int n = grid_count(s);
    for (int j = 1; j <= n; ++j) {
        const int i = segment_at_grid(s, j);
        if (s.segment_max_unit_friction(i) == f32(9999.0) && s.segment_soil_type(i) == f32(1.0)) {
            s.segment_max_unit_friction(i) = api_default_max_friction(english, s.segment_friction_angle(i));
        }
    }

    scheme_sums(s, scheme);
}

}  // namespace pileaxial
