/*
 * Reads tabulated soil and pile design charts and interpolates linearly between their points.
 * Single curves go through lookup and two-variable charts through two_way, and both end in
 * curve_lookup. The adhesion factors use their own search and then blend between curves of the
 * ratio. Outside a table the nearest end value is held, so nothing is extrapolated. The tables are
 * constants; the analysis state is touched only by the adhesion functions, which read the unit
 * system and leave their result in adhesion_factor. Other results come back in the table's own
 * units, so callers convert them, as the API friction step does for SI.
 */
#include "capacity/charts.h"

namespace pileaxial {

// Finds the first point at or above u and steps back from it along the segment below. The x values
// must be strictly ascending, since the search relies on their order and the slope divides by
// their difference. For example, an interface angle of 22 in the API limit table stops at 25,
// giving 1.7 - (25 - 22) x 0.3 / 5 = 1.52.
double curve_lookup(const double* x, const double* y, int n, double u) {
    if (u <= x[0]) return y[0];
    if (u > x[n - 1]) return y[n - 1];
    // The two end checks guarantee x[0] < u <= x[n - 1] here, so the search stops inside the table
    // and k - 1 is a valid index.
    int k = 1;
    while (u > x[k]) ++k;
    // Measured from the upper point, so a u that equals x[k] returns y[k] exactly.
    return y[k] - (x[k] - u) * (y[k] - y[k - 1]) / (x[k] - x[k - 1]);
}

namespace {

// Both arrays must deduce the same N, so a curve whose length differs from its axis does not
// compile. An initializer with too few values still would, with the rest filled with zeros.
template <int N>
double lookup(const double (&x)[N], const double (&y)[N], double u) {
    return curve_lookup(x, y, N, u);
}

// A chart of several curves along one row variable, one curve per column
// value; the columns are blended linearly in the column variable.
template <int Rows, int Cols>
struct TwoWayChart {
    double row[Rows];
    // Strictly ascending like the rows, because two_way searches it in order and divides by the
    // gap between neighbours. Values are stored column first so that value[c] is one contiguous
    // curve that lookup accepts directly.
    double column[Cols];
    double value[Cols][Rows];  // value[c][r]: curve of column c at row r
};

// Blend of two bracketing columns j, j + 1 (column values cj <= v < cj1).
enum class Blend {
    from_upper,  // y(j+1) + (c(j+1) - v)(y(j) - y(j+1)) / (c(j+1) - c(j))
    from_lower,  // y(j) + (v - c(j))(y(j+1) - y(j)) / (c(j+1) - c(j))
};

// Reads the two neighbouring curves at the row value u first, then blends the two results in v.
// For toe_alpha at 30 degrees and a ratio of 25, the curves for 20 and 30 give 0.58 and 0.52, and
// the blend is 0.52 + (30 - 25) x 0.06 / 10 = 0.55.
template <int Rows, int Cols>
double two_way(const TwoWayChart<Rows, Cols>& t, double u, double v, Blend blend) {
    if (v <= t.column[0]) return lookup(t.row, t.value[0], u);
    if (v >= t.column[Cols - 1]) return lookup(t.row, t.value[Cols - 1], u);
    // Since v is below the last column, the loop ends with j + 1 still a valid column. A v that
    // equals an inner column starts the bracket at that column, whereas curve_lookup puts such a
    // value at the upper end of its bracket.
    int j = 0;
    while (v >= t.column[j + 1]) ++j;
    const double yj = lookup(t.row, t.value[j], u);
    const double yj1 = lookup(t.row, t.value[j + 1], u);
    const double cj = t.column[j];
    const double cj1 = t.column[j + 1];
    // Both forms describe the same straight line but can round differently in the last digits, so
    // swapping one for the other can change results slightly.
    if (blend == Blend::from_upper) return yj1 + (cj1 - v) * (yj - yj1) / (cj1 - cj);
    return yj + (v - cj) * (yj1 - yj) / (cj1 - cj);
}

// API RP-2A limiting unit friction in sand (ksf) and Nq, by interface angle.
constexpr double api_delta[5] = {f32(15), f32(20), f32(25), f32(30), f32(35)};
// Held at 1.0 below 15 degrees and at 2.4 above 35. The caller passes the friction angle less 5
// degrees, so a sand of 25 degrees reads the entry at 20, which is 1.4.
constexpr double api_limit[5] = {f32(1.0), f32(1.4), f32(1.7), f32(2.0), f32(2.4)};
constexpr double api_nq[5] = {f32(8), f32(12), f32(20), f32(40), f32(50)};

// USACE Nq by friction angle.
constexpr double usace_phi[13] = {f32(0),  f32(5),  f32(10), f32(15), f32(20), f32(30), f32(32),
                                  f32(36), f32(38), f32(39), f32(40), f32(45), f32(50)};
// The angle steps are uneven, so values must stay paired with usace_phi by position. At 34 degrees
// the bracket is 32 to 36, giving 56 - 2 x 26 / 4 = 43.
constexpr double usace_factor[13] = {f32(1),  f32(1.6), f32(2.7), f32(4.4), f32(7.4), f32(23),   f32(30),
                                     f32(56), f32(68),  f32(79),  f32(88),  f32(200), f32(415.1)};

// Tomlinson adhesion curves at cu = 0, 0.5, ... 4.5 ksf.
constexpr double adhesion_cu[10] = {f32(0),   f32(0.5), f32(1.0), f32(1.5), f32(2.0),
                                    f32(2.5), f32(3.0), f32(3.5), f32(4.0), f32(4.5)};
// The suffix of each adhesion curve is the ratio at which it applies unblended. This one is flat,
// so case 1 gives a factor of 1.0 at any strength up to a ratio of 10.
constexpr double case1_r10[10] = {f32(1.0), f32(1.0), f32(1.0), f32(1.0), f32(1.0),
                                  f32(1.0), f32(1.0), f32(1.0), f32(1.0), f32(1.0)};
constexpr double case1_r20[10] = {f32(1.0),   f32(1.0),  f32(1.0),  f32(1.0),  f32(0.95),
                                  f32(0.875), f32(0.75), f32(0.75), f32(0.75), f32(0.75)};
constexpr double case1_r40[10] = {f32(1.0), f32(1.0),  f32(0.9), f32(0.815), f32(0.68),
                                  f32(0.5), f32(0.44), f32(0.4), f32(0.4),   f32(0.4)};
constexpr double case2_r10[10] = {f32(0.7),   f32(0.519), f32(0.398), f32(0.334), f32(0.298),
                                  f32(0.272), f32(0.246), f32(0.226), f32(0.206), f32(0.186)};
constexpr double case2_r20[10] = {f32(0.97),  f32(0.84),  f32(0.746), f32(0.694), f32(0.675),
                                  f32(0.656), f32(0.626), f32(0.599), f32(0.568), f32(0.54)};
constexpr double case3_r10[10] = {f32(1.0),   f32(0.984), f32(0.923), f32(0.829), f32(0.688),
                                  f32(0.443), f32(0.303), f32(0.245), f32(0.238), f32(0.238)};
constexpr double case3_r40[10] = {f32(1.0),   f32(1.0),   f32(1.0),   f32(1.0),   f32(0.9),
                                  f32(0.701), f32(0.502), f32(0.388), f32(0.315), f32(0.299)};

// Nordlund delta/phi by displaced volume, one column per pile type.
constexpr double volume_points[13] = {f32(0.08), f32(0.1), f32(0.2), f32(0.3), f32(0.4), f32(0.52), f32(0.6),
                                      f32(0.8),  f32(1.0), f32(1.2), f32(1.4), f32(1.6), f32(1.9)};
// Each inner row is the whole curve of one pile type, with type 1 at index 0, and its entries pair
// with volume_points. Except for type 6, the curves are flat up to a volume of 0.3.
constexpr double delta_phi[7][13] = {
    {f32(0.342), f32(0.342), f32(0.342), f32(0.342), f32(0.41), f32(0.476), f32(0.516), f32(0.593), f32(0.652),
     f32(0.697), f32(0.733), f32(0.763), f32(0.798)},
    {f32(0.404), f32(0.404), f32(0.404), f32(0.404), f32(0.466), f32(0.527), f32(0.562), f32(0.637), f32(0.693),
     f32(0.734), f32(0.766), f32(0.793), f32(0.825)},
    {f32(0.466), f32(0.466), f32(0.466), f32(0.466), f32(0.525), f32(0.59), f32(0.63), f32(0.708), f32(0.767),
     f32(0.813), f32(0.848), f32(0.877), f32(0.914)},
    {f32(0.571), f32(0.571), f32(0.571), f32(0.571), f32(0.637), f32(0.699), f32(0.736), f32(0.814), f32(0.873),
     f32(0.917), f32(0.953), f32(0.985), f32(1.024)},
    {f32(0.801), f32(0.801), f32(0.801), f32(0.801), f32(0.845), f32(0.895), f32(0.925), f32(0.994), f32(1.053),
     f32(1.11), f32(1.159), f32(1.207), f32(1.27)},
    {f32(0.727), f32(0.747), f32(0.827), f32(0.8875), f32(0.933), f32(0.972), f32(0.98), f32(0.98), f32(0.98),
     f32(0.98), f32(0.98), f32(0.98), f32(0.98)},
    {f32(0.643), f32(0.643), f32(0.643), f32(0.643), f32(0.696), f32(0.757), f32(0.792), f32(0.86), f32(0.916),
     f32(0.958), f32(0.994), f32(1.024), f32(1.062)},
};

// K_delta charts: rows by taper angle, columns V = 0.1, 1.0, 10 ft3/ft.
constexpr TwoWayChart<10, 3> k_delta_25 = {
    {f32(0), f32(0.1), f32(0.2), f32(0.3), f32(0.4), f32(0.5), f32(0.6), f32(0.8), f32(1.0), f32(1.2)},
    {f32(0.1), f32(1.0), f32(10)},
    {{f32(0.7), f32(0.739), f32(0.817), f32(0.922), f32(1.042), f32(1.194), f32(1.4), f32(1.808), f32(2.322),
      f32(2.917)},
     {f32(0.85), f32(0.902), f32(0.992), f32(1.085), f32(1.206), f32(1.353), f32(1.536), f32(1.886), f32(2.337),
      f32(2.917)},
     {f32(1.0), f32(1.05), f32(1.136), f32(1.237), f32(1.349), f32(1.478), f32(1.646), f32(1.944), f32(2.316),
      f32(2.917)}},
};

// The three curves coincide from a taper of 1.0 upwards, so volume matters only below that. The
// same happens from 0.75 in the 35 degree chart and from 0.22 in the 40 degree chart.
constexpr TwoWayChart<14, 3> k_delta_30 = {
    {f32(0), f32(0.1), f32(0.2), f32(0.3), f32(0.4), f32(0.5), f32(0.6), f32(0.8), f32(1.0), f32(1.2), f32(1.4),
     f32(1.6), f32(1.8), f32(1.9)},
    {f32(0.1), f32(1.0), f32(10)},
    {{f32(0.85), f32(1.043), f32(1.26), f32(1.551), f32(2.017), f32(2.56), f32(3.18), f32(4.332), f32(5.36),
      f32(5.934), f32(6.244), f32(6.399), f32(6.487), f32(6.494)},
     {f32(1.15), f32(1.408), f32(1.629), f32(1.958), f32(2.435), f32(2.928), f32(3.444), f32(4.421), f32(5.36),
      f32(5.934), f32(6.244), f32(6.399), f32(6.487), f32(6.494)},
     {f32(1.45), f32(1.745), f32(1.978), f32(2.339), f32(2.746), f32(3.18), f32(3.638), f32(4.499), f32(5.36),
      f32(5.934), f32(6.244), f32(6.399), f32(6.487), f32(6.494)}},
};

constexpr TwoWayChart<13, 3> k_delta_35 = {
    {f32(0), f32(0.1), f32(0.2), f32(0.25), f32(0.3), f32(0.4), f32(0.5), f32(0.6), f32(0.75), f32(0.88), f32(1.0),
     f32(1.11), f32(2.0)},
    {f32(0.1), f32(1.0), f32(10)},
    {{f32(1.15), f32(1.47), f32(2.0), f32(2.32), f32(2.9), f32(4.18), f32(5.42), f32(6.81), f32(8.55), f32(9.75),
      f32(10.18), f32(10.34), f32(10.34)},
     {f32(1.75), f32(2.01), f32(2.59), f32(2.98), f32(3.56), f32(4.66), f32(5.65), f32(6.85), f32(8.55), f32(9.75),
      f32(10.18), f32(10.34), f32(10.34)},
     {f32(2.35), f32(2.76), f32(3.37), f32(3.72), f32(4.26), f32(5.19), f32(6.08), f32(7.12), f32(8.55), f32(9.75),
      f32(10.18), f32(10.34), f32(10.34)}},
};

constexpr TwoWayChart<10, 3> k_delta_40 = {
    {f32(0), f32(0.1), f32(0.15), f32(0.22), f32(0.3), f32(0.4), f32(0.43), f32(0.5), f32(0.56), f32(2.0)},
    {f32(0.1), f32(1.0), f32(10)},
    {{f32(1.7), f32(5.12), f32(7.36), f32(10.56), f32(13.6), f32(15.84), f32(16.64), f32(17.28), f32(17.54),
      f32(17.54)},
     {f32(3.0), f32(6.352), f32(8.0), f32(10.56), f32(13.6), f32(15.84), f32(16.64), f32(17.28), f32(17.54),
      f32(17.54)},
     {f32(4.3), f32(7.04), f32(8.48), f32(10.56), f32(13.6), f32(15.84), f32(16.64), f32(17.28), f32(17.54),
      f32(17.54)}},
};

// C_F: rows by friction angle, columns delta/phi = 0.2 .. 1.4.
constexpr TwoWayChart<9, 7> correction = {
    {f32(14), f32(18), f32(22), f32(26), f32(30), f32(34), f32(38), f32(42), f32(45)},
    {f32(0.2), f32(0.4), f32(0.6), f32(0.8), f32(1.0), f32(1.2), f32(1.4)},
    {{f32(0.83), f32(0.77), f32(0.71), f32(0.64), f32(0.58), f32(0.5), f32(0.42), f32(0.32), f32(0.24)},
     {f32(0.9), f32(0.85), f32(0.8), f32(0.74), f32(0.69), f32(0.63), f32(0.56), f32(0.49), f32(0.43)},
     {f32(0.95), f32(0.92), f32(0.89), f32(0.85), f32(0.82), f32(0.77), f32(0.72), f32(0.66), f32(0.62)},
     {f32(0.99), f32(0.98), f32(0.97), f32(0.95), f32(0.94), f32(0.92), f32(0.9), f32(0.87), f32(0.84)},
     {f32(1.0), f32(1.0), f32(1.0), f32(1.0), f32(1.0), f32(1.0), f32(1.0), f32(1.0), f32(1.0)},
     {f32(1.01), f32(1.02), f32(1.02), f32(1.02), f32(1.03), f32(1.05), f32(1.07), f32(1.09), f32(1.12)},
     {f32(1.02), f32(1.03), f32(1.03), f32(1.04), f32(1.06), f32(1.08), f32(1.1), f32(1.13), f32(1.16)}},
};

// Pile toe: N'q and the limiting unit toe resistance (tsf) by friction angle.
constexpr double nq_phi[13] = {f32(15), f32(17.5), f32(20), f32(22.5), f32(25), f32(27.5), f32(30),
                               f32(32.5), f32(35), f32(37.5), f32(40), f32(42.5), f32(45)};
constexpr double nq_value[13] = {f32(4.8), f32(6.2), f32(8.2), f32(12),  f32(15),  f32(21), f32(30),
                                 f32(43),  f32(64),  f32(98),  f32(160), f32(265), f32(475)};
constexpr double toe_limit_phi[12] = {f32(30),    f32(31.25), f32(32.5), f32(33.75), f32(35),   f32(36.25),
                                      f32(37.5),  f32(38.75), f32(40),   f32(41.25), f32(42.5), f32(43.75)};
constexpr double toe_limit_value[12] = {f32(6.66),  f32(11.25), f32(20),    f32(32.5),  f32(53.8),  f32(81.3),
                                        f32(117.5), f32(159.5), f32(208.8), f32(262.5), f32(318.8), f32(368.8)};

// alpha_t: rows by friction angle, columns L/b = 20, 30, 45.
constexpr TwoWayChart<13, 3> toe_coefficient = {
    {f32(20), f32(20.5), f32(22.5), f32(25), f32(27.5), f32(30), f32(32.5), f32(35), f32(36.5), f32(37.5), f32(40),
     f32(42.5), f32(45)},
    {f32(20), f32(30), f32(45)},
    {{f32(0.365), f32(0.375), f32(0.416), f32(0.47), f32(0.525), f32(0.58), f32(0.637), f32(0.68), f32(0.7),
      f32(0.715), f32(0.75), f32(0.78), f32(0.8)},
     {f32(0.256), f32(0.267), f32(0.319), f32(0.389), f32(0.4), f32(0.52), f32(0.605), f32(0.67), f32(0.7),
      f32(0.715), f32(0.75), f32(0.78), f32(0.8)},
     {f32(0.177), f32(0.19), f32(0.242), f32(0.318), f32(0.4), f32(0.49), f32(0.578), f32(0.66), f32(0.7),
      f32(0.715), f32(0.75), f32(0.78), f32(0.8)}},
};

// An adhesion curve at cu (ksf): the last value from 4.5 ksf on, the first
// below 0, otherwise linear from the strength point below cu.
double adhesion_curve(const double (&y)[10], double cu) {
    if (cu >= adhesion_cu[9]) return y[9];
    if (cu < adhesion_cu[0]) return y[0];
    // Stops with adhesion_cu[k - 1] <= cu < adhesion_cu[k]; the check against the last strength
    // keeps k within the table.
    int k = 1;
    while (adhesion_cu[k] <= cu) ++k;
    return y[k - 1] + (cu - adhesion_cu[k - 1]) * (y[k] - y[k - 1]) / (adhesion_cu[k] - adhesion_cu[k - 1]);
}

// The undrained strength in ksf: SI strengths are given in kPa.
double strength_in_ksf(const AnalysisState& s, double cu) { return s.unit_system == 2 ? cu / f32(47.88) : cu; }

}  // namespace

double api_friction_limit(double delta) { return lookup(api_delta, api_limit, delta); }

double api_nq_by_delta(double delta) { return lookup(api_delta, api_nq, delta); }

double usace_nq(double phi) { return lookup(usace_phi, usace_factor, phi); }

// Blends between curves at ratios 10, 20 and 40, where the factor falls or stays level as the
// ratio grows. At 2.25 ksf and a ratio of 30 the curves give 0.9125 and 0.59, so the result is
// 0.59 + 10 x 0.3225 / 20 = 0.751. The ratio is compared with fixed limits and not converted, so
// it must not depend on the unit system.
void adhesion_factor_case1(AnalysisState& s, double cu, double ratio) {
    const double c = strength_in_ksf(s, cu);
    const double a10 = adhesion_curve(case1_r10, c);
    const double a20 = adhesion_curve(case1_r20, c);
    const double a40 = adhesion_curve(case1_r40, c);
    const double r = ratio;
    if (r < f32(10)) {
        s.adhesion_factor = a10;
    } else if (r < f32(20)) {
        // At a ratio of exactly 10 this reduces to a10, so the factor does not jump between
        // branches; the next branch likewise starts at a20.
        s.adhesion_factor = a20 + (f32(20) - r) * (a10 - a20) / f32(10);
    } else if (r < f32(40)) {
        s.adhesion_factor = a40 + (f32(40) - r) * (a20 - a40) / f32(20);
    } else {
        s.adhesion_factor = a40;
    }
}

// Uses only two curves and holds the second from a ratio of 20 on. Here the factor rises with the
// ratio: at 1.0 ksf and a ratio of 15 it is 0.398 + 5 x 0.348 / 10 = 0.572. Like the other cases
// it overwrites adhesion_factor, so the value must be read before the next call.
void adhesion_factor_case2(AnalysisState& s, double cu, double ratio) {
    const double c = strength_in_ksf(s, cu);
    const double a10 = adhesion_curve(case2_r10, c);
    const double a20 = adhesion_curve(case2_r20, c);
    const double r = ratio;
    if (r < f32(10)) {
        s.adhesion_factor = a10;
    } else if (r < f32(20)) {
        s.adhesion_factor = a10 + (r - f32(10)) * (a20 - a10) / f32(10);
    } else {
        s.adhesion_factor = a20;
    }
}

// Blends over one wide span from 10 to 40, hence the divisor of 30. At 2.0 ksf and a ratio of 25
// the result is 0.688 + 15 x 0.212 / 30 = 0.794.
void adhesion_factor_case3(AnalysisState& s, double cu, double ratio) {
    const double c = strength_in_ksf(s, cu);
    const double a10 = adhesion_curve(case3_r10, c);
    const double a40 = adhesion_curve(case3_r40, c);
    const double r = ratio;
    if (r < f32(10)) {
        s.adhesion_factor = a10;
    } else if (r < f32(40)) {
        s.adhesion_factor = a10 + (r - f32(10)) * (a40 - a10) / f32(30);
    } else {
        s.adhesion_factor = a40;
    }
}

double delta_phi_ratio(double volume, int pile_type) {
    // A type outside 1 to 7 falls back to the curve of type 1, which also keeps the index within
    // the table.
    const int column = pile_type >= 1 && pile_type <= 7 ? pile_type : 1;
    return lookup(volume_points, delta_phi[column - 1], volume);
}

// Each of these four functions covers one fixed friction angle, so a value for an angle in between
// has to be blended by the caller. Volume is blended linearly even though its columns are decades
// apart: at 30 degrees, zero taper and a volume of 0.55 the result is 1.15 - 0.45 x 0.3 / 0.9 =
// 1.0.
double k_delta_phi25(double omega, double volume) { return two_way(k_delta_25, omega, volume, Blend::from_upper); }
double k_delta_phi30(double omega, double volume) { return two_way(k_delta_30, omega, volume, Blend::from_upper); }
double k_delta_phi35(double omega, double volume) { return two_way(k_delta_35, omega, volume, Blend::from_upper); }
double k_delta_phi40(double omega, double volume) { return two_way(k_delta_40, omega, volume, Blend::from_upper); }

// The arguments swap places in the call because the chart has the friction angle along its rows.
// At 30 degrees and a ratio of 0.7, the columns 0.6 and 0.8 give 0.82 and 0.94, so the factor is
// 0.88.
double k_delta_correction(double delta_over_phi, double phi) {
    return two_way(correction, phi, delta_over_phi, Blend::from_lower);
}

double fhwa_nq(double phi) { return lookup(nq_phi, nq_value, phi); }

// Returned in tsf whatever the unit system. At 36 degrees it is 81.3 - 0.25 x 27.5 / 1.25 = 75.8.
double fhwa_toe_limit(double phi) { return lookup(toe_limit_phi, toe_limit_value, phi); }

double toe_alpha(double phi, double length_over_width) {
    return two_way(toe_coefficient, phi, length_over_width, Blend::from_upper);
}

}  // namespace pileaxial
