// Effective vertical stress, friction angle from the blow count, undrained
// strength from the cone resistance, critical depth and the stresses
// limited at the critical depth.
#include <cmath>

#include "profile/profile.h"

namespace pileaxial {

namespace {

struct ChartRow {
    const double* n;
    const double* value;
    int count;
};

// Piecewise linear in a chart row; the end values are held outside it.
double row_value(const ChartRow& row, double n) {
    if (n <= row.n[0]) return row.value[0];
    for (int k = 1; k < row.count; ++k) {
        if (n <= row.n[k]) {
            return row.value[k - 1] + (n - row.n[k - 1]) * (row.value[k] - row.value[k - 1]) / (row.n[k] - row.n[k - 1]);
        }
    }
    return row.value[row.count - 1];
}

// Friction angle (degrees) against blow count at overburden stresses of 0,
// 20 and 40 psi. The chart's values are whole numbers, exact in single
// precision.
constexpr double curve_0_n[] = {0, 2, 4, 6, 10, 15, 20};
constexpr double curve_0_phi[] = {0, 32, 34, 36, 38, 42, 45};
constexpr double curve_20_n[] = {6, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};
constexpr double curve_20_phi[] = {30, 32, 34, 36, 37, 39, 40, 41, 42, 44, 45};
constexpr double curve_40_n[] = {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90};
constexpr double curve_40_phi[] = {31, 32, 34, 35, 36, 36, 37, 38, 39, 39, 40, 41, 42, 42, 43, 44, 44};
// Upper bound of the friction angle at 0 and at 40 psi.
constexpr double cap_n[] = {3, 4, 10, 30, 60};
constexpr double cap_0_phi[] = {30, 32, 35, 40, 43};
constexpr double cap_40_phi[] = {25, 27, 30, 35, 38};

constexpr ChartRow curve_0{curve_0_n, curve_0_phi, 7};
constexpr ChartRow curve_20{curve_20_n, curve_20_phi, 11};
constexpr ChartRow curve_40{curve_40_n, curve_40_phi, 17};
constexpr ChartRow cap_0{cap_n, cap_0_phi, 5};
constexpr ChartRow cap_40{cap_n, cap_40_phi, 5};

// The chart's friction angle at (n, s); false where the chart has none.
bool curve_value(double n, double s, double& phic) {
    if (s <= 20.0) {
        if (n < 6.0) {
            const double a0 = row_value(curve_0, n);
            phic = a0 - (s / 20.0) * (a0 - 30.0);
        } else if (n < 20.0) {
            const double a0 = row_value(curve_0, n);
            const double a20 = row_value(curve_20, n);
            phic = a0 - (s / 20.0) * (a0 - a20);
        } else if (n < 55.0) {
            const double a20 = row_value(curve_20, n);
            phic = a20 + ((20.0 - s) / 20.0) * (45.0 - a20);
        } else if (n == 55.0) {
            phic = 45.0 - ((s - 20.0) / 20.0) * 6.0;
        } else if (n < 90.0) {
            const double a40 = row_value(curve_40, n);
            phic = a40 + ((40.0 - s) / 20.0) * (45.0 - a40);
        } else {
            phic = 50.0;
        }
        return true;
    }
    if (s < 40.0) {
        if (n <= 6.0) {
            phic = 30.0;
        } else if (n < 10.0) {
            phic = 30.0 + f32(0.5) * (n - 6.0);
        } else if (n <= 55.0) {
            const double a20 = row_value(curve_20, n);
            const double a40 = row_value(curve_40, n);
            phic = a20 - ((s - 20.0) / 20.0) * (a20 - a40);
        } else if (n < 90.0) {
            const double a40 = row_value(curve_40, n);
            phic = a40 + ((40.0 - s) / 20.0) * (45.0 - a40);
        } else if (n == 90.0) {
            return false;
        } else {
            phic = 50.0;
        }
        return true;
    }
    if (n > 10.0 && n < 90.0) {
        phic = row_value(curve_40, n);
        return true;
    }
    return false;
}

// Critical depth of a sand segment: 10, 15 or 20 diameters by its
// friction angle.
double sand_critical_depth(double phi, double od) {
    if (phi < 33.0) return 10.0 * od;
    if (phi < 36.0) return 15.0 * od;
    return 20.0 * od;
}

// Weight of a soil layer of thickness dz: pcf x ft is psf, to ksf in
// English units.
double layer_stress(bool english, double dz, double gamma) {
    return english ? dz * gamma / f32(1000.0) : dz * gamma;
}

// Friction angle from the blow count where the segment has none, and
// undrained strength from the cone resistance where it has none.
void fill_segment(AnalysisState& s, int i) {
    const bool english = s.unit_system == 1;
    ProfileWork& w = s.profile;
    if (s.segment_friction_angle(i) < f32(1e-10)) {
        if (s.segment_blow_count(i) > 0.0) {
            // Overburden stress at the segment's bottom, in psi.
            const double s_psi = english ? s.segment_vertical_stress(2, i) * f32(1000.0) / f32(144.0)
                                         : s.segment_vertical_stress(2, i) / f32(6.8948);
            // The run's first lookup starts from an angle above every cap,
            // so that a blow count without a chart value still gets the cap.
            if (w.blow_count_lookup_made == 0) {
                w.last_blow_count_angle = f32(99.0);
                w.blow_count_lookup_made = 1;
            }
            friction_angle_from_blow_count(w.last_blow_count_angle, s.segment_blow_count(i), s_psi);
        }
        s.segment_friction_angle(i) = w.last_blow_count_angle;
    }
    if (s.segment_undrained_strength(i) < f32(1e-10)) {
        if (!english) {
            s.segment_undrained_strength(i) = s.segment_cpt_qc(i) / f32(15.0);
        } else if (s.soil_test_data_flag > 0) {
            // The column holds the cone resistance in psf: cu in ksf.
            s.segment_undrained_strength(i) = s.segment_cpt_qc(i) / f32(15.0) / f32(1000.0);
        }
    }
}

}  // namespace

void friction_angle_from_blow_count(double& phi, const double& n_blows, const double& s_psi) {
    const double n = n_blows;
    const double s = s_psi;
    double phic = phi;
    if (!curve_value(n, s, phic)) phic = phi;
    const double fa = row_value(cap_0, n);
    const double fb = row_value(cap_40, n);
    double f;
    if (s <= 0.0) {
        f = fa;
    } else if (s < 40.0) {
        f = fa + s * (fb - fa) / 40.0;
    } else {
        f = fb;
    }
    phi = phic <= f ? phic : f;
}

void vertical_stress_profile(AnalysisState& s) {
    const int n = s.segment_count;
    if (n < 1) return;
    const bool english = s.unit_system == 1;
    SegPairs& sv = s.segment_vertical_stress;
    SegPairs& svl = s.segment_limited_vertical_stress;
    const Seg& top = s.segment_top_depth;
    const Seg& bottom = s.segment_bottom_depth;
    const Seg& gamma = s.segment_unit_weight;

    // Effective vertical stress down the segments.
    sv(1, 1) = 0.0;
    sv(2, 1) = layer_stress(english, bottom(1) - top(1), gamma(1));
    fill_segment(s, 1);
    if (n >= 2) sv(1, 2) = sv(2, 1);
    svl(2, 1) = sv(2, 1);
    svl(1, 1) = 0.0;
    const double threshold = english ? f32(3.5) : f32(167.58);
    for (int i = 2; i <= n; ++i) {
        sv(2, i) = sv(1, i) + layer_stress(english, bottom(i) - top(i), gamma(i));
        fill_segment(s, i);
        if (s.critical_depth_option == 1 && s.critical_depth < f32(1e-5) && sv(2, i) > threshold) {
            s.critical_depth = bottom(i);
        }
        if (i < n) sv(1, i + 1) = sv(2, i);
    }
    // A profile whose stress never reaches the threshold has no critical
    // depth within it: no stress is limited.
    if (s.critical_depth_option == 1 && s.critical_depth < f32(1e-5)) s.critical_depth = water_table_sentinel;

    // Critical depth of each segment: the one in force for options above 0,
    // otherwise by diameters from the friction angle of a sand segment, and
    // for other soils that of the nearest sand segment above, else of the
    // deepest sand segment, else 0.
    const double od = english ? s.outside_diameter / f32(12.0) : s.outside_diameter / f32(1000.0);
    auto is_sand = [&](int i) { return s.segment_soil_type(i) < f32(1.5); };
    double deepest_sand_depth = 0.0;
    for (int i = 2; i <= n; ++i) {
        if (is_sand(i)) deepest_sand_depth = sand_critical_depth(s.segment_friction_angle(i), od);
    }
    bool sand_above = false;
    double sand_above_depth = 0.0;
    // The segment found for the last critical depth: consecutive segments
    // mostly share theirs, and the search from the top gives the same one.
    bool searched = false;
    double searched_depth = 0.0;
    int searched_segment = 2;

    for (int i = 2; i <= n; ++i) {
        double lc;
        if (s.critical_depth_option > 0) {
            lc = s.critical_depth;
        } else if (is_sand(i)) {
            lc = sand_critical_depth(s.segment_friction_angle(i), od);
            sand_above = true;
            sand_above_depth = lc;
        } else {
            lc = sand_above ? sand_above_depth : deepest_sand_depth;
        }

        if (bottom(i) < lc) {
            svl(2, i) = sv(2, i);
        } else {
            // Continue the stress from the top of the segment above the first
            // one that reaches the critical depth, with its unit weight.
            if (!searched || !(lc == searched_depth)) {
                int j = 2;
                while (bottom(j) < lc) ++j;
                searched = true;
                searched_depth = lc;
                searched_segment = j;
            }
            const int u = searched_segment - 1;
            const double above = u == 1 ? 0.0 : sv(1, u);
            svl(2, i) = above + layer_stress(english, lc - top(u), gamma(u));
        }
    }
    for (int i = 2; i <= n; ++i) svl(1, i) = svl(2, i - 1);
}

}  // namespace pileaxial
