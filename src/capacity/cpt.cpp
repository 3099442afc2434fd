#include "capacity/cpt.h"

namespace pileaxial {

double cpt_qc_at_depth(const AnalysisState& s, double depth) {
    // The profile holds at most cpt_point_limit points; a larger count is
    // read as the full profile.
    const int count = s.cpt_count < cpt_point_limit ? s.cpt_count : cpt_point_limit;
    if (count < 1) return 0.0;
    if (!(depth > s.cpt_depth(1))) return s.cpt_qc(1);  // also a depth that is not a number
    int k = 1;
    while (k <= count && depth > s.cpt_depth(k)) ++k;
    if (k > count) return s.cpt_qc(count);
    // Here cpt_depth(k - 1) < depth <= cpt_depth(k), so the interval is never empty.
    return s.cpt_qc(k) - (s.cpt_depth(k) - depth) * (s.cpt_qc(k) - s.cpt_qc(k - 1)) /
                             (s.cpt_depth(k) - s.cpt_depth(k - 1));
}

double skin_friction_reference_pressure(const AnalysisState& s) {
    return s.unit_system == 1 ? f32(2.0885546) : f32(100.0);
}

double cone_resistance(const AnalysisState& s, int i, double depth, double pa) {
    const bool english = s.unit_system == 1;
    double q = s.segment_cpt_qc(i);
    if (q < f32(1e-5)) {
        if (s.cpt_count > 0) {
            q = cpt_qc_at_depth(s, depth);
        } else if (s.cpt_count == 0) {
            // Already in ksf / kPa: 2.8 x pa per blow.
            const double per_blow = f32(2.8) * pa;
            return s.segment_blow_count(i) * per_blow;
        }
    }
    return english ? q / f32(1000.0) : q;
}

double segment_cone_resistance(const AnalysisState& s, int i) {
    return cone_resistance(s, i, s.grid_depth(i), skin_friction_reference_pressure(s));
}

}  // namespace pileaxial
