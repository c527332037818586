// SPDX-License-Identifier: GPL-3.0-or-later
#include "illumination/field_map_widget.h"

#include <QPainter>

#include "drawing/texts.h"
#include "numbers.h"

namespace zyk::ui {

FieldMapWidget::FieldMapWidget(QWidget* parent) : QWidget(parent) {
    setMinimumSize(380, 330);
}

void FieldMapWidget::SetPicture(FieldMapPicture picture) {
    picture_ = std::move(picture);
    update();
}

void FieldMapWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_) {
        painter.fillRect(rect(), palette().color(QPalette::Base));
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, QTr("Carte en cours de calcul ..."));
        return;
    }
    PaintFieldMap(painter, rect(), *picture_);
    ClearMathFlags();  // Qt's arithmetic may leave flags the core would take for its own
}

}  // namespace zyk::ui
