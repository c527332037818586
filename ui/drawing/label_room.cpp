// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/label_room.h"

#include <algorithm>
#include <cmath>

namespace zyk::ui {

// Each side narrows the stretch t0 to t1 of the segment that can be inside. From (0, 5) to (20, 5)
// against a box of x 5 to 15, y 0 to 10, the left side raises t0 to 0.25 and the right lowers t1
// to 0.75, so they meet. Touching a side counts.
bool LabelRoom::Meets(const QLineF& line, const QRectF& box) {
    // The part of the segment inside the box's slabs (Liang-Barsky).
    double t0 = 0, t1 = 1;
    const double dx = line.dx(), dy = line.dy();
    const auto clip = [&](double p, double q) {
        // The segment runs parallel to this side: it passes if it lies on the inner side, and the
        // division by zero is avoided.
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    return clip(-dx, line.x1() - box.left()) && clip(dx, box.right() - line.x1()) &&
           clip(-dy, line.y1() - box.top()) && clip(dy, box.bottom() - line.y1()) && t0 <= t1;
}

// Tests the circle's line, not its disc: the radius must lie between the box's nearest and
// farthest distances from the centre. For a box of x 3 to 6, y 4 to 8 and a centre at 0, these are
// 5 and 10, so a radius of 7 meets it, while with 12 the box lies clear inside.
bool LabelRoom::Meets(QPointF centre, double radius, const QRectF& box) {
    const double nx = std::clamp(centre.x(), box.left(), box.right()) - centre.x();
    const double ny = std::clamp(centre.y(), box.top(), box.bottom()) - centre.y();
    const double fx =
        std::max(std::fabs(box.left() - centre.x()), std::fabs(box.right() - centre.x()));
    const double fy =
        std::max(std::fabs(box.top() - centre.y()), std::fabs(box.bottom() - centre.y()));
    return std::hypot(nx, ny) <= radius && radius <= std::hypot(fx, fy);
}

void LabelRoom::AddLine(const QLineF& line, int weight) {
    lines_.push_back({line, weight});
}

void LabelRoom::AddPolyline(const QPolygonF& points, int weight) {
    // Each segment carries the full weight, so a box across two of them pays twice. Fewer than two
    // points add nothing.
    for (qsizetype i = 0; i + 1 < points.size(); ++i) AddLine({points[i], points[i + 1]}, weight);
}

void LabelRoom::AddCircle(QPointF centre, double radius, int weight) {
    circles_.push_back({{centre, radius}, weight});
}

void LabelRoom::AddArea(const QPolygonF& shape, int weight) {
    areas_.push_back({shape, weight});
    // Kept at the same index as its area; Cost reads the two lists together.
    areaBounds_.push_back(shape.boundingRect());
}

bool LabelRoom::Meets(const QPolygonF& shape, const QRectF& box) {
    // An edge crosses the box, or one lies wholly inside the other.
    for (qsizetype i = 0; i < shape.size(); ++i)
        if (Meets(QLineF(shape[i], shape[(i + 1) % shape.size()]), box)) return true;
    // With no edge crossing the box, the shape is wholly in, around or apart from it, so one
    // vertex and the box's centre are enough to tell.
    return !shape.isEmpty() &&
           (box.contains(shape.front()) || shape.containsPoint(box.center(), Qt::OddEvenFill));
}

void LabelRoom::AddBox(const QRectF& box, int weight) {
    boxes_.push_back({box, weight});
}

int LabelRoom::Cost(const QRectF& box) const {
    const QRectF padded = box.adjusted(-pad_, -pad_, pad_, pad_);
    int cost = 0;
    // The bounds are tested against the box itself, the obstacles against the padded one: a label
    // may touch the edge but keeps its distance from the rest.
    if (bounds_.isValid() && !bounds_.contains(box)) cost += kHard;
    for (const auto& [line, weight] : lines_)
        if (Meets(line, padded)) cost += weight;
    for (const auto& [circle, weight] : circles_)
        if (Meets(circle.first, circle.second, padded)) cost += weight;
    // The bounding rectangle rules out distant areas before the test of every edge.
    for (std::size_t i = 0; i < areas_.size(); ++i)
        if (areaBounds_[i].intersects(padded) && Meets(areas_[i].shape, padded))
            cost += areas_[i].weight;
    for (const auto& [other, weight] : boxes_)
        if (other.intersects(padded)) cost += weight;
    return cost;
}

// Ties keep the earlier candidate, so callers list the places they prefer first. An empty list
// also returns 0, which is no valid index: check for it before, as PlaceLabels does.
std::size_t LabelRoom::Choose(const std::vector<QRectF>& candidates) const {
    std::size_t best = 0;
    int bestCost = -1;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const int cost = Cost(candidates[i]);
        if (cost == 0) return i;
        if (bestCost < 0 || cost < bestCost) bestCost = cost, best = i;
    }
    return best;
}

}  // namespace zyk::ui
