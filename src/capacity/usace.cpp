// USACE skin friction: K x limited effective vertical stress x tan(delta) in
// sand and silt, with delta by pile type and a batter term; an alpha rule on
// the undrained strength in clay and silt (silt takes both parts added). With
// critical-depth option 1 the critical depth for this method's end bearing
// is searched again by its own threshold.
#include <cmath>

#include "capacity/capacity.h"
#include "capacity/scheme.h"

namespace pileaxial {

namespace {

// Critical depth when no sand or silt segment exceeds the threshold: far
// below any pile, so no stress is limited.
const double no_critical_depth = f32(99999.0);

// Interface friction angle (degrees) by pile type.
double usace_delta(int pile_type, double phi) {
    if (pile_type < 1) return phi - f32(5);  // used as computed, also below 5 degrees
    if (pile_type == 2) return f32(0.9) * phi;
    if (pile_type == 3) return f32(0.95) * phi;
    if (pile_type == 6) return f32(0.5) * (phi + f32(0.75) * phi);
    return f32(0.75) * phi;  // steel pipe, the tapered piles and any other type above 3
}

// Adhesion factor of the undrained strength cu (ksf or kPa).
double usace_alpha(bool english, double cu) {
    if (english) {
        if (cu <= f32(0.5)) return f32(1.0);
        if (cu <= f32(1.5)) return f32(1) - f32(0.5) * (cu - f32(0.5));
        return f32(0.5);
    }
    if (cu <= f32(24)) return f32(1.0);
    if (cu <= f32(72)) return f32(1) - f32(0.5) * (cu - f32(24)) / f32(48);
    return f32(0.5);
}

}  // namespace

void compute_usace_friction(AnalysisState& s) {
    const bool english = s.unit_system == 1;
    const bool search_critical_depth = s.critical_depth_option == 1;
    if (search_critical_depth) s.critical_depth = 0.0;

    FrictionScheme scheme = shared_friction_scheme(s, code_usace, order_usace);
    scheme.limit = FrictionLimit::in_place;
    scheme.reported_friction = nullptr;
    // In SI units a grid point below the first segment takes its segment's
    // bottom value; in English units the grid falls on the segment bottoms.
    scheme.bottom_value_below_first = !english;

    const double beta = s.batter_angle;
    const double sin_beta = std::sin(beta);
    const double cos_beta = std::cos(beta);
    const double default_k = s.loading_type == 1 ? f32(0.6) : f32(1.25);
    const bool api_table = s.method_flags(order_api) == 1;
    const double stress_threshold = english ? f32(3.5) : f32(168.0);

    for (int i = 1; i <= s.segment_count; ++i) {
        const double type = s.segment_soil_type(i);
        const bool silt = type == f32(3.0);
        const bool sand = !silt && skin_friction_sand(s, i);
        double top = 0.0;
        double bottom = 0.0;

        if (sand || silt) {
            const double delta = usace_delta(s.pile_type, s.segment_friction_angle(i));
            double k = s.segment_earth_pressure(i);
            if (api_table || k == 0.0) k = default_k;
            const double t = std::tan(delta / f32(57.2958));
            const double a_top = s.segment_limited_vertical_stress(1, i) * t;
            const double a_bottom = s.segment_limited_vertical_stress(2, i) * t;
            if (beta > 0.0) {
                top = k * a_top * cos_beta + a_top * sin_beta;
                bottom = k * a_bottom * cos_beta + a_bottom * sin_beta;
            } else {
                top = k * a_top;
                bottom = k * a_bottom;
            }
            store_segment_friction(s, scheme, i, top, bottom, top, bottom);
            if (search_critical_depth && s.segment_vertical_stress(2, i) > stress_threshold &&
                s.critical_depth < f32(1e-5)) {
                s.critical_depth = s.segment_bottom_depth(i);
            }
        }

        if (!sand) {
            const double alpha = usace_alpha(english, s.segment_undrained_strength(i));
            const double adhesion = alpha * s.segment_undrained_strength(i);
            const double plug = alpha * s.segment_remolded_strength(i);
            if (silt) {
                store_segment_friction(s, scheme, i, adhesion + top, adhesion + bottom, plug, plug);
            } else {
                store_segment_friction(s, scheme, i, adhesion, adhesion, plug, plug);
            }
        }
    }
    if (search_critical_depth && s.critical_depth < f32(1e-5)) s.critical_depth = no_critical_depth;

    run_friction_scheme(s, scheme);
}

}  // namespace pileaxial
