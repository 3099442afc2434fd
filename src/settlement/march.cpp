// The load-transfer solution: the pile from head to tip cut into equal
// segments, each loaded by the t-z curves at its middle and shortened under
// its axial stiffness, marched from the tip to the head for an assumed tip
// movement.
#include <cmath>

#include "settlement/load_transfer.h"
#include "textio/textio.h"

namespace pileaxial {

namespace {

// The geometry that every march shares.
struct MarchGeometry {
    int segments;   // N, at least 1
    double length;  // Lt, total pile length (in / m)
    double cosb;    // cosine of the batter angle
    double h;       // segment length along the pile
    double hv;      // segment height
};

MarchGeometry march_geometry(const AnalysisState& s) {
    MarchGeometry g;
    g.segments = s.settlement.tz_node_count > 1 ? s.settlement.tz_node_count : 1;
    g.length = s.stickup_length + s.pile_length;
    if (english_units(s)) g.length = g.length * 12.0;
    g.cosb = std::cos(s.batter_angle);
    g.h = g.length / g.segments;
    g.hv = g.cosb * g.length / g.segments;
    return g;
}

// Distance of the middle of segment i from the head along the pile, and its
// vertical depth below the head.
double middle_distance(const MarchGeometry& g, int i) { return g.length - (i - 0.5) * g.h; }
double middle_depth(const MarchGeometry& g, int i) { return g.cosb * g.length - (i - 0.5) * g.hv; }

// Node curves around a vertical depth below the head: lower == upper for one
// curve alone, upper 0 above the first curve (no load transfer).
struct CurveBracket {
    int lower;
    int upper;
};

CurveBracket node_curves_around(const SettlementData& d, double v) {
    const int last = d.tz_curve_count;
    for (int a = 1; a <= last; ++a) {
        if (v < d.tz_curve_depth(a)) return a == 1 ? CurveBracket{0, 0} : CurveBracket{a - 1, a};
        if (v == d.tz_curve_depth(a) || a == last) return {a, a};
    }
    return {0, 0};
}

double load_transfer_between(const AnalysisState& s, CurveBracket b, double v, double z) {
    if (b.upper == 0) return 0.0;
    if (b.lower == b.upper) return curve_load_at(s, b.upper, z);
    const SettlementData& d = s.settlement;
    const double t_lower = curve_load_at(s, b.lower, z);
    const double t_upper = curve_load_at(s, b.upper, z);
    return t_lower + (t_upper - t_lower) * (v - d.tz_curve_depth(b.lower)) /
                         (d.tz_curve_depth(b.upper) - d.tz_curve_depth(b.lower));
}

double interpolate(double x0, double y0, double x1, double y1, double x) {
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

}  // namespace

void build_axial_stiffness_table(AnalysisState& s) {
    SettlementData& d = s.settlement;
    const bool english = english_units(s);
    double length = s.stickup_length + s.pile_length;
    if (english) length = length * 12.0;
    const int points = s.area_point_count < axial_stiffness_limit ? s.area_point_count : axial_stiffness_limit;

    if (s.area_mode < 2 || points < 1) {
        // Uniform section along the whole pile.
        double area;
        if (s.section_area > f32(1e-5))
            area = s.section_area;
        else if (s.tip_area > f32(1e-5))
            area = english ? s.tip_area * 144.0 : s.tip_area;
        else
            area = f32(0.7854) * (s.outside_diameter * s.outside_diameter -
                                  s.circular_inside_diameter * s.circular_inside_diameter);
        const double ae = area * s.elastic_modulus;
        d.axial_stiffness_distance(1) = 0.0;
        d.axial_stiffness_value(1) = ae;
        d.axial_stiffness_distance(2) = length;
        d.axial_stiffness_value(2) = ae;
        d.axial_stiffness_point_count = 1;
        return;
    }
    for (int k = 1; k <= points; ++k) {
        d.axial_stiffness_distance(k) = english ? s.area_point_distance(k) * 12.0 : s.area_point_distance(k);
        d.axial_stiffness_value(k) = s.area_point_value(k) * s.elastic_modulus;
    }
    d.axial_stiffness_point_count = points;
    if (points == 1) {
        // One area point: the same section down to the tip.
        d.axial_stiffness_distance(2) = length;
        d.axial_stiffness_value(2) = d.axial_stiffness_value(1);
    }
}

double axial_stiffness_at(const AnalysisState& s, double distance) {
    const SettlementData& d = s.settlement;
    const int n = d.axial_stiffness_point_count;
    if (n < 2) {
        const double v1 = d.axial_stiffness_value(1);
        const double v2 = d.axial_stiffness_value(2);
        const double d1 = d.axial_stiffness_distance(1);
        const double d2 = d.axial_stiffness_distance(2);
        if (v1 == v2 || d1 == d2) return v1;
        return interpolate(d1, v1, d2, v2, distance);
    }
    for (int k = 2; k <= n; ++k) {
        const double dk = d.axial_stiffness_distance(k);
        if (dk >= distance) {
            const double dk1 = d.axial_stiffness_distance(k - 1);
            if (dk == dk1) return d.axial_stiffness_value(k);
            return interpolate(dk1, d.axial_stiffness_value(k - 1), dk, d.axial_stiffness_value(k), distance);
        }
    }
    // Beyond the last area point the last section holds.
    return d.axial_stiffness_value(n);
}

double tip_load_at(const AnalysisState& s, double z) {
    const SettlementData& d = s.settlement;
    const int n = d.tip_curve_point_count;
    if (n < 2) return 0.0;
    for (int k = 2; k <= n; ++k) {
        const double zk = d.tip_curve_movement(k);
        if (zk >= z) {
            const double zk1 = d.tip_curve_movement(k - 1);
            if (zk <= zk1) return d.tip_curve_load(k);
            return interpolate(zk1, d.tip_curve_load(k - 1), zk, d.tip_curve_load(k), z);
        }
    }
    return d.tip_curve_load(n);
}

double curve_load_at(const AnalysisState& s, int c, double z) {
    const SettlementData& d = s.settlement;
    const int n = d.tz_curve_point_count(c);
    if (n < 1) return 0.0;
    for (int k = 1; k <= n; ++k) {
        const double zk = d.tz_curve_movement(c, k);
        if (zk >= z) {
            // At or below the first point (a negative movement) the first
            // point's t; two points at the same movement give the later one.
            if (k == 1 || z == zk) return d.tz_curve_load(c, k);
            const double zk1 = d.tz_curve_movement(c, k - 1);
            if (zk <= zk1) return d.tz_curve_load(c, k);
            return interpolate(zk1, d.tz_curve_load(c, k - 1), zk, d.tz_curve_load(c, k), z);
        }
    }
    return d.tz_curve_load(c, n);
}

double load_transfer_at(const AnalysisState& s, double v, double z) {
    return load_transfer_between(s, node_curves_around(s.settlement, v), v, z);
}

void set_assumed_tip_movements(AnalysisState& s) {
    constexpr double movements_in[9] = {f32(0.0001), f32(0.001), f32(0.005), f32(0.01), f32(0.05),
                                        f32(0.1),    f32(0.5),   f32(1.0),   f32(2.0)};
    SettlementData& d = s.settlement;
    for (int m = 1; m <= 9; ++m) {
        const double z = movements_in[m - 1];
        d.assumed_tip_movements(m) = english_units(s) ? z : z / f32(39.37);
    }
    d.tip_movement_count = 9;
    d.settlement_point_count = 9;
}

void prepare_march(AnalysisState& s) {
    SettlementData& d = s.settlement;
    const MarchGeometry g = march_geometry(s);
    // The node curves lie in order of depth and the segment middles rise
    // from the tip, so the search for each middle, from the head down,
    // resumes where the one above it stopped.
    const int last = d.tz_curve_count;
    int a = 1;
    for (int i = g.segments; i >= 1; --i) {
        const double v = middle_depth(g, i);
        while (a < last && v > d.tz_curve_depth(a)) ++a;
        CurveBracket b{0, 0};
        if (last >= 1) {
            if (v < d.tz_curve_depth(a))
                b = a == 1 ? CurveBracket{0, 0} : CurveBracket{a - 1, a};
            else
                b = {a, a};
        }
        d.segment_lower_curve(i) = b.lower;
        d.segment_upper_curve(i) = b.upper;
        d.segment_stiffness(i) = axial_stiffness_at(s, middle_distance(g, i));
    }
}

void march_from_tip(AnalysisState& s, int m) {
    SettlementData& d = s.settlement;
    const bool english = english_units(s);
    const MarchGeometry g = march_geometry(s);
    const double perimeter_area = f32(3.1416) * s.outside_diameter * g.h;
    const double zero_friction = english ? s.zero_friction_length * 12.0 : s.zero_friction_length;
    const double tolerance = f32(0.0001);

    const double zt = d.assumed_tip_movements(m);
    const double qt = tip_load_at(s, zt);
    d.node_load(1) = qt;
    d.node_movement(1) = zt;
    d.settlement_tip_load(m) = qt;

    for (int i = 1; i <= g.segments; ++i) {
        const double p_bottom = d.node_load(i);
        const double z_bottom = d.node_movement(i);
        const double distance = middle_distance(g, i);
        const double depth = middle_depth(g, i);
        const CurveBracket curves{d.segment_lower_curve(i), d.segment_upper_curve(i)};
        const double ae = d.segment_stiffness(i);
        const bool no_friction = distance < zero_friction;

        double x = z_bottom;
        double p_middle = 0.0;
        double p_top = 0.0;
        double z_top = 0.0;
        double x_next = 0.0;
        for (int pass = 1;; ++pass) {
            const double t = no_friction ? 0.0 : load_transfer_between(s, curves, depth, x);
            const double dp = perimeter_area * t;
            p_middle = p_bottom + dp / 2.0;
            p_top = p_bottom + dp;
            z_top = z_bottom + g.h * p_middle / ae;
            x_next = z_bottom + (g.h / 4.0) * (p_bottom + p_middle) / ae;
            if (std::fabs(x_next - x) <= tolerance || pass >= iteration_pass_limit) break;
            if (pass <= plain_iteration_passes) {
                x = x_next;
            } else {
                // A soft segment in stiff soil overshoots back and forth:
                // damp the step, more strongly the longer it goes on.
                const int halvings = (pass - plain_iteration_passes - 1) / relaxation_halving_passes;
                const double w = std::ldexp(first_relaxation_factor, -halvings);
                x = x + w * (x_next - x);
            }
        }
        d.node_load(i + 1) = p_top;
        d.node_movement(i + 1) = z_top;
        write_record(unit_plot, "skip 3, E10.3, skip 3, E10.3, skip 3, E10.3",
                     {english ? distance / 12.0 : distance, english ? p_middle / 1000.0 : p_middle, x_next});
    }
    d.settlement_top_load(m) = d.node_load(g.segments + 1);
    d.settlement_top_movement(m) = d.node_movement(g.segments + 1);
}

void solve_load_transfer(AnalysisState& s) {
    set_unit_labels(s);
    build_layer_tz_curves(s);
    build_node_tz_curves(s);
    build_axial_stiffness_table(s);
    build_tip_qz_curve(s);
    set_assumed_tip_movements(s);
    prepare_march(s);
    for (int m = 1; m <= s.settlement.tip_movement_count; ++m) march_from_tip(s, m);
}

}  // namespace pileaxial
