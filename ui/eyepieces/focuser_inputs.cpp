// SPDX-License-Identifier: GPL-3.0-or-later
#include "eyepieces/focuser_inputs.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "drawing/texts.h"
#include "length_text.h"
#include "number_text.h"
#include "settings/eyepiece_set.h"
#include "settings/settings.h"

namespace zyk::ui {

namespace {

const QString kBadStyle = QStringLiteral("background:#ffc8c8");

// The focuser side-on, light coming from the tube on the left: the racked-in top, the drawtube
// racked out by the travel 'x' − y, the eyepiece's shoulder on the drawtube's end and its focus
// y from there (negative in its barrel, as drawn), the drawtube's clear diameter at its inner
// end. Drawn in a fixed frame of 330 × 128, scaled to the widget.
class FocuserSketch : public QWidget {
  public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {412, 160}; }
    QSize minimumSizeHint() const override { return {330, 128}; }

  protected:
    // Paints back to front, each part over the one before. With these numbers the shoulder lies at
    // 190 and the focus at 176, so y is −14 and falls inside the barrel; 'x' runs from the
    // focuser's top at 124 to the focus, 52 units, and the travel from 124 to 190 is 66, that is
    // 52 − (−14). If one of these positions changes, the picture must still satisfy travel = 'x' −
    // y.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The smaller of the two ratios keeps the whole frame visible in a widget of another
        // shape; the spare room is left on the right or at the bottom.
        const qreal scale = std::min(width() / 330.0, height() / 128.0);
        p.scale(scale, scale);
        QFont font = p.font();
        font.setPointSizeF(font.pointSizeF() * 0.85);
        p.setFont(font);
        const QColor ink(40, 40, 40), blue(0, 70, 200), light(255, 226, 120);

        // The light from the flat, converging on the focus.
        constexpr qreal axis = 64, focus = 176, racked = 42, shoulder = 148 + racked;
        QPainterPath cone;
        cone.moveTo(4, axis - 22);
        cone.lineTo(focus, axis);
        cone.lineTo(4, axis + 22);
        cone.closeSubpath();
        p.fillPath(cone, light);
        // The tube's wall, the focuser's body, the drawtube racked out, the eyepiece.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(QRectF(14, 8, 10, 98));  // above its name
        p.setBrush(QColor(110, 110, 110));
        p.drawRect(QRectF(24, axis - 34, 100, 12));
        p.drawRect(QRectF(24, axis + 22, 100, 12));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(48 + racked, axis - 22, 100, 4));
        p.drawRect(QRectF(48 + racked, axis + 18, 100, 4));
        p.setBrush(QColor(225, 225, 225));
        p.drawRect(QRectF(shoulder - 34, axis - 16, 34, 32));  // the barrel, "-"
        p.setBrush(QColor(90, 90, 90));
        p.drawRect(QRectF(shoulder, axis - 26, 44, 52));  // the body, "+"
        // Drawn after the barrel, which spans 156 to 190 and would otherwise hide the focus at
        // 176.
        p.setPen(QPen(QColor(200, 0, 0), 3));
        p.drawPoint(QPointF(focus, axis));

        const auto dimension = [&](qreal x0, qreal x1, qreal y, const QString& text,
                                   const QColor& colour) {
            p.setPen(QPen(colour, 1));
            p.drawLine(QPointF(x0, y), QPointF(x1, y));
            for (qreal x : {x0, x1}) p.drawLine(QPointF(x, y - 4), QPointF(x, y + 4));
            // The box goes 40 units past both ends so that a caption longer than its line still
            // fits, centred under it; min and fabs let the ends come in either order.
            const QRectF box(std::min(x0, x1) - 40, y + 2, std::fabs(x1 - x0) + 80, 14);
            p.drawText(box, Qt::AlignHCenter | Qt::AlignTop, text);
        };
        // Dotted: the focuser's top racked in, where 'x' and the travel start.
        p.setPen(QPen(ink, 1, Qt::DotLine));
        // They end at the travel's ticks, above its text.
        p.drawLine(QPointF(124, 14), QPointF(124, 112));
        p.drawLine(QPointF(shoulder, 14), QPointF(shoulder, 112));
        p.drawLine(QPointF(focus, axis), QPointF(focus, 104));
        dimension(124, focus, 92, QStringLiteral("'x'"), blue);
        dimension(124, shoulder, 108, QTr("course = 'x' − y"), ink);
        p.setPen(QPen(blue, 1));
        p.drawLine(QPointF(focus, 18), QPointF(shoulder, 18));
        p.drawText(QRectF(focus - 4, 2, 60, 14), Qt::AlignLeft, QTr("y (− ici)"));
        // The drawtube's clear diameter at its inner end.
        p.setPen(QPen(ink, 1));
        // From wall to wall: the drawtube's walls are 4 thick and their inner faces lie 18 from
        // the axis, so the line shows the clear diameter, not the outer one.
        p.drawLine(QPointF(52 + racked, axis - 18), QPointF(52 + racked, axis + 18));
        p.drawText(QRectF(racked - 2, 2, 80, 14), Qt::AlignHCenter, QTr("Ø intérieur"));
        p.drawLine(QPointF(52 + racked, 16), QPointF(52 + racked, axis - 22));
        p.setPen(ink);
        p.drawText(QRectF(0, 108, 60, 14), Qt::AlignLeft, QTr("tube"));
        // Beside the focus, not on it.
        p.drawText(QRectF(shoulder - 34, axis - 8, 16, 16), Qt::AlignCenter, QStringLiteral("−"));
        p.setPen(Qt::white);
        p.drawText(QRectF(shoulder, axis - 8, 44, 16), Qt::AlignCenter, QStringLiteral("+"));
    }
};

// The length limit also cuts texts set by the program, not just typed ones, so a field holds at
// most kMaxKeptTextLength characters.
QLineEdit* NumberEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(kMaxKeptTextLength);
    edit->setMaximumWidth(90);
    return edit;
}

}  // namespace

FocuserInputs::FocuserInputs(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* sketch = new FocuserSketch(this);
    sketch->setObjectName(QStringLiteral("croquisPorteOculaire"));
    layout->addWidget(sketch);

    auto* right = new QVBoxLayout;
    auto* form = new QFormLayout;
    travelEdit_ = NumberEdit(this, "course");
    boreEdit_ = NumberEdit(this, "porteOculaire");
    travelLabel_ = new QLabel(this);
    boreLabel_ = new QLabel(this);
    form->addRow(travelLabel_, travelEdit_);
    form->addRow(boreLabel_, boreEdit_);
    right->addLayout(form);
    auto* explanation = explanation_ = new QLabel(this);
    explanation->setObjectName(QStringLiteral("explicationY"));
    explanation->setWordWrap(true);
    right->addWidget(explanation);
    right->addStretch(1);
    layout->addLayout(right, 1);

    // Needs all the widgets made above: it fills the labels, which are still empty, and ends in
    // Check(), which styles both fields.
    Retranslate();
    // editingFinished comes with Return or the loss of focus and not from setText(), which is why
    // SetTexts() emits no edited(). Check() runs first so that whoever receives edited() reads the
    // new Travel() and Bore().
    for (QLineEdit* edit : {travelEdit_, boreEdit_})
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            Check();
            emit edited();
        });
}

namespace {

// Turns a kept millimetre text into the one displayed; Kept() goes the other way, and both must be
// given the presentation the field is displayed in.
QString Shown(const QString& millimetres, const Presentation& p) {
    return QString::fromStdString(LengthFieldText(
        NormalizeDecimal(millimetres.trimmed().toStdString(), p.decimal), p.unit, p.decimal));
}

QString Kept(const QLineEdit& edit, const Presentation& p) {
    return QString::fromStdString(MillimetreText(edit.text().toStdString(), p.unit, p.decimal));
}

}  // namespace

void FocuserInputs::SetTexts(const QString& travel, const QString& bore) {
    // Millimetre texts as kept; shown as typed when the unit is the millimetre.
    travelEdit_->setText(
        presentation_.unit == LengthUnit::Millimetre ? travel : Shown(travel, presentation_));
    boreEdit_->setText(presentation_.unit == LengthUnit::Millimetre ? bore
                                                                    : Shown(bore, presentation_));
    // setText() raises no editingFinished, so without this call travel_, bore_ and the red
    // background would still be those of the previous texts.
    Check();
}

QString FocuserInputs::TravelText() const {
    return Kept(*travelEdit_, presentation_);
}

QString FocuserInputs::BoreText() const {
    return Kept(*boreEdit_, presentation_);
}

// The texts are read back in millimetres while presentation_ is still the old one; were it swapped
// first, a 2 typed in inches would be taken for 2 mm instead of 50.8. SetTexts() then writes them
// in the new unit and Retranslate() changes the units named in the labels. An equal presentation
// returns early and leaves the fields as typed.
void FocuserInputs::SetPresentation(const Presentation& presentation) {
    if (presentation == presentation_) return;
    const QString travel = TravelText(), bore = BoreText();
    presentation_ = presentation;
    SetTexts(travel, bore);
    Retranslate();
}

// Reads both fields through their millimetre texts, so travel_ and bore_ are in mm even when
// inches are shown. It emits nothing, so SetTexts() and Retranslate() can call it without
// announcing a user's edit.
void FocuserInputs::Check() {
    const auto show = [](QLineEdit* edit, bool bad, const QString& why, const QString& what) {
        edit->setStyleSheet(bad ? kBadStyle : QString());
        edit->setToolTip(bad ? why : what);
    };
    bool bad = false;
    travel_ = ReadTravel(TravelText(), &bad);
    show(travelEdit_, bad, QTr("Course incorrecte : un nombre de mm, ou rien (inconnue)."),
         QTr("De combien le porte-oculaire peut sortir depuis sa position rentrée "
             "(mm) ; vide : inconnue."));
    bore_ = ReadBore(BoreText(), &bad);
    show(boreEdit_, bad,
         QTr("Diamètre incorrect : un diamètre intérieur en mm supérieur à 0, ou rien "
             "(porte-oculaire non tracé)."),
         QTr("Le diamètre intérieur libre du tube de tirage (mm), par exemple 47 pour "
             "un porte-oculaire de 2 pouces ; vide : le porte-oculaire n'est pas "
             "tracé."));
}

void FocuserInputs::Retranslate() {
    travelEdit_->setPlaceholderText(QTr("inconnue"));
    boreEdit_->setPlaceholderText(QTr("non tracé"));
    if (presentation_.unit == LengthUnit::Inch) {
        travelLabel_->setText(QTr("Course du porte-oculaire (pouces) :"));
        boreLabel_->setText(QTr("Diamètre intérieur du porte-oculaire (pouces) :"));
    } else {
        travelLabel_->setText(QTr("Course du porte-oculaire (mm) :"));
        boreLabel_->setText(QTr("Diamètre intérieur du porte-oculaire (mm) :"));
    }
    explanation_->setText(
        QTr("y : le foyer de l'oculaire par rapport à son épaulement, négatif dans le "
            "fût, positif au-dessus. Le porte-oculaire rentré sort de 'x' − y pour la "
            "mise au point ; son tube de tirage ne doit couper aucune lumière."));
    // The tooltips are translated in Check(), so it runs again to put them in the new language.
    Check();
}

// Rewrites the words around the fields, not the typed texts; the base class still gets the event.
void FocuserInputs::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QWidget::changeEvent(event);
}

}  // namespace zyk::ui
