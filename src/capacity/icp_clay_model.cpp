/*
 * Turns soil data into unit friction one segment at a time: clay goes through the model here, sand
 * through the formula the caller passes in. Both kinds of result are stored in one scheme, which
 * the grid stage then spreads along the pile. The clay model and the sand formulas share the wall
 * radius and depth scaling below, and both read grid_depth as it stood before that last stage.
 */
#include "capacity/icp_clay_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "capacity/charts.h"
#include "capacity/cpt.h"
#include "capacity/scheme.h"
#include "textio/textio.h"

namespace pileaxial {

namespace {

// Paired by position with angle_degrees, so index 20 goes with 24.5 degrees; a change in length
// must reach both arrays and the count of 17 in the lookup.
constexpr double angle_index[17] = {f32(0),  f32(5),  f32(10), f32(15), f32(20), f32(25), f32(30), f32(35), f32(40),
                                    f32(45), f32(50), f32(55), f32(60), f32(65), f32(70), f32(75), f32(80)};
constexpr double angle_degrees[17] = {f32(34),   f32(32), f32(29),   f32(27), f32(24.5), f32(22.5),
                                      f32(20),   f32(18.5), f32(17), f32(15.2), f32(14.7), f32(13),
                                      f32(12.3), f32(11.5), f32(10), f32(9.2),  f32(8.5)};

// Along-pile length (ft / m) to the unit of the diameters (in / mm).
double length_to_diameter_unit(const AnalysisState& s) { return s.unit_system == 1 ? f32(12) : f32(1000); }

}  // namespace

double clay_interface_angle(double plasticity_index) {
    return curve_lookup(angle_index, angle_degrees, 17, plasticity_index);
}

double equivalent_radius(const AnalysisState& s) {
    const double d = s.outside_diameter;
    const double di = s.inside_diameter;
    const double area = f32(0.25) * (d * d - di * di);
    // The negated test also catches a NaN area. For D = 20 and Di = 16 the area term is 36 and the
    // radius 6.
    if (di > d || !(area > 0.0)) return 0.0;
    return std::sqrt(area);
}

double sand_tip_distance(const AnalysisState& s, int i) {
    // The floor keeps h positive at and below the tip, where a negative power of zero would be
    // infinite.
    return std::max(f32(1e-5), (s.pile_length - s.grid_depth(i)) * length_to_diameter_unit(s));
}

SegmentFriction icp_clay_unit_friction(AnalysisState& s, int i) {
    const double plasticity = s.segment_plasticity_index(i);
    if (plasticity < 0.0) write_record(unit_report, "skip 1, \"ERROR - NO DATA FOUND FOR PLASTIC INDEX.\"");
    const double delta = clay_interface_angle(plasticity);

    // Normalised distance from the tip; without a wall it is unbounded at
    // every segment, above or below the tip.
    const double r_star = equivalent_radius(s);
    double h = std::numeric_limits<double>::infinity();
    if (r_star > 0.0) h = (s.pile_length - s.grid_depth(i)) * (length_to_diameter_unit(s) / r_star);
    // This also catches negative h below the tip, whose fractional power would be NaN. With R* = 6
    // in, 3 ft above the tip gives 6, raised to 8.
    if (h < f32(8)) {
        write_record(unit_report, "skip 1, \"WARNING - h/R SHOULD BE GREATER THAN 8.\"");
        h = f32(8);
    }

    // A strength of 0 or less leaves no sensitivity: taken as 1.
    const double undrained = s.segment_undrained_strength(i);
    const double remolded = s.segment_remolded_strength(i);
    const double sensitivity = undrained > 0.0 && remolded > 0.0 ? undrained / remolded : f32(1.0);
    // A negative value would make the power below NaN; zero gives zero friction.
    const double yield_ratio = std::max(0.0, s.segment_blow_count(i));
    // The first factor falls with sensitivity: 1 gives 2, 10 gives 1.375, and it turns negative
    // above about 1585.
    double k = (f32(2) - f32(0.625) * std::log10(sensitivity)) * std::pow(yield_ratio, f32(0.42)) *
               std::pow(h, f32(-0.2));
    // A very sensitive clay would give a negative earth pressure.
    k = std::max(0.0, k);

    const double t = std::tan(delta / f32(57.2958));
    return {f32(0.8) * s.segment_vertical_stress(1, i) * t * k, f32(0.8) * s.segment_vertical_stress(2, i) * t * k};
}

void cpt_method_friction(AnalysisState& s, int code, int order, SandFormula sand) {
    FrictionScheme scheme = shared_friction_scheme(s, code, order);
    scheme.limit = FrictionLimit::none;
    scheme.tension_reduction = false;

    // The segment values read grid_depth before the grid stage rewrites it.
    for (int i = 1; i <= s.segment_count; ++i) {
        // Starts at zero, which is what a sand segment failing the diameter or cone test stores.
        SegmentFriction f;
        if (!skin_friction_sand(s, i)) {
            f = icp_clay_unit_friction(s, i);
        } else if (s.outside_diameter > 0.0 && segment_cone_resistance(s, i) > 0.0) {
            f = sand(s, i);
        }
        store_segment_friction(s, scheme, i, f.top, f.bottom, f.top, f.bottom);
    }

    run_friction_scheme(s, scheme);
}

}  // namespace pileaxial
