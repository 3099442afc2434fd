// Fixed-capacity, 1-based arrays of the analysis state.
//
// Element i of an array of capacity N is a(i), 1 <= i <= N; a pair array
// holds the top value of segment i at a(1, i) and the bottom value at a(2, i);
// a table holds row r, column c at t(r, c). Indices are checked when
// PILEAXIAL_CHECK_BOUNDS is defined (debug and test builds).
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace pileaxial {

#if defined(PILEAXIAL_CHECK_BOUNDS)
[[noreturn]] inline void index_out_of_range(long i, long lo, long hi) {
    std::fprintf(stderr, "pileaxial: index %ld outside %ld..%ld\n", i, lo, hi);
    std::abort();
}
#define PILEAXIAL_CHECK_INDEX(i, lo, hi) \
    ((i) < (lo) || (i) > (hi) ? ::pileaxial::index_out_of_range((i), (lo), (hi)) : (void)0)
#else
#define PILEAXIAL_CHECK_INDEX(i, lo, hi) ((void)0)
#endif

template <class T, int N>
struct Array {
    static constexpr int capacity = N;
    T v[N]{};
    constexpr T& operator()(int i) {
        PILEAXIAL_CHECK_INDEX(i, 1, N);
        return v[i - 1];
    }
    constexpr const T& operator()(int i) const {
        PILEAXIAL_CHECK_INDEX(i, 1, N);
        return v[i - 1];
    }
};

// Values at both ends of each segment: (1, i) top, (2, i) bottom.
template <class T, int N>
struct PairArray {
    static constexpr int capacity = N;
    T v[N][2]{};
    constexpr T& operator()(int end, int i) {
        PILEAXIAL_CHECK_INDEX(end, 1, 2);
        PILEAXIAL_CHECK_INDEX(i, 1, N);
        return v[i - 1][end - 1];
    }
    constexpr const T& operator()(int end, int i) const {
        PILEAXIAL_CHECK_INDEX(end, 1, 2);
        PILEAXIAL_CHECK_INDEX(i, 1, N);
        return v[i - 1][end - 1];
    }
};

// Row r (grid point or curve), column c (method or point).
template <class T, int Rows, int Cols>
struct Table {
    static constexpr int rows = Rows;
    static constexpr int cols = Cols;
    T v[Rows][Cols]{};
    constexpr T& operator()(int r, int c) {
        PILEAXIAL_CHECK_INDEX(r, 1, Rows);
        PILEAXIAL_CHECK_INDEX(c, 1, Cols);
        return v[r - 1][c - 1];
    }
    constexpr const T& operator()(int r, int c) const {
        PILEAXIAL_CHECK_INDEX(r, 1, Rows);
        PILEAXIAL_CHECK_INDEX(c, 1, Cols);
        return v[r - 1][c - 1];
    }
};

// Fixed-length text item, blank-padded on the right.
template <int N>
struct Text {
    static constexpr int length = N;
    char c[N];
    constexpr Text() {
        for (char& x : c) x = ' ';
    }
    // Copies the first N characters of t, blanks after the end of t.
    constexpr void assign(std::string_view t) {
        for (int k = 0; k < N; ++k) c[k] = k < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(k)] : ' ';
    }
    constexpr std::string_view view() const { return std::string_view(c, N); }
    // The item without its trailing blanks.
    constexpr std::string_view trimmed() const {
        int n = N;
        while (n > 0 && c[n - 1] == ' ') --n;
        return std::string_view(c, static_cast<std::size_t>(n));
    }
    // Equal when both hold the same characters but for trailing blanks.
    constexpr bool operator==(std::string_view t) const {
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        return trimmed() == t;
    }
};

}  // namespace pileaxial
