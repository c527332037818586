// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The focal plane's illumination as a picture: a perceptually even colour scale with its key,
// contour lines with their levels, the panel's full-light circle, the eyepieces' field circles
// (named) and the directions.

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "field_map.h"

namespace zyk::ui {

// The edge of an eyepiece's field, in mm of the focal plane.
struct FieldMark {
    QString name;
    double radiusMm = 0;
    QColor colour;
};

class FieldMapWidget : public QWidget {
  public:
    explicit FieldMapWidget(QWidget* parent = nullptr);

    // `fullLightRadius` in mm of the focal plane.
    void SetMap(const analysis::FieldMap& map, double fullLightRadius,
                std::vector<FieldMark> eyepieces);
    // The eyepieces' circles alone, on the map already shown.
    void SetMarks(std::vector<FieldMark> eyepieces);
    const std::vector<FieldMark>& Marks() const { return marks_; }
    bool HasMap() const { return map_.has_value(); }

    // Draws the whole figure into `area`: the widget, a PNG and an SVG share it.
    void Paint(QPainter& painter, const QRect& area) const;

    QSize sizeHint() const override { return {460, 400}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<analysis::FieldMap> map_;
    double fullLightRadius_ = 0;
    std::vector<FieldMark> marks_;
};

// The colour of a percentage on the scale (viridis, 0 to 100).
QColor ScaleColour(double percent);

}  // namespace zyk::ui
