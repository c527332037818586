// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 15-point Gauss-Kronrod rule with its embedded 7-point Gauss rule: one piece's estimate
// and the difference that tells whether the piece must be split.

#include <array>

namespace zyk::analysis {

// Nodes on [-1, 1], from the outermost to the centre (the other half mirrors them).
inline constexpr std::array<double, 8> kKronrodNodes{
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.000000000000000000000000000000000};
inline constexpr std::array<double, 8> kKronrodWeights{
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
// Gauss weights of the odd Kronrod nodes (1, 3, 5, 7 above).
inline constexpr std::array<double, 4> kGaussWeights{
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
    0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

// Node i (0 to 14, left to right) of the rule on [a, b].
inline double KronrodNode(double a, double b, int i) {
    const double x = i < 8 ? -kKronrodNodes[i] : kKronrodNodes[14 - i];
    return 0.5 * (a + b) + 0.5 * (b - a) * x;
}

// Both rules' sums of the values at the 15 nodes, for [-1, 1]: times half the piece's width
// they are its two estimates.
struct KronrodSums {
    double kronrod = 0, gauss = 0;
};
template <typename Value>
KronrodSums SumKronrod(Value&& value) {
    KronrodSums sums;
    for (int i = 0; i < 15; ++i) {
        const double v = value(i);
        const int j = i < 8 ? i : 14 - i;
        sums.kronrod += kKronrodWeights[j] * v;
        if (j % 2 == 1) sums.gauss += kGaussWeights[j / 2] * v;
    }
    return sums;
}

}  // namespace zyk::analysis
