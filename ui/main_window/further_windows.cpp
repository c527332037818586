// SPDX-License-Identifier: GPL-3.0-or-later
// The windows beside the main one (Divers): each is made on its first showing, follows the
// completed runs from then on, and opens where the user left it last time, or beside the main
// window.

#include <QScreen>

#include "chooser/stock_chooser_window.h"
#include "eyepieces/eyepiece_window.h"
#include "illumination/illumination_window.h"
#include "main_window/main_window.h"
#include "plan/plan_window.h"
#include "settings/settings.h"

namespace zyk::ui {

template <class Window, class Make>
void TForm2::ShowFurther(QPointer<Window>& window, const QString& key, Make make) {
    if (!window) {
        window = new Window(this);
        connect(this, &TForm2::designCompleted, window.data(), &Window::Follow);
        make(*window);
        window->adjustSize();
        if (!RememberGeometry(*window, key)) PlaceBeside(*window);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void TForm2::PlaceBeside(QWidget& window) const {
    // To the right of the main window where the screen has room, else to its left, else over it.
    const QRect main = frameGeometry();
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    QPoint at(main.right() + 8, main.top());
    if (screen.isValid() && at.x() + window.width() > screen.right()) {
        at.setX(main.left() - 8 - window.width());
        if (at.x() < screen.left())
            at.setX(std::max(screen.left(), screen.right() - window.width()));
    }
    if (screen.isValid() && at.y() + window.height() > screen.bottom())
        at.setY(std::max(screen.top(), screen.bottom() - window.height()));
    window.move(at);
}

void TForm2::Choixsecondaire1Click() {
    ShowFurther(chooser_, QStringLiteral("choix"), [this](StockChooserWindow& chooser) {
        // The chosen flat is calculated here, once the chooser's handler has returned.
        connect(&chooser, &StockChooserWindow::flatChosen, this, &TForm2::ApplyAndCalculate,
                Qt::QueuedConnection);
        // The table runs every row from texts: before any completed run, from the fields as
        // they stand.
        if (lastCompleted_) {
            chooser.Follow(lastCompleted_);
        } else {
            auto asTyped = std::make_shared<CompletedDesign>();
            asTyped->texts = FieldTexts();
            chooser.Follow(asTyped);
        }
    });
}

void TForm2::Eclairement1Click() {
    ShowFurther(illumination_, QStringLiteral("eclairement"), [this](IlluminationWindow& window) {
        if (lastCompleted_) window.Follow(lastCompleted_);
    });
}

void TForm2::Plan1Click() {
    ShowFurther(plan_, QStringLiteral("plan"), [this](PlanWindow& window) {
        if (lastCompleted_) window.Follow(lastCompleted_);
    });
}

void TForm2::Mesoculaires1Click() {
    ShowFurther(eyepieces_, QStringLiteral("oculaires"), [this](EyepieceWindow& window) {
        // The chosen eyepiece is calculated here, once the table's handler has returned.
        connect(&window, &EyepieceWindow::eyepieceChosen, this, &TForm2::ApplyAndCalculate,
                Qt::QueuedConnection);
        const auto& values = lastCompleted_ ? lastCompleted_->texts : FieldTexts();
        window.SeedIfEmpty(QString::fromStdString(values.at(zyk::Field::foc1ot)),
                           QString::fromStdString(values.at(zyk::Field::cha1at)));
        if (lastCompleted_) window.Follow(lastCompleted_);
    });
}

}  // namespace zyk::ui
