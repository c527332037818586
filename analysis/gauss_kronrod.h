// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 15-point Gauss-Kronrod rule with its embedded 7-point Gauss rule: one piece's estimate
// and the difference that tells whether the piece must be split; and the one adaptive driver
// that every integral of the ray trace goes through.

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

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

// ---- the adaptive driver ----------------------------------------------------------------------
//
// Round by round: every open piece's 15 nodes are handed to the caller at once (so that it may
// trace them on every thread: the pieces and nodes never depend on how they are evaluated),
// then each piece is either accepted or split in two for the next round. A piece is accepted
// when |kronrod - gauss| · half its width, divided by `scale`, is at most `tolerance` times its
// width divided by `scale`, or when it lies `maxDepth` splits deep; its contribution is
// kronrod · half its width divided by `scale`, each piece on its own (a mean over an interval
// of length `scale` adds up its pieces' shares). The error is the plain difference from the
// embedded Gauss rule: QUADPACK's sharper scaling of it refines the pieces around the light's
// kinks far more.

struct KronrodPiece {
    double a = 0, b = 0;
    int depth = 0;  // splits since the starting pieces
};

// How the accepted pieces add up.
enum class KronrodSummation {
    InOrder,   // one running sum, round by round, each round in the order of its pieces
    Pairwise,  // each split piece as the sum of its halves, then the starting pieces in order
};

struct KronrodSettings {
    double tolerance = 0;  // per unit width of a piece
    double scale = 1;
    int maxDepth = 0;
    KronrodSummation summation = KronrodSummation::InOrder;
};

// What the caller says about a piece below maxDepth once its nodes are known.
struct KronrodVerdict {
    // Split the piece there (strictly inside it) instead of estimating it: where the integrand
    // bends between two nodes, so that every piece integrates a smooth function.
    std::optional<double> splitAt = std::nullopt;
    // Do not accept the estimate however small its error: the nodes warn of a fault between them.
    bool refine = false;
};

// No say on any piece.
struct NoKronrodJudge {
    template <typename Sample>
    KronrodVerdict operator()(const KronrodPiece&, std::span<const double>,
                              std::span<const Sample>) const {
        return {};
    }
};

// The value a sample of the integrand carries: itself, or its member `value`.
inline double KronrodValue(double sample) {
    return sample;
}
template <typename Sample>
double KronrodValue(const Sample& sample) {
    return sample.value;
}

// The integral over the starting pieces; nothing when the evaluation reports a stop.
//   evaluateRound(std::span<const double> nodes, std::span<Sample> samples) -> bool
// fills samples[i] at nodes[i] (15 per open piece, piece by piece, each piece's from left to
// right) and returns false to stop.
//   judge(const KronrodPiece&, std::span<const double> nodes, std::span<const Sample> samples)
// -> KronrodVerdict sees one piece's 15 nodes and samples; it is not asked about a piece at
// maxDepth, which is accepted as it stands.
template <typename Sample = double, typename EvaluateRound, typename Judge = NoKronrodJudge>
std::optional<double> AdaptiveKronrod(std::vector<KronrodPiece> open,
                                      const KronrodSettings& settings,
                                      EvaluateRound&& evaluateRound, Judge&& judge = {}) {
    // Every piece ever opened, for the pairwise sum: its contribution, or where its two halves
    // stand (they follow it, so a pass from the back adds every piece's halves first).
    struct Node {
        double value = 0;
        std::size_t firstHalf = 0;  // 0: not split
    };
    const bool pairwise = settings.summation == KronrodSummation::Pairwise;
    const std::size_t starting = open.size();
    std::vector<Node> tree(pairwise ? starting : 0);
    std::vector<std::size_t> openNodes(pairwise ? starting : 0);
    for (std::size_t k = 0; k < openNodes.size(); ++k) openNodes[k] = k;

    double sum = 0;
    std::vector<double> nodes;
    std::vector<Sample> samples;
    std::vector<KronrodPiece> next;
    std::vector<std::size_t> nextNodes;
    while (!open.empty()) {
        nodes.resize(15 * open.size());
        samples.resize(nodes.size());
        for (std::size_t k = 0; k < open.size(); ++k) {
            const double a = open[k].a, b = open[k].b;
            double* pieceNodes = nodes.data() + 15 * k;
            for (int i = 0; i < 15; ++i) pieceNodes[i] = KronrodNode(a, b, i);
        }
        if (!evaluateRound(std::span<const double>(nodes), std::span<Sample>(samples)))
            return std::nullopt;

        next.clear();
        nextNodes.clear();
        const auto split = [&](std::size_t k, double at) {
            const KronrodPiece& p = open[k];
            next.push_back({p.a, at, p.depth + 1});
            next.push_back({at, p.b, p.depth + 1});
            if (!pairwise) return;
            tree[openNodes[k]].firstHalf = tree.size();
            nextNodes.push_back(tree.size());
            nextNodes.push_back(tree.size() + 1);
            tree.resize(tree.size() + 2);
        };
        for (std::size_t k = 0; k < open.size(); ++k) {
            const KronrodPiece& p = open[k];
            const std::span<const double> pieceNodes(nodes.data() + 15 * k, 15);
            const std::span<const Sample> pieceSamples(samples.data() + 15 * k, 15);
            KronrodVerdict verdict;
            if (p.depth < settings.maxDepth) verdict = judge(p, pieceNodes, pieceSamples);
            if (verdict.splitAt && *verdict.splitAt > p.a && *verdict.splitAt < p.b) {
                split(k, *verdict.splitAt);
                continue;
            }
            const KronrodSums sums =
                SumKronrod([&](int i) { return KronrodValue(pieceSamples[i]); });
            const double half = 0.5 * (p.b - p.a);
            const double error = std::fabs(sums.kronrod - sums.gauss) * half;
            if (p.depth >= settings.maxDepth ||
                (!verdict.refine &&
                 error / settings.scale <= settings.tolerance * (p.b - p.a) / settings.scale)) {
                const double contribution = sums.kronrod * half / settings.scale;
                if (pairwise)
                    tree[openNodes[k]].value = contribution;
                else
                    sum += contribution;
            } else {
                split(k, 0.5 * (p.a + p.b));
            }
        }
        open.swap(next);
        openNodes.swap(nextNodes);
    }
    if (!pairwise) return sum;
    for (std::size_t n = tree.size(); n-- > 0;)
        if (tree[n].firstHalf != 0)
            tree[n].value = tree[tree[n].firstHalf].value + tree[tree[n].firstHalf + 1].value;
    for (std::size_t k = 0; k < starting; ++k) sum += tree[k].value;
    return sum;
}

// An evaluation of a round that calls value(node) for each node in turn and never stops.
template <typename Value>
auto EveryNode(Value&& value) {
    return [value = std::forward<Value>(value)](std::span<const double> nodes,
                                                std::span<double> samples) {
        for (std::size_t i = 0; i < nodes.size(); ++i) samples[i] = value(nodes[i]);
        return true;
    };
}

}  // namespace zyk::analysis
