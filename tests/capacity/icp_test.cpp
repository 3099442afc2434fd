// ICP/MTD skin friction: the sand formula in both unit systems and loading
// types with its guards, and a sand-over-clay column near and below the tip
// with its report lines, its plug slice and column, and nothing changed in
// place.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "capacity/capacity.h"
#include "report_fixture.h"
#include "textio/textio.h"

namespace pileaxial {
namespace {

using capacity_testing::Layer;
using testing_support::Lines;

const std::string& error_line = capacity_testing::plasticity_error_line;
const std::string& warning_line = capacity_testing::distance_warning_line;

class IcpFriction : public capacity_testing::ReportTest {};

// One sand segment whose top lies at grid depth z; a grid step longer than
// the pile leaves one grid point.
struct SandCase {
    const char* what;
    int unit_system;
    double outside;
    double inside;
    double pile_length;
    double z;
    double qc;          // segment_cpt_qc, psf / kPa
    double blow_count;
    double phi;
    double stress_top;
    double stress_bottom;
    int loading_type;
    double top;
    double bottom;
};

TEST_F(IcpFriction, SandSegment) {
    const SandCase cases[] = {
        // D 1000 mm, Di 950 mm, 10 m above the tip, qc 10000 kPa, 100 kPa:
        // radial stress 59.69, eta 100, dilation 6.009 kPa.
        {"SI compression", 2, 1000.0, 950.0, 20.0, 10.0, 10000.0, 0.0, 35.0, 100.0, 100.0, 2, 37.93241480865977,
         37.93241480865977},
        {"SI tension, open end", 2, 1000.0, 950.0, 20.0, 10.0, 10000.0, 0.0, 35.0, 100.0, 100.0, 1,
         27.935781760188746, 27.935781760188746},
        {"SI tension, closed end", 2, 1000.0, 0.0, 20.0, 10.0, 10000.0, 0.0, 35.0, 100.0, 100.0, 1,
         46.376884019571264, 46.376884019571264},
        {"SI blow count 10", 2, 1000.0, 950.0, 20.0, 10.0, 0.0, 10.0, 35.0, 100.0, 100.0, 2, 12.029376512116508,
         12.029376512116508},
        // D 40 in, Di 38 in, 30 ft above the tip, 200000 psf.
        {"English compression", 1, 40.0, 38.0, 50.0, 20.0, 200000.0, 0.0, 32.0, 1.0, 2.0, 2, 0.6365982248319515,
         0.6908487229489102},
        {"English tension", 1, 40.0, 38.0, 50.0, 20.0, 200000.0, 0.0, 32.0, 1.0, 2.0, 1, 0.46937803197957906,
         0.5084383901710878},
        {"English blow count 10", 1, 40.0, 38.0, 50.0, 20.0, 0.0, 10.0, 32.0, 1.0, 2.0, 2, 0.21083004014230688,
         0.2266927578649346},
        {"unit system 3 is SI", 3, 1000.0, 950.0, 20.0, 10.0, 10000.0, 0.0, 35.0, 100.0, 100.0, 2,
         37.93241480865977, 37.93241480865977},
        // Within 8 R* of the tip and below it: H 8, no report line.
        {"near the tip", 2, 1000.0, 950.0, 20.0, 19.5, 10000.0, 0.0, 35.0, 100.0, 100.0, 2, 79.44277944131474,
         79.44277944131474},
        {"below the tip", 2, 1000.0, 950.0, 20.0, 25.0, 10000.0, 0.0, 35.0, 100.0, 100.0, 2, 79.44277944131474,
         79.44277944131474},
        // eta 3651 lies past the pole of the shear modulus: no dilation.
        {"past the modulus pole", 2, 1000.0, 950.0, 20.0, 10.0, 20000.0, 0.0, 35.0, 0.1, 0.3, 2, 28.07932569476354,
         32.39011091181109},
        {"zero stress", 2, 1000.0, 950.0, 20.0, 10.0, 10000.0, 0.0, 35.0, 0.0, 0.0, 2, 0.0, 0.0},
        {"friction angle below 5", 2, 1000.0, 950.0, 20.0, 10.0, 10000.0, 0.0, 3.0, 100.0, 100.0, 2, 0.0, 0.0},
        // Inside diameter above the outside: no radial stress, the dilation stays.
        {"SI no wall", 2, 1000.0, 1100.0, 20.0, 10.0, 10000.0, 0.0, 35.0, 100.0, 100.0, 2, 3.4691303791571846,
         3.4691303791571846},
        {"English no wall, tension", 1, 40.0, 41.0, 50.0, 20.0, 200000.0, 0.0, 32.0, 1.0, 2.0, 1,
         0.05513658035021447, 0.05513658035021447},
        {"no cone resistance", 2, 1000.0, 950.0, 20.0, 10.0, 0.0, 0.0, 35.0, 100.0, 100.0, 2, 0.0, 0.0},
        {"no outside diameter", 2, 0.0, 0.0, 20.0, 10.0, 10000.0, 0.0, 35.0, 100.0, 100.0, 2, 0.0, 0.0},
    };
    for (const SandCase& c : cases) {
        reset_analysis_state(s);
        s.unit_system = c.unit_system;
        pile(c.pile_length, 100.0, c.outside);
        s.inside_diameter = c.inside;
        s.loading_type = c.loading_type;
        s.tension_factor = 0.5;
        Layer layer;
        layer.friction_angle = c.phi;
        layer.max_unit_friction = 0.001;
        column(1, 100.0, 0.0, layer);
        s.segment_vertical_stress(1, 1) = c.stress_top;
        s.segment_vertical_stress(2, 1) = c.stress_bottom;
        s.segment_cpt_qc(1) = c.qc;
        s.segment_blow_count(1) = c.blow_count;
        s.grid_depth(1) = c.z;
        compute_icp_friction(s);
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(1, 1), c.top) << c.what;
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(2, 1), c.bottom) << c.what;
        EXPECT_EQ(s.method_plug_unit_friction(code_icp)(1, 1), s.segment_unit_friction(1, 1)) << c.what;
        EXPECT_EQ(s.method_plug_unit_friction(code_icp)(2, 1), s.segment_unit_friction(2, 1)) << c.what;
        // Neither the tension factor nor the maximum unit friction applies.
        EXPECT_EQ(s.grid_unit_friction(1), s.segment_unit_friction(1, 1)) << c.what;
        EXPECT_EQ(s.grid_limited_unit_friction(1), s.segment_unit_friction(1, 1)) << c.what;
    }
    EXPECT_TRUE(report().empty());
}

TEST_F(IcpFriction, EnglishConeResistanceFromTheProfileAtTheGridDepth) {
    s.unit_system = 1;
    pile(50.0, 100.0, 40.0);
    s.inside_diameter = 38.0;
    Layer layer;
    layer.friction_angle = 32.0;
    column(1, 100.0, 0.0, layer);
    s.segment_vertical_stress(1, 1) = 1.0;
    s.segment_vertical_stress(2, 1) = 2.0;
    s.cpt_count = 2;
    s.cpt_depth(1) = 0.0;
    s.cpt_qc(1) = 100000.0;
    s.cpt_depth(2) = 40.0;
    s.cpt_qc(2) = 300000.0;
    // 200000 psf at 20 ft: the English compression case above.
    s.grid_depth(1) = 20.0;
    compute_icp_friction(s);
    EXPECT_DOUBLE_EQ(s.segment_unit_friction(1, 1), 0.6365982248319515);
    EXPECT_DOUBLE_EQ(s.segment_unit_friction(2, 1), 0.6908487229489102);
}

// SI, D 1000 mm, Di 950 mm (8 R* = 1.249 m), a 3 m pile on a grid of 1 m:
// two sand segments over four clay segments; segment 5 (negative PI) lies
// below the tip at the depth 4 + 1.5 x 1 m that the capacity step leaves
// in element 5, segment 6 reads the 0 of element 6.
class IcpColumn : public IcpFriction {
protected:
    void SetUp() override {
        IcpFriction::SetUp();
        s.unit_system = 2;
        pile(3.0, 1.0, 1000.0);
        s.inside_diameter = 950.0;
        s.reduced_friction_flag = 1;
        Layer sand;
        sand.friction_angle = 33.0;
        column(6, 1.0, 10.0, sand);
        Layer clay;
        clay.type = 2.0;
        clay.friction_angle = 0.0;
        clay.undrained_strength = 30.0;
        clay.remolded_strength = 15.0;
        for (int i = 3; i <= 6; ++i) set_layer(i, clay);
        for (int i = 1; i <= 6; ++i) {
            s.segment_cpt_qc(i) = 8000.0;
            s.segment_plasticity_index(i) = i == 5 ? -1.0 : 25.0;
            s.segment_blow_count(i) = i <= 2 ? 20.0 : 1.2;
        }
        s.grid_point_count = 4;
        for (int j = 1; j <= 4; ++j) s.grid_depth(j) = j - 1.0;
        s.grid_depth(5) = 5.5;
        s.grid_depth(6) = 0.0;
    }
};

TEST_F(IcpColumn, SegmentValuesReportLinesAndColumn) {
    compute_icp_friction(s);
    const double top[6] = {1.3153805322044476, 36.35687847409248, 8.552754356864499,
                           12.829131535296748, 27.854738925323282, 17.94461790347602};
    const double bottom[6] = {31.057750583084296, 39.628574277326734, 12.829131535296748,
                              17.105508713728998, 34.8184236566541, 21.533541484171224};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(1, i), top[i - 1]) << i;
        EXPECT_DOUBLE_EQ(s.segment_unit_friction(2, i), bottom[i - 1]) << i;
        EXPECT_EQ(s.method_plug_unit_friction(code_icp)(1, i), s.segment_unit_friction(1, i)) << i;
        EXPECT_EQ(s.method_plug_unit_friction(code_icp)(2, i), s.segment_unit_friction(2, i)) << i;
    }
    // Segments 3 and 4 lie within 8 R* of the tip, segment 5 below it.
    EXPECT_EQ(report(), (Lines{warning_line, warning_line, error_line, warning_line}));
    const double cumulative[4] = {0.0, 50.85155440686212, 161.88528425089183, 244.28558935854306};
    for (int j = 1; j <= 4; ++j) {
        EXPECT_DOUBLE_EQ(s.method_cumulative_friction(j, order_icp), cumulative[j - 1]) << j;
        EXPECT_DOUBLE_EQ(s.grid_cumulative_friction(j), cumulative[j - 1]) << j;
        EXPECT_DOUBLE_EQ(s.grid_depth(j), j - 1.0) << j;
    }
}

TEST_F(IcpColumn, TensionFactorAndMaximumUnitFrictionHaveNoEffect) {
    s.loading_type = 1;
    compute_icp_friction(s);
    Grid column_free = {};
    for (int j = 1; j <= 4; ++j) column_free(j) = s.method_cumulative_friction(j, order_icp);
    const double clay_top = s.segment_unit_friction(1, 3);
    const double sand_top = s.segment_unit_friction(1, 2);

    for (int j = 1; j <= 4; ++j) s.grid_depth(j) = j - 1.0;
    s.tension_factor = 0.3;
    for (int i = 1; i <= 6; ++i) s.segment_max_unit_friction(i) = 0.01;
    compute_icp_friction(s);
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(s.method_cumulative_friction(j, order_icp), column_free(j)) << j;
        EXPECT_EQ(s.grid_limited_unit_friction(j), s.grid_unit_friction(j)) << j;
    }
    // Tension changes the sand, not the clay.
    EXPECT_EQ(s.segment_unit_friction(1, 3), 8.552754356864499);
    EXPECT_EQ(s.segment_unit_friction(1, 3), clay_top);
    EXPECT_LT(sand_top, 36.35687847409248);
}

TEST_F(IcpColumn, ChangesNoItemThatItReads) {
    s.loading_type = 1;
    s.tension_factor = 0.7;
    s.segment_max_unit_friction(2) = 9999.0;
    s.segment_vertical_stress(2, 4) = 0.0;  // a clay bottom that API RP-2A would floor
    const auto before = std::make_unique<AnalysisState>(s);
    compute_icp_friction(s);
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    EXPECT_TRUE(same(s.segment_vertical_stress, before->segment_vertical_stress));
    EXPECT_TRUE(same(s.segment_max_unit_friction, before->segment_max_unit_friction));
    EXPECT_TRUE(same(s.segment_soil_type, before->segment_soil_type));
    EXPECT_TRUE(same(s.segment_blow_count, before->segment_blow_count));
    EXPECT_TRUE(same(s.segment_cpt_qc, before->segment_cpt_qc));
    EXPECT_TRUE(same(s.segment_friction_angle, before->segment_friction_angle));
    EXPECT_TRUE(same(s.segment_plasticity_index, before->segment_plasticity_index));
    EXPECT_TRUE(same(s.segment_undrained_strength, before->segment_undrained_strength));
    EXPECT_TRUE(same(s.segment_remolded_strength, before->segment_remolded_strength));
    EXPECT_TRUE(same(s.segment_thickness, before->segment_thickness));
    EXPECT_EQ(s.tension_factor, 0.7);
    EXPECT_EQ(s.outside_diameter, 1000.0);
    EXPECT_EQ(s.inside_diameter, 950.0);
    EXPECT_EQ(s.pile_length, 3.0);
    for (int code = 1; code <= plug_friction_slices; ++code) {
        if (code == code_icp) continue;
        EXPECT_TRUE(same(s.method_plug_unit_friction(code), before->method_plug_unit_friction(code))) << code;
    }
    for (int j = 1; j <= 4; ++j) {
        for (int c = 1; c <= method_columns; ++c) {
            if (c != order_icp) {
                EXPECT_EQ(s.method_cumulative_friction(j, c), 0.0) << c;
            }
        }
    }
}

}  // namespace
}  // namespace pileaxial
