// t-z curves of the pile shaft and the Q-z curve of the tip, built from the
// cumulative skin friction and the tip resistance of the method chosen for
// the load-transfer analysis.
#include <algorithm>
#include <cmath>

#include "settlement/load_transfer.h"
#include "state/to_int.h"
#include "textio/textio.h"

namespace pileaxial {

namespace {

// The zero point plus the nine entries of each shape table, which are read at k - 2. Changing this
// number means changing the length of every table too.
constexpr int curve_points = 10;

// Movements in inches become metres in SI.
constexpr double inches_per_metre = f32(39.37);

// API RP-2A clay shape: z / D and t / tmax of points 2 to 10.
constexpr double api_clay_z_over_d[9] = {f32(0.0016), f32(0.0031), f32(0.0057), f32(0.008), f32(0.01),
                                         f32(0.02),   f32(0.03),   f32(0.05),   f32(0.2)};
// The peak is reached at point 6, a movement of 1% of the diameter; from there on 0.9 of it
// remains.
constexpr double api_clay_ratio[9] = {f32(0.3), f32(0.5), f32(0.75), f32(0.9), f32(1.0),
                                      f32(0.9), f32(0.9), f32(0.9),  f32(0.9)};

// USACE movements (in) of points 2 to 10, shared by the clay and sand shapes.
constexpr double usace_z[9] = {f32(0.01), f32(0.02), f32(0.04), f32(0.06), f32(0.08),
                               f32(0.12), f32(0.16), f32(0.5),  f32(10.0)};
// Peaks at 0.08 in and falls to a lasting 0.93. The sand curve uses only the movements above, not
// these ratios.
constexpr double usace_clay_ratio[9] = {f32(0.18), f32(0.38), f32(0.79), f32(0.97), f32(1.0),
                                        f32(0.97), f32(0.93), f32(0.93), f32(0.93)};

// API RP-2A sand shape: z (in) and t / tmax of points 2 to 10.
constexpr double api_sand_z[9] = {f32(0.01), f32(0.02), f32(0.04), f32(0.06), f32(0.08),
                                  f32(0.09), f32(0.1),  f32(0.5),  f32(2.0)};
// Rises in a straight line to the full value at 0.1 in and stays there.
constexpr double api_sand_ratio[9] = {f32(0.1), f32(0.2), f32(0.4), f32(0.6), f32(0.8),
                                      f32(0.9), f32(1.0), f32(1.0), f32(1.0)};

// API RP-2A tip shape: z / D and Q / Qp of points 2 to 10.
constexpr double api_tip_z_over_d[9] = {f32(0.0005), f32(0.001), f32(0.002), f32(0.013), f32(0.042),
                                        f32(0.073),  f32(0.1),   f32(0.15),  f32(0.2)};
// The full tip resistance is reached at a movement of 10% of the diameter.
constexpr double api_tip_ratio[9] = {f32(0.0625), f32(0.125), f32(0.25), f32(0.5), f32(0.75),
                                     f32(0.9),    f32(1.0),   f32(1.0),  f32(1.0)};

// USACE tip movements (in) of points 2 to 10.
constexpr double usace_tip_z[9] = {f32(0.0001), f32(0.005), f32(0.01), f32(0.05), f32(0.1),
                                   f32(0.2),    f32(0.5),   f32(1.0),  f32(2.0)};

// Soil intervals thinner than this get no curves of their own.
const double thinnest_interval = f32(0.11);

// The shape tables start at point 2, so each curve needs its origin set here.
void set_first_point_zero(SettlementData& d, int c) {
    d.tz_curve_load(c, 1) = 0.0;
    d.tz_curve_movement(c, 1) = 0.0;
}

// Friction angle of the segment that holds a soil point's depth, for a point
// without an angle of its own. The upper end of an interval takes the
// segment that starts at or above the depth and reaches below it, the lower
// end the segment that ends at or below it, so both lie inside the interval.
double segment_angle_at(const AnalysisState& s, double depth, bool upper_end) {
    // The two comparisons differ only at a segment boundary. With segments ending at 10 and 20,
    // depth 10 gives the second segment for an upper end and the first for a lower end.
    const int n = s.segment_count;
    if (n < 1) return 0.0;
    for (int i = 1; i <= n; ++i) {
        const double bottom = s.segment_bottom_depth(i);
        if (upper_end ? depth < bottom : depth <= bottom) return s.segment_friction_angle(i);
    }
    // Below all segments the last one stands in.
    return s.segment_friction_angle(n);
}

double point_angle(const AnalysisState& s, int j, bool upper_end) {
    const double phi = s.soil_point_friction_angle(j);
    // An angle of zero counts as not given, and the segments supply it instead.
    if (phi < f32(1e-10)) return segment_angle_at(s, s.soil_point_depth(j), upper_end);
    return phi;
}

// Curve depth below the ground surface in the units of the grid lookup.
double below_ground(const AnalysisState& s, double curve_depth, double hs) {
    // In English units the curve depth is in inches and `hs` in feet; the result stays in inches,
    // as unit_side_resistance_at expects. In SI everything is in metres.
    return english_units(s) ? curve_depth - 12.0 * hs : curve_depth - hs;
}

void write_curve_headings(const AnalysisState& s) {
    write_record(unit_report, "skip 8, \"T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD \", \"TRANSFER   PILE MOVEMENT\"");
    if (english_units(s))
        write_record(unit_report, "skip 11, \"NO.\", skip 6, \"POINTS\", skip 8, A3, skip 14, A3, skip 13, A3 /",
                     {s.label_length, "PSI", s.label_small_length});
    else
        write_record(unit_report, "skip 11, \"NO.\", skip 6, \"POINTS\", skip 8, A3, skip 14, A3, skip 13, A3 /",
                     {s.label_length, s.label_stress, s.label_length});
}

}  // namespace

// Unit friction is the slope of the cumulative friction along the pile divided by the perimeter.
// The depth is vertical and below ground, in inches in English units. Fewer than two grid points
// allow no slope and give zero.
double unit_side_resistance_at(const AnalysisState& s, double depth) {
    const int m = s.grid_point_count;
    if (m < 2) return 0.0;
    double d = depth;
    if (english_units(s)) d = d / 12.0;
    // The grid holds lengths along the pile; a battered pile reaches a
    // vertical depth at a longer length.
    d = d / std::cos(s.batter_angle);
    // The first grid point below the depth (the grid lies in order along
    // the pile), or the last one.
    const double* const first = &s.grid_depth(2);
    const double* const end = &s.grid_depth(m) + 1;
    // The search starts at point 2 so that point i - 1 exists. A depth equal to a grid depth takes
    // the next point: with depths 0, 1, 2, 3 both 1 and 1.5 give i = 3.
    const double* const below = std::upper_bound(first, end, d);
    const int i = below == end ? m : 2 + static_cast<int>(below - first);
    const auto& c = s.grid_cumulative_friction;
    // This one spacing also serves the differences that reach point i + 1, so the grid must be
    // evenly spaced around the depth.
    const double dz = s.grid_depth(i) - s.grid_depth(i - 1);
    double slope;
    // The last point has no successor, so the slope looks back.
    if (i == m)
        slope = (c(i) - c(i - 1)) / dz;
    else if (c(i - 1) <= f32(1e-5))
        slope = (c(i + 1) - c(i)) / dz;
    else
        slope = (c(i + 1) - c(i - 1)) / (2.0 * dz);
    // From thousands of pounds per foot to psi, with the diameter in inches: a slope of 2 and a
    // diameter of 12 give 2000 / 12 / 12 / 3.1416 = 4.42. The SI line needs the diameter in
    // metres.
    if (english_units(s)) return slope * 1000.0 / s.outside_diameter / 12.0 / f32(3.1416);
    return slope / s.outside_diameter / f32(3.1416);
}

// Expects tz_curve_tmax(c) to be set. The API movements scale with the diameter, whose unit they
// take over; the USACE movements are fixed lengths whatever the pile size.
void build_clay_tz_curve(AnalysisState& s, int c) {
    SettlementData& d = s.settlement;
    const double tmax = d.tz_curve_tmax(c);
    set_first_point_zero(d, c);
    const bool usace = s.load_transfer_method == order_usace;
    for (int k = 2; k <= curve_points; ++k) {
        if (usace) {
            double z = usace_z[k - 2];
            if (!english_units(s)) z = z / inches_per_metre;
            d.tz_curve_movement(c, k) = z;
            d.tz_curve_load(c, k) = usace_clay_ratio[k - 2] * tmax;
        } else {
            d.tz_curve_movement(c, k) = api_clay_z_over_d[k - 2] * s.outside_diameter;
            d.tz_curve_load(c, k) = api_clay_ratio[k - 2] * tmax;
        }
    }
}

// Plateaus joined by ramps over 28 to 31, 32 to 34 and 35 to 38 degrees. An angle of 30 gives 6000
// + 1333.3 * 2 = 8666.6. The result is in psf per inch, to suit the hyperbola of the sand curve.
double usace_sand_stiffness(double phi) {
    const double ramp = f32(1333.3);
    if (phi <= 28.0) return 6000.0;
    if (phi <= 31.0) return 6000.0 + ramp * (phi - 28.0);
    if (phi <= 32.0) return 10000.0;
    if (phi <= 34.0) return 10000.0 + ramp * (phi - 32.0);
    if (phi <= 35.0) return 14000.0;
    if (phi <= 38.0) return 14000.0 + ramp * (phi - 35.0);
    return 18000.0;
}

// Besides tmax, the USACE branch needs the friction angle of curve c to be set beforehand.
void build_sand_tz_curve(AnalysisState& s, int c) {
    SettlementData& d = s.settlement;
    const double tmax = d.tz_curve_tmax(c);
    const bool english = english_units(s);
    set_first_point_zero(d, c);
    if (s.load_transfer_method != order_usace) {
        for (int k = 2; k <= curve_points; ++k) {
            double z = api_sand_z[k - 2];
            if (!english) z = z / inches_per_metre;
            d.tz_curve_movement(c, k) = z;
            d.tz_curve_load(c, k) = api_sand_ratio[k - 2] * tmax;
        }
        return;
    }
    // Hyperbola in psf and inches through the fixed movements.
    const double psf_per_unit = english ? 144.0 : f32(20.89);
    const double t_psf = tmax * psf_per_unit;
    const double k_initial = usace_sand_stiffness(d.tz_curve_friction_angle(c));
    for (int k = 2; k <= curve_points; ++k) {
        const double z = usace_z[k - 2];
        double t = 0.0;
        // The curve starts with slope k_initial and approaches tmax without reaching it. For tmax
        // = 10 psi and a stiffness of 10000, a movement of 0.08 in gives 514.3 psf, or 3.57 psi.
        // The guard avoids a division by zero and leaves a curve without friction at zero load.
        if (t_psf > f32(1e-9)) t = z / (z / t_psf + 1.0 / k_initial) / psf_per_unit;
        d.tz_curve_load(c, k) = t;
        d.tz_curve_movement(c, k) = english ? z : z / inches_per_metre;
    }
}

// Kind 2 is clay; every other value is treated as sand.
void build_tz_curve_by_kind(AnalysisState& s, int c) {
    if (s.settlement.tz_curve_soil_kind(c) == 2)
        build_clay_tz_curve(s, c);
    else
        build_sand_tz_curve(s, c);
}

namespace {

// The soil at `depth` from the search of the soil intervals `first` to the
// last: the first interval thick enough whose bottom lies at the depth or
// below, else the deepest thick enough. `found` is the interval the search
// stopped at (0 when it took the deepest).
SoilAtDepth soil_in_intervals(const AnalysisState& s, double depth, int first, int& found,
                              IntervalAngles* angles = nullptr) {
    const int p = s.soil_point_count;
    found = 0;
    if (p < 1) return {2, 0.0};
    int chosen = 0;
    int deepest = 0;
    for (int j = first; j < p; ++j) {
        if (s.soil_point_depth(j + 1) - s.soil_point_depth(j) < thinnest_interval) continue;
        deepest = j;
        if (s.soil_point_depth(j + 1) >= depth) {
            chosen = j;
            break;
        }
    }
    found = chosen;
    if (chosen == 0) chosen = deepest;
    if (chosen == 0) {
        // No interval thick enough: the deepest soil point stands for the soil.
        return {s.soil_point_type(p) == 1.0 ? 1 : 2, point_angle(s, p, true)};
    }
    const int j = chosen;
    const int kind = s.soil_point_type(j) == 1.0 && s.soil_point_type(j + 1) == 1.0 ? 1 : 2;
    const double top = s.soil_point_depth(j);
    const double bottom = s.soil_point_depth(j + 1);
    double phi_top;
    double phi_bottom;
    if (angles != nullptr && angles->interval == j) {
        phi_top = angles->top;
        phi_bottom = angles->bottom;
    } else {
        phi_top = point_angle(s, j, true);
        phi_bottom = point_angle(s, j + 1, false);
        if (angles != nullptr) *angles = {j, phi_top, phi_bottom};
    }
    double w = (depth - top) / (bottom - top);
    if (w < 0.0) w = 0.0;
    if (w > 1.0) w = 1.0;
    return {kind, phi_top + (phi_bottom - phi_top) * w};
}

}  // namespace

SoilAtDepth soil_at_depth(const AnalysisState& s, double depth) {
    int found = 0;
    return soil_in_intervals(s, depth, 1, found);
}

// Every interval before the one found for a depth failed for that depth,
// and so fails for any depth at or below it: the search for such a depth
// starts at the interval found.
SoilAtDepth SoilWalk::at(const AnalysisState& s, double depth) {
    if (!(depth >= found_depth_)) first_ = 1;
    int found = 0;
    const SoilAtDepth soil = soil_in_intervals(s, depth, first_, found, &angles_);
    if (found > 0) {
        first_ = found;
        found_depth_ = depth;
    }
    return soil;
}

// Makes three curves per soil interval, at its top, middle and bottom, and writes them out. It
// must run before the node curves, which take tz_node_count from here and overwrite these curves,
// and it must run once per analysis because it rescales the diameters in SI.
void build_layer_tz_curves(AnalysisState& s) {
    SettlementData& d = s.settlement;
    const bool english = english_units(s);
    d.tz_node_count = s.node_count;
    const double hs = s.stickup_length * std::cos(s.batter_angle);

    const bool stickup = s.stickup_length > f32(1e-6);
    int m = 0;
    if (stickup) {
        // The free length above ground takes the first group of three curves, with no friction.
        // Its lowest curve stays 0.1 short of the ground surface.
        m = 1;
        const double depths_si[3] = {0.0, hs / 2.0, hs - f32(0.1)};
        const double depths_en[3] = {0.0, 6.0 * hs, 12.0 * hs - f32(0.1)};
        for (int c = 1; c <= 3; ++c) {
            d.tz_curve_soil_kind(c) = 2;
            d.tz_curve_friction_angle(c) = 0.0;
            d.tz_curve_tmax(c) = 0.0;
            d.tz_curve_depth(c) = english ? depths_en[c - 1] : depths_si[c - 1];
        }
    }
    bool any_interval = false;
    for (int j = 1; j < s.soil_point_count; ++j) {
        const double dj = s.soil_point_depth(j);
        const double dj1 = s.soil_point_depth(j + 1);
        if (dj1 - dj < thinnest_interval) continue;
        any_interval = true;
        ++m;
        const int kind = s.soil_point_type(j) == 1.0 && s.soil_point_type(j + 1) == 1.0 ? 1 : 2;
        const double phi = s.soil_point_friction_angle(j);
        const double phi1 = s.soil_point_friction_angle(j + 1);
        double depths[3];
        if (english) {
            // An interval from 10 to 20 ft without stick-up gives 120, 180.3 and 239.5 in. The
            // last depth stops short of the boundary, so the curve belongs to this interval and
            // not to the next.
            depths[0] = 12.0 * dj + 12.0 * hs;
            depths[1] = 6.0 * (dj + dj1) + f32(0.3) + 12.0 * hs;
            depths[2] = 12.0 * dj1 - 0.5 + 12.0 * hs;
        } else {
            depths[0] = dj + hs;
            depths[1] = (dj + dj1) / 2.0 + hs;
            depths[2] = dj1 - f32(0.1) + hs;
        }
        const double angles[3] = {phi, (phi + phi1) / 2.0, phi1};
        for (int k = 0; k < 3; ++k) {
            // Group m fills curves 3m - 2 to 3m: the first group 1 to 3, the second 4 to 6.
            const int c = 3 * m - 2 + k;
            d.tz_curve_soil_kind(c) = kind;
            d.tz_curve_depth(c) = depths[k];
            d.tz_curve_friction_angle(c) = angles[k];
        }
    }
    // Without an interval of sufficient thickness the stick-up curves are dropped as well.
    d.tz_curve_count = any_interval ? 3 * m : 0;

    // From millimetres to metres. This must precede the loop below, since both the unit friction
    // and the API clay movements use the diameter, and the later curve routines rely on it too.
    if (!english) {
        s.outside_diameter = s.outside_diameter / 1000.0;
        s.circular_inside_diameter = s.circular_inside_diameter / 1000.0;
    }

    const int first_soil_curve = stickup ? 4 : 1;
    for (int c = 1; c <= d.tz_curve_count; ++c) {
        d.tz_curve_tmax(c) = c < first_soil_curve ? 0.0 : unit_side_resistance_at(s, below_ground(s, d.tz_curve_depth(c), hs));
        d.tz_curve_number(c) = c;
        d.tz_curve_point_count(c) = curve_points;
        build_tz_curve_by_kind(s, c);
    }

    write_curve_headings(s);
    // Stick-up curves are left out of the output. With stick-up and two intervals there are nine
    // curves, of which six are written and numbered from 1. The plot file gets this count ahead of
    // the curves.
    const int written = d.tz_curve_count > 0 ? d.tz_curve_count - (first_soil_curve - 1) : 0;
    write_free_form_integers(unit_plot, {written});
    for (int c = first_soil_curve; c <= d.tz_curve_count; ++c) {
        const int n = c - (first_soil_curve - 1);
        // Depths are held from the pile head and printed from the ground surface, in feet or
        // metres.
        const double depth = english ? d.tz_curve_depth(c) / 12.0 - hs : d.tz_curve_depth(c) - hs;
        for (int unit : {unit_report, unit_plot})
            write_record(unit, "skip 8, I5, I11, E16.4", {n, d.tz_curve_point_count(c), depth});
        for (int k = 1; k <= curve_points; ++k)
            for (int unit : {unit_report, unit_plot})
                write_record(unit, "skip 40, E17.4, E16.4", {d.tz_curve_load(c, k), d.tz_curve_movement(c, k)});
    }
}

void build_node_tz_curves(AnalysisState& s) {
    SettlementData& d = s.settlement;
    const bool english = english_units(s);
    const int n = d.tz_node_count;
    d.tz_curve_count = n > 1 ? n - 1 : 0;
    const double hs = s.stickup_length * std::cos(s.batter_angle);
    const double cosb = std::cos(s.batter_angle);
    const bool stickup = s.stickup_length > f32(1e-6);
    const int curves = n > 1 ? n : 1;
    SoilWalk soil_walk;
    for (int c = 1; c <= curves; ++c) {
        // Curve 1 at the ground surface, curve n at the pile tip.
        const double dc = n > 1 ? static_cast<double>(c - 1) / static_cast<double>(n - 1) * cosb * s.pile_length : 0.0;
        d.tz_curve_depth(c) = english ? 12.0 * (dc + hs) : dc + hs;
        if (n < 2 || (c == 1 && stickup))
            d.tz_curve_tmax(c) = 0.0;
        else
            d.tz_curve_tmax(c) = unit_side_resistance_at(s, english ? 12.0 * dc : dc);
        const SoilAtDepth soil = soil_walk.at(s, dc);
        d.tz_curve_soil_kind(c) = soil.kind;
        d.tz_curve_friction_angle(c) = soil.friction_angle;
        d.tz_curve_number(c) = c;
        d.tz_curve_point_count(c) = curve_points;
        build_tz_curve_by_kind(s, c);
    }
}

void build_tip_qz_curve(AnalysisState& s) {
    SettlementData& d = s.settlement;
    const bool english = english_units(s);
    const int m = s.grid_point_count;
    double qp = m >= 1 ? s.grid_tip_resistance(m) : 0.0;
    if (english) qp = qp * 1000.0;
    const double dia = s.outside_diameter;
    d.tip_curve_point_count = curve_points;
    d.tip_curve_load(1) = 0.0;
    d.tip_curve_movement(1) = 0.0;

    if (s.load_transfer_method != order_usace) {
        for (int k = 2; k <= curve_points; ++k) {
            d.tip_curve_movement(k) = api_tip_z_over_d[k - 2] * dia;
            d.tip_curve_load(k) = api_tip_ratio[k - 2] * qp;
        }
    } else {
        // The soil at the tip: the first soil point at or below the tip.
        const int p = s.soil_point_count;
        const double tip_depth = std::cos(s.batter_angle) * s.pile_length;
        int j = p;
        for (int k = 1; k <= p; ++k) {
            if (s.soil_point_depth(k) >= tip_depth) {
                j = k;
                break;
            }
        }
        const int type = j >= 1 ? truncate_to_int(s.soil_point_type(j)) : 0;
        const bool granular = type == 1 || type == 3;
        // The tip grid point can lie below the last segment: it takes the
        // last segment's reference movement.
        const int tip_segment = std::min(m, s.segment_count);
        double zu = tip_segment >= 1 ? s.segment_tip_reference_movement(tip_segment) : 0.0;
        if (!(zu > 0.0)) zu = f32(0.05) * dia;
        const int last_curve = d.tz_node_count > 1 ? d.tz_node_count - 1 : 1;
        const double phi = d.tz_curve_friction_angle(last_curve);
        for (int k = 2; k <= curve_points; ++k) {
            double z = usace_tip_z[k - 2];
            if (!english) z = z / inches_per_metre;
            double q;
            if (granular) {
                const double r = z / zu;
                if (phi <= 31.0)
                    q = qp * std::sqrt(r);
                else if (phi <= 38.0)
                    q = qp * std::pow(r, f32(0.333));
                else
                    q = qp * std::pow(r, 0.25);
            } else {
                const double rising = f32(0.5) * qp * std::sqrt(z / (f32(0.01) * dia));
                q = qp < rising ? qp : rising;
            }
            d.tip_curve_movement(k) = z;
            d.tip_curve_load(k) = q;
        }
    }

    write_record(unit_report, "/ / / skip 8, \"TIP   LOAD\", skip 8, \"TIP MOVEMENT\" / skip 12, A3, skip 15, A3 /",
                 {s.label_force, english ? s.label_small_length : s.label_length});
    for (int k = 1; k <= curve_points; ++k) {
        const double load = english ? d.tip_curve_load(k) / 1000.0 : d.tip_curve_load(k);
        for (int unit : {unit_report, unit_plot})
            write_record(unit, "E18.4, E19.4", {load, d.tip_curve_movement(k)});
    }
}

}  // namespace pileaxial
