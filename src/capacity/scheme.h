// The skin-friction scheme that every skin-friction method follows: unit
// friction at the segment ends (the method's own rule), unit friction at the
// grid points, increment forces, cumulative skin friction with and without
// the LRFD friction factors, and the method's column of
// method_cumulative_friction. A method fills a FrictionScheme with its own
// choices (shared_friction_scheme gives the shared working arrays) and runs
// the steps; it writes only its departures itself.
#pragma once

#include "state/state.h"

namespace pileaxial {

// How the maximum unit friction enters the grid stage.
enum class FrictionLimit {
    // No maximum: the reported unit friction is f(j) and each increment
    // keeps its own force.
    none,
    // The reported unit friction min(f(j), fmax(j)) goes to its own array,
    // the increment forces come from the unlimited f(j) and are limited by
    // the limit force of fmax.
    reported,
    // Grid point 1 keeps its value, neither reduced for tension nor
    // limited; from grid point 2 on the reduced, limited value is stored
    // back into the grid array, and the increment ending at j is formed
    // from the limited f(j - 1) and the reduced but unlimited f(j).
    in_place,
};

struct FrictionScheme {
    SegPairs* unit_friction = nullptr;   // unit friction at the segment ends
    int plug_slice = 0;                  // method code: slice of method_plug_unit_friction
    Grid* grid_friction = nullptr;       // unit friction at the grid points
    Grid* reported_friction = nullptr;   // reported unit friction; nullptr: not written
    Grid* increments = nullptr;          // force of the increment ending at j
    Grid* cumulative = nullptr;          // cumulative skin friction, factored on exit
    double perimeter = 0.0;              // shaft perimeter P (ft / m)
    // Perimeter of the increment ending at grid point j, for a tapered
    // shaft; nullptr: the constant perimeter.
    double (*increment_perimeter)(const AnalysisState& s, int j) = nullptr;
    FrictionLimit limit = FrictionLimit::reported;
    bool tension_reduction = true;       // f(j) times tension_factor under tension loading
    int column = 0;                      // method order of the method's column (1..9)
    // A grid point below the first segment takes the bottom value of the
    // segment that holds it, without interpolation.
    bool bottom_value_below_first = false;
};

// The shared working arrays (segment_unit_friction, grid_unit_friction,
// grid_limited_unit_friction, grid_increment_friction,
// grid_cumulative_friction) with the shaft perimeter, the reported limit
// by the maximum unit friction and the tension reduction, for the method
// with this code (plug slice) and order (column).
FrictionScheme shared_friction_scheme(AnalysisState& s, int code, int order);

// Sand in the skin-friction rules: a soil type not above 1.0 in English
// units, not more than 1e-6 above it in SI units (any other unit system).
bool skin_friction_sand(const AnalysisState& s, int i);

// Shaft perimeter 3.14159 x outside_diameter / 12 (ft) or / 1000 (m).
double shaft_perimeter(const AnalysisState& s);

// Step 1 for segment i: unit friction at its top and bottom, and the unit
// friction of the soil plug inside the pile at the same two points.
void store_segment_friction(AnalysisState& s, const FrictionScheme& scheme, int i, double top, double bottom,
                            double plug_top, double plug_bottom);

// Step 2: grid depths (j - 1) x vertical_increment into grid_depth and the
// unit friction at the grid points (0 above the zero friction length).
void scheme_grid_friction(AnalysisState& s, const FrictionScheme& scheme);

// Steps 3 to 8: maximum unit friction at the grid points, tension
// reduction, reported unit friction, increment forces, cumulative friction
// unfactored and with the LRFD friction factors, the method's column.
void scheme_sums(AnalysisState& s, const FrictionScheme& scheme);

// Steps 2 to 8.
void run_friction_scheme(AnalysisState& s, const FrictionScheme& scheme);

}  // namespace pileaxial
