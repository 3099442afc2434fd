// NGI skin friction: the sand rule by relative density with its tip, loading
// and material factors, the clay alpha rule with its plasticity-index terms,
// the plug friction, the stresses it changes in place, the cone resistance
// it reads, and the unlimited grid sums.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "capacity/capacity.h"
#include "fixture.h"
#include "support/temp_dir.h"
#include "textio/textio.h"

namespace pileaxial {
namespace {

using capacity_testing::CapacityTest;
using capacity_testing::Layer;

Layer sand_layer() {
    Layer l;
    l.type = 1.0;
    return l;
}

Layer clay_layer() {
    Layer l;
    l.type = 2.0;
    l.friction_angle = 0.0;
    return l;
}

class NgiFriction : public CapacityTest {
protected:
    // Four 1-unit segments of one layer under a pile of length 4: segment 3
    // has its top at half the pile length (z / L = 0.5). A steel pipe in
    // compression unless a case changes it.
    void four_segments(int unit_system, const Layer& layer) {
        CapacityTest::SetUp();
        s.unit_system = unit_system;
        pile(4.0, 1.0, unit_system == 1 ? 12.0 : 600.0);
        column(4, 1.0, 0.0, layer);
        s.inside_diameter = unit_system == 1 ? 10.0 : 500.0;
        s.pile_type = 1;
        s.loading_type = 2;
    }

    // Six 1-unit segments under a pile of length 5 (six grid points), open
    // steel pipe in compression: sand in segments 1 to 3, clay in 4 to 6
    // with strength ratios above 1, between 0.25 and 1, and below 0.25. A
    // maximum unit friction far below the unit friction and LRFD friction
    // factors of 0.9. English: 0.12 ksf per ft, blow count 15 and one own
    // cone resistance of 150000 psf in segment 2. SI: 18 kPa per m and a
    // CPT profile read at the grid depths the driver leaves.
    void sand_over_clay(int unit_system) {
        const bool english = unit_system == 1;
        CapacityTest::SetUp();
        s.unit_system = unit_system;
        pile(5.0, 1.0, english ? 12.0 : 600.0);
        column(6, 1.0, english ? 0.12 : 18.0, sand_layer());
        s.inside_diameter = english ? 11.0 : 560.0;
        s.pile_type = 1;
        s.loading_type = 2;
        for (int i = 1; i <= 6; ++i) {
            s.segment_max_unit_friction(i) = english ? 0.05 : 2.0;
            s.segment_lrfd_friction(i) = 0.9;
            s.segment_blow_count(i) = 15.0;
            s.grid_depth(i) = i - 1.0;
        }
        if (english) {
            s.segment_cpt_qc(2) = 150000.0;
        } else {
            s.cpt_count = 3;
            const double depth[] = {0.0, 2.0, 6.0};
            const double qc[] = {3000.0, 8000.0, 12000.0};
            for (int k = 1; k <= 3; ++k) {
                s.cpt_depth(k) = depth[k - 1];
                s.cpt_qc(k) = qc[k - 1];
            }
        }
        const double cu_english[] = {0.6, 0.3, 0.1};
        const double cu_si[] = {90.0, 45.0, 15.0};
        const double pi_si[] = {25.0, 25.0, 8.0};
        for (int i = 4; i <= 6; ++i) {
            s.segment_soil_type(i) = 2.0;
            s.segment_undrained_strength(i) = english ? cu_english[i - 4] : cu_si[i - 4];
            s.segment_remolded_strength(i) = english ? 0.1 : 20.0;
            s.segment_plasticity_index(i) = english ? 25.0 : pi_si[i - 4];
        }
    }
};

template <class Values>
void expect_each(const Values& actual, const std::vector<double>& expected, const char* what) {
    for (int k = 1; k <= static_cast<int>(expected.size()); ++k) {
        EXPECT_DOUBLE_EQ(actual(k), expected[static_cast<std::size_t>(k - 1)]) << what << " at " << k;
    }
}

// ---------------------------------------------------------------- sand

TEST_F(NgiFriction, SandUnitFrictionByRelativeDensityAndPileFactors) {
    const float tiny_inside = static_cast<float>(1e-5);
    const struct Case {
        const char* what;
        int unit_system;
        int pile_type;
        double inside_diameter;
        int loading_type;
        int cpt_count;
        double qc;  // own cone resistance of the segment, psf / kPa
        double top_stress;
        double bottom_stress;
        double top;
        double bottom;
    } cases[] = {
        {"SI worked value", 2, 1, 500.0, 2, 0, 10000.0, 100.0, 100.0, 42.8232109504935, 42.8232109504935},
        {"SI closed end", 2, 1, 0.0, 2, 0, 10000.0, 100.0, 100.0, 68.51713854177451, 68.51713854177451},
        {"SI inside diameter at the limit is closed", 2, 1, tiny_inside, 2, 0, 10000.0, 100.0, 100.0,
         68.51713854177451, 68.51713854177451},
        {"SI tension", 2, 1, 500.0, 1, 0, 10000.0, 100.0, 100.0, 32.940932708645825, 32.940932708645825},
        {"SI precast concrete", 2, 3, 500.0, 2, 0, 10000.0, 100.0, 100.0, 51.38785518256202, 51.38785518256202},
        {"SI timber", 2, 2, 500.0, 2, 0, 10000.0, 100.0, 100.0, 51.38785518256202, 51.38785518256202},
        {"SI cone resistance below N", 2, 1, 500.0, 2, 0, 1000.0, 100.0, 100.0, 2.723995561904745,
         2.723995561904745},
        // The bottom raises q to 1.01 N; the top keeps the raised value.
        {"SI raised cone resistance kept for the top", 2, 1, 500.0, 2, 0, 1000.0, 25.0, 100.0, 5.292311691148846,
         2.723995561904745},
        {"SI no stress at the top", 2, 1, 500.0, 2, 0, 10000.0, 0.0, 100.0, 0.0, 42.8232109504935},
        {"English", 1, 1, 10.0, 2, 0, 200000.0, 2.0, 2.0, 0.8591315500884233, 0.8591315500884233},
        {"English precast concrete", 1, 3, 10.0, 2, 0, 200000.0, 2.0, 2.0, 0.8591315500884233,
         0.8591315500884233},
        {"English timber", 1, 2, 10.0, 2, 0, 200000.0, 2.0, 2.0, 1.0309579010726928, 1.0309579010726928},
        {"English closed end", 1, 1, 0.0, 2, 0, 200000.0, 2.0, 2.0, 1.3746105006247695, 1.3746105006247695},
        {"English tension", 1, 1, 10.0, 1, 0, 200000.0, 2.0, 2.0, 0.6608704473855246, 0.6608704473855246},
        // English units do not raise a cone resistance below N.
        {"English cone resistance below N", 1, 1, 10.0, 2, 0, 40000.0, 0.5, 2.0, 0.06253546341806292,
         0.05627063643349772},
        // No cone resistance at all (no own value, no profile, no blows), or
        // a negative own value kept by a negative profile count: the loosest
        // sand.
        {"English no cone resistance", 1, 1, 10.0, 2, 0, 0.0, 2.0, 2.0, 0.05627063643349772, 0.05627063643349772},
        {"English negative cone resistance", 1, 1, 10.0, 2, -1, -500.0, 2.0, 2.0, 0.05627063643349772,
         0.05627063643349772},
    };
    for (const Case& c : cases) {
        four_segments(c.unit_system, sand_layer());
        s.pile_type = c.pile_type;
        s.inside_diameter = c.inside_diameter;
        s.loading_type = c.loading_type;
        s.cpt_count = c.cpt_count;
        s.segment_cpt_qc(3) = c.qc;
        s.segment_vertical_stress(1, 3) = c.top_stress;
        s.segment_vertical_stress(2, 3) = c.bottom_stress;
        compute_ngi_friction(s);
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(1, 3), c.top) << c.what;
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(2, 3), c.bottom) << c.what;
        EXPECT_EQ(s.method_plug_unit_friction(code_ngi)(1, 3), s.segment_unit_friction(1, 3)) << c.what;
        EXPECT_EQ(s.method_plug_unit_friction(code_ngi)(2, 3), s.segment_unit_friction(2, 3)) << c.what;
        // Segment 1 lies at the ground surface: z / L = 0.
        EXPECT_EQ(s.segment_unit_friction(1, 1), 0.0) << c.what;
        EXPECT_EQ(s.segment_unit_friction(2, 1), 0.0) << c.what;
    }
}

TEST_F(NgiFriction, SandTestOfTheSoilTypeDiffersByUnitSystem) {
    // 1 + 5e-7 is sand in SI units and clay in English units.
    for (int unit_system : {1, 2}) {
        four_segments(unit_system, sand_layer());
        s.segment_soil_type(3) = 1.0 + 5e-7;
        s.segment_cpt_qc(3) = unit_system == 1 ? 200000.0 : 10000.0;
        s.segment_vertical_stress(1, 3) = unit_system == 1 ? 2.0 : 100.0;
        s.segment_vertical_stress(2, 3) = s.segment_vertical_stress(1, 3);
        s.segment_undrained_strength(3) = 0.0;
        compute_ngi_friction(s);
        if (unit_system == 1) {
            // Clay with no strength: psi at its floor, PI 0: 0.08 x 2 x (2^-20)^0.3.
            EXPECT_DOUBLE_EQ(s.segment_unit_friction(2, 3), 0.002499999530972774);
        } else {
            EXPECT_DOUBLE_EQ(s.segment_unit_friction(2, 3), 42.8232109504935);
        }
    }
}

// ---------------------------------------------------------------- clay

TEST_F(NgiFriction, ClayAlphaRuleAndPlugFriction) {
    const float tiny_inside = static_cast<float>(1e-5);
    const struct Case {
        const char* what;
        int unit_system;
        double inside_diameter;
        double bottom_stress;
        double cu;
        double remolded;
        double pi;
        double friction;
        double plug_top;
        double plug_bottom;
    } cases[] = {
        // psi 0.5, PI 30: b 15.574, alpha 0.72923. SI: the plug's bottom
        // has no lower bound.
        {"SI worked value", 2, 500.0, 100.0, 50.0, 10.0, 30.0, 36.46173510318443, 15.573677741901863,
         7.2923470206368854},
        // English: the open pile's shape factor 0.8 + 0.2 sqrt(psi), the
        // plug bounded at both ends.
        {"English open", 1, 10.0, 100.0, 50.0, 10.0, 30.0, 34.32585662310051, 15.573677741901863,
         15.573677741901863},
        {"English inside diameter at the limit is open", 1, tiny_inside, 100.0, 50.0, 10.0, 30.0,
         34.32585662310051, 15.573677741901863, 15.573677741901863},
        {"English closed", 1, 0.0, 100.0, 50.0, 10.0, 30.0, 36.46173510318443, 15.573677741901863,
         15.573677741901863},
        // PI of 10 or less and psi below 0.25: 0.08 s (2^-20)^0.3, the
        // single-precision 10.000001 less 10 being 2^-20.
        {"SI PI 8, psi 0.2", 2, 500.0, 100.0, 20.0, 10.0, 8.0, 0.1249999765486387, 0.1249999765486387,
         0.1249999765486387},
        {"English PI 10, psi 0.2", 1, 10.0, 2.0, 0.4, 0.2, 10.0, 0.002499999530972774, 0.002499999530972774,
         0.002499999530972774},
        {"SI PI 25, psi 0.2", 2, 500.0, 100.0, 20.0, 10.0, 25.0, 18.026747225760037, 18.026747225760037,
         18.026747225760037},
        // psi 2: alpha 0.5 / psi^0.3, no lower bound.
        {"SI psi 2", 2, 500.0, 50.0, 100.0, 40.0, 30.0, 40.612619482231395, 16.245047792892557,
         16.245047792892557},
        {"English psi 2", 1, 10.0, 1.0, 2.0, 0.8, 30.0, 0.8795415939229709, 0.3518166375691884,
         0.3518166375691884},
        // The ends of the middle range.
        {"SI psi 0.25", 2, 500.0, 100.0, 25.0, 10.0, 30.0, 19.651648680402, 15.573677741901863, 7.8606594721608},
        {"SI psi 1", 2, 500.0, 100.0, 100.0, 10.0, 30.0, 50.0, 15.573677741901863, 5.0},
        // PI of 12 or less in the middle range: 12.000001.
        {"SI PI 12, psi 0.5", 2, 500.0, 100.0, 50.0, 10.0, 12.0, 23.391745631887733, 4.6783491263775465,
         4.6783491263775465},
        // No strength: psi at its floor.
        {"SI negative strength", 2, 500.0, 100.0, -5.0, 10.0, 30.0, 19.651648680402, 19.651648680402,
         19.651648680402},
        // No stress: s at its floor.
        {"SI negative stress", 2, 500.0, -3.0, 50.0, 10.0, 30.0, 0.0077312349160525195, 0.001546246983210504,
         0.001546246983210504},
    };
    for (const Case& c : cases) {
        four_segments(c.unit_system, clay_layer());
        s.inside_diameter = c.inside_diameter;
        s.segment_vertical_stress(2, 3) = c.bottom_stress;
        s.segment_undrained_strength(3) = c.cu;
        s.segment_remolded_strength(3) = c.remolded;
        s.segment_plasticity_index(3) = c.pi;
        compute_ngi_friction(s);
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(1, 3), c.friction) << c.what;
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(2, 3), c.friction) << c.what;
        EXPECT_DOUBLE_EQ(s.method_plug_unit_friction(code_ngi)(1, 3), c.plug_top) << c.what;
        EXPECT_DOUBLE_EQ(s.method_plug_unit_friction(code_ngi)(2, 3), c.plug_bottom) << c.what;
    }
}

// Outside the middle range of the strength ratio each clay segment forms its
// plug friction from its own values, whatever the segment before it formed.
TEST_F(NgiFriction, ClayPlugFrictionOfEachSegmentsOwnValues) {
    four_segments(2, clay_layer());
    for (int i = 1; i <= 4; ++i) {
        s.segment_vertical_stress(2, i) = 100.0;
        s.segment_remolded_strength(i) = 10.0;
        s.segment_plasticity_index(i) = 30.0;
    }
    s.segment_undrained_strength(1) = 50.0;   // psi 0.5: alpha and b
    s.segment_undrained_strength(2) = 200.0;  // psi 2: its own alpha, no b
    s.segment_undrained_strength(3) = 20.0;   // psi 0.2: neither
    s.segment_remolded_strength(2) = 20.0;
    compute_ngi_friction(s);
    // alpha of psi 2 is 0.5 / 2^0.3 = 0.40613: 8.1225 at both ends, not
    // bounded by the b of segment 1.
    EXPECT_DOUBLE_EQ(s.method_plug_unit_friction(code_ngi)(1, 2), 8.122523896446278);
    EXPECT_DOUBLE_EQ(s.method_plug_unit_friction(code_ngi)(2, 2), 8.122523896446278);
    // psi 0.2: the segment's own unit friction 0.08 x 100 x (30 - 10)^0.3.
    EXPECT_DOUBLE_EQ(s.method_plug_unit_friction(code_ngi)(1, 3), 19.651648680402);
    EXPECT_DOUBLE_EQ(s.method_plug_unit_friction(code_ngi)(2, 3), 19.651648680402);
    EXPECT_DOUBLE_EQ(s.segment_unit_friction(2, 3), 19.651648680402);
}

// A clay segment without plasticity index right at the pile tip: NGI has no
// clay-model messages and writes nothing to the report.
TEST_F(NgiFriction, ClayWithoutPlasticityIndexNearTheTipWritesNothing) {
    four_segments(2, clay_layer());
    for (int i = 1; i <= 4; ++i) {
        s.segment_vertical_stress(2, i) = 100.0;
        s.segment_undrained_strength(i) = 50.0;
        s.segment_plasticity_index(i) = -1.0;
    }
    testing_support::TempDir dir;
    open_text_file(unit_report, "report.txt");
    compute_ngi_friction(s);
    close_text_file(unit_report);
    EXPECT_EQ(testing_support::read_file("report.txt"), "");
    // PI below 12 in the middle range of psi: 12.000001 in its place.
    EXPECT_DOUBLE_EQ(s.segment_unit_friction(1, 4), 23.391745631887733);
}

// ---------------------------------------------------------------- grid and sums

TEST_F(NgiFriction, SandOverClayAlongTheGrid) {
    const struct Case {
        int unit_system;
        int loading_type;
        int reduced_friction_flag;
        std::vector<double> top;
        std::vector<double> bottom;
        std::vector<double> plug_top;
        std::vector<double> plug_bottom;
        std::vector<double> grid;
        std::vector<double> increments;
        std::vector<double> unfactored;
        std::vector<double> factored;
    } cases[] = {
        {1, 2, 0,
         {0.0, 0.5067458550632905, 0.5436492740817002, 0.28719800414852004, 0.19371740410679855,
          0.12979258002547228},
         {0.0, 0.46011690308277636, 0.4682208069045766, 0.28719800414852004, 0.19371740410679855,
          0.12979258002547228},
         {0.0, 0.5067458550632905, 0.5436492740817002, 0.04786633402475334, 0.08392740824856369,
          0.12979258002547228},
         {0.0, 0.46011690308277636, 0.4682208069045766, 0.04786633402475334, 0.08392740824856369,
          0.12979258002547228},
         {0.0, 0.0, 0.46011690308277636, 0.4682208069045766, 0.28719800414852004, 0.19371740410679855},
         {0.0, 0.0, 0.7227493580187175, 1.4582282881209843, 1.1866081360320408, 0.7554195471825779},
         {0.0, 0.0, 0.7227493580187175, 2.1809776461397017, 3.3675857821717425, 4.123005329354321},
         {0.0, 0.0, 0.6504744222168458, 1.9628798815257316, 3.0308272039545683, 3.7107047964188884}},
        // Tension: the loading factor 1.0 in sand, clay unchanged, and no
        // tension reduction of the grid values.
        {1, 1, 1,
         {0.0, 0.38980451819278333, 0.418191764632798, 0.28719800414852004, 0.19371740410679855,
          0.12979258002547228},
         {0.0, 0.35393609227674183, 0.36016986467601086, 0.28719800414852004, 0.19371740410679855,
          0.12979258002547228},
         {0.0, 0.38980451819278333, 0.418191764632798, 0.04786633402475334, 0.08392740824856369,
          0.12979258002547228},
         {0.0, 0.35393609227674183, 0.36016986467601086, 0.04786633402475334, 0.08392740824856369,
          0.12979258002547228},
         {0.0, 0.0, 0.35393609227674183, 0.36016986467601086, 0.28719800414852004, 0.19371740410679855},
         {0.0, 0.0, 0.555961065022313, 1.1217141089296008, 1.016882249837062, 0.7554195471825779},
         {0.0, 0.0, 0.555961065022313, 1.6776751739519138, 2.694557423788976, 3.4499769709715538},
         {0.0, 0.0, 0.5003649585200818, 1.5099076565567224, 2.4251016814100783, 3.1049792738743984}},
        {2, 2, 1,
         {0.0, 15.326286597870158, 37.60327320406769, 42.08618004006543, 30.865679847295635, 0.1349999746725298},
         {0.0, 11.753390968801611, 32.800889298218564, 42.08618004006543, 30.865679847295635, 0.1349999746725298},
         {0.0, 15.326286597870158, 37.60327320406769, 9.352484453347872, 13.718079932131392, 0.1349999746725298},
         {0.0, 11.753390968801611, 32.800889298218564, 9.352484453347872, 13.718079932131392, 0.1349999746725298},
         {0.0, 0.0, 11.753390968801611, 32.800889298218564, 42.08618004006543, 30.865679847295635},
         {0.0, 0.0, 11.077301077612608, 41.991385985898056, 70.57934310891088, 68.75545264249},
         {0.0, 0.0, 11.077301077612608, 53.068687063510666, 123.64803017242154, 192.40348281491154},
         {0.0, 0.0, 9.969570969851347, 47.7618183571596, 111.28322715517939, 173.1631345334204}},
    };
    for (const Case& c : cases) {
        sand_over_clay(c.unit_system);
        s.loading_type = c.loading_type;
        s.tension_factor = 0.5;
        s.reduced_friction_flag = c.reduced_friction_flag;
        compute_ngi_friction(s);
        SCOPED_TRACE(testing::Message() << "unit system " << c.unit_system << ", loading " << c.loading_type);
        for (int i = 1; i <= 6; ++i) {
            EXPECT_DOUBLE_EQ(s.segment_unit_friction(1, i), c.top[i - 1]) << "top of " << i;
            EXPECT_DOUBLE_EQ(s.segment_unit_friction(2, i), c.bottom[i - 1]) << "bottom of " << i;
            EXPECT_DOUBLE_EQ(s.method_plug_unit_friction(code_ngi)(1, i), c.plug_top[i - 1]) << "plug top of " << i;
            EXPECT_DOUBLE_EQ(s.method_plug_unit_friction(code_ngi)(2, i), c.plug_bottom[i - 1])
                << "plug bottom of " << i;
        }
        expect_each(s.grid_depth, {0.0, 1.0, 2.0, 3.0, 4.0, 5.0}, "grid depth");
        // Neither the maximum unit friction nor the tension factor enters.
        expect_each(s.grid_unit_friction, c.grid, "grid unit friction");
        expect_each(s.grid_limited_unit_friction, c.grid, "reported unit friction");
        expect_each(s.grid_increment_friction, c.increments, "increments");
        expect_each(s.grid_cumulative_friction, c.factored, "cumulative");
        const std::vector<double>& column = c.reduced_friction_flag == 1 ? c.factored : c.unfactored;
        expect_each([this](int j) { return s.method_cumulative_friction(j, order_ngi); }, column, "NGI column");
        for (int j = 2; j <= 6; ++j) {
            EXPECT_DOUBLE_EQ(s.grid_factored_cumulative_friction(j), c.factored[j - 1]) << j;
        }
    }
}

// ---------------------------------------------------------------- in-place changes

TEST_F(NgiFriction, StressesChangedInPlace) {
    for (int unit_system : {1, 2}) {
        four_segments(unit_system, sand_layer());
        const double top[] = {0.0, -0.3, 0.5, 0.0};
        const double bottom[] = {0.0, 0.4, -1.0, -2.0};
        for (int i = 1; i <= 4; ++i) {
            s.segment_vertical_stress(1, i) = top[i - 1];
            s.segment_vertical_stress(2, i) = bottom[i - 1];
        }
        s.segment_cpt_qc(2) = 100000.0;
        s.segment_soil_type(3) = 2.0;
        s.segment_soil_type(4) = 2.0;
        s.segment_undrained_strength(3) = 0.2;
        compute_ngi_friction(s);
        const bool english = unit_system == 1;
        SCOPED_TRACE(testing::Message() << "unit system " << unit_system);
        // Sand tops: raised to 1e-8 in English units only, after the top
        // friction was formed from the stress as it was; sand bottoms kept.
        const double raised = static_cast<float>(1e-8);
        EXPECT_EQ(s.segment_vertical_stress(1, 1), english ? raised : 0.0);
        EXPECT_EQ(s.segment_vertical_stress(1, 2), english ? raised : -0.3);
        EXPECT_EQ(s.segment_unit_friction(1, 2), 0.0);
        EXPECT_GT(s.segment_unit_friction(2, 2), 0.0);
        EXPECT_EQ(s.segment_vertical_stress(2, 1), 0.0);
        EXPECT_EQ(s.segment_vertical_stress(2, 2), 0.4);
        // Clay bottoms floored at 1e-10 in both unit systems; clay tops kept.
        const double floor = static_cast<float>(1e-10);
        EXPECT_EQ(s.segment_vertical_stress(2, 3), floor);
        EXPECT_EQ(s.segment_vertical_stress(2, 4), floor);
        EXPECT_EQ(s.segment_vertical_stress(1, 3), 0.5);
        EXPECT_EQ(s.segment_vertical_stress(1, 4), 0.0);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_TRUE(std::isfinite(s.segment_unit_friction(1, i))) << i;
            EXPECT_TRUE(std::isfinite(s.segment_unit_friction(2, i))) << i;
        }
    }
}

// ---------------------------------------------------------------- cone resistance

// The cone resistance comes from grid_depth(i) as the state holds it: along
// the pile above the tip, the capacity step's depth M x DZ + 1.5 D in the
// element below the last grid point and 0 further down. The profile's
// depths are taken in the order read (here out of order).
TEST_F(NgiFriction, ConeResistanceAtTheHeldGridDepths) {
    s.unit_system = 2;
    pile(5.0, 1.0, 600.0);
    column(8, 1.0, 18.0, sand_layer());
    s.inside_diameter = 560.0;
    s.pile_type = 1;
    s.loading_type = 2;
    s.cpt_count = 3;
    const double depth[] = {0.0, 10.0, 5.0};
    const double qc[] = {1000.0, 20000.0, 9000.0};
    for (int k = 1; k <= 3; ++k) {
        s.cpt_depth(k) = depth[k - 1];
        s.cpt_qc(k) = qc[k - 1];
    }
    const double held[] = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 5.9, 0.0};
    for (int i = 1; i <= 8; ++i) s.grid_depth(i) = held[i - 1];
    compute_ngi_friction(s);
    // q: 1000 + (depth) x 1900 per m above 10 m; segment 7 12210 kPa at
    // 5.9 m, segment 8 1000 kPa at 0 m (raised to 1.01 N).
    const std::vector<double> top = {0.0,
                                     6.070037185918439,
                                     19.074590675629466,
                                     38.719474635627584,
                                     64.25902318014364,
                                     95.12051403904148,
                                     128.4847200170362,
                                     8.080850334800608};
    const std::vector<double> bottom = {0.0,
                                        3.0962433651313854,
                                        14.60694873671316,
                                        33.301746907591856,
                                        58.16922903563545,
                                        88.52419420001223,
                                        121.49093165098682,
                                        8.355165368475458};
    expect_each([this](int i) { return s.segment_unit_friction(1, i); }, top, "top");
    expect_each([this](int i) { return s.segment_unit_friction(2, i); }, bottom, "bottom");
}

// ---------------------------------------------------------------- guards

TEST_F(NgiFriction, PileWithoutLengthHasNoSandFriction) {
    for (double length : {0.0, -2.0}) {
        for (int unit_system : {1, 2}) {
            four_segments(unit_system, sand_layer());
            s.pile_length = length;
            s.segment_cpt_qc(3) = unit_system == 1 ? 200000.0 : 10000.0;
            s.segment_vertical_stress(1, 3) = unit_system == 1 ? 2.0 : 100.0;
            s.segment_vertical_stress(2, 3) = s.segment_vertical_stress(1, 3);
            compute_ngi_friction(s);
            for (int i = 1; i <= 4; ++i) {
                EXPECT_EQ(s.segment_unit_friction(1, i), 0.0) << length << ", unit system " << unit_system;
                EXPECT_EQ(s.segment_unit_friction(2, i), 0.0) << length << ", unit system " << unit_system;
            }
        }
    }
}

TEST_F(NgiFriction, AnyUnitSystemOtherThanEnglishTakesTheSiPath) {
    sand_over_clay(2);
    compute_ngi_friction(s);
    const SegPairs si_friction = s.segment_unit_friction;
    const SegPairs si_plug = s.method_plug_unit_friction(code_ngi);
    const Grid si_cumulative = s.grid_cumulative_friction;
    for (int unit_system : {0, 3, -1}) {
        sand_over_clay(2);
        s.unit_system = unit_system;
        compute_ngi_friction(s);
        for (int i = 1; i <= 6; ++i) {
            for (int end = 1; end <= 2; ++end) {
                EXPECT_EQ(s.segment_unit_friction(end, i), si_friction(end, i)) << unit_system << " at " << i;
                EXPECT_EQ(s.method_plug_unit_friction(code_ngi)(end, i), si_plug(end, i)) << unit_system;
            }
        }
        for (int j = 2; j <= 6; ++j) EXPECT_EQ(s.grid_cumulative_friction(j), si_cumulative(j)) << unit_system;
    }
}

}  // namespace
}  // namespace pileaxial
