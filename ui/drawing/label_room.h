// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a text may stand on a drawing: the lines, circles, filled shapes and texts already
// there, and the first of a label's candidate places that keeps clear of them. The plan, the
// field map, the build sheet's profile and the illumination plot place their texts with it, so
// that no text is written over a line or another text wherever a free place exists.

#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <cstddef>
#include <vector>

namespace zyk::ui {

class LabelRoom {
  public:
    // A hard obstacle is never crossed while a candidate clear of it exists; a soft one is
    // avoided where the hard ones leave the choice. A text is harder still: where every place
    // crosses something, a text is written over a line rather than over another text.
    enum Weight { kSoft = 1, kHard = 1000, kText = 1000000 };

    // `pad`: the clearance kept around every text, in the drawing's units.
    explicit LabelRoom(double pad = 0) : pad_(pad) {}

    void AddLine(const QLineF& line, int weight = kHard);
    void AddPolyline(const QPolygonF& points, int weight = kHard);
    // The circle's outline: a text inside or outside it is clear of it.
    void AddCircle(QPointF centre, double radius, int weight = kHard);
    // A filled shape: a text must not lie on any part of it.
    void AddArea(const QPolygonF& shape, int weight = kHard);
    void AddBox(const QRectF& box, int weight = kHard);
    // Texts stay inside `bounds` (hard).
    void SetBounds(const QRectF& bounds) { bounds_ = bounds; }

    // The sum of the weights of what `box` (padded) lies on.
    int Cost(const QRectF& box) const;
    // The first candidate of least cost; candidates must not be empty.
    std::size_t Choose(const std::vector<QRectF>& candidates) const;

    // Whether the segment meets the rectangle (touching counts).
    static bool Meets(const QLineF& line, const QRectF& box);
    // Whether the circle's outline meets the rectangle.
    static bool Meets(QPointF centre, double radius, const QRectF& box);
    // Whether the filled polygon meets the rectangle.
    static bool Meets(const QPolygonF& shape, const QRectF& box);

  private:
    template <class T>
    struct Weighted {
        T shape;
        int weight;
    };
    double pad_;
    QRectF bounds_;
    std::vector<Weighted<QLineF>> lines_;
    std::vector<Weighted<std::pair<QPointF, double>>> circles_;
    std::vector<Weighted<QPolygonF>> areas_;
    std::vector<QRectF> areaBounds_;
    std::vector<Weighted<QRectF>> boxes_;
};

}  // namespace zyk::ui
