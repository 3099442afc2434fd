// FUGRO 2004 skin friction: in sand a power law of the cone resistance, the
// effective vertical stress and the distance to the tip in equivalent
// radii, with its own law for tension; clay and silt take the ICP clay
// model.
#include <algorithm>
#include <cmath>

#include "capacity/capacity.h"
#include "capacity/cpt.h"
#include "capacity/cpt_sand.h"

namespace pileaxial {

SegmentFriction fugro_sand_friction(const AnalysisState& s, int i) {
    const double d = s.outside_diameter;
    const double qc = segment_cone_resistance(s, i);

    // Equivalent radius of the steel area. An inside diameter at or above
    // the outside one leaves no wall: R* = 0 makes h / R* infinite, and both
    // laws fall to zero friction.
    const double ratio = s.inside_diameter / d;
    const double area_ratio = f32(1.0) - ratio * ratio;
    if (!(area_ratio > 0.0)) return {};
    const double r_star = (f32(0.5) * d) * std::sqrt(area_ratio);

    const double pa = skin_friction_reference_pressure(s);
    const double h = sand_tip_distance(s, i);
    const double big_h = h / r_star;
    const bool tension = s.loading_type == 1;

    auto at_end = [&](double stress) {
        if (tension) {
            return f32(0.045) * qc * std::pow(stress / pa, f32(0.15)) *
                   std::pow(std::max(f32(4.0), big_h), f32(-0.85));
        }
        double f = f32(0.08) * qc * std::pow(stress / pa, f32(0.05)) * std::pow(big_h, f32(-0.9));
        // Within four equivalent radii of the tip the value falls further by
        // H / 4, towards zero at the tip.
        if (!(big_h > f32(4.0))) f = f * (f32(0.25) * h / r_star);
        return f;
    };
    return {at_end(s.segment_vertical_stress(1, i)), at_end(s.segment_vertical_stress(2, i))};
}

void compute_fugro_friction(AnalysisState& s) {
    cpt_method_friction(s, code_fugro, order_fugro, fugro_sand_friction);
}

}  // namespace pileaxial
