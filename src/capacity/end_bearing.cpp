// Unit end bearing at the top and bottom of every segment for the method in
// method_code: from the effective vertical stress and a bearing capacity
// factor (FHWA, USACE, Revised Lambda, API RP-2A) or from the cone
// resistance (NGI, ICP/MTD, FUGRO, UWA); 9 cu in clay.
#include <algorithm>
#include <cmath>

#include "capacity/capacity.h"
#include "capacity/charts.h"
#include "capacity/cpt.h"

namespace pileaxial {

namespace {

// Default limit of API RP-2A and Revised Lambda for a not-limited maximum
// unit bearing, ksf (English) or kPa (SI), by friction angle.
double default_bearing_limit(bool english, double phi) {
    // Each branch starts at the value where the previous one ends, so the limit has no jumps and
    // stays flat outside 20 to 40 degrees. At phi = 32 it is 100 + 2 x 100 / 5 = 140 ksf.
    if (english) {
        if (phi <= f32(20)) return f32(40);
        if (phi <= f32(25)) return f32(40) + (phi - f32(20)) * f32(20) / f32(5);
        if (phi <= f32(30)) return f32(60) + (phi - f32(25)) * f32(40) / f32(5);
        if (phi <= f32(35)) return f32(100) + (phi - f32(30)) * f32(100) / f32(5);
        if (phi <= f32(40)) return f32(200) + (phi - f32(35)) * f32(50) / f32(5);
        return f32(250);
    }
    // Same breakpoints in kPa, with a table of its own rather than converted ksf values; phi = 32
    // gives 4800 + 2 x 4800 / 5 = 6720.
    if (phi <= f32(20)) return f32(1900);
    if (phi <= f32(25)) return f32(1900) + (phi - f32(20)) * f32(1000) / f32(5);
    if (phi <= f32(30)) return f32(2900) + (phi - f32(25)) * f32(1900) / f32(5);
    if (phi <= f32(35)) return f32(4800) + (phi - f32(30)) * f32(4800) / f32(5);
    if (phi <= f32(40)) return f32(9600) + (phi - f32(35)) * f32(2400) / f32(5);
    return f32(12000);
}

// NGI unit end bearing at one end with effective vertical stress sv. The
// relative density grows without bound towards zero stress, where the
// bearing tends to 0; a cone resistance of 0 or less gives 0.
double ngi_bearing(double qc, double sv, double pa, bool open) {
    if (qc <= 0.0 || sv <= 0.0) return 0.0;
    // qc, pa and sv must share one unit, since only their ratio enters. With pa = sv = 100 and qc
    // = 10000 kPa, dr = 0.4 ln(10000 / 2200) = 0.606, which gives about 3330 kPa open and 5850 kPa
    // closed.
    const double dr = f32(0.4) * std::log(qc / (f32(22) * std::sqrt(pa * sv)));
    if (open) return f32(0.7) * qc / (f32(1) + f32(3) * (dr * dr));
    return f32(0.8) * qc / (f32(1) + dr * dr);
}

}  // namespace

// Has to run before tip_force_per_node and tip_decision, which read the segment_unit_bearing pairs
// written here. Besides those pairs it changes segment_bearing_factor, where a zero entry of a
// sand segment is filled in.
void unit_end_bearing(AnalysisState& s) {
    const bool english = s.unit_system == 1;
    const int code = s.method_code;
    // Not the value of skin_friction_reference_pressure in English units (2.0885546);
    // tip_force_per_node uses this same 2.1168, so the two belong together.
    const double pa = english ? f32(2.1168) : f32(100.0);
    const double od = s.outside_diameter;
    const double id = s.inside_diameter;
    const double b = english ? od / f32(12) : od / f32(1000);

    // Critical depths of the USACE method (the added 1.0 is 1 ft or 1 m).
    double c10 = s.critical_depth;
    double c15 = s.critical_depth;
    double c20 = s.critical_depth;
    // A positive option applies the given critical depth to all three bands. Otherwise a 24 in
    // pile has b = 2 ft and the depths become 21, 31 and 41 ft.
    if (s.critical_depth_option <= 0) {
        c10 = f32(10) * b + f32(1.0);
        c15 = f32(15) * b + f32(1.0);
        c20 = f32(20) * b + f32(1.0);
    }
    // USACE stresses carried from segment to segment: the applied one and
    // the ones frozen in the bands 33 < phi <= 36 and phi > 36.
    double frozen = 0.0;
    double frozen36 = 0.0;
    double frozen_above36 = 0.0;

    for (int i = 1; i <= s.segment_count; ++i) {
        // Depth of the segment's top, on the assumption that segments are one vertical_increment
        // thick.
        const double z = (i - 1) * s.vertical_increment;
        const double phi = s.segment_friction_angle(i);
        const double top_stress = s.segment_vertical_stress(1, i);
        const double bottom_stress = s.segment_vertical_stress(2, i);
        const double max_bearing = s.segment_max_unit_bearing(i);
        const bool cpt_limited = max_bearing != unlimited_value && max_bearing > f32(0.001);
        double q_top = 0.0;
        double q_bot = 0.0;

        if (s.segment_soil_type(i) - f32(1.0) <= f32(1e-6)) {
            // Zero means no factor was given. The looked-up value stays in the state, and Revised
            // Lambda and API RP-2A use it directly through segment_factor.
            if (s.segment_bearing_factor(i) == 0.0) s.segment_bearing_factor(i) = api_nq_by_delta(phi - f32(5));
            const double segment_factor = s.segment_bearing_factor(i);
            switch (code) {
                case code_fhwa: {
                    // The toe factor stands in the segment's bearing factor
                    // while the segment is computed.
                    const double length_over_width = s.pile_length / b;
                    s.segment_bearing_factor(i) = toe_alpha(phi, length_over_width) * fhwa_nq(phi);
                    // fhwa_toe_limit returns tsf: the factor 2 makes it ksf and 47.88 turns that
                    // into kPa, so 50 tsf becomes 100 ksf or 4788 kPa.
                    const double toe_limit =
                        english ? fhwa_toe_limit(phi) * f32(2) : fhwa_toe_limit(phi) * f32(2) * f32(47.88);
                    const double limit = std::min(max_bearing, toe_limit);
                    q_top = std::min(limit, s.segment_bearing_factor(i) * top_stress);
                    q_bot = std::min(limit, s.segment_bearing_factor(i) * bottom_stress);
                    s.segment_bearing_factor(i) = segment_factor;
                    break;
                }
                case code_usace: {
                    s.segment_bearing_factor(i) = usace_nq(phi);
                    const double nq = s.segment_bearing_factor(i);
                    const double limited = s.segment_limited_vertical_stress(2, i);
                    // A value below 1e-5 means nothing is frozen yet, so the first segment past
                    // the critical depth sets the stress and deeper ones reuse it.
                    if (phi <= f32(33) && z > c10 && frozen < f32(1e-5)) frozen = limited;
                    // The denser bands replace frozen with their own stored stress. The order
                    // matters: for phi > 36 below c20 the next block must overwrite what this one
                    // assigned.
                    if (phi > f32(33) && z > c15) {
                        if (phi <= f32(36) && frozen36 < f32(1e-5)) frozen36 = limited;
                        frozen = frozen36;
                    }
                    if (phi > f32(36) && z > c20) {
                        if (frozen_above36 < f32(1e-5)) frozen_above36 = limited;
                        frozen = frozen_above36;
                    }
                    q_top = nq * top_stress;
                    q_bot = nq * bottom_stress;
                    // The bottom stress decides for the whole segment, and both ends then get the
                    // same bearing: with nq = 20, frozen = 2.5 and a bottom stress of 3, both are
                    // 50.
                    if (bottom_stress > frozen && frozen > f32(1e-5)) {
                        q_top = nq * frozen;
                        q_bot = nq * frozen;
                    }
                    s.segment_bearing_factor(i) = segment_factor;
                    break;
                }
                case code_lambda:
                case code_api: {
                    const double limit =
                        max_bearing == unlimited_value ? default_bearing_limit(english, phi) : max_bearing;
                    q_top = std::min(limit, segment_factor * top_stress);
                    q_bot = std::min(limit, segment_factor * bottom_stress);
                    break;
                }
                case code_ngi: {
                    const double qc = cone_resistance(s, i, z, pa);
                    const bool open = id > f32(1e-4);
                    q_top = ngi_bearing(qc, top_stress, pa, open);
                    q_bot = ngi_bearing(qc, bottom_stress, pa, open);
                    break;
                }
                case code_icp: {
                    const double qc = cone_resistance(s, i, z, pa);
                    // Millimetres in both unit systems, as the 36 and 900 below are compared with
                    // it directly.
                    const double d = english ? od * f32(25.4) : od;
                    double q = 0.0;
                    if (id < f32(1e-4)) {
                        if (d > 0.0) q = (f32(1) - f32(0.5) * std::log10(d / f32(36))) * qc;
                        // The logarithmic factor has fallen to about 0.301 at 900 mm and would
                        // reach zero at 3600 mm; this floor takes over almost without a step.
                        if (d > f32(900)) q = std::max(q, f32(0.3) * qc);
                    } else {
                        if (d > 0.0) q = (f32(0.5) - f32(0.25) * std::log10(d / f32(36))) * qc;
                        if (d > f32(900)) q = std::max(q, f32(0.15) * qc);
                        // Replaces the diameter-based value altogether; tip_decision uses the
                        // annulus resistance for this plug condition.
                        if (s.plug_condition == 2) q = qc;
                    }
                    q_top = q;
                    q_bot = q;
                    break;
                }
                case code_fugro: {
                    const double qc = cone_resistance(s, i, z, pa);
                    const double ratio = id / od;
                    const double area_ratio = f32(1) - ratio * ratio;
                    double q = 0.0;
                    // Keeps both powers on positive bases; otherwise the bearing stays 0. For a
                    // closed pile area_ratio is 1, so qc = 10000 kPa with pa = 100 gives 8.5 x 100
                    // x 10 = 8500 kPa.
                    if (area_ratio > 0.0 && qc > 0.0) {
                        q = f32(8.5) * pa * std::pow(area_ratio, f32(0.25)) * std::pow(qc / pa, f32(0.5));
                    }
                    q_top = q;
                    q_bot = q;
                    break;
                }
                case code_uwa: {
                    const double qc = cone_resistance(s, i, z, pa);
                    const double plug_diameter = english ? id * f32(0.0254) : id / f32(1000);
                    // Reaches its cap of 1 at an inside diameter of 1.5 m. Without a bore it is 0,
                    // so area_ratio becomes 1 and q_ratio 0.6 qc.
                    const double ifr =
                        plug_diameter > 0.0 ? std::min(f32(1), std::pow(plug_diameter / f32(1.5), f32(0.2))) : 0.0;
                    const double ratio = id / od;
                    const double area_ratio = f32(1) - ifr * (ratio * ratio);
                    const double q_ratio = (f32(0.15) + f32(0.45) * area_ratio) * qc;
                    const double q = id < f32(1e-4) || s.plug_condition == 1 ? std::max(f32(0.3) * qc, q_ratio)
                                                                              : std::max(f32(0.15) * qc, q_ratio);
                    q_top = q;
                    q_bot = q;
                    break;
                }
                default:
                    // The user-specified method computes nothing in sand:
                    // the pair keeps the values of the previous call.
                    continue;
            }
            if (code == code_usace || code == code_ngi || code == code_icp || code == code_fugro || code == code_uwa) {
                // These methods have not yet applied the user's limit; the other sand branches did
                // so themselves. A limit of 0.001 or less counts as not given here.
                if (cpt_limited) {
                    q_top = std::min(max_bearing, q_top);
                    q_bot = std::min(max_bearing, q_bot);
                }
            }
        } else {
            double q = f32(9) * s.segment_undrained_strength(i);
            // Any other clay_drained_flag leaves 9 cu in place for these methods too.
            if ((code == code_icp || code == code_fugro || code == code_uwa) &&
                (s.clay_drained_flag == 0 || s.clay_drained_flag == 1)) {
                const bool drained = s.clay_drained_flag == 1;
                const double qc = cone_resistance(s, i, z, pa);
                // The order sets precedence: a plugged condition wins over a closed section, and
                // that over an unplugged condition. An open pile with neither condition keeps 9
                // cu.
                if (s.plug_condition == 1) {
                    q = drained ? f32(0.65) * qc : f32(0.4) * qc;
                } else if (id < f32(1e-6)) {
                    q = drained ? f32(1.3) * qc : f32(0.8) * qc;
                } else if (s.plug_condition == 2) {
                    q = drained ? f32(1.6) * qc : f32(1.0) * qc;
                }
            }
            q_top = q;
            q_bot = q;
            // Unlike cpt_limited, this test has no lower threshold, so a maximum of 0 gives zero
            // bearing in clay.
            if (max_bearing != unlimited_value) {
                q_top = std::min(max_bearing, q_top);
                q_bot = std::min(max_bearing, q_bot);
            }
        }
        s.segment_unit_bearing(1, i) = q_top;
        s.segment_unit_bearing(2, i) = q_bot;
    }
}

}  // namespace pileaxial
