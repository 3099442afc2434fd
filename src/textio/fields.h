// Field writers of the record writer: each writes a field of w columns at
// out. With `blank` true the columns are known to hold blanks already, so
// the padding ahead of the digits is not written.
#pragma once

#include <cstdint>

namespace pileaxial::textio_detail {

// Writes text right-aligned in w columns (asterisks when it does not fit).
int right_align(char* out, const char* text, int length, int w, bool blank = false);
int integer_field(char* out, std::int64_t v, int w, int m, bool blank);
int fixed_field(char* out, double v, int w, int d, bool blank);
int exponent_field(char* out, double v, int w, int d, bool blank);

}  // namespace pileaxial::textio_detail
