// Field writers of the record writer, with the exact rounding of fixed and
// exponent fields: each writes a field of w columns at out. With `blank`
// true the columns are known to hold blanks already, so the padding ahead
// of the digits is not written. Inline, so that the record writer lays the
// digits of its fields down without a call per field; the rare values out
// of reach of 64-bit integers take the exact slow forms of
// field_rounding.cpp.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace pileaxial::textio_detail {

void fill_stars(char* out, int w);
// Writes text right-aligned in w columns (asterisks when it does not fit).
int right_align(char* out, const char* text, int length, int w, bool blank = false);
int integer_field(char* out, std::int64_t v, int w, int m, bool blank);
// Exact decimal forms through std::to_chars, for every value.
int fixed_by_to_chars(char* out, double v, int w, int d, bool blank);
int exponent_by_to_chars(char* out, double v, int w, int d, bool blank);

// Fast exact rounding for the common field values. A finite double is
// m x 2^e with an integer m below 2^53, so v x 10^k is the fraction
// (m x 10^k x 2^e) / 1 or m x 2^e / 10^-k of two integers; held in 128 bits,
// its nearest integer comes from one shift or one division and the
// remainder, without any rounding on the way. Ties go to the even integer,
// as std::to_chars rounds them.
using u128 = unsigned __int128;

constexpr std::uint64_t powers_of_ten[20] = {1ULL,
                                             10ULL,
                                             100ULL,
                                             1000ULL,
                                             10000ULL,
                                             100000ULL,
                                             1000000ULL,
                                             10000000ULL,
                                             100000000ULL,
                                             1000000000ULL,
                                             10000000000ULL,
                                             100000000000ULL,
                                             1000000000000ULL,
                                             10000000000000ULL,
                                             100000000000000ULL,
                                             1000000000000000ULL,
                                             10000000000000000ULL,
                                             100000000000000000ULL,
                                             1000000000000000000ULL,
                                             10000000000000000000ULL};
inline int bit_length(u128 x) {
    const std::uint64_t high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

// |v| = m x 2^e (m = 0 for zero).
struct Binary {
    std::uint64_t m;
    int e;
};

inline Binary binary_of(double v) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    if (biased == 0) return {fraction, -1074};
    return {fraction | (std::uint64_t(1) << 52), biased - 1075};
}

// The quotient q and remainder r of an exact division by den, rounded to
// the nearest integer, ties to even.
template <class T>
inline std::uint64_t nearest(std::uint64_t q, T r, T den) {
    const T rest = den - r;
    return q + ((r > rest || (r == rest && (q & 1) != 0)) ? 1 : 0);
}

// num / 2^s rounded to the nearest integer, ties to even (num + 2^s below
// the range of T, 1 <= s < bits of T): adding half the divisor less one,
// and one more when the quotient is odd, carries exactly when it should.
template <class T>
inline T nearest_shifted(T num, int s) {
    const T odd = (num >> s) & 1;
    return (num + ((T(1) << (s - 1)) - 1) + odd) >> s;
}

// Nearest integer n to m x 2^e x 10^k (|k| <= 19); false when out of reach
// of 128 bits or when n does not fit 64 bits.
[[gnu::always_inline]] inline bool round_scaled(Binary b, int k, std::uint64_t& n) {
    if (k > 19 || k < -19) return false;
    if (k >= 0) {
        if (b.e < 0) {
            const int s = -b.e;
            if (s >= 118) {  // m x 10^k is below 2^117: below one half
                n = 0;
                return true;
            }
            if (k <= 3 && s <= 62) {  // m x 10^k below 2^63
                n = nearest_shifted(b.m * powers_of_ten[k], s);
                return true;
            }
            const u128 q = nearest_shifted(u128(b.m) * powers_of_ten[k], s);
            if ((q >> 64) != 0) return false;
            n = static_cast<std::uint64_t>(q);
            return true;
        }
        const u128 num = u128(b.m) * powers_of_ten[k];
        if (bit_length(num) + b.e > 64) return false;
        n = static_cast<std::uint64_t>(num) << b.e;
        return true;
    }
    const std::uint64_t p = powers_of_ten[-k];
    if (b.e >= 0) {
        if (64 - std::countl_zero(b.m) + b.e > 64) return false;
        const std::uint64_t x = b.m << b.e;
        const std::uint64_t q = x / p;
        n = nearest(q, x - q * p, p);
        return true;
    }
    // m / (p x 2^s): the quotient is (m / 2^s) / p, taken in whole numbers.
    const int s = -b.e;
    if (s + 64 - std::countl_zero(p) > 126) {  // the divisor is far beyond m: below one half
        n = 0;
        return true;
    }
    const u128 den = u128(p) << s;
    const std::uint64_t q = s < 64 ? (b.m >> s) / p : 0;
    n = nearest(q, u128(b.m) - q * den, den);
    return true;
}

constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the `count` decimal digits of n (which has no more than that, so
// leading zeros fill the rest) ending just before `end`, two at a time from
// a table; in 32 bits where n fits them.
template <class T>
[[gnu::always_inline]] inline void pairs_before(char* end, T n, int count) {
    while (count >= 2) {
        const T q = n / 100;
        end -= 2;
        std::memcpy(end, digit_pairs + 2 * (n - q * 100), 2);
        n = q;
        count -= 2;
    }
    if (count == 1) *--end = static_cast<char>('0' + n);  // n below 10 by now
}

[[gnu::always_inline]] inline void digits_before(char* end, std::uint64_t n, int count) {
    if (n <= 0xffffffffULL) pairs_before(end, static_cast<std::uint32_t>(n), count);
    else pairs_before(end, n, count);
}

// n / 10^d, by a constant divisor for the usual numbers of decimals.
inline std::uint64_t without_decimals(std::uint64_t n, int d) {
    switch (d) {
        case 0: return n;
        case 1: return n / 10;
        case 2: return n / 100;
        case 3: return n / 1000;
        case 4: return n / 10000;
        case 5: return n / 100000;
        case 6: return n / 1000000;
        default: return n / powers_of_ten[d];
    }
}

// Number of decimal digits of n (0 for 0).
inline int digit_count(std::uint64_t n) {
    const int bits = 64 - std::countl_zero(n);
    const int t = (bits * 1233) >> 12;  // floor(bits x log10(2))
    return t + (n >= powers_of_ten[t] ? 1 : 0);
}

// Right-aligns a field of `length` characters whose text ends at out + w:
// blanks ahead of it unless the columns already hold them.
inline void pad(char* out, int length, int w, bool blank) {
    if (!blank) std::memset(out, ' ', static_cast<std::size_t>(w - length));
}

[[gnu::always_inline]] inline int fixed_field(char* out, double v, int w, int d, bool blank) {
    std::uint64_t n = 0;
    if (d > 19 || !std::isfinite(v) || !round_scaled(binary_of(v), d, n)) return fixed_by_to_chars(out, v, w, d, blank);
    // d decimals, the point, the integer part (at least "0"), the sign.
    const bool negative = std::signbit(v);
    const int all = digit_count(n);
    const int whole_digits = all > d ? all - d : 1;
    const int length = (negative ? 1 : 0) + whole_digits + 1 + d;
    if (length > w) {
        fill_stars(out, w);
        return w;
    }
    pad(out, length, w, blank);
    char* end = out + w;
    const std::uint64_t whole = without_decimals(n, d);
    digits_before(end, n - whole * powers_of_ten[d], d);
    end -= d;
    *--end = '.';
    digits_before(end, whole, whole_digits);
    if (negative) end[-whole_digits - 1] = '-';
    return w;
}

// floor(b x log10(2)) for |b| up to 1100.
inline int floor_log10_of_power_of_two(int b) {
    return static_cast<int>((static_cast<std::int64_t>(b) * 1292913986LL) >> 32);
}

[[gnu::always_inline]] inline int exponent_field(char* out, double v, int w, int d, bool blank) {
    if (d < 1 || d > 19 || !std::isfinite(v)) return exponent_by_to_chars(out, v, w, d, blank);
    const Binary b = binary_of(v);
    const bool negative = std::signbit(v);
    int e = 0;  // 10^(e-1) <= |v| < 10^e
    std::uint64_t n = 0;
    if (b.m != 0) {
        // 10^t <= |v| < 10^(t+1) with t the estimate from the power of two or
        // one more; a mantissa beyond d digits shows which.
        const int t = floor_log10_of_power_of_two(64 - std::countl_zero(b.m) - 1 + b.e);
        const std::uint64_t high = powers_of_ten[d];
        if (!round_scaled(b, d - 1 - t, n)) return exponent_by_to_chars(out, v, w, d, blank);
        e = t + 1;
        if (n > high) {
            if (!round_scaled(b, d - 2 - t, n)) return exponent_by_to_chars(out, v, w, d, blank);
            e = t + 2;
        }
        if (n == high) {  // rounded up to the next power of ten
            n = powers_of_ten[d - 1];
            e += 1;
        }
        if (n < powers_of_ten[d - 1] || n > high) return exponent_by_to_chars(out, v, w, d, blank);
    }
    const int e_magnitude = e < 0 ? -e : e;
    const int e_digits = e_magnitude <= 99 ? 2 : 3;
    const int length = (negative ? 1 : 0) + 2 + d + (e_magnitude <= 99 ? 1 : 0) + 1 + e_digits;
    if (length > w) {
        fill_stars(out, w);
        return w;
    }
    pad(out, length, w, blank);
    char* end = out + w;
    digits_before(end, static_cast<std::uint64_t>(e_magnitude), e_digits);
    end -= e_digits;
    *--end = e < 0 ? '-' : '+';
    if (e_magnitude <= 99) *--end = 'E';
    digits_before(end, n, d);
    end -= d;
    *--end = '.';
    *--end = '0';
    if (negative) *--end = '-';
    return w;
}

}  // namespace pileaxial::textio_detail
