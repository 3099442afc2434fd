// ICP/MTD skin friction: in sand the radial stress from the cone resistance,
// decaying with the normalised distance from the tip, plus a dilation term;
// in clay and silt the ICP clay model.
#include <algorithm>
#include <cmath>
#include <limits>

#include "capacity/capacity.h"
#include "capacity/cpt.h"
#include "capacity/icp_clay_model.h"

namespace pileaxial {

namespace {

SegmentFriction icp_sand_unit_friction(const AnalysisState& s, int i) {
    const bool english = s.unit_system == 1;
    const double pa = skin_friction_reference_pressure(s);
    const double qc = segment_cone_resistance(s, i);

    // Normalised distance from the tip, at least 8; unbounded without a wall.
    const double r_star = equivalent_radius(s);
    const double distance_ratio =
        r_star > 0.0 ? std::max(f32(8), sand_tip_distance(s, i) / r_star) : std::numeric_limits<double>::infinity();
    const double decay = std::pow(distance_ratio, f32(-0.38));
    auto radial_stress = [&](double stress) { return f32(0.029) * qc * std::pow(stress / pa, f32(0.13)) * decay; };
    const double radial_top = radial_stress(s.segment_vertical_stress(1, i));
    const double radial_bottom = radial_stress(s.segment_vertical_stress(2, i));

    // Dilation from the shear modulus at the bottom stress. Past the pole of
    // the modulus (eta near 1044) or at zero stress there is no dilation.
    const double root = std::sqrt(pa * s.segment_vertical_stress(2, i));
    double dilation = 0.0;
    if (root > 0.0) {
        const double eta = qc / root;
        const double modulus_divisor = (f32(0.00125) - f32(1.216e-6) * eta) * eta + f32(0.0203);
        if (modulus_divisor > 0.0) {
            const double shear_modulus = qc / modulus_divisor;
            const double displacement = english ? f32(0.0007874016) : f32(0.02);
            dilation = f32(2) * shear_modulus * displacement / (f32(0.5) * s.outside_diameter);
        }
    }

    // Interface angle phi - 5 degrees, not below 0.
    const double delta = std::max(0.0, s.segment_friction_angle(i) - f32(5));
    const double t = std::tan(delta / f32(57.2958));

    if (s.loading_type != 1) return {(radial_top + dilation) * t, (radial_bottom + dilation) * t};
    const double open_end = s.inside_diameter > f32(1e-5) ? f32(0.9) : f32(1.0);
    return {(f32(0.8) * radial_top + dilation) * open_end * t, (f32(0.8) * radial_bottom + dilation) * open_end * t};
}

}  // namespace

void compute_icp_friction(AnalysisState& s) { cpt_method_friction(s, code_icp, order_icp, icp_sand_unit_friction); }

}  // namespace pileaxial
