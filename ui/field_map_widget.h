// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The focal plane's illumination as a picture: a perceptually even colour scale with its key,
// contour lines, the panel's full-light circle, the eyepiece's field circle and the directions.

#include <QWidget>
#include <optional>

#include "field_map.h"

namespace zyk::ui {

class FieldMapWidget : public QWidget {
  public:
    explicit FieldMapWidget(QWidget* parent = nullptr);

    // `fullLightRadius` and `eyepieceRadius` in mm of the focal plane.
    void SetMap(const analysis::FieldMap& map, double fullLightRadius, double eyepieceRadius);
    bool HasMap() const { return map_.has_value(); }

    // Draws the whole figure into `area`: the widget, a PNG and an SVG share it.
    void Paint(QPainter& painter, const QRect& area) const;

    QSize sizeHint() const override { return {460, 400}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<analysis::FieldMap> map_;
    double fullLightRadius_ = 0, eyepieceRadius_ = 0;
};

// The colour of a percentage on the scale (viridis, 0 to 100).
QColor ScaleColour(double percent);

}  // namespace zyk::ui
