// Constants of formulas and tables are single-precision values used in
// double precision: 0.1 is used as 0.10000000149011612, 3.14159 as
// 3.141590118408203. Every such constant is written through f32.
#pragma once

namespace pileaxial {

constexpr double f32(double v) { return static_cast<double>(static_cast<float>(v)); }

}  // namespace pileaxial
