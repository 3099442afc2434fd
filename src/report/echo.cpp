// The echo of the input in the report, with the changes that bring the
// pile data into the form that the computation uses: the cross-section
// area, the embedded length and the batter angle in radians.
#include "report/echo.h"

#include <string_view>

#include "textio/textio.h"

namespace pileaxial {

namespace {

// One line per method, by method order.
constexpr std::string_view method_lines[9] = {
    "skip 10, \"- FHWA (Federal Highway Administration)\"",
    "skip 10, \"- USACE (U.S. Army Corps of Engineers)\"",
    "skip 10, \"- Revised Lambda\"",
    "skip 10, \"- API RP 2A (American Petroleum Institute)\"",
    "skip 10, \"- Load-transfer Units specified by User\"",
    "skip 10, \"- NGI (Norwegian Geotechnical Institute)\"",
    "skip 10, \"- ICP/MTD (Imperial College of London)\"",
    "skip 10, \"- FUGRO (Offshore Driven Piles in Sand)\"",
    "skip 10, \"- UWA (University of Western Australia)\"",
};

// Serves both the single load-transfer method and the loop over the capacity flags. Methods count
// from 1 while the table counts from 0, so method 4 takes method_lines[3], the API line. A number
// outside 1 to 9 writes nothing, and the guard keeps the index inside the table.
void method_line(int k) {
    if (k >= 1 && k <= 9) write_record(unit_report, method_lines[k - 1]);
}

// The two flags are tested one by one, so a value other than 0 or 1 leaves the end condition out
// of the report.
void end_line(const AnalysisState& s) {
    if (s.closed_end_flag == 0) write_record(unit_report, "skip 10, \"- Open-Ended Pile\"");
    if (s.closed_end_flag == 1) write_record(unit_report, "skip 10, \"- Close-Ended Pile\"");
}

// The open or closed end is reported just for pipe piles and circular concrete piles. An unknown
// type writes no line under the heading that the caller has already written.
void pile_type_lines(const AnalysisState& s) {
    switch (s.pile_type) {
        case 1:
            write_record(unit_report, "skip 10, \"Steel pipe pile or \", \"non-tapered portion of monotube pile\"");
            end_line(s);
            break;
        case 2:
            write_record(unit_report, "skip 10, \"Timber pile\"");
            break;
        case 3:
            // A zero perimeter is what marks a type 3 pile as circular, so the end condition is
            // written in the other branch alone.
            if (s.noncircular_perimeter != 0.0) {
                write_record(unit_report, "skip 10, \"Precast concrete pile \", \"(Square/Rectangular/Orthogonal)\"");
            } else {
                write_record(unit_report, "skip 10, \"Precast concrete pile (Circular/Tubular)\"");
                end_line(s);
            }
            break;
        case 4:
            write_record(unit_report, "skip 10, \"Raymond step-taper pile\"");
            break;
        case 5:
            write_record(unit_report, "skip 10, \"Raymond Uniform taper pile\"");
            break;
        case 6:
            write_record(unit_report, "skip 10, \"H-Pile/Steel Pile\"");
            break;
        case 7:
            write_record(unit_report, "skip 10, \"Tapered portion of Monotube pile\"");
            break;
        default:
            break;
    }
}

// Called under the USACE method. The options are those of vertical_stress_profile: 0 takes 10, 15
// or 20 diameters by the friction angle of the sand, 1 finds the depth where the effective stress
// passes a threshold, and 2 uses the depth held in critical_depth.
void critical_depth_lines(const AnalysisState& s) {
    switch (s.critical_depth_option) {
        case 0:
            write_record(unit_report,
                         "skip 10, \"  # Critical Depth Method for Sand:\" / skip 10, \"    10 to 20 Pile Diameter "
                         "based on the Density\"");
            break;
        case 1:
            write_record(unit_report,
                         "skip 10, \"  # Critical Depth Method for Sand:\" / skip 10, \"    At Effective Stress "
                         "Reaching 3,500 psf (185 kPa)\"");
            break;
        case 2:
            // This is the one option that prints a depth. Under option 1 the depth comes out of
            // the stress calculation, and under option 0 it can differ from segment to segment.
            write_record(unit_report,
                         "skip 10, \"  # Critical Depth Method for Sand:\" / skip 10, \"    At User-Specified "
                         "Critical Depth =\", F10.2, skip 1, A3",
                         {s.critical_depth, s.label_length});
            break;
        default:
            break;
    }
}

// The heading is written inside the cases, not before the switch, so that an unknown plug
// condition does not leave a heading with nothing under it.
void plug_condition_lines(const AnalysisState& s) {
    static constexpr std::string_view heading = "/ / skip 10, \"PLUGGED/UNPLUGGED CONDITIONS : \" /";
    switch (s.plug_condition) {
        case 0:
            write_record(unit_report, heading);
            write_record(unit_report, "skip 10, \"Internal Pile Plug Calculated by Program\"");
            break;
        case 1:
            write_record(unit_report, heading);
            write_record(unit_report, "skip 10, \"Plugged for open-ended pile\"");
            break;
        case 2:
            write_record(unit_report, heading);
            write_record(unit_report, "skip 10, \"Unplugged for open-ended pile\"");
            break;
        default:
            break;
    }
}

// Cross-section area of the pile material from the diameters as read (or
// the tip area of a noncircular section), in in2 or m2.
double computed_section_area(const AnalysisState& s) {
    const double od = s.outside_diameter_as_read;
    const double id = s.circular_inside_diameter;
    // The tip area is returned before the unit conversion below, so it has to be in in2 or m2
    // already. The test for a noncircular section matches the one in write_input_echo that chooses
    // the property block; change both together.
    if (s.pile_type == 6 || (s.pile_type == 3 && s.noncircular_perimeter > 0.0)) return s.tip_area_as_read;
    double area;
    if (s.pile_type == 1 || (s.pile_type == 3 && s.noncircular_perimeter == 0.0)) {
        // Ring area, with 0.7854 for pi/4. An outside diameter of 24 in and an inside diameter of
        // 23 in give 0.7854 * (576 - 529) = 36.9 in2.
        area = f32(0.7854) * (od * od - id * id);
    } else {
        // The remaining types count as solid and the inside diameter is ignored: 12 in gives
        // 0.7854 * 144 = 113.1 in2.
        area = f32(0.7854) * od * od;
    }
    // Metric diameters are in mm, so the area is in mm2 and needs two divisions by 1000 to reach
    // m2. A solid 500 mm pile has 196350 mm2, which becomes 0.196 m2.
    if (s.unit_system != 1) area = area / f32(1000.0) / f32(1000.0);
    return area;
}

// Besides writing the table, this stores the batter angle in radians in the state. The angle comes
// in as an argument in degrees, as read, so the conversion does not depend on what the field holds
// at the time.
void soil_profile_table(AnalysisState& s, double batter) {
    write_record(unit_report,
                 "/ / / skip 10, \"SOIL INFORMATIONS :\" / / skip 10, 53 \" \" / / skip 10, \"                  "
                 "LATERAL    EFFECTIVE    FRICTION   BEARING\" / skip 10, \"          SOIL    EARTH      UNIT         "
                 "ANGLE      CAPACITY\" / skip 10, \" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR\" / "
                 "skip 12, A3, skip 24, A5",
                 {s.label_length, s.label_unit_weight});
    // A batter of 10 degrees is stored as 0.1745. Code that reads s.batter_angle after this line
    // gets radians; the echo prints its own copy in degrees.
    s.batter_angle = batter * f32(3.1415927) / f32(180.0);
    for (int j = 1; j <= s.soil_point_count; ++j) {
        // The type is a double compared exactly with whole numbers. The word lives in the state
        // from row to row and changes on a match with 1, 2 or 3.
        const double type = s.soil_point_type(j);
        if (type == 1.0) s.soil_type_word.assign("SAND");
        if (type == 2.0) s.soil_type_word.assign("CLAY");
        if (type == 3.0) s.soil_type_word.assign("SILT");
        write_record(unit_report, "skip 10, F7.2, skip 3, A4, F10.2, F13.2, F13.2, F10.2",
                     {s.soil_point_depth(j), s.soil_type_word, s.soil_point_earth_pressure(j),
                      s.soil_point_unit_weight(j), s.soil_point_friction_angle(j), s.soil_point_bearing_factor(j)});
    }
}

// Writes the limits, strengths, blow count and user values by soil point. The rows carry no depth,
// so they are matched with the soil profile table by their order, which is the same.
void strength_table(const AnalysisState& s) {
    write_record(unit_report,
                 "/ / / skip 10, \"MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED \" / skip 10, \"UNIT      UNIT      SHEAR "
                 "     SHEAR     BLOW   UNIT SKIN  \", \"UNIT END\" / skip 10, \"FRICTION  BEARING   STRENGTH   "
                 "STRENGTH  COUNT  FRICTION   B\", \"EARING\" / skip 12, A3, skip 7, A3, skip 8, A3, skip 7, A3, skip 15, "
                 "A3, skip 7, A3",
                 {s.label_stress, s.label_stress, s.label_stress, s.label_stress, s.label_stress, s.label_stress});
    // Gathers the marks over the whole table, so that the footnote is written once, after the last
    // row, if at least one limit carries an asterisk.
    bool marked = false;
    for (int j = 1; j <= s.soil_point_count; ++j) {
        const bool friction_mark = s.unlimited_friction_mark(j) == 1;
        const bool bearing_mark = s.unlimited_bearing_mark(j) == 1;
        marked = marked || friction_mark || bearing_mark;
        // The user values are read in psf in English units: shown in ksf.
        double user_friction = s.soil_point_user_unit_friction(j);
        double user_bearing = s.soil_point_user_unit_bearing(j);
        // Only the local copies are scaled, so the columns in the state stay in psf: 2500 psf is
        // shown as 2.50. In other units the values are printed as they stand.
        if (s.unit_system == 1) {
            user_friction = user_friction / f32(1000.0);
            user_bearing = user_bearing / f32(1000.0);
        }
        // The mark has a one-character field straight after its number. An unmarked value writes a
        // blank there, which keeps the later columns in line.
        write_record(unit_report, "skip 9, E9.2, A1, E9.2, A1, F11.2, F10.2, F7.2, F11.2, F10.2",
                     {s.soil_point_max_unit_friction(j), friction_mark ? "*" : " ", s.soil_point_max_unit_bearing(j),
                      bearing_mark ? "*" : " ", s.soil_point_undrained_strength(j), s.soil_point_remolded_strength(j),
                      s.soil_point_blow_count(j), user_friction, user_bearing});
    }
    if (marked) {
        write_record(unit_report,
                     "/ skip 10, \"* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING \" / skip 10, \"  WERE SET TO "
                     "BE 0.10E+08 BECAUSE THE USER DOES NOT \" / skip 10, \"  PLAN TO LIMIT THE COMPUTED DATA.\"");
    }
}

// The depth is repeated here so that the factors can be read without the earlier tables. They are
// printed as stored, with no scaling.
void lrfd_table(const AnalysisState& s) {
    write_record(unit_report,
                 "/ / / skip 10, \"         LRFD FACTOR  LRFD FACTOR    \" / skip 10, \"          ON UNIT      ON UNIT  "
                 "     \" / skip 10, \" DEPTH    FRICTION     BEARING   \" / skip 12, A3",
                 {s.label_length});
    for (int j = 1; j <= s.soil_point_count; ++j) {
        write_record(unit_report, "skip 10, F7.2, skip 1, F8.3, skip 4, F8.3",
                     {s.soil_point_depth(j), s.soil_point_lrfd_friction(j), s.soil_point_lrfd_bearing(j)});
    }
}

// Not a pure output step: the restored columns stay in the state after the table is written, which
// is why the state is not const here.
void soil_test_table(AnalysisState& s) {
    // The plasticity index and cone resistance as read go back into their
    // columns, where English reading had put the user values.
    for (int j = 1; j <= s.soil_point_count; ++j) {
        s.soil_point_plasticity_index(j) = s.saved_plasticity_index(j);
        s.soil_point_cpt_qc(j) = s.saved_cpt_qc(j);
    }
    write_record(unit_report,
                 "/ / skip 10, 53 \" \" / / skip 10, \"        PLASTIC    YIELD      Qc                             \" / "
                 "skip 10, \"         INDEX    STRESS     FROM                            \" / skip 10, \" DEPTH     PI  "
                 "    RATIO     CPT                             \" / skip 12, A3, skip 6, \"%\", skip 17, A3",
                 {s.label_length, s.label_stress});
    for (int j = 1; j <= s.soil_point_count; ++j) {
        // Converted in a local copy, so the column keeps psf: 40000 psf is shown as 40 ksf.
        // fill_segment divides by 1000 itself when it derives the undrained strength in English
        // units, so scaling the column here would apply the factor twice.
        double qc = s.soil_point_cpt_qc(j);
        if (s.unit_system == 1) qc = qc / f32(1000.0);
        write_record(unit_report, "skip 10, F7.2, skip 1, F6.2, skip 3, F6.2, skip 3, E10.3",
                     {s.soil_point_depth(j), s.soil_point_plasticity_index(j), s.soil_point_blow_count(j), qc});
    }
}

}  // namespace

// Writes the echo from top to bottom and changes the state on the way: the modulus label, the
// section area when it is to be computed, the pile length, the batter angle and the soil test
// columns. It must run once for each set of input, since a second run would subtract the stickup
// again and convert the batter angle again.
void write_input_echo(AnalysisState& s) {
    // These three copies keep the values as read. The pile length and batter angle in the state
    // are overwritten further down, while the property blocks still have to print the total length
    // and the angle in degrees.
    const double total_length = s.pile_length;
    const double stickup = s.stickup_length;
    const double batter = s.batter_angle;

    write_record(unit_report,
                 "/ / / \"1\" / skip 10, 21 \"*\" / skip 10, \"* INPUT INFORMATION *\" / skip 10, 21 \"*\"");
    write_record(unit_report,
                 "/ / / skip 10, A70 / / skip 10, \"DESIGNER   : \", A60 / / skip 10, \"JOB NUMBER : \", A60",
                 {s.title_line, s.designer_name, s.job_number});

    // Set before the stiffness section, which prints the label beside the modulus. A unit system
    // other than 1 or 2 leaves the label as it was.
    if (s.unit_system == 1) s.label_modulus.assign("PSI");
    if (s.unit_system == 2) s.label_modulus.assign("KPA");

    // Method of the unit load transfers.
    write_record(unit_report, "/ / skip 10, \"METHOD FOR UNIT LOAD TRANSFERS : \" /");
    // Exactly one method supplies the load transfers, while the loop further down can list several
    // capacity methods.
    method_line(s.load_transfer_method);
    if (s.reduced_friction_flag == 1) {
        write_record(unit_report, "skip 10, \"  Reduced Unit Side Friction and \", \"Unit Side Resistance are used.\"");
    } else {
        write_record(unit_report,
                     "skip 10, \"  Unfactored Unit Side Friction and \", \"Unit Side Resistance are used.\"");
    }

    // Capacity methods whose tables are written.
    write_record(unit_report, "/ / / skip 10, \"COMPUTATION METHOD(S) FOR PILE CAPACITY : \" /");
    // Several flags may be set, and the lines then follow method order. Only the value 1 selects a
    // method. The options of the USACE and ICP methods are written inside the loop so that they
    // stand directly below their own method.
    for (int k = 1; k <= 9; ++k) {
        if (s.method_flags(k) != 1) continue;
        method_line(k);
        if (k == order_usace) {
            critical_depth_lines(s);
            if (s.long_pile_option == 1) write_record(unit_report, "skip 10, \"  Use Long Pile Option\"");
        }
        if (k == order_icp) {
            if (s.clay_drained_flag == 1) {
                write_record(unit_report, "skip 10, \"  # Use Drained Condition for Clay\"");
            } else {
                write_record(unit_report, "skip 10, \"  # Use Undrained Condition for Clay\"");
            }
        }
    }

    // Loading.
    if (s.loading_type == 1) {
        write_record(unit_report, "/ / skip 10, \"TYPE OF LOADING : \" / skip 10, \"- TENSION  \"");
        // The reduction factor is reported only if the API method is selected as well as tension
        // loading.
        if (s.method_flags(order_api) == 1) {
            write_record(unit_report, "skip 10, \"  REDUCTION FACTOR FOR TENSION LOADING =\", F10.2",
                         {s.tension_factor});
        }
    } else {
        write_record(unit_report, "/ / skip 10, \"TYPE OF LOADING : \" / skip 10, \"- COMPRESSION  \"");
    }

    // Pile type.
    write_record(unit_report, "/ / skip 10, \"PILE TYPE : \" /");
    pile_type_lines(s);
    // Timber, step-taper, uniform taper and tapered monotube piles. The angle is printed for them
    // only with the API method selected and a taper above zero.
    const bool tapered = s.pile_type == 2 || s.pile_type == 4 || s.pile_type == 5 || s.pile_type == 7;
    if (s.method_flags(order_api) == 1 && tapered && s.taper_angle > 0.0) {
        write_record(unit_report, "skip 10, \"Angle of taper for a tapered pile  (degrees) =\", F10.2",
                     {s.taper_angle});
    }

    // Axial stiffness.
    write_record(unit_report, "/ / skip 10, \"DATA FOR AXIAL STIFFNESS : \" /");
    write_record(unit_report, "skip 10, \"- MODULUS OF ELASTICITY     =\", E10.3, skip 1, A3",
                 {s.elastic_modulus, s.label_modulus});
    // A mode above 1 means that the area varies along the pile: its points are listed and the
    // single section_area is left untouched.
    if (s.area_mode > 1) {
        write_record(unit_report,
                     "skip 10, \"- CROSS SECTION AREA ALONG PILE LENGTH\" / skip 10, \" DIST.,\", A3, skip 10, \" "
                     "AREA,\", A3",
                     {s.label_length, s.label_area});
        for (int k = 1; k <= s.area_point_count; ++k) {
            write_record(unit_report, "skip 10, F10.2, skip 10, F10.2",
                         {s.area_point_distance(k), s.area_point_value(k)});
        }
    } else {
        // Mode 0 derives the area from the section and stores it, which must happen before the
        // line below prints it. Mode 1 prints the value already held in the state.
        if (s.area_mode == 0) s.section_area = computed_section_area(s);
        write_record(unit_report, "skip 10, \"- CROSS SECTION AREA        =\", F10.2, skip 1, A3",
                     {s.section_area, s.label_area});
    }

    // From here on the pile length is the embedded length.
    s.pile_length = total_length - stickup;

    // Pile properties.
    const bool noncircular = s.pile_type == 6 || (s.pile_type == 3 && s.noncircular_perimeter > 0.0);
    if (noncircular) {
        write_record(unit_report, "/ / skip 10, \"NONCIRCULAR PILE PROPERTIES : \" /");
        // Total length and batter come from the copies taken at the start, because s.pile_length
        // is by now the embedded length. The values must stay in the order of the fields in the
        // format, with a unit label after each length or area.
        write_record(unit_report,
                     "skip 10, \"- TOTAL PILE LENGTH, TL     =\", F10.2, skip 1, A3 / skip 10, \"- BATTER ANGLE       "
                     "       =\", F10.2, skip 1, \"DEG\" / skip 10, \"- PILE STICKUP LENGTH, PSL  =\", F10.2, skip 1, A3 "
                     "/ skip 10, \"- ZERO FRICTION LENGTH, ZFL =\", F10.2, skip 1, A3 / skip 10, \"- PERIMETER OF PILE "
                     "        =\", F10.2, skip 1, A3 / skip 10, \"- TIP AREA OF PILE          =\", F10.2, skip 1, A3 / "
                     "skip 10, \"- INCREMENT OF PILE LENGTH\" / skip 10, \"  USED IN COMPUTATION       =\", F10.2, skip "
                     "1, A3",
                     {total_length, s.label_length, batter, stickup, s.label_length, s.zero_friction_length,
                      s.label_length, s.noncircular_perimeter, s.label_small_length, s.tip_area_as_read, s.label_area,
                      s.length_increment, s.label_length});
    } else {
        write_record(unit_report, "/ / skip 10, \"CIRCULAR PILE PROPERTIES : \" /");
        const bool pipe = s.pile_type == 1;
        const bool round_concrete = s.pile_type == 3 && s.noncircular_perimeter == 0.0;
        // These are the piles with an internal diameter to report, the same ones for which
        // computed_section_area takes a ring area.
        if (pipe || round_concrete) {
            write_record(unit_report,
                         "skip 10, \"- OUTSIDE DIAMETER, OD      =\", F10.2, skip 1, A3 / skip 10, \"- INTERNAL "
                         "DIAMETER, ID     =\", F10.2, skip 1, A3 / skip 10, \"- TOTAL PILE LENGTH, TL     =\", F10.2, "
                         "skip 1, A3 / skip 10, \"- BATTER ANGLE              =\", F10.2, skip 1, \"DEG\" / skip 10, "
                         "\"- PILE STICKUP LENGTH, PSL  =\", F10.2, skip 1, A3 / skip 10, \"- ZERO FRICTION LENGTH, ZFL "
                         "=\", F10.2, skip 1, A3 / skip 10, \"- INCREMENT OF PILE LENGTH\" / skip 10, \"  USED IN "
                         "COMPUTATION       =\", F10.2, skip 1, A3",
                         {s.outside_diameter_as_read, s.label_small_length, s.circular_inside_diameter,
                          s.label_small_length, total_length, s.label_length, batter, stickup, s.label_length,
                          s.zero_friction_length, s.label_length, s.length_increment, s.label_length});
            // A pipe pile gets these lines whatever its end flag says; a circular concrete pile
            // gets them only when it is open-ended.
            if (pipe || s.closed_end_flag == 0) {
                // The enhanced end section, unless it is the whole embedded pile.
                if (s.end_section_length != total_length - stickup) {
                    // The lengths are compared exactly. With a total length of 100 and a stickup
                    // of 5, an end section of 95 is the whole embedded pile and is not listed,
                    // while one of 10 is. The diameter printed here is that of the end section,
                    // not the circular inside diameter printed above.
                    write_record(unit_report,
                                 "skip 10, \"- LENGTH OF ENHANCED \" / skip 10, \"  END SECTION               =\", "
                                 "F10.2, skip 1, A3 / skip 10, \"- INTERNAL DIAMETER OF \" / skip 10, \"  ENHANCED END "
                                 "SECTION      =\", F10.2, skip 1, A3",
                                 {s.end_section_length, s.label_length, s.inside_diameter, s.label_small_length});
                }
                // Outside the test on the end section, so the plug condition is reported with or
                // without an enhanced end.
                plug_condition_lines(s);
            }
        } else {
            // No internal diameter is listed, in line with the solid section that
            // computed_section_area assumes for these piles.
            write_record(unit_report,
                         "skip 10, \"- OUTSIDE DIAMETER, OD      =\", F10.2, skip 1, A3 / skip 10, \"- TOTAL PILE "
                         "LENGTH, TL     =\", F10.2, skip 1, A3 / skip 10, \"- BATTER ANGLE              =\", F10.2, "
                         "skip 1, \"DEG\" / skip 10, \"- PILE STICKUP LENGTH, PSL  =\", F10.2, skip 1, A3 / skip 10, "
                         "\"- ZERO FRICTION LENGTH, ZFL =\", F10.2, skip 1, A3 / skip 10, \"- INCREMENT OF PILE "
                         "LENGTH\" / skip 10, \"  USED IN COMPUTATION       =\", F10.2, skip 1, A3",
                         {s.outside_diameter_as_read, s.label_small_length, total_length, s.label_length, batter,
                          stickup, s.label_length, s.zero_friction_length, s.label_length, s.length_increment,
                          s.label_length});
        }
    }

    // Takes the copy of the batter angle in degrees and leaves radians in the state.
    soil_profile_table(s, batter);
    strength_table(s);
    lrfd_table(s);
    // fill_segment tests the same flag before it uses the cone resistance in English units, so the
    // columns are restored in the runs where that value is needed.
    if (s.soil_test_data_flag > 0) soil_test_table(s);

    // Written last, so that what goes to the report next stands under the result heading.
    write_record(unit_report,
                 "/ / / \"1\" / skip 10, 22 \"*\" / skip 10, \"* COMPUTATION RESULT *\" / skip 10, 22 \"*\"");
}

}  // namespace pileaxial
