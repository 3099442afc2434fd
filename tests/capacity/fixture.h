// A small column of segments set up directly in the analysis state, as the
// segment and stress steps of a pass leave it.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "state/state.h"

namespace pileaxial::capacity_testing {

// One soil layer of the column: the columns every segment of it takes.
struct Layer {
    double type = 1.0;
    double friction_angle = 30.0;
    double earth_pressure = 1.0;
    double undrained_strength = 0.0;
    double remolded_strength = 0.0;
    double max_unit_friction = unlimited_value;
    double max_unit_bearing = unlimited_value;
    double bearing_factor = 0.0;
    double lrfd_friction = 1.0;
};

class CapacityTest : public ::testing::Test {
protected:
    AnalysisState& s = analysis_state();

    void SetUp() override {
        reset_analysis_state(s);
        s.tension_factor = 1.0;
        s.water_table_depth = water_table_sentinel;
    }

    // n segments of height h (vertical) from the ground surface, with an
    // effective vertical stress growing by `stress_step` per segment (top
    // of segment i (i - 1) x step, bottom i x step); every segment takes
    // the layer.
    void column(int n, double h, double stress_step, const Layer& layer) {
        s.segment_count = n;
        s.vertical_increment = h;
        double top = 0.0;
        for (int i = 1; i <= n; ++i) {
            s.segment_top_depth(i) = top;
            s.segment_bottom_depth(i) = top + h;
            top = top + h;
            s.segment_thickness(i) = s.segment_bottom_depth(i) - s.segment_top_depth(i);
            s.segment_vertical_stress(1, i) = (i - 1) * stress_step;
            s.segment_vertical_stress(2, i) = i * stress_step;
            s.segment_limited_vertical_stress(1, i) = (i - 1) * stress_step;
            s.segment_limited_vertical_stress(2, i) = i * stress_step;
            set_layer(i, layer);
        }
    }

    void set_layer(int i, const Layer& layer) {
        s.segment_soil_type(i) = layer.type;
        s.segment_friction_angle(i) = layer.friction_angle;
        s.segment_earth_pressure(i) = layer.earth_pressure;
        s.segment_undrained_strength(i) = layer.undrained_strength;
        s.segment_remolded_strength(i) = layer.remolded_strength;
        s.segment_max_unit_friction(i) = layer.max_unit_friction;
        s.segment_max_unit_bearing(i) = layer.max_unit_bearing;
        s.segment_bearing_factor(i) = layer.bearing_factor;
        s.segment_lrfd_friction(i) = layer.lrfd_friction;
        s.segment_lrfd_bearing(i) = 1.0;
    }

    // A vertical pile of embedded length `length` with grid spacing dz.
    void pile(double length, double dz, double outside_diameter) {
        s.pile_length = length;
        s.length_increment = dz;
        s.outside_diameter = outside_diameter;
        s.end_section_length = length - f32(1e-7);
    }
};

// A sand layer of friction angle phi and earth pressure coefficient k, and
// a clay layer of undrained strength cu, remolded strength and maximum unit
// friction.
inline Layer sand_layer(double phi, double k = 1.0) {
    Layer l;
    l.type = 1.0;
    l.friction_angle = phi;
    l.earth_pressure = k;
    return l;
}

inline Layer clay_layer(double cu, double remolded = 0.0, double max_unit_friction = unlimited_value) {
    Layer l;
    l.type = 2.0;
    l.friction_angle = 0.0;
    l.undrained_strength = cu;
    l.remolded_strength = remolded;
    l.max_unit_friction = max_unit_friction;
    return l;
}

// Grid values 1 .. expected.size() against the expected ones: bit for bit,
// or within four units in the last place where a sum may take its terms in
// another order.
struct GridExpectation {
    bool exact;

    template <class Values>
    void operator()(const Values& actual, const std::vector<double>& expected, const char* what) const {
        for (int j = 1; j <= static_cast<int>(expected.size()); ++j) {
            const double e = expected[static_cast<std::size_t>(j - 1)];
            if (exact) {
                EXPECT_EQ(actual(j), e) << what << " at " << j;
            } else {
                EXPECT_DOUBLE_EQ(actual(j), e) << what << " at " << j;
            }
        }
    }
};

inline constexpr GridExpectation expect_grid{false};
inline constexpr GridExpectation expect_grid_exactly{true};

}  // namespace pileaxial::capacity_testing
