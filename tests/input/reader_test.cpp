// Reading the input data file and the CPT data file into the state: the
// conversions and defaults of reading, the not-limited marks, the water
// table, the saved test columns, and the rejected counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/input.h"
#include "support/temp_dir.h"
#include "textio/textio.h"

namespace pileaxial {
namespace {

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

// The records of one input data file; tests change the records they need.
struct InputFile {
    std::string title = "TEST PILE";
    std::string designer = "DESIGNER";
    std::string job = "JOB 1";
    // Unit system, output step, number of soil points, closed-end flag. The third value must be
    // half the number of strings in soil; otherwise the reader takes soil records for later ones
    // or the reverse.
    std::string control = "1 5 4 0";
    // The first value is zero for a circular pile. Then come tip area, outside diameter, inside
    // diameter, elastic modulus, pile length and stick-up length.
    std::string section = "0.0 144.0 24.0 22.0 29000000.0 60.0 0.0";
    // Length, inside diameter and batter angle. The length 0.0 means no end section, so the 10.0
    // is dropped and the inside diameter becomes the 22.0 of the section record.
    std::string end_section = "0.0 10.0 0.0";
    std::string options = "0.5 1.0 1 0.0 4 0 1";
    std::string flags = "1 0 0 1 0 0 0 0 1";
    std::string profile = "70.0 36.0";
    // Two strings per point. The first holds depth, type, earth pressure, unit weight, friction
    // angle and bearing factor. The second holds the friction and bearing limits, undrained and
    // remolded strength, blow count, plasticity index, cone value, user friction and bearing, the
    // two LRFD factors and the override value.
    std::vector<std::string> soil = {
        // Sand: maximum friction 0 (not limited), blow count 25 in the
        // remolded column, the 99 of the fifth value is lost.
        "0.0 1.0 0.8 120.0 30.0 20.0",
        "0.0 100000.0 0.0 25.0 99.0 0.0 0.0 0.0 0.0 0.9 0.8 0.0",
        // Clay: 0.05 psf friction limit, negative bearing limit, user values.
        "10.0 2.0 0.0 110.0 0.0 0.0",
        "0.05 -1.0 1000.0 500.0 2.0 25.0 150000.0 800.0 40000.0 1.0 1.0 2.0",
        // Silt keeps both its remolded strength and its blow count.
        "20.0 3.0 0.5 62.6 28.0 10.0",
        "1500.0 50000.0 600.0 300.0 7.0 12.0 0.0 0.0 0.0 1.0 1.0 0.0",
        "30.0 1.0 0.8 57.6 35.0 40.0",
        "2000.0 200000.0 0.0 40.0 0.0 0.0 0.0 0.0 0.0 1.0 1.0 0.0",
    };
    // The print flag alone. With flag 1 the reader also expects a count and that many depths, one
    // string each, as in si_input.
    std::vector<std::string> verification = {"0"};
    std::string loading = "1 0.7";
    std::string plug = "1 2 1";
    // The count and the area mode, then one string of distance and value per point. The count
    // decides how many strings the reader takes before the critical depth record.
    std::vector<std::string> area = {"3 0", "0.0 36.0", "30.0 30.0", "60.0 24.0"};
    std::string critical = "2 12.5";

    // Joins the records in the one order the reader accepts, each ended by CR LF. The vectors add
    // as many lines as they hold, so a count that disagrees with its vector shifts all records
    // after it.
    std::string text() const {
        std::string t = title + "\r\n" + designer + "\r\n" + job + "\r\n";
        for (const std::string* r : {&control, &section, &end_section, &options, &flags, &profile}) t += *r + "\r\n";
        for (const std::string& r : soil) t += r + "\r\n";
        for (const std::string& r : verification) t += r + "\r\n";
        t += loading + "\r\n" + plug + "\r\n";
        for (const std::string& r : area) t += r + "\r\n";
        return t + critical + "\r\n";
    }
};

// SI points with effective unit weights 19, 18 and 9.8 kN/m3.
InputFile si_input() {
    // Starts from the English records and replaces those that depend on units or counts. Title,
    // names, flags, loading, plug and critical depth stay, so their expected values are the same
    // in both systems.
    InputFile f;
    f.control = "2 2 3 1";
    f.section = "0.0 0.29 610.0 572.0 200000000.0 20.0 2.0";
    f.end_section = "3.0 540.0 5.0";
    f.options = "0.0 0.5 1 0.0 2 1 0";
    f.profile = "25.0 0.0353";
    f.soil = {
        "0.0 2.0 0.0 19.0 0.0 0.0",  "0.0 0.0 40.0 20.0 1.5 25.0 3000.0 50.0 4000.0 1.0 1.0 0.0",
        "3.0 1.0 0.8 18.0 32.0 20.0", "81.0 4800.0 0.0 22.0 0.0 0.0 0.0 0.0 0.0 1.0 1.0 0.0",
        "6.0 1.0 0.8 9.8 34.0 30.0",  "96.0 9600.0 0.0 30.0 0.0 0.0 0.0 0.0 0.0 1.0 1.0 0.0",
    };
    // Flag, count, then the two depths.
    f.verification = {"1", "2", "5.0", "12.5"};
    f.area = {"0 0"};
    return f;
}

// Each test writes a small data file, opens it on the unit the reader expects, calls the reader
// and checks the state. The state is shared by the whole program, so SetUp must reset it before
// each read; tests with several cases call SetUp themselves.
class Reader : public ::testing::Test {
protected:
    void SetUp() override {
        // The run presets that the reader relies on.
        reset_analysis_state(s);
        // Stays in place when no soil point is light enough to set a water table, which the water
        // table cases check.
        s.water_table_depth = 99999.0;
        s.tension_factor = 1.0;
        // The report must be open before a read, because a rejection writes its message there as
        // well as on the console.
        open_text_file(unit_report, "report.out");
    }
    void TearDown() override { close_all_text_files(); }

    // Gives back the reader's own verdict. An accepted or rejected read closes the input unit
    // itself, so the next call can open it again.
    bool read_input(const InputFile& f) {
        write_file("input.dat", f.text());
        open_text_file(unit_input, "input.dat");
        return read_input_file(s);
    }
    // Takes the raw text, unlike read_input, so that a test can choose its own line ends and
    // separators.
    bool read_cpt(const std::string& content) {
        write_file("cpt.dat", content);
        open_text_file(unit_cpt, "cpt.dat");
        return read_cpt_file(s);
    }
    // Closes the report before reading it back. A test that goes on to another case needs SetUp to
    // open it again.
    std::string report() {
        close_text_file(unit_report);
        return read_file("report.out");
    }

    // As a member it exists before SetUp opens report.out and is destroyed after TearDown has
    // closed the files.
    TempDir dir_;
    AnalysisState& s = analysis_state();
};

TEST_F(Reader, EnglishInputIntoTheState) {
    InputFile f;
    // The title keeps 72 characters. The seven beyond them must vanish without spilling into the
    // next record, so the designer below still reads DESIGNER.
    f.title = std::string(72, 'T') + "CUT OFF";
    ASSERT_TRUE(read_input(f));
    EXPECT_FALSE(text_file_is_open(unit_input));

    EXPECT_EQ(s.title_line.trimmed(), std::string(72, 'T'));
    EXPECT_EQ(s.designer_name.trimmed(), "DESIGNER");
    EXPECT_EQ(s.job_number.trimmed(), "JOB 1");
    EXPECT_EQ(s.unit_system, 1);
    EXPECT_EQ(s.output_step, 5);
    EXPECT_EQ(s.soil_point_count, 4);

    // Tip area read in in2, kept in ft2; the diameter as read.
    EXPECT_EQ(s.tip_area, 1.0);
    EXPECT_EQ(s.tip_area_as_read, 144.0);
    EXPECT_EQ(s.outside_diameter, 24.0);
    EXPECT_EQ(s.outside_diameter_as_read, 24.0);
    EXPECT_EQ(s.elastic_modulus, 29000000.0);
    EXPECT_EQ(s.pile_length, 60.0);

    EXPECT_EQ(s.zero_friction_length, 0.5);
    EXPECT_EQ(s.length_increment, 1.0);
    EXPECT_EQ(s.pile_type, 1);
    EXPECT_EQ(s.load_transfer_method, 4);
    EXPECT_EQ(s.soil_test_data_flag, 0);
    EXPECT_EQ(s.reduced_friction_flag, 1);
    const int flags[9] = {1, 0, 0, 1, 0, 0, 0, 0, 1};
    // The state counts its flags from 1 and the array here from 0, hence k - 1.
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(s.method_flags(k), flags[k - 1]) << k;
    EXPECT_EQ(s.soil_profile_depth, 70.0);
    EXPECT_EQ(s.section_area, 36.0);

    // Sand point 1: the remolded column was its blow count.
    EXPECT_EQ(s.soil_point_blow_count(1), 25.0);
    EXPECT_EQ(s.soil_point_remolded_strength(1), 0.0);
    EXPECT_EQ(s.soil_point_max_unit_friction(1), 9999999.0);
    // A limit of zero or less means not limited: the value becomes 9999999 and the mark 1. Later
    // code can then tell it from a real limit.
    EXPECT_EQ(s.unlimited_friction_mark(1), 1);
    // 100000 psf / 1000 = 100 ksf. Being above zero, it stays a limit and its mark stays 0.
    EXPECT_EQ(s.soil_point_max_unit_bearing(1), 100.0);
    EXPECT_EQ(s.unlimited_bearing_mark(1), 0);
    EXPECT_EQ(s.soil_point_lrfd_friction(1), 0.9);
    EXPECT_EQ(s.soil_point_lrfd_bearing(1), 0.8);

    // Clay point 2: psf to ksf, a small limit stays, a negative one goes.
    EXPECT_DOUBLE_EQ(s.soil_point_max_unit_friction(2), 5e-5);
    // 0.05 / 1000 = 5e-5 ksf is tiny but still above zero, so it must not be taken for a missing
    // limit.
    EXPECT_EQ(s.unlimited_friction_mark(2), 0);
    EXPECT_EQ(s.soil_point_max_unit_bearing(2), 9999999.0);
    EXPECT_EQ(s.unlimited_bearing_mark(2), 1);
    EXPECT_EQ(s.soil_point_undrained_strength(2), 1.0);
    EXPECT_EQ(s.soil_point_remolded_strength(2), 0.5);
    EXPECT_EQ(s.soil_point_blow_count(2), 2.0);
    // The test columns carry the user values in ksf; the values as read are
    // saved; the user columns stay in psf; the override value as read.
    EXPECT_EQ(s.soil_point_plasticity_index(2), 0.8);
    // 800 / 1000 = 0.8 and 40000 / 1000 = 40 replace the 25 and 150000 read for this point, which
    // is why the saved columns are checked next.
    EXPECT_EQ(s.soil_point_cpt_qc(2), 40.0);
    EXPECT_EQ(s.saved_plasticity_index(2), 25.0);
    EXPECT_EQ(s.saved_cpt_qc(2), 150000.0);
    EXPECT_EQ(s.soil_point_user_unit_friction(2), 800.0);
    EXPECT_EQ(s.soil_point_user_unit_bearing(2), 40000.0);
    EXPECT_EQ(s.soil_point_override_value(2), 2.0);

    // Silt point 3 keeps both values.
    EXPECT_DOUBLE_EQ(s.soil_point_remolded_strength(3), 0.3);
    EXPECT_EQ(s.soil_point_blow_count(3), 7.0);
    EXPECT_EQ(s.soil_point_type(3), 3.0);
    EXPECT_EQ(s.soil_point_earth_pressure(3), 0.5);
    EXPECT_EQ(s.soil_point_friction_angle(3), 28.0);
    EXPECT_EQ(s.soil_point_bearing_factor(3), 10.0);
    EXPECT_EQ(s.saved_plasticity_index(3), 12.0);
    // The user friction of this point is zero and still replaces the 12 that was read: in English
    // units the column is overwritten whether or not a user value is given.
    EXPECT_EQ(s.soil_point_plasticity_index(3), 0.0);

    // The first point lighter than 75 pcf sets the water table.
    EXPECT_EQ(s.water_table_depth, 20.0);
    // Point 4 is lighter still, yet the water table stays at 20 ft: the first light point counts,
    // not the last or the lightest.
    EXPECT_EQ(s.soil_point_depth(4), 30.0);
    EXPECT_EQ(s.soil_point_unit_weight(4), 57.6);

    // Flag 0: no verification records; the next line was record 12.
    EXPECT_EQ(s.verification_print_flag, 0);
    // Had the reader looked for a count here, it would have used up the loading record "1 0.7".
    // The loading type and factor below show that the records stayed in step.
    EXPECT_EQ(s.verification_depth_count, 0);
    EXPECT_EQ(s.loading_type, 1);
    // The value read replaces the 1.0 preset in SetUp.
    EXPECT_EQ(s.tension_factor, 0.7);
    EXPECT_EQ(s.clay_drained_flag, 1);
    EXPECT_EQ(s.plug_condition, 2);
    EXPECT_EQ(s.long_pile_option, 1);
    // Area points are read whatever the area mode.
    EXPECT_EQ(s.area_point_count, 3);
    EXPECT_EQ(s.area_mode, 0);
    EXPECT_EQ(s.area_point_distance(3), 60.0);
    EXPECT_EQ(s.area_point_value(2), 30.0);
    EXPECT_EQ(s.critical_depth_option, 2);
    EXPECT_EQ(s.critical_depth, 12.5);

    EXPECT_EQ(s.label_length, "FT.");
    EXPECT_EQ(s.label_small_length, "IN.");
    EXPECT_EQ(s.label_force, "KIP");
    EXPECT_EQ(s.label_stress, "KSF");
    EXPECT_EQ(s.label_unit_weight, "LB/CF");
    EXPECT_EQ(s.label_area, "IN2");
    EXPECT_EQ(s.run_status, 0);
}

TEST_F(Reader, SiInputIsStoredAsRead) {
    ASSERT_TRUE(read_input(si_input()));
    EXPECT_EQ(s.unit_system, 2);
    EXPECT_EQ(s.closed_end_flag, 1);
    EXPECT_EQ(s.tip_area, 0.29);
    EXPECT_EQ(s.stickup_length, 2.0);
    EXPECT_EQ(s.end_section_length, 3.0);
    // This is the diameter of the end section, 540, and not the 572 of the section record, because
    // the end section has a length of 3.0.
    EXPECT_EQ(s.inside_diameter, 540.0);
    EXPECT_EQ(s.batter_angle, 5.0);
    // No kPa conversion and no user values in the test columns.
    EXPECT_EQ(s.soil_point_undrained_strength(1), 40.0);
    EXPECT_EQ(s.soil_point_remolded_strength(1), 20.0);
    // Unlike in English units, the 25 and the 3000 read for the test columns are not overwritten
    // by the user values 50 and 4000.
    EXPECT_EQ(s.soil_point_plasticity_index(1), 25.0);
    EXPECT_EQ(s.soil_point_cpt_qc(1), 3000.0);
    EXPECT_EQ(s.soil_point_user_unit_friction(1), 50.0);
    EXPECT_EQ(s.soil_point_user_unit_bearing(1), 4000.0);
    EXPECT_EQ(s.unlimited_friction_mark(1), 1);
    EXPECT_EQ(s.unlimited_bearing_mark(1), 1);
    EXPECT_EQ(s.soil_point_max_unit_friction(2), 81.0);
    // For sand the fourth value moves to the blow count in SI units too.
    EXPECT_EQ(s.soil_point_blow_count(2), 22.0);
    // The SI limit is 12 kN/m3, so 19 and 18 do not count and 9.8 at 6 m does. The English limit
    // of 75 would already have accepted the first point at 0.0.
    EXPECT_EQ(s.water_table_depth, 6.0);
    EXPECT_EQ(s.verification_print_flag, 1);
    EXPECT_EQ(s.verification_depth_count, 2);
    EXPECT_EQ(s.verification_depths(1), 5.0);
    EXPECT_EQ(s.verification_depths(2), 12.5);
    EXPECT_EQ(s.area_point_count, 0);
    EXPECT_EQ(s.critical_depth, 12.5);
    EXPECT_EQ(s.label_length, "M.");
    // The label is a field of three characters filled up with blanks. The comparison above ignores
    // the filling; view() shows it.
    EXPECT_EQ(s.label_length.view(), "M. ");
    EXPECT_EQ(s.label_small_length, "MM.");
    EXPECT_EQ(s.label_force, "KN.");
    EXPECT_EQ(s.label_stress, "KPA");
    EXPECT_EQ(s.label_unit_weight, "KN/CM");
    EXPECT_EQ(s.label_area.view(), "M2 ");
}

struct SectionCase {
    const char* name;
    const char* section;
    const char* end_section;
    double outside_diameter;
    double circular_inside_diameter;
    double inside_diameter;
    double end_section_length;
};

// A first section value above zero is divided by pi to give the outside diameter, and the circular
// inside diameter becomes zero. Without an end section the inside diameter takes the circular one,
// and the end section length becomes nearly the whole pile.
TEST_F(Reader, NoncircularSectionAndEndSectionDefault) {
    const SectionCase cases[] = {
        {"circular, end section given", "0.0 0.0 24.0 22.0 1.0 60.0 0.0", "5.0 20.0 0.0", 24.0, 22.0, 20.0, 5.0},
        // The total length less 1e-7 in single precision, 60 - 1.0000000116860974e-07.
        {"no end section", "0.0 0.0 24.0 22.0 1.0 60.0 0.0", "0.0 10.0 0.0", 24.0, 22.0, 22.0, 59.9999999},
        // 31.416 / 3.1415998935699463.
        {"noncircular", "31.416 0.0 24.0 22.0 1.0 60.0 0.0", "5.0 20.0 0.0", 10.000000338776601, 0.0, 20.0, 5.0},
        {"noncircular, no end section", "31.416 0.0 24.0 22.0 1.0 60.0 0.0", "0.0 10.0 0.0", 10.000000338776601, 0.0,
         0.0, 59.9999999},
        // 1e-5 in single precision is 9.999999747378752e-06: just above
        // it counts as an end section, just below does not.
        {"end section at 1e-5", "0.0 0.0 24.0 22.0 1.0 60.0 0.0", "0.00001 20.0 0.0", 24.0, 22.0, 20.0, 0.00001},
        {"end section below 1e-5", "0.0 0.0 24.0 22.0 1.0 60.0 0.0", "0.0000099 20.0 0.0", 24.0, 22.0, 22.0,
         59.9999999},
    };
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once per test, so each case resets the state itself; otherwise
        // values of the previous case could pass for new ones.
        SetUp();
        InputFile f;
        f.section = c.section;
        f.end_section = c.end_section;
        ASSERT_TRUE(read_input(f));
        // The comparison is exact on purpose: dividing 31.416 by 3.1416 in double precision would
        // give about 10 instead of 10.00000034 and fail.
        EXPECT_EQ(s.outside_diameter, c.outside_diameter);
        EXPECT_EQ(s.outside_diameter_as_read, 24.0);
        EXPECT_EQ(s.circular_inside_diameter, c.circular_inside_diameter);
        EXPECT_EQ(s.inside_diameter, c.inside_diameter);
        // The single precision 1e-7 is off by about 1e-16, far less than the spacing of doubles
        // near 60 (about 7e-15), so the plain 59.9999999 matches exactly.
        EXPECT_EQ(s.end_section_length, c.end_section_length);
        close_all_text_files();
    }
}

struct WaterCase {
    const char* name;
    int unit_system;
    double weights[4];
    double water_table_depth;
};

TEST_F(Reader, WaterTableAtTheFirstLightPoint) {
    const WaterCase cases[] = {
        {"English", 1, {120.0, 110.0, 62.6, 57.6}, 20.0},
        {"English, 75 pcf is not below", 1, {120.0, 75.0, 74.9, 57.6}, 20.0},
        {"English, none light", 1, {120.0, 110.0, 115.0, 125.0}, 99999.0},
        {"SI", 2, {19.0, 18.0, 11.9, 9.8}, 20.0},
        {"SI, 12 kN/m3 is not below", 2, {19.0, 12.0, 12.0, 9.8}, 30.0},
        {"unknown unit system", 3, {19.0, 8.0, 8.0, 8.0}, 99999.0},
    };
    for (const WaterCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        InputFile f;
        f.control = std::to_string(c.unit_system) + " 5 4 0";
        // Strings 2j and 2j + 1 belong to one point: j = 2 fills strings 4 and 5 and lies at 20 ft
        // or m. The weight is printed with six decimals, so 74.9 and 11.9 stay below their limits.
        for (int j = 0; j < 4; ++j) {
            f.soil[2 * j] = std::to_string(10 * j) + ".0 2.0 0.0 " + std::to_string(c.weights[j]) + " 0.0 0.0";
            f.soil[2 * j + 1] = "1000.0 1000.0 1000.0 500.0 1.0 20.0 0.0 0.0 0.0 1.0 1.0 0.0";
        }
        ASSERT_TRUE(read_input(f));
        EXPECT_EQ(s.water_table_depth, c.water_table_depth);
        // The weights of 8 lie below both limits, yet no water table is set: each limit is tied to
        // its own unit system.
        if (c.unit_system == 3) {
            // No psf conversion and the SI labels.
            EXPECT_EQ(s.soil_point_undrained_strength(1), 1000.0);
            EXPECT_EQ(s.label_force, "KN.");
        }
        close_all_text_files();
    }
}

// The records mix LF, CR LF and a comma after a number; all must read alike. The second number of
// the first line is the count.
TEST_F(Reader, CptProfileStoredAsRead) {
    ASSERT_TRUE(read_cpt("7 3\n0.0 20000.0\r\n10.0, 60000.0\n24.5 180000.0\n"));
    EXPECT_FALSE(text_file_is_open(unit_cpt));
    EXPECT_EQ(s.cpt_count, 3);
    EXPECT_EQ(s.cpt_depth(2), 10.0);
    EXPECT_EQ(s.cpt_qc(2), 60000.0);
    EXPECT_EQ(s.cpt_depth(3), 24.5);
    EXPECT_EQ(s.cpt_qc(3), 180000.0);

    // Clears the count of 3, so that the 0 below must come from the new file.
    SetUp();
    ASSERT_TRUE(read_cpt("0 0\n"));
    EXPECT_EQ(s.cpt_count, 0);
    SetUp();
    ASSERT_TRUE(read_cpt("0 -2\n"));
    // A negative count is accepted and kept as it is, not turned into 0, and no point records are
    // read.
    EXPECT_EQ(s.cpt_count, -2);
}

// Invalid counts and values: the message on the console and in the report,
// run status 1, the reader's file closed and nothing more read (the lines
// after a rejected count are not numbers).
struct RejectionCase {
    const char* reason;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)(InputFile&);
};

// Console and report get the same text; the reason and one CR LF complete it.
const std::string message_head = "\r\n\r\n          COMPUTATION DOES NOT PROCEED BECAUSE OF INVALID INPUT:\r\n          ";

TEST_F(Reader, InvalidInputIsRejected) {
    const RejectionCase cases[] = {
        {"THE NUMBER OF SOIL POINTS MUST BE 1 TO 80",
         [](InputFile& f) {
             f.control = "1 5 0 0";
             // If the reader went on past the rejected count, these words would fail as numbers
             // and end the process instead of returning false.
             f.section = "not read";
         }},
        {"THE NUMBER OF SOIL POINTS MUST BE 1 TO 80",
         [](InputFile& f) {
             f.control = "1 5 -3 0";
             f.section = "not read";
         }},
        {"THE NUMBER OF SOIL POINTS MUST BE 1 TO 80",
         [](InputFile& f) {
             // One above the limit; 80 points are accepted in BoundaryCountsAreAccepted.
             f.control = "1 5 81 0";
             f.section = "not read";
         }},
        {"THE NUMBER OF VERIFICATION DEPTHS MUST NOT EXCEED 100",
         [](InputFile& f) { f.verification = {"1", "101", "not read"}; }},
        {"THE NUMBER OF AREA POINTS MUST NOT EXCEED 100", [](InputFile& f) { f.area = {"101 2", "not read"}; }},
        {"THE OUTPUT STEP MUST BE AT LEAST 1", [](InputFile& f) { f.control = "1 0 4 0"; }},
        {"THE INCREMENT OF PILE LENGTH MUST BE POSITIVE", [](InputFile& f) { f.options = "0.0 0.0 1 0.0 4 0 0"; }},
        {"THE INCREMENT OF PILE LENGTH MUST BE POSITIVE", [](InputFile& f) { f.options = "0.0 -1.0 1 0.0 4 0 0"; }},
        {"THE STICK-UP LENGTH EXCEEDS THE PILE LENGTH",
         [](InputFile& f) { f.section = "0.0 0.0 24.0 22.0 1.0 60.0 60.5"; }},
        // The first of the three late checks that fails is the one told.
        {"THE OUTPUT STEP MUST BE AT LEAST 1",
         [](InputFile& f) {
             f.control = "1 -1 4 0";
             f.options = "0.0 0.0 1 0.0 4 0 0";
         }},
    };
    for (const RejectionCase& c : cases) {
        SCOPED_TRACE(c.reason);
        SetUp();
        InputFile f;
        c.change(f);
        ::testing::internal::CaptureStdout();
        // The result is stored and checked after the capture ends, so that a failure message of
        // the test framework cannot land in the captured console text.
        const bool accepted = read_input(f);
        const std::string console = ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(accepted);
        EXPECT_EQ(s.run_status, 1);
        EXPECT_FALSE(text_file_is_open(unit_input));
        const std::string message = message_head + c.reason + "\r\n";
        EXPECT_EQ(console, message);
        EXPECT_EQ(report(), message);
        close_all_text_files();
    }
}

TEST_F(Reader, BoundaryCountsAreAccepted) {
    InputFile f;
    f.verification = {"1", "0"};
    // A count below zero reads no points and is kept as -1; only the upper limit of the area
    // points is checked.
    f.area = {"-1 0"};
    f.section = "0.0 0.0 24.0 22.0 1.0 60.0 60.0";  // stick-up equal to the pile length
    ASSERT_TRUE(read_input(f));
    EXPECT_EQ(s.verification_depth_count, 0);
    EXPECT_EQ(s.area_point_count, -1);

    SetUp();
    // Drops the changes of the previous part, which would otherwise leave the stick-up equal to
    // the pile length.
    f = InputFile{};
    f.verification = {"1", "100"};
    for (int k = 1; k <= 100; ++k) f.verification.push_back(std::to_string(k) + ".0");
    f.area = {"100 2"};
    for (int k = 1; k <= 100; ++k) f.area.push_back(std::to_string(k) + ".0 1.5");
    ASSERT_TRUE(read_input(f));
    EXPECT_EQ(s.verification_depths(100), 100.0);
    EXPECT_EQ(s.area_point_distance(100), 100.0);
    EXPECT_EQ(s.area_point_value(100), 1.5);
    // Holds only if exactly 100 depths were taken: one more or one fewer would put the loading
    // read on the wrong record.
    EXPECT_EQ(s.loading_type, 1);

    SetUp();
    f = InputFile{};
    f.control = "1 5 80 0";
    // Without this the four default points would come first, and point 80 would be the one at
    // depth 76.
    f.soil.clear();
    for (int j = 1; j <= 80; ++j) {
        f.soil.push_back(std::to_string(j) + ".0 2.0 0.0 110.0 0.0 0.0");
        f.soil.push_back("0.0 0.0 1000.0 500.0 1.0 20.0 0.0 0.0 0.0 1.0 1.0 0.0");
    }
    ASSERT_TRUE(read_input(f));
    EXPECT_EQ(s.soil_point_depth(80), 80.0);
    EXPECT_EQ(s.run_status, 0);
}

TEST_F(Reader, TooManyCptPointsAreRejected) {
    ::testing::internal::CaptureStdout();
    // As with the input file, the line after the count is not a number, so reading on would end
    // the process.
    const bool accepted = read_cpt("0 1001\nnot read\n");
    const std::string console = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(accepted);
    EXPECT_EQ(s.run_status, 1);
    EXPECT_FALSE(text_file_is_open(unit_cpt));
    const std::string message = message_head + "THE NUMBER OF CPT POINTS MUST NOT EXCEED 1000\r\n";
    EXPECT_EQ(console, message);
    EXPECT_EQ(report(), message);

    SetUp();
    std::string content = "0 1000\n";
    for (int k = 1; k <= 1000; ++k) content += std::to_string(k) + ".0 " + std::to_string(100 * k) + ".0\n";
    ASSERT_TRUE(read_cpt(content));
    EXPECT_EQ(s.cpt_depth(1000), 1000.0);
    // Point k holds 100k, so the last one is 100 * 1000 = 100000.
    EXPECT_EQ(s.cpt_qc(1000), 100000.0);
}

// A failed read ends the process with the number of its kind.
TEST_F(Reader, FailedReadsEndTheProcess) {
    InputFile decimal_unit_system;
    // The unit system is an integer, and the decimal point alone makes its conversion fail.
    decimal_unit_system.control = "1.0 5 4 0";
    InputFile word_for_a_length;
    word_for_a_length.profile = "deep 36.0";
    InputFile short_file;
    short_file.critical = "";
    // The count promises three area points and one follows, so the reader runs out of lines while
    // looking for the rest.
    short_file.area = {"3 0", "0.0 36.0"};

    write_file("input.dat", decimal_unit_system.text());
    // EXPECT_EXIT runs the read in a child process. The exit there leaves the unit open in this
    // process, so each part closes it before the next one opens it.
    open_text_file(unit_input, "input.dat");
    EXPECT_EXIT(read_input_file(s), ::testing::ExitedWithCode(64),
                "^ERROR \\(64\\): input conversion error, unit 7, file input.dat\n$");
    close_text_file(unit_input);

    write_file("input.dat", word_for_a_length.text());
    open_text_file(unit_input, "input.dat");
    EXPECT_EXIT(read_input_file(s), ::testing::ExitedWithCode(59),
                "^ERROR \\(59\\): syntax error in free-form input, unit 7, file input.dat\n$");
    close_text_file(unit_input);

    write_file("input.dat", short_file.text());
    open_text_file(unit_input, "input.dat");
    EXPECT_EXIT(read_input_file(s), ::testing::ExitedWithCode(24),
                "^ERROR \\(24\\): end of file during read, unit 7, file input.dat\n$");
    close_text_file(unit_input);

    write_file("cpt.dat", "");
    open_text_file(unit_cpt, "cpt.dat");
    EXPECT_EXIT(read_cpt_file(s), ::testing::ExitedWithCode(24),
                "^ERROR \\(24\\): end of file during read, unit 4, file cpt.dat\n$");
    close_text_file(unit_cpt);

    // The count is 2 but one point follows, so the end of the file comes within the points and not
    // at the first line as above. TearDown closes the unit.
    write_file("cpt.dat", "0 2\n1.0 100.0\n");
    open_text_file(unit_cpt, "cpt.dat");
    EXPECT_EXIT(read_cpt_file(s), ::testing::ExitedWithCode(24), "unit 4, file cpt.dat");
}

}  // namespace
}  // namespace pileaxial
