// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/plan_labels.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "drawing/label_room.h"
#include "drawing/plan_marks.h"

namespace zyk::ui::plan_marks {

namespace {

constexpr double kPad = 0.4 * kTenths;  // kept clear around every text

QPointF Unit(QPointF v) {
    const double length = std::hypot(v.x(), v.y());
    return length > 0 ? v / length : QPointF(1, 0);
}

QPolygonF Disc(QPointF centre, double radius) {
    QPolygonF shape;
    for (int k = 0; k < 48; ++k) {
        const double a = 2 * std::numbers::pi * k / 48;
        shape << centre + radius * QPointF(std::cos(a), std::sin(a));
    }
    return shape;
}

QRectF Square(QPointF centre, double half) {
    return {centre.x() - half, centre.y() - half, 2 * half, 2 * half};
}

// Everything drawn in the view but its texts and leaders: the lines texts keep clear of.
// Returns its extent.
QRectF AddDrawing(LabelRoom& room, const PlanView& view, const PlanLabels& labels,
                  const Mapper& map) {
    QRectF extent;
    for (const PlanPolygon& poly : view.polygons) {
        QPolygonF shape;
        for (const PlanPoint& q : poly.points) shape << map(q);
        if (poly.closed && !shape.isEmpty()) shape << shape.front();
        room.AddPolyline(shape);
        extent = extent.united(shape.boundingRect());
        const bool filled = poly.style == PlanStyle::Tube || poly.style == PlanStyle::Focuser ||
                            poly.style == PlanStyle::Mirror;
        if (poly.closed && filled) room.AddArea(shape);
    }
    for (const PlanCircle& c : view.circles) {
        const double r = c.radius * map.Scale() * kTenths;
        room.AddCircle(map(c.centre), r);
        extent = extent.united(Square(map(c.centre), r));
        if (c.style == PlanStyle::Mirror) room.AddArea(Disc(map(c.centre), r));
    }
    for (const PlanBeam& beam : view.beams) {
        if (beam.style == PlanStyle::OnAxisBeam && beam.rays.size() == 2 &&
            beam.rays[0].stop == RayStop::None && beam.rays[1].stop == RayStop::None) {
            const auto& a = beam.rays[0].path;
            const auto& b = beam.rays[1].path;
            room.AddArea(QPolygonF{map(a[0]), map(a[1]), map(beam.image), map(b[1]), map(b[0])});
        }
        for (const PlanRay& ray : beam.rays) {
            QPolygonF line, in;
            for (const PlanPoint& q : ray.path) line << map(q);
            for (const PlanPoint& q : ray.incoming) in << map(q);
            room.AddPolyline(line);
            room.AddPolyline(in);
            if (ray.stop != RayStop::None) room.AddBox(Square(map(ray.stopAt), 0.8 * kTenths));
        }
        if (beam.towards != 0) room.AddBox(Square(map(beam.image), 0.5 * kTenths));
    }
    for (const PlanDimension& d : labels.dimensions) {
        const DimensionShape s = Shape(d, map);
        for (const QPolygonF& arrow : DimensionArrows(s)) room.AddArea(arrow);
        for (const QLineF& line : DimensionLines(s)) {
            room.AddLine(line);
            extent = extent.united(QRectF(line.p1(), line.p2()).normalized());
        }
        if (d.textAt) room.AddBox(Square((s.lineFrom + s.lineTo) / 2, 0.4 * kTenths));
    }
    for (const PlanNote& n : labels.notes) room.AddBox(Square(map(n.at), 0.4 * kTenths));
    return extent;
}

// The cost of a text at `box` with its leader: what the box lies on, and every text already
// placed that the leader crosses.
int Cost(const LabelRoom& room, const std::vector<QRectF>& texts, const QRectF& box,
         const std::optional<QLineF>& leader) {
    int cost = room.Cost(box);
    if (leader)
        for (const QRectF& text : texts)
            if (LabelRoom::Meets(*leader, text)) cost += LabelRoom::kHard;
    return cost;
}

// Places a text among `candidates` (in order of preference): the first free one, else the
// least crossed. `extra`: a further cost of the candidate of that index.
PlacedText Choose(LabelRoom& room, std::vector<QRectF>& texts, std::vector<PlacedText> candidates,
                  const std::function<int(std::size_t)>& extra = {}) {
    std::size_t best = 0;
    int bestCost = -1;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        int cost = Cost(room, texts, candidates[i].box, candidates[i].leader);
        if (extra) cost += extra(i);
        if (bestCost < 0 || cost < bestCost) bestCost = cost, best = i;
        if (cost == 0) break;
    }
    PlacedText chosen = candidates[best];
    room.AddBox(chosen.box, LabelRoom::kText);
    texts.push_back(chosen.box);
    if (chosen.leader) room.AddLine(*chosen.leader);
    return chosen;
}

// Paper offsets (tenths) around a text's own place, nearest first, moving up or down before
// sideways.
std::vector<QPointF> Around() {
    std::vector<QPointF> offsets;
    for (double dx : {0.0, 4.0, -4.0, 8.0, -8.0, 12.0, -12.0, 18.0, -18.0, 25.0, -25.0, 35.0, -35.0,
                      50.0, -50.0, 70.0, -70.0, 90.0, -90.0})
        for (double dy : {0.0, -2.5, 2.5, -5.0, 5.0, -7.5, 7.5, -10.0, 10.0, -14.0, 14.0, -20.0,
                          20.0, -27.0, 27.0, -35.0, 35.0})
            offsets.emplace_back(dx * kTenths, dy * kTenths);
    std::stable_sort(offsets.begin(), offsets.end(), [](QPointF a, QPointF b) {
        return std::hypot(0.6 * a.x(), a.y()) < std::hypot(0.6 * b.x(), b.y());
    });
    return offsets;
}

// A level text at `at` (DrawText's anchor), whose box there is `box0` moved by `at`, with a
// leader from `from` to its nearer side: the left or right end of its first line, or its top or
// bottom when `from` lies above or below it.
PlacedText Level(const QString& text, const QRectF& box0, QPointF at, int align, QPointF from) {
    PlacedText placed{.text = text,
                      .box = box0.translated(at),
                      .at = at,
                      .align = align,
                      .turned = std::nullopt,
                      .leader = std::nullopt};
    const QRectF& box = placed.box;
    const double firstLine = at.y() - 0.35 * kTextMm * kTenths;
    QPointF end;
    if (from.x() <= box.left())
        end = QPointF(box.left() - 4, firstLine);
    else if (from.x() >= box.right())
        end = QPointF(box.right() + 4, firstLine);
    else if (from.y() >= box.bottom())
        end = QPointF(from.x(), box.bottom() + 2);
    else
        end = QPointF(from.x(), box.top() - 2);
    placed.leader = QLineF(from, end);
    return placed;
}

}  // namespace

PlacedView PlaceTexts(const PlanView& view, const PlanLabels& labels, double scale) {
    const Mapper map = ViewMapper(scale, {0, 0});
    LabelRoom room(kPad);
    const QRectF drawing = AddDrawing(room, view, labels, map);
    std::vector<QRectF> texts;
    // The texts placed so far. Not the notes' own places: a note moves to where the plan
    // already reaches (the drawtube's, far beside the focuser, would draw the dimensions' texts
    // out there with it).
    const auto textsExtent = [&] {
        QRectF extent;
        for (const QRectF& box : texts) extent = extent.united(box);
        return extent;
    };
    PlacedView placed;
    placed.dimensions.resize(labels.dimensions.size());

    // Dimensions written along their lines: over the line's middle, else along it, else past
    // one of its ends (on the line's axis, then beside it), else on the part's side of it. The
    // strips along each such line, where its text belongs, are kept for it: no other text goes
    // there, which would read as that line's.
    struct Strip {
        std::size_t owner;
        QPolygonF shape;
    };
    std::vector<Strip> strips;
    const double letters = QFontMetricsF(PlanFont(kTextMm)).height();
    for (std::size_t i = 0; i < labels.dimensions.size(); ++i) {
        const PlanDimension& d = labels.dimensions[i];
        if (d.textAt) continue;
        const DimensionShape s = Shape(d, map);
        const QPointF mid = (s.lineFrom + s.lineTo) / 2;
        const QPointF n = Unit(s.text - mid);
        const double reach = std::hypot(s.text.x() - mid.x(), s.text.y() - mid.y()) + letters / 2;
        // On the text's side of the line; on the other, only close by: a row of dimensions
        // further out may hold its own text there, nearer its own line.
        const double back = letters / 2;
        strips.push_back({i, QPolygonF{s.lineFrom - n * back, s.lineTo - n * back,
                                       s.lineTo + n * reach, s.lineFrom + n * reach}});
    }
    for (std::size_t i = 0; i < labels.dimensions.size(); ++i) {
        const PlanDimension& d = labels.dimensions[i];
        if (d.textAt) continue;
        const DimensionShape s = Shape(d, map);
        const QString text = Q(d.text);
        const QPointF mid = (s.lineFrom + s.lineTo) / 2;
        const QPointF u = Unit(s.lineTo - s.lineFrom), n = Unit(s.text - mid);
        const double off = std::hypot(s.text.x() - mid.x(), s.text.y() - mid.y());
        const double length = QFontMetricsF(PlanFont(kTextMm)).horizontalAdvance(text);
        const QRectF letters0 = TurnedTextBox(text, QPointF(0, 0), s.angle);
        const double past = DimensionOverhang(s) + 1.2 * kTenths + kPad + length / 2;
        // Each place with, past an end, the gap between the line's end and the text: no other
        // line may cross it, which would part the text from its line.
        struct Place {
            QPointF centre;
            std::optional<QRectF> gap;
        };
        const auto pastEnd = [&](QPointF end, QPointF outwards, double more, double side) {
            const QPointF c = end + outwards * (past + more) + n * side;
            const QPointF from = end + outwards * (DimensionOverhang(s) + 0.9 * kTenths);
            const QPointF to = c - outwards * (length / 2);
            return Place{c, QRectF(from, to).normalized().adjusted(-3, -3, 3, 3)};
        };
        std::vector<Place> places{{s.text, std::nullopt}};
        for (double t : {0.3, 0.7, 0.15, 0.85})
            places.push_back({s.lineFrom + (s.lineTo - s.lineFrom) * t + n * off, std::nullopt});
        for (double more : {0.0, 4.0 * kTenths, 10.0 * kTenths, 20.0 * kTenths}) {
            places.push_back(pastEnd(s.lineTo, u, more, 0));
            places.push_back(pastEnd(s.lineFrom, -u, more, 0));
        }
        for (double side : {off, -off}) {
            places.push_back(pastEnd(s.lineTo, u, 0, side));
            places.push_back(pastEnd(s.lineFrom, -u, 0, side));
        }
        places.push_back({mid - n * off, std::nullopt});
        // A moved text where the plan already reaches first, so that it grows the plan only
        // when it must.
        const QRectF reached = drawing.united(textsExtent());
        const auto growth = [&](const Place& p) {
            const QRectF box = letters0.translated(p.centre);
            return std::max(0.0, reached.left() - box.left()) +
                   std::max(0.0, box.right() - reached.right()) +
                   std::max(0.0, reached.top() - box.top()) +
                   std::max(0.0, box.bottom() - reached.bottom());
        };
        std::stable_sort(places.begin() + 1, places.end(),
                         [&](const Place& a, const Place& b) { return growth(a) < growth(b); });
        std::vector<PlacedText> candidates;
        for (const Place& p : places)
            candidates.push_back({.text = text,
                                  .box = letters0.translated(p.centre),
                                  .at = p.centre,
                                  .align = 0,
                                  .turned = s.angle,
                                  .leader = std::nullopt});
        const auto othersStrips = [&](std::size_t k) {
            int cost = places[k].gap ? room.Cost(*places[k].gap) : 0;
            const QRectF padded = candidates[k].box.adjusted(-kPad, -kPad, kPad, kPad);
            for (const Strip& strip : strips)
                if (strip.owner != i && LabelRoom::Meets(strip.shape, padded))
                    cost += LabelRoom::kHard;
            return cost;
        };
        placed.dimensions[i] = Choose(room, texts, candidates, othersStrips);
    }
    // Texts with a leader: their own place, else the nearest free one around it, where the
    // plan already reaches before one that makes it larger (a soft cost, a tenth of a mm
    // each): a plan that stays small keeps a large scale on a page.
    const std::vector<QPointF> around = Around();
    const auto growing = [&](const std::vector<PlacedText>& candidates) {
        QRectF reached = drawing;
        for (const QRectF& box : texts) reached = reached.united(box);
        return [&candidates, reached](std::size_t k) {
            const QRectF& box = candidates[k].box;
            const double growth = std::max(0.0, reached.left() - box.left()) +
                                  std::max(0.0, box.right() - reached.right()) +
                                  std::max(0.0, reached.top() - box.top()) +
                                  std::max(0.0, box.bottom() - reached.bottom());
            return static_cast<int>(std::ceil(growth / 4));
        };
    };
    for (std::size_t i = 0; i < labels.dimensions.size(); ++i) {
        const PlanDimension& d = labels.dimensions[i];
        if (!d.textAt) continue;
        const DimensionShape s = Shape(d, map);
        const QPointF mid = (s.lineFrom + s.lineTo) / 2;
        const QPointF at = map(*d.textAt) + QPointF(d.textDx, -d.textDy) * kTenths;
        const int align = at.x() < mid.x() ? -1 : 1;
        const QString text = Q(d.text);
        const QRectF box0 = TextBox(text, QPointF(0, 0), align, kTextMm);
        std::vector<PlacedText> candidates;
        for (const QPointF& o : around) candidates.push_back(Level(text, box0, at + o, align, mid));
        placed.dimensions[i] = Choose(room, texts, candidates, growing(candidates));
    }
    for (const PlanNote& n : labels.notes) {
        const QPointF at = NoteAnchor(n, map) - QPointF(0, n.align == 0 ? 2 : 0);
        const QString text = Q(n.text);
        const QRectF box0 = TextBox(text, QPointF(0, 0), n.align, kTextMm);
        std::vector<PlacedText> candidates;
        for (const QPointF& o : around)
            candidates.push_back(Level(text, box0, at + o, n.align, map(n.at)));
        placed.notes.push_back(Choose(room, texts, candidates, growing(candidates)));
    }
    return placed;
}

}  // namespace zyk::ui::plan_marks
