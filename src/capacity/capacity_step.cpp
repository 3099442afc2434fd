// The capacity step of one method: unit end bearing, tip force at every
// segment end, friction of the soil plug inside the pile, the annulus
// resistance at the grid points, and the tip decision between the full
// section and the annulus with plug friction (or the self weight under
// tension loading).
//
// Node values are kept as segment pairs: (1, i) the top of segment i, (2, i)
// its bottom. The bottom of segment i and the top of segment i + 1 lie at
// the same depth but keep separate values.
#include <algorithm>
#include <cmath>

#include "capacity/capacity.h"
#include "capacity/cpt.h"
#include "capacity/geometry.h"
#include "capacity/segment_search.h"

namespace pileaxial {

namespace {

const double depth_tolerance = f32(1e-6);
using Nodes = CapacityWork::Nodes;

// Node value of v at depth d, linear within the segment that holds d; the
// last segment's bottom value below it.
double node_value_at(const AnalysisState& s, SegmentWalk& walk, const Nodes& v, double d) {
    const SegmentAt at = walk.seek(s, d);
    if (at.k == 0) return 0.0;
    if (at.below_last) return v(2, at.k);
    const double h = s.segment_thickness(at.k);
    const double top = at.through - h;
    return v(1, at.k) + (v(2, at.k) - v(1, at.k)) * (d - top) / h;
}

// Tip force on the annulus (or on the given tip area) at every node. The
// CPT-based methods and the user-specified method take the cone resistance
// at the node on an open tip.
void tip_force_per_node(AnalysisState& s) {
    const bool english = s.unit_system == 1;
    const double pa = english ? f32(2.1168) : f32(100.0);
    const bool cone = s.method_code >= code_ngi && s.inside_diameter > f32(1e-4);
    const int n = s.segment_count;
    for (int i = 1; i <= n; ++i) {
        for (int end = 1; end <= 2; ++end) {
            double q = s.segment_unit_bearing(end, i);
            if (cone) {
                // The node belongs to the segment whose top lies at its depth;
                // below the last segment there is none (column and blow
                // count 0).
                const int k = 2 * i - 2 + end;
                const int seg = k / 2 + 1;
                const double depth = (k / 2) * s.vertical_increment;
                const double raw = seg <= n ? s.segment_cpt_qc(seg) : 0.0;
                const double blows = seg <= n ? s.segment_blow_count(seg) : 0.0;
                if (raw >= f32(1e-5)) {
                    q = english ? raw / f32(1000) : raw;
                } else if (s.cpt_count > 0) {
                    const double profile = cpt_qc_at_depth(s, depth);
                    q = english ? profile / f32(1000) : profile;
                } else if (s.cpt_count == 0) {
                    const double per_blow = f32(2.8) * pa;
                    q = blows * per_blow;
                } else {
                    q = english ? raw / f32(1000) : raw;
                }
            }
            if (s.tip_area > f32(1e-4)) {
                s.segment_tip_force(end, i) = q * s.tip_area;
            } else if (english) {
                s.segment_tip_force(end, i) =
                    q * f32(0.7853975) * (s.outside_diameter * s.outside_diameter - s.inside_diameter * s.inside_diameter) /
                    f32(144);
            } else {
                s.segment_tip_force(end, i) =
                    q * f32(0.7853975) * (s.outside_diameter * s.outside_diameter - s.inside_diameter * s.inside_diameter) /
                    f32(1000000);
            }
        }
    }
}

// Unit friction of the soil plug at every node and the plug friction
// summed from the ground surface down. Also sets the segment thicknesses,
// which the node interpolation of the grid stage sums.
void plug_friction(AnalysisState& s) {
    CapacityWork& w = s.capacity;
    const int code = s.method_code;
    const bool method_slice = code == code_fhwa || code == code_usace || (code >= code_api && code <= code_uwa);
    const double plug_diameter = s.unit_system == 1 ? s.inside_diameter / f32(12) : s.inside_diameter / f32(1000);
    double cumulative = 0.0;
    for (int i = 1; i <= s.segment_count; ++i) {
        const double h = s.segment_bottom_depth(i) - s.segment_top_depth(i);
        s.segment_thickness(i) = h;
        double f_top;
        double f_bot;
        if (s.segment_soil_type(i) - f32(1.0) > f32(1e-6)) {
            const double stress = std::max(f32(1e-10), s.segment_vertical_stress(2, i));
            s.segment_vertical_stress(2, i) = stress;
            const double psi = std::max(f32(1e-10), s.segment_undrained_strength(i) / stress);
            double alpha = psi <= f32(1) ? f32(0.5) / std::sqrt(psi) : f32(0.5) / std::pow(psi, f32(0.25));
            alpha = std::min(f32(1), alpha);
            f_top = alpha * s.segment_remolded_strength(i);
            f_bot = f_top;
            if (method_slice) {
                f_top = s.method_plug_unit_friction(code)(1, i);
                f_bot = f_top;
            }
        } else {
            // No negative interface angle (a sand interval grading towards a
            // clay point of friction angle 0).
            double delta = s.segment_friction_angle(i) - f32(5);
            if (delta < 0.0) delta = 0.0;
            const double t = s.segment_earth_pressure(i) * std::tan(delta / f32(57.2958));
            f_top = std::min(s.segment_max_unit_friction(i), t * s.segment_vertical_stress(1, i));
            f_bot = std::min(s.segment_max_unit_friction(i), t * s.segment_vertical_stress(2, i));
            if (method_slice) {
                f_top = s.method_plug_unit_friction(code)(1, i);
                f_bot = s.method_plug_unit_friction(code)(2, i);
            }
        }
        w.segment_plug_unit_friction(1, i) = f_top;
        w.segment_plug_unit_friction(2, i) = f_bot;
        const double increment = (f_top + f_bot) * h * f32(1.570795) * plug_diameter;
        w.segment_cumulative_plug_friction(1, i) = cumulative;
        cumulative = cumulative + increment;
        w.segment_cumulative_plug_friction(2, i) = cumulative;
    }
}

// Tip force plus plug friction at every node; an unplugged pile carries no
// plug friction.
void end_total(AnalysisState& s) {
    CapacityWork& w = s.capacity;
    for (int i = 1; i <= s.segment_count; ++i) {
        for (int end = 1; end <= 2; ++end) {
            if (s.plug_condition == 2) w.segment_cumulative_plug_friction(end, i) = 0.0;
            w.segment_end_resistance(end, i) = s.segment_tip_force(end, i) + w.segment_cumulative_plug_friction(end, i);
        }
    }
}

// Annulus resistance at the grid points: the end resistance at the grid
// depth less the plug friction above the enhanced end section.
void end_values_at_nodes(AnalysisState& s) {
    CapacityWork& w = s.capacity;
    const int m = grid_count(s);
    SegmentWalk at_grid;
    SegmentWalk at_end_section;
    for (int j = 1; j <= m; ++j) {
        const double z = (j - 1) * s.vertical_increment;
        if (j == 1) {
            w.grid_end_resistance(1) = w.segment_end_resistance(1, 1);
            w.grid_end_section_plug_friction(1) = 0.0;
        } else {
            w.grid_end_resistance(j) = node_value_at(s, at_grid, w.segment_end_resistance, z);
            const double d = z - s.end_section_length;
            w.grid_end_section_plug_friction(j) =
                d > depth_tolerance ? node_value_at(s, at_end_section, w.segment_cumulative_plug_friction, d) : 0.0;
        }
        s.grid_annulus_resistance(j) = w.grid_end_resistance(j) - w.grid_end_section_plug_friction(j);
    }
}

// Integrals from the ground surface to a depth of the full-section force
// (linear within a segment) and of the maximum bearing force (constant
// within a segment), for depths that do not decrease; below the last
// segment its bottom values are held.
struct ForceIntegral {
    SegmentWalk walk;
    int whole = 0;          // segments 1 .. whole are summed
    double full_sum = 0.0;  // sum of (F_top + F_bot) / 2 x h
    double max_sum = 0.0;   // sum of W x h

    void add_whole_segments(const AnalysisState& s, int through) {
        const CapacityWork& w = s.capacity;
        while (whole < through) {
            ++whole;
            const double h = s.segment_thickness(whole);
            full_sum = full_sum + (w.segment_full_section_force(1, whole) + w.segment_full_section_force(2, whole)) /
                                      f32(2) * h;
            max_sum = max_sum + w.segment_max_bearing_force(whole) * h;
        }
    }

    void at(const AnalysisState& s, double d, double& full, double& max) {
        const CapacityWork& w = s.capacity;
        const SegmentAt seg = walk.seek(s, d);
        const int k = seg.k;
        if (k == 0) {
            full = 0.0;
            max = 0.0;
            return;
        }
        if (seg.below_last) {
            add_whole_segments(s, k);
            full = full_sum + w.segment_full_section_force(2, k) * (d - seg.through);
            max = max_sum + w.segment_max_bearing_force(k) * (d - seg.through);
            return;
        }
        add_whole_segments(s, k - 1);
        const double h = s.segment_thickness(k);
        const double top = seg.through - h;
        const double f_top = w.segment_full_section_force(1, k);
        const double f_d = f_top + (w.segment_full_section_force(2, k) - f_top) * (d - top) / h;
        full = full_sum + (f_top + f_d) / f32(2) * (d - top);
        max = max_sum + w.segment_max_bearing_force(k) * (d - top);
    }
};

// Self weight of the pile down to grid depth z (kip / kN), buoyed below the
// water table.
double self_weight(const AnalysisState& s, double z, bool closed) {
    const bool english = s.unit_system == 1;
    double pile_weight;
    if (s.pile_type == 2) {
        pile_weight = english ? f32(0.05) : f32(7.8543506);
    } else if (s.pile_type == 3) {
        pile_weight = english ? f32(0.15) : f32(23.563051);
    } else {
        pile_weight = english ? f32(0.49) : f32(76.97263);
    }
    const double water_weight = english ? f32(0.0624) : f32(9.8);
    double material;
    if (s.section_area > f32(1e-6)) {
        material = english ? s.section_area / f32(144) : s.section_area;
    } else {
        material = ring_area(s, s.outside_diameter, s.circular_inside_diameter);
    }
    const double od = s.outside_diameter;
    const double shaft = english ? f32(0.7853975) * (od * od) / f32(144) : f32(0.7853975) * (od * od) / f32(1000000);
    const double wt = s.water_table_depth;
    const double ls = s.stickup_length;
    if (z <= wt) return pile_weight * material * (z + ls);
    // A closed section displaces water on its full area.
    const bool watertight = closed && s.section_area > f32(1e-5) &&
                            ((s.pile_type == 1 && s.closed_end_flag == 1) || s.pile_type == 4 || s.pile_type == 5 ||
                             s.pile_type == 7);
    if (watertight) return pile_weight * material * (z + ls) - water_weight * shaft * (z - wt);
    return pile_weight * material * (wt + ls) + (pile_weight - water_weight) * material * (z - wt);
}

// Full-section tip resistance averaged over 1.5 diameters above and below
// each grid point, the choice of mechanism, the plug flags, the self weight
// under tension and the segment thicknesses.
void tip_decision(AnalysisState& s) {
    CapacityWork& w = s.capacity;
    const int code = s.method_code;
    const int m = grid_count(s);
    const double d = diameter_in_length_unit(s);
    double tip_diameter = d;
    if (s.taper_angle > 0.0) {
        tip_diameter = d - f32(2) * (s.stickup_length + s.pile_length) * std::tan(f32(0.01745) * s.taper_angle);
    }
    const double area = s.tip_area > f32(1e-4) ? s.tip_area : f32(0.7853975) * (tip_diameter * tip_diameter);

    for (int i = 1; i <= s.segment_count; ++i) {
        w.segment_max_bearing_force(i) = area * s.segment_max_unit_bearing(i);
        s.segment_thickness(i) = s.segment_bottom_depth(i) - s.segment_top_depth(i);
    }
    for (int i = 1; i <= s.segment_count; ++i) {
        for (int end = 1; end <= 2; ++end) {
            double force = area * s.segment_unit_bearing(end, i);
            if (code == code_icp) force = std::max(force, s.segment_tip_force(end, i));
            w.segment_full_section_force(end, i) = force;
        }
    }

    ForceIntegral lower;
    ForceIntegral upper;
    const double window = f32(1.5) * d;
    for (int j = 1; j <= m; ++j) {
        const double z = (j - 1) * s.vertical_increment;
        const double a = z - window;
        const double b = z + window;
        double full_b;
        double max_b;
        upper.at(s, b, full_b, max_b);
        double full_a = 0.0;
        double max_a = 0.0;
        if (!(a < f32(1e-4))) lower.at(s, a, full_a, max_a);
        double full = (full_b - full_a) / (f32(3) * d);
        const double max = (max_b - max_a) / (f32(3) * d);
        if (full - max > depth_tolerance) full = max;
        w.grid_full_section_resistance(j) = full;
        s.grid_depth(j) = b;
    }
    if (m < grid_point_limit) s.grid_depth(m + 1) = m * s.vertical_increment + window;

    if (s.water_table_depth < f32(1.0)) s.water_table_depth = f32(0.1);

    const bool closed = s.circular_inside_diameter < f32(1e-10) || s.closed_end_flag == 1;
    for (int j = 1; j <= m; ++j) {
        const double annulus = s.grid_annulus_resistance(j);
        const double full = w.grid_full_section_resistance(j);
        double tip;
        int flag;
        if (closed || s.plug_condition == 1) {
            tip = full;
            flag = 1;
        } else if (s.plug_condition == 2) {
            tip = annulus;
            flag = 2;
        } else if (annulus - full <= depth_tolerance) {
            tip = annulus;
            // A closed enhanced end section bears on the full section.
            flag = s.inside_diameter < f32(1e-4) && s.end_section_length > f32(1e-4) ? 1 : 2;
        } else {
            tip = full;
            flag = 1;
        }
        if (s.loading_type == 1) tip = self_weight(s, (j - 1) * s.vertical_increment, closed);
        s.grid_tip_resistance(j) = tip;
        if (code == code_fhwa) s.grid_fhwa_tip_resistance(j) = tip;
        if (code == code_usace) s.grid_usace_tip_resistance(j) = tip;
        if (code == code_user) s.grid_user_tip_resistance(j) = tip;
        if (code >= 1 && code <= method_columns) s.plug_flag(j, code) = flag;
    }
}

}  // namespace

void capacity_step(AnalysisState& s) {
    unit_end_bearing(s);
    tip_force_per_node(s);
    plug_friction(s);
    end_total(s);
    end_values_at_nodes(s);
    tip_decision(s);
}

}  // namespace pileaxial
