// Chart and table lookups of the capacity methods. Every lookup depends on
// its arguments alone, but for the three adhesion charts, which also read
// unit_system and leave their result in adhesion_factor.
#pragma once

#include "state/state.h"

namespace pileaxial {

// Piecewise-linear curve x(1..n), y(1..n) at u: y(1) at or below x(1), y(n)
// above x(n), otherwise with k the first point at or above u
// y(k) - (x(k) - u) (y(k) - y(k-1)) / (x(k) - x(k-1)).
double curve_lookup(const double* x, const double* y, int n, double u);

// Limiting unit skin friction of the API RP-2A method in sand (ksf) by the
// interface angle delta (degrees).
double api_friction_limit(double delta);

// Bearing capacity factor Nq of the API RP-2A method by the interface angle
// delta (degrees).
double api_nq_by_delta(double delta);

// Bearing capacity factor Nq of the USACE method by the friction angle phi
// (degrees).
double usace_nq(double phi);

// Tomlinson adhesion factor of clay, three cases, by undrained strength cu
// (ksf, or kPa when unit_system is 2) and penetration ratio; the result is
// left in s.adhesion_factor.
void adhesion_factor_case1(AnalysisState& s, double cu, double ratio);
void adhesion_factor_case2(AnalysisState& s, double cu, double ratio);
void adhesion_factor_case3(AnalysisState& s, double cu, double ratio);

// Nordlund ratio delta/phi by displaced volume V (ft3/ft) and pile type
// (1..7; any other type reads the column of type 1).
double delta_phi_ratio(double volume, int pile_type);

// K_delta by taper angle omega (degrees) and displaced volume V (ft3/ft),
// one chart per friction angle.
double k_delta_phi25(double omega, double volume);
double k_delta_phi30(double omega, double volume);
double k_delta_phi35(double omega, double volume);
double k_delta_phi40(double omega, double volume);

// Correction factor C_F of K_delta by delta/phi and friction angle phi
// (degrees).
double k_delta_correction(double delta_over_phi, double phi);

// Bearing capacity factor N'q of the pile toe by friction angle (degrees).
double fhwa_nq(double phi);

// Limiting unit toe resistance (tsf) by friction angle (degrees).
double fhwa_toe_limit(double phi);

// Toe coefficient alpha_t by friction angle (degrees) and L/b.
double toe_alpha(double phi, double length_over_width);

}  // namespace pileaxial
