// FHWA skin friction: Nordlund's method in sand (interface angle and K_delta
// from the displaced volume and the taper), Tomlinson's adhesion method in
// clay and silt (adhesion factor by undrained strength, penetration ratio
// and the soil above). The grid stage stores the limited unit friction
// back, so that the next increment starts from it, and a tapered shaft
// takes the perimeter at the lower end of each increment.
#include <algorithm>
#include <cmath>
#include <limits>

#include "capacity/capacity.h"
#include "capacity/charts.h"
#include "capacity/geometry.h"
#include "capacity/scheme.h"
#include "state/to_int.h"

namespace pileaxial {

namespace {

// No adhesion case in force: the next clay segment chooses one from the
// segment above it.
constexpr int no_case = 10;

// A tapered pile whose mean diameter closes reads the chart curves of the
// largest penetration ratio.
constexpr double closed_taper_ratio = std::numeric_limits<double>::infinity();

// tan(0.01745 x taper angle): the change of radius per unit length.
double taper_slope(const AnalysisState& s) { return std::tan(f32(0.01745) * s.taper_angle); }

// Shaft perimeter at grid point j of a tapered pile, its diameter reduced
// from the head; 0 below the point where the taper closes the pile.
double tapered_perimeter(const AnalysisState& s, int j) {
    const double d = diameter_in_length_unit(s) - f32(2) * (s.grid_depth(j) + s.stickup_length) * taper_slope(s);
    return f32(3.14159) * std::max(0.0, d);
}

// Displaced volume per unit length of sand segment i, ft3/ft: the pile's
// section by its tip, plug and end section, each later rule replacing the
// earlier value.
double displaced_volume(const AnalysisState& s, int i) {
    const bool english = s.unit_system == 1;
    const double od = s.outside_diameter;
    const double idc = s.circular_inside_diameter;
    const double annulus = english ? f32(0.7853975) * (od * od - idc * idc) / f32(144)
                                   : f32(0.7853975) * (od * od - idc * idc) / f32(1000) / f32(1000);
    const double full = english ? f32(0.7854) * (od * od) / f32(144) : f32(0.7854) * (od * od) / f32(1000000);
    const bool given_area = s.tip_area > f32(1e-6);

    double v = given_area ? s.tip_area : annulus;
    const int flag = s.plug_flag(i, code_fhwa);
    if (flag == 1) v = english ? f32(0.7853975) * (od * od) / f32(144) : full;
    if (flag == 2 && english) v = annulus;
    if (s.end_section_length > f32(0.001) && s.inside_diameter < f32(1e-5)) {
        if (s.taper_angle > 0.0) {
            // The closed tip of a tapered pile at the segment's bottom.
            const double reduction = f32(2) * taper_slope(s) * (s.stickup_length + s.segment_bottom_depth(i));
            const double d = std::max(0.0, diameter_in_length_unit(s) - reduction);
            v = f32(0.7853975) * (d * d);
        } else {
            v = full;
        }
    }
    if (s.pile_type == 6 && given_area) v = s.tip_area;
    // The charts take ft3/ft.
    if (!english) v = v / f32(0.0929);
    return v;
}

// K_delta between the charts of 25, 30, 35 and 40 degrees, linear in phi.
double k_delta(const AnalysisState& s, double omega, double v, double phi) {
    const double last_band = s.unit_system == 1 ? f32(40) : f32(39.99999);
    if (phi < f32(25)) return k_delta_phi25(omega, v);
    if (phi < f32(30)) {
        const double k25 = k_delta_phi25(omega, v);
        return k25 + (k_delta_phi30(omega, v) - k25) * (phi - f32(25)) / f32(5);
    }
    if (phi < f32(35)) {
        const double k30 = k_delta_phi30(omega, v);
        return k30 + (k_delta_phi35(omega, v) - k30) * (phi - f32(30)) / f32(5);
    }
    if (phi < last_band) {
        const double k35 = k_delta_phi35(omega, v);
        return k35 + (k_delta_phi40(omega, v) - k35) * (phi - f32(35)) / f32(5);
    }
    return k_delta_phi40(omega, v);
}

// Nordlund unit friction of sand segment i at its top and bottom.
void sand_friction(AnalysisState& s, const FrictionScheme& scheme, int i) {
    const double phi = s.segment_friction_angle(i);
    const double omega = s.taper_angle;
    const double v = displaced_volume(s, i);
    const double r = delta_phi_ratio(v, s.pile_type);
    const double delta = r * phi;
    const double cf = k_delta_correction(r, phi);
    const double kd = k_delta(s, omega, v, phi);
    const double w = omega / f32(57.2958);
    const double angle = std::sin(delta / f32(57.2958) + w);
    const double top = s.segment_vertical_stress(1, i) * cf * angle * kd / std::cos(w);
    const double bottom = s.segment_vertical_stress(2, i) * cf * angle * kd / std::cos(w);
    store_segment_friction(s, scheme, i, top, bottom, top, bottom);
}

// Penetration of the pile into the clay interval that holds a segment's
// bottom over its mean diameter, carried from clay segment to clay segment.
struct Penetration {
    double total = 0.0;   // thickness of the intervals counted so far, S
    double top = 0.0;     // top of the interval last found, I
    double bottom = 0.0;  // bottom of that interval, e (then cut at the pile tip)
    double ratio = 0.0;
    bool skip = false;    // use the last ratio again
    bool counted[soil_point_limit + 1] = {};  // interval already in S
};

void update_penetration_ratio(const AnalysisState& s, Penetration& p, int i) {
    const double b = s.segment_bottom_depth(i);
    if (s.unit_system == 1) p.top = f32(-0.1);
    const int points = std::min(s.soil_point_count, soil_point_limit);
    for (int u = 1; u < points; ++u) {
        const double upper = s.soil_point_depth(u);
        const double lower = s.soil_point_depth(u + 1);
        if (upper < b && b <= lower) {
            p.top = upper;
            p.bottom = lower;
            // An interval counts once, at the first segment that ends near
            // its lower end, whatever the length increment.
            if (std::abs(lower - b) < f32(0.95) && !p.counted[u]) {
                p.total = p.total + (lower - upper);
                p.counted[u] = true;
            }
        }
    }
    const double h = std::min(p.bottom, s.pile_length);
    const double ls = s.stickup_length;
    const double mean_diameter =
        f32(0.5) * ((-(p.top + ls) - (ls + p.bottom)) * taper_slope(s) * f32(2) + f32(2) * diameter_in_length_unit(s));
    p.ratio = mean_diameter > 0.0 ? (p.total - p.top + h) / mean_diameter : closed_taper_ratio;
    p.bottom = h;
}

// Tomlinson unit friction of clay segment i: the adhesion factor of the case
// in force (chosen from the segment above when none is, or given by the
// user) times the undrained strength.
void clay_friction(AnalysisState& s, const FrictionScheme& scheme, int i, int& adhesion_case, Penetration& p) {
    if (!p.skip) update_penetration_ratio(s, p, i);
    if (i < s.segment_count && s.segment_soil_type(i + 1) - f32(1.0) < f32(0.9)) p.skip = true;

    if (adhesion_case == no_case && s.segment_count > 2 && i > 1) {
        if (s.segment_soil_type(i - 1) - f32(1.0) < f32(1e-10)) {
            adhesion_case = 1;
        } else {
            double cu_above = s.segment_undrained_strength(i - 1);
            if (s.unit_system != 1) cu_above = cu_above / f32(47.88);
            adhesion_case = cu_above >= f32(0.8) ? 3 : 2;
        }
    }
    const int user_case = truncate_to_int(s.segment_adhesion_case(i));
    if (user_case >= 1 && user_case <= 3) adhesion_case = user_case;

    const double cu = s.segment_undrained_strength(i);
    // Without a case the factor of the latest lookup of the run stands.
    if (adhesion_case == 1) adhesion_factor_case1(s, cu, p.ratio);
    if (adhesion_case == 2) adhesion_factor_case2(s, cu, p.ratio);
    if (adhesion_case == 3) adhesion_factor_case3(s, cu, p.ratio);
    const double f = s.adhesion_factor * cu;
    const double plug = s.adhesion_factor * s.segment_remolded_strength(i);
    store_segment_friction(s, scheme, i, f, f, plug, plug);
}

}  // namespace

void compute_fhwa_friction(AnalysisState& s) {
    s.method_code = code_fhwa;

    SegPairs unit_friction;
    Grid increments;
    FrictionScheme scheme;
    scheme.unit_friction = &unit_friction;
    scheme.plug_slice = code_fhwa;
    scheme.grid_friction = &s.grid_fhwa_unit_friction;
    scheme.increments = &increments;
    scheme.cumulative = &s.grid_fhwa_cumulative_friction;
    scheme.perimeter = f32(3.14159) * diameter_in_length_unit(s);
    if (s.taper_angle > 0.0) scheme.increment_perimeter = tapered_perimeter;
    scheme.limit = FrictionLimit::in_place;
    scheme.column = order_fhwa;

    int adhesion_case = no_case;
    Penetration penetration;
    for (int i = 1; i <= s.segment_count; ++i) {
        // Any value above 1.0 takes the clay rule.
        if (s.segment_soil_type(i) - f32(1.0) <= 0.0) {
            sand_friction(s, scheme, i);
            adhesion_case = no_case;
            penetration.skip = false;
        } else {
            clay_friction(s, scheme, i, adhesion_case, penetration);
        }
    }

    run_friction_scheme(s, scheme);
}

}  // namespace pileaxial
