// t-z curves at the depths that the user asks for, to compare the generated
// load-transfer curves with other sources.
#include "settlement/load_transfer.h"
#include "settlement/settlement.h"
#include "textio/textio.h"

namespace pileaxial {

// Builds one t-z curve per requested depth in the shared curve store, then prints them. A first
// pass marks the depths within the soil profile; later passes skip the rest, so their store slots
// are not filled here. Soil lookup, unit conversion, tmax and curve shape follow in that order,
// since each needs the one before. The report lists every depth, the plot data file only those in
// range.
void print_verification_tz_curves(AnalysisState& s) {
    write_record(unit_report,
                 "/ / skip 16, 49 \"*\" / skip 16, \"* COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *\" / "
                 "skip 16, \"* (t-z) CURVES FOR VERIFICATION                 *\" / skip 16, 49 \"*\" / /");
    set_unit_labels(s);
    SettlementData& d = s.settlement;
    const bool english = english_units(s);
    int v = s.verification_depth_count;
    if (v > verification_depth_limit) v = verification_depth_limit;
    if (v < 0) v = 0;
    d.tz_curve_count = v;

    // In range: from the ground surface down to the deepest soil point.
    const int p = s.soil_point_count;
    // Indexed from 0, unlike the 1-based state arrays, hence k - 1 throughout.
    int verification_in_range[verification_depth_limit] = {};
    int count_in_range = 0;
    for (int k = 1; k <= v; ++k) {
        const double depth = s.verification_depths(k);
        // Testing p first keeps an empty profile from reading soil point 0, which the 1-based
        // array does not have.
        verification_in_range[k - 1] = p >= 1 && depth >= 0.0 && depth <= s.soil_point_depth(p) ? 1 : 0;
        count_in_range += verification_in_range[k - 1];
    }
    SoilWalk soil_walk;
    for (int k = 1; k <= v; ++k) {
        if (!verification_in_range[k - 1]) continue;
        const SoilAtDepth soil = soil_walk.at(s, s.verification_depths(k));
        d.tz_curve_soil_kind(k) = soil.kind;
        d.tz_curve_friction_angle(k) = soil.friction_angle;
        // Converted only after the soil lookup, which takes feet, because unit_side_resistance_at
        // takes inches. The stored depth itself changes: 30 ft becomes 360.
        if (english) s.verification_depths(k) = s.verification_depths(k) * 12.0;
    }
    for (int k = 1; k <= v; ++k) {
        if (!verification_in_range[k - 1]) continue;
        d.tz_curve_depth(k) = s.verification_depths(k);
        d.tz_curve_tmax(k) = unit_side_resistance_at(s, s.verification_depths(k));
        d.tz_curve_number(k) = k;
        d.tz_curve_point_count(k) = 10;
        // Any kind other than 1 falls to clay here, whereas build_tz_curve_by_kind falls to sand.
        if (d.tz_curve_soil_kind(k) == 1)
            build_sand_tz_curve(s, k);
        else
            build_clay_tz_curve(s, k);
    }

    write_record(unit_report, "skip 8, \"T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD \", \"TRANSFER   PILE MOVEMENT\"");
    if (english)
        write_record(unit_report, "skip 11, \"NO.\", skip 6, \"POINTS\", skip 8, A3, skip 14, A3, skip 13, A3 /",
                     {s.label_length, "PSI", s.label_small_length});
    else
        write_record(unit_report, "skip 11, \"NO.\", skip 6, \"POINTS\", skip 8, A3, skip 14, A3, skip 13, A3 /",
                     {s.label_length, s.label_stress, s.label_length});
    // Written ahead of the curves it counts. With soil to 100 and depths 10, 200 and 30 it is 2,
    // and the curves keep numbers 1 and 3.
    write_free_form_integers(unit_plot, {count_in_range});

    for (int k = 1; k <= v; ++k) {
        double depth = s.verification_depths(k);
        // Out-of-range depths were never multiplied by 12, so dividing them would print a wrong
        // depth.
        if (english && verification_in_range[k - 1]) depth = depth / 12.0;
        write_record(unit_report, "skip 8, I5, I11, E16.4", {k, 10, depth});
        if (!verification_in_range[k - 1]) {
            write_record(unit_report, "skip 15, \"CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE\"");
            continue;
        }
        write_record(unit_plot, "skip 8, I5, I11, E16.4", {k, 10, depth});
        for (int point = 1; point <= 10; ++point)
            for (int unit : {unit_report, unit_plot})
                write_record(unit, "skip 40, E17.4, E16.4", {d.tz_curve_load(k, point), d.tz_curve_movement(k, point)});
    }
}

}  // namespace pileaxial
