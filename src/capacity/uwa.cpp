// UWA skin friction: in sand a radial stress from the cone resistance, the
// effective area ratio of a partly plugged open end and the distance to the
// tip in diameters, plus a dilation term; clay and silt take the ICP clay
// model.
#include <algorithm>
#include <cmath>

#include "capacity/capacity.h"
#include "capacity/cpt.h"
#include "capacity/cpt_sand.h"

namespace pileaxial {

SegmentFriction uwa_sand_friction(const AnalysisState& s, int i) {
    const bool english = s.unit_system == 1;
    const double d = s.outside_diameter;
    const double di = s.inside_diameter;
    const double qc = segment_cone_resistance(s, i);

    // Filling ratio of the open end from the inside diameter in metres, and
    // the effective area ratio; an inside diameter above the outside one
    // would make the ratio negative.
    const double di_metres = english ? di * f32(0.0254) : di * f32(0.001);
    const double filling = std::min(f32(1.0), std::pow(di_metres / f32(1.5), f32(0.2)));
    double area_ratio = f32(1.0) - filling * (di * di / (d * d));
    if (area_ratio < 0.0) area_ratio = 0.0;

    const double pa = skin_friction_reference_pressure(s);
    const double distance_ratio = std::max(f32(2.0), sand_tip_distance(s, i) / d);
    const double radial = f32(0.03) * qc * std::pow(area_ratio, f32(0.3)) / std::sqrt(distance_ratio);
    // Four times a radial displacement of 0.02 mm, in the unit of D.
    const double dilation_length = english ? f32(0.0031496063) : f32(0.08);

    // Interface angle phi - 5 degrees, never negative.
    double delta = s.segment_friction_angle(i) - f32(5.0);
    if (delta < 0.0) delta = 0.0;
    const double tan_delta = std::tan(delta / f32(57.2958));
    const bool tension = s.loading_type == 1;

    auto at_end = [&](double stress) {
        const double qc1n = (qc / pa) / std::sqrt(std::max(f32(1e-7), stress / pa));
        const double shear_modulus = f32(185.0) * qc / std::pow(qc1n, f32(0.75));
        const double dilation = shear_modulus * dilation_length / d;
        if (tension) return f32(0.75) * (radial + dilation) * tan_delta;
        return (radial + dilation) * tan_delta;
    };
    return {at_end(s.segment_vertical_stress(1, i)), at_end(s.segment_vertical_stress(2, i))};
}

void compute_uwa_friction(AnalysisState& s) {
    cpt_method_friction(s, code_uwa, order_uwa, uwa_sand_friction);
}

}  // namespace pileaxial
