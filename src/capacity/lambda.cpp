// Revised Lambda skin friction: at each grid point the total skin friction
// down to that depth from the mean effective stress and the mean strength
// term over the embedded length so far, with a coefficient lambda that
// falls with the pile flexibility. The unit friction of each length
// increment is the difference of those totals.
#include <algorithm>
#include <cmath>

#include "capacity/capacity.h"
#include "capacity/scheme.h"
#include "capacity/segment_search.h"

namespace pileaxial {

namespace {

const double depth_tolerance = f32(1e-6);
const double friction_floor = f32(1e-7);

// Constants of the flexibility term by unit system.
struct Flexibility {
    double kp;            // flexibility constant
    double displacement;  // reference displacement d (in / mm)
    double area;          // section area A (in2 / mm2)
};

Flexibility flexibility_constants(const AnalysisState& s, bool english) {
    Flexibility c;
    c.kp = english ? f32(3141.59) : f32(3.14159) * f32(1e6);
    c.displacement = english ? f32(0.1) : f32(2.54);
    if (s.tip_area > f32(1e-4)) {
        c.area = english ? f32(144) * s.tip_area : f32(1e6) * s.tip_area;
    } else {
        c.area = f32(0.7853975) *
                 (s.outside_diameter * s.outside_diameter - s.inside_diameter * s.inside_diameter);
    }
    return c;
}

// Lambda by the flexibility ratio pi2 and the ratio of the mean strength
// term to the mean stress. A ratio that is 0, negative or undefined (a
// negative strength or modulus, or 0 / 0) gives no friction.
double lambda_coefficient(double pi2, double cm, double sm) {
    if (!(pi2 > 0.0)) return 0.0;
    const double lambda = cm / sm < f32(0.4) ? f32(0.178) - f32(0.016) * std::log(pi2)
                                             : f32(0.232) - f32(0.032) * std::log(pi2);
    return std::max(f32(0.14), lambda);
}

}  // namespace

void compute_lambda_friction(AnalysisState& s) {
    const bool english = s.unit_system == 1;
    const int n = grid_count(s);
    const int segments = std::min(s.segment_count, segment_limit);
    const double p = shaft_perimeter(s);
    const double dz = s.length_increment;
    const Flexibility flex = flexibility_constants(s, english);
    const bool tension = s.loading_type == 1;

    // Strength term per segment: K sigma'v tan(phi) in sand, the undrained
    // strength otherwise. A K of exactly 0 is taken as 1.0 and kept.
    double x[segment_limit + 1] = {};
    for (int i = 1; i <= segments; ++i) {
        if (s.segment_earth_pressure(i) == 0.0) s.segment_earth_pressure(i) = f32(1.0);
        const double k = s.segment_earth_pressure(i);
        if (s.segment_soil_type(i) - f32(1.0) <= 0.0) {
            x[i] = k * f32(0.5) * (s.segment_vertical_stress(1, i) + s.segment_vertical_stress(2, i)) *
                   std::tan(s.segment_friction_angle(i) / f32(57.2958));
        } else {
            x[i] = s.segment_undrained_strength(i);
        }
    }

    // No strength term in the segments above the zero friction length; the
    // stress areas stay.
    double bottom = 0.0;
    for (int i = 1; i <= segments; ++i) {
        bottom = bottom + s.segment_thickness(i);
        const double d = s.zero_friction_length - bottom;
        if (std::fabs(d) <= depth_tolerance) {
            x[i] = 0.0;
            break;
        }
        if (d <= depth_tolerance) break;
        x[i] = 0.0;
    }

    // Running sums, from the top, of the stress areas a(i) and of x(i) h(i)
    // over the segments above segment k + 1.
    double stress_sum[segment_limit + 1] = {};
    double strength_sum[segment_limit + 1] = {};
    for (int i = 1; i <= segments; ++i) {
        const double h = s.segment_thickness(i);
        const double area = f32(0.5) * h * (s.segment_vertical_stress(1, i) + s.segment_vertical_stress(2, i));
        stress_sum[i] = stress_sum[i - 1] + area;
        strength_sum[i] = strength_sum[i - 1] + x[i] * h;
    }

    SegmentWalk walk;
    double carried = 0.0;       // cumulative friction of j - 1 before the tension factor
    double carried_unit = 0.0;  // its limited unit friction
    double previous = 0.0;      // stored cumulative friction of j - 1
    double factored = 0.0;      // with the LRFD friction factors
    for (int j = 1; j <= n; ++j) {
        const double z = (j - 1) * s.vertical_increment;
        s.grid_depth(j) = z;
        const int g = segment_at_grid(s, j);
        const double fmax = s.segment_max_unit_friction(g);

        // Mean effective stress and mean strength term from the surface to z.
        double sm = 0.0;
        double cm = 0.0;
        if (segments >= 1) {
            const SegmentAt at = walk.seek(s, z);
            const int k = at.k;
            const double top = s.segment_vertical_stress(1, k);
            const double bot = s.segment_vertical_stress(2, k);
            const double h = s.segment_thickness(k);
            if (k == 1 && !at.below_last) {
                const double sz = top + (bot - top) / h * z;
                sm = f32(0.5) * (top + sz);
                cm = x[1];
            } else if (at.below_last) {
                // Below the last segment the profile holds its bottom values.
                const double e = z - at.through;
                sm = (stress_sum[k] + bot * e) / z;
                cm = (strength_sum[k] + x[k] * e) / z;
            } else {
                const double e = z - at.above;
                const double sz = top + (bot - top) / h * e;
                sm = (stress_sum[k - 1] + f32(0.5) * (top + sz) * e) / z;
                cm = (strength_sum[k - 1] + x[k] * e) / z;
            }
        }

        const double pi2 = flex.kp * s.outside_diameter * (z * z) * cm / (flex.area * s.elastic_modulus * flex.displacement);
        const double lambda = lambda_coefficient(pi2, cm, sm);
        const double q = (sm + f32(2) * cm) * p * z * lambda;

        // Unit friction of the increment from the totals; a total that falls
        // continues the unit friction above. Under tension the totals are
        // carried unreduced and stored times the tension factor.
        double u = j == 1 ? q / p / dz : (q - carried) / p / dz;
        if (j >= 2 && u < friction_floor) u = carried_unit;
        const double limited = std::min(fmax, u);
        carried = j == 1 ? p * dz * limited : carried + p * dz * limited;
        carried_unit = limited;

        double c = carried;
        double unit = limited;
        if (tension) {
            c = s.tension_factor * carried;
            unit = j == 1 ? c / p / dz : (c - previous) / p / dz;
            if (j >= 2 && unit < friction_floor) unit = s.grid_lambda_unit_friction(j - 1);
        }
        s.grid_lambda_unit_friction(j) = unit;

        const double lrfd = s.segment_lrfd_friction(g);
        factored = j == 1 ? lrfd * c : factored + (c - previous) * lrfd;
        s.grid_factored_cumulative_friction(j) = factored;
        s.grid_lambda_cumulative_friction(j) = factored;
        s.method_cumulative_friction(j, order_lambda) = s.reduced_friction_flag == 1 ? factored : c;
        previous = c;
    }
}

}  // namespace pileaxial
