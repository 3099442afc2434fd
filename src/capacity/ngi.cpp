// NGI skin friction: in sand a CPT-based unit friction from the relative
// density, in clay the NGI alpha rule in the strength ratio with a
// plasticity-index term. No maximum unit friction limits it; tension enters
// through the loading factor of the sand rule, not through the tension
// reduction.
#include <algorithm>
#include <cmath>

#include "capacity/capacity.h"
#include "capacity/cpt.h"
#include "capacity/scheme.h"

namespace pileaxial {

namespace {

// The factors of the sand rule that depend on the pile alone: tip
// (open or closed), loading (tension or compression) and material.
struct SandFactors {
    double tip;
    double load;
    double material;
};

SandFactors sand_factors(const AnalysisState& s, bool english) {
    SandFactors f;
    f.tip = s.inside_diameter > f32(1e-5) ? f32(1.0) : f32(1.6);
    f.load = s.loading_type == 1 ? f32(1.0) : f32(1.3);
    // Timber in both unit systems; precast concrete in SI units only.
    const bool reduced = s.pile_type == 2 || (!english && s.pile_type == 3);
    f.material = reduced ? f32(1.2) : f32(1.0);
    return f;
}

// Sand unit friction at one end of a segment from the effective vertical
// stress `sv` there. In SI units a cone resistance below N is raised to
// 1.01 N in `q`, and the raised value stays for the other end.
double sand_unit_friction(bool english, double pa, double sv, double& q, double z_over_l, const SandFactors& f) {
    if (sv <= 0.0) return 0.0;
    const double n = f32(22) * std::sqrt(pa * sv);
    if (!english && n > q) q = f32(1.01) * n;
    const double dr_min = english ? f32(0.200001) : f32(0.20001);
    // A cone resistance of 0 or less (English units, where it is not
    // raised) has no logarithm: the loosest sand.
    const double dr = q > 0.0 ? std::max(dr_min, f32(0.4) * std::log(q / n)) : dr_min;
    return f32(2.1) * pa * std::pow(dr - f32(0.1), f32(1.7)) * std::pow(sv / pa, f32(0.25)) * z_over_l * f.tip *
           f.load * f.material;
}

// Clay unit friction of a segment (the same at both ends) and the unit
// friction of the soil plug at its top and bottom.
struct ClayFriction {
    double f;
    double plug_top;
    double plug_bottom;
};

ClayFriction clay_friction(AnalysisState& s, int i, bool english) {
    const double sv = std::max(f32(1e-10), s.segment_vertical_stress(2, i));
    s.segment_vertical_stress(2, i) = sv;
    const double cu = s.segment_undrained_strength(i);
    const double psi = std::max(f32(1e-10), cu / sv);
    const double pi = s.segment_plasticity_index(i);
    double shape = f32(1.0);
    if (english && s.inside_diameter >= f32(1e-5)) shape = f32(0.8) + f32(0.2) * std::sqrt(psi);

    if (psi < f32(0.25)) {
        const double pi_used = pi > f32(10) ? pi : f32(10.000001);
        const double f = f32(0.08) * sv * std::pow(pi_used - f32(10), f32(0.3));
        // No alpha and no lower bound here: the plug takes the segment's
        // own unit friction.
        return {f, f, f};
    }

    double alpha;
    double b = 0.0;  // lower bound; none above a strength ratio of 1
    double f;
    if (psi > f32(1.0)) {
        alpha = f32(0.5) / std::pow(psi, f32(0.3));
        f = shape * alpha * cu;
    } else {
        const double pi_used = pi > f32(12) ? pi : f32(12.000001);
        b = f32(0.06) * sv * std::pow(pi_used - f32(12), f32(0.33));
        const double alpha_nc = f32(0.32) * std::pow(pi_used - f32(10), f32(0.3));
        alpha = alpha_nc + (psi - f32(0.25)) * (f32(0.5) / std::pow(psi, f32(0.3)) - alpha_nc) / f32(0.75);
        f = std::max(b, shape * alpha * cu);
    }

    const double remolded = s.segment_remolded_strength(i);
    if (english) {
        const double plug = std::max(b, shape * alpha * remolded);
        return {f, plug, plug};
    }
    return {f, std::max(b, alpha * remolded), alpha * remolded};
}

}  // namespace

void compute_ngi_friction(AnalysisState& s) {
    // Any unit system other than English takes the SI path.
    const bool english = s.unit_system == 1;
    FrictionScheme scheme = shared_friction_scheme(s, code_ngi, order_ngi);
    scheme.limit = FrictionLimit::none;
    scheme.tension_reduction = false;
    const double pa = skin_friction_reference_pressure(s);
    const SandFactors factors = sand_factors(s, english);

    for (int i = 1; i <= s.segment_count; ++i) {
        if (skin_friction_sand(s, i)) {
            // Both ends take the position of the segment's top along the
            // pile; a pile without length gives none.
            const double z_over_l = s.pile_length > 0.0 ? s.segment_top_depth(i) / s.pile_length : 0.0;
            double q = segment_cone_resistance(s, i);
            const double bottom = sand_unit_friction(english, pa, s.segment_vertical_stress(2, i), q, z_over_l, factors);
            const double top = sand_unit_friction(english, pa, s.segment_vertical_stress(1, i), q, z_over_l, factors);
            store_segment_friction(s, scheme, i, top, bottom, top, bottom);
            if (english) s.segment_vertical_stress(1, i) = std::max(f32(1e-8), s.segment_vertical_stress(1, i));
        } else {
            const ClayFriction c = clay_friction(s, i, english);
            store_segment_friction(s, scheme, i, c.f, c.f, c.plug_top, c.plug_bottom);
        }
    }

    run_friction_scheme(s, scheme);
}

}  // namespace pileaxial
