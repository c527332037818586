// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map of the focal plane's illumination in the window; the picture itself is drawn by the
// drawing library, which the exports share.

#include <QWidget>
#include <optional>
#include <vector>

#include "drawing/field_map_painter.h"

namespace zyk::ui {

class FieldMapWidget : public QWidget {
  public:
    explicit FieldMapWidget(QWidget* parent = nullptr);

    void SetPicture(FieldMapPicture picture);
    const std::optional<FieldMapPicture>& Picture() const { return picture_; }

    QSize sizeHint() const override { return {460, 400}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<FieldMapPicture> picture_;
};

}  // namespace zyk::ui
