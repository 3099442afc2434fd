/*
 * Takes one analysis from its file names to its closed output files. run_analysis sets the
 * starting state, gets the paths from names.dat or the console, reads both data files, checks the
 * soil depth, builds the segments and runs the two passes. The steps share one AnalysisState and
 * depend on their order, since each uses values that earlier ones left there. A step that returns
 * false ends the run through end_rejected_run.
 */
#include "entry/run.h"

#include <cmath>

#include "entry/passes.h"
#include "input/input.h"
#include "profile/profile.h"
#include "report/echo.h"
#include "report/header.h"
#include "textio/textio.h"

namespace pileaxial {

namespace {

// Vertical reach of the embedded pile plus two outside diameters, in ft or
// m; 0 for an unknown unit system.
double tip_reach(const AnalysisState& s, double cb) {
    // Both lengths run along the pile, so the cosine turns their difference into depth; the two
    // diameters are added unscaled. In unit system 1, a vertical pile of 100 with a stick-up of 10
    // and a diameter of 24 reaches 90 + 2 x 2 = 94.
    const double embedded = s.pile_length - s.stickup_length;
    double od = 0.0;
    if (s.unit_system == 1) {
        od = s.outside_diameter / f32(12.0);
    } else if (s.unit_system == 2) {
        od = s.outside_diameter / f32(1000.0);
    } else {
        // A reach of 0 passes both soil checks unless a soil depth is negative.
        return 0.0;
    }
    return embedded * cb + 2.0 * od;
}

// A rejected run leaves the report with what was written so far and an
// empty plot data file.
int end_rejected_run(AnalysisState& s) {
    // Set here because validate_soil_extent returns false without touching run_status.
    s.run_status = 1;
    close_text_file(unit_cpt);  // still open when the input data file was rejected
    close_text_file(unit_report);
    close_text_file(unit_plot);
    return s.run_status;
}

}  // namespace

bool read_names_file(AnalysisState& s) {
    open_text_file(unit_names, "names.dat");
    Path skipped;
    for (int line = 1; line <= 4; ++line) read_text_line(unit_names, 255, skipped);
    // This order must match the order of the path lines in names.dat.
    Path* const paths[4] = {&s.input_file_name, &s.report_file_name, &s.plot_file_name, &s.cpt_file_name};
    for (Path* path : paths) {
        if (!read_text_line(unit_names, 255, *path)) {
            close_text_file(unit_names);
            return false;
        }
    }
    close_text_file(unit_names);
    return true;
}

void names_fallback_prompts(AnalysisState& s) {
    write_record(unit_console, "/ / skip 7, \"ENTER A FILE NAME FOR YOUR INPUT FILE.\" / \" ENTER >\"");
    read_text_line(unit_console, 255, s.input_file_name);
    write_record(unit_console, "/ / skip 7, \"ENTER A FILE NAME FOR YOUR OUTPUT FILE.\" / \" ENTER >\"");
    read_text_line(unit_console, 255, s.report_file_name);
    write_record(unit_console, "/ / skip 7, \"ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.\" / \" ENTER >\"");
    read_text_line(unit_console, 255, s.plot_file_name);
}

bool validate_soil_extent(AnalysisState& s) {
    // The cosine is taken while the batter angle still holds degrees; the
    // segment height uses it later.
    const double cb = std::cos(s.batter_angle * f32(3.1415927) / f32(180.0));
    s.batter_cosine = cb;

    double reach = tip_reach(s, cb);
    // read_input_file has already rejected a count below 1, so the index names a real point. A
    // reach equal to the depth passes.
    if (reach > s.soil_point_depth(s.soil_point_count)) {
        write_record(unit_console,
                     "/ / / skip 10, \"COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL\", \" INFORMATION\" / skip 10, "
                     "\"WAS PROVIDED AT THE DEPTH \", F10.2, skip 1, A3 / skip 10, \"PLEASE NOTE THAT SOIL SHOULD "
                     "EXTEND AT LEAST THE \" / skip 10, \" PILE LENGTH PLUS TWO PILE DIAMETERS\"",
                     {reach, s.label_length});
        return false;
    }
    reach = tip_reach(s, cb);
    // The profile depth is read separately from the soil points, and build_segments divides this
    // one into segments, so it needs its own check.
    if (reach > s.soil_profile_depth) {
        write_record(unit_report,
                     "/ / skip 10, \"COMPUTATION DOES NOT PROCEED BECAUSE THE \", \"DEEPEST SOIL PROFILE \", F7.2, "
                     "skip 1, A3 / skip 10, \"IS LESS THAN PILE \", \"EMBEDDED LENGTH PLUS TWO TIMES THE PILE "
                     "DIAMETER \", F10.2, skip 1, A3",
                     {s.soil_profile_depth, s.label_length, reach, s.label_length});
        return false;
    }
    return true;
}

int run_analysis(AnalysisState& s) {
    reset_analysis_state(s);
    s.input_file_name.assign("ucheck");
    // Must come before the input is read: read_soil_point sets the water table only while this
    // value is at least 99999.
    s.water_table_depth = water_table_sentinel;
    s.tension_factor = 1.0;

    if (!read_names_file(s)) names_fallback_prompts(s);

    write_report_header(s);

    open_text_file(unit_input, s.input_file_name.view());
    open_text_file(unit_plot, s.plot_file_name.view());
    open_text_file(unit_cpt, s.cpt_file_name.view());

    if (!read_input_file(s)) return end_rejected_run(s);
    if (!read_cpt_file(s)) return end_rejected_run(s);
    // Has to follow read_input_file, which supplies the lengths and unit labels, and precede
    // build_segments, which multiplies the length increment by batter_cosine.
    if (!validate_soil_extent(s)) return end_rejected_run(s);

    write_record(unit_console, "/ / skip 9, \"COMPUTATION IS PROCEEDING........\"");

    write_input_echo(s);
    // Also sets analysis_pass to 1 and the segment total that the passes start from.
    if (!build_segments(s)) return end_rejected_run(s);
    run_computation_passes(s);

    close_text_file(unit_report);
    close_text_file(unit_plot);
    return s.run_status;
}

}  // namespace pileaxial
