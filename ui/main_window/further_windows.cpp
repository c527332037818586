// SPDX-License-Identifier: GPL-3.0-or-later
// The windows beside the main one (Divers): each is made on its first showing, follows the
// completed runs from then on, and opens where the user left it last time, or beside the main
// window.

#include <QLayout>
#include <QScreen>
#include <algorithm>

#include "app/app_context.h"
#include "chooser/stock_chooser_window.h"
#include "eyepieces/eyepiece_window.h"
#include "illumination/illumination_window.h"
#include "main_window/main_window.h"
#include "plan/plan_window.h"
#include "settings/settings.h"

namespace zyk::ui {

namespace {

// A window's first size: what it asks for (every column of its table in sight, say), within the
// screen's room. It keeps that size, or the one the user gives it, from then on.
void GiveFirstSize(QWidget& window, const QScreen* screen) {
    QSize size = window.sizeHint().expandedTo(window.minimumSizeHint());
    if (const QLayout* layout = window.layout(); layout && layout->hasHeightForWidth())
        size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
    if (screen) {
        // Room for the frame the desktop puts around it.
        const QSize room = screen->availableGeometry().size() - QSize(16, 48);
        size = size.boundedTo(room);
    }
    window.resize(size.expandedTo(window.minimumSize()));
}

}  // namespace

template <class Window, class Make>
void MainWindow::ShowFurther(QPointer<Window>& window, const QString& key, Make make) {
    if (!window) {
        window = new Window(app_, this);
        connect(this, &MainWindow::designCompleted, window.data(), &Window::Follow);
        make(*window);
        GiveFirstSize(*window, screen());
        if (!RememberGeometry(*window, key)) PlaceBeside(*window);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void MainWindow::PlaceBeside(QWidget& window) const {
    // To the right of the main window where the screen has room, else to its left, else over it.
    // The window's frame is not known before it shows: as thick as the main window's.
    const QRect main = frameGeometry();
    const QRect inside = geometry();
    const QSize size = window.size().grownBy(
        QMargins(inside.left() - main.left(), inside.top() - main.top(),
                 main.right() - inside.right(), main.bottom() - inside.bottom()));
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    QPoint at(main.right() + 8, main.top());
    if (screen.isValid() && at.x() + size.width() - 1 > screen.right()) {
        at.setX(main.left() - 8 - size.width());
        if (at.x() < screen.left())
            at.setX(std::max(screen.left(), screen.right() + 1 - size.width()));
    }
    if (screen.isValid() && at.y() + size.height() - 1 > screen.bottom())
        at.setY(std::max(screen.top(), screen.bottom() + 1 - size.height()));
    window.move(at);
}

void MainWindow::ChooseSecondaryCommand() {
    ShowFurther(chooser_, QStringLiteral("choix"), [this](StockChooserWindow& chooser) {
        // The chosen flat is calculated here, once the chooser's handler has returned.
        connect(&chooser, &StockChooserWindow::flatChosen, this, &MainWindow::ApplyAndCalculate,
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

void MainWindow::FieldIlluminationCommand() {
    ShowFurther(illumination_, QStringLiteral("eclairement"), [this](IlluminationWindow& window) {
        if (lastCompleted_) window.Follow(lastCompleted_);
    });
}

void MainWindow::PlanCommand() {
    ShowFurther(plan_, QStringLiteral("plan"), [this](PlanWindow& window) {
        if (lastCompleted_) window.Follow(lastCompleted_);
    });
}

void MainWindow::MyEyepiecesCommand() {
    ShowFurther(eyepieces_, QStringLiteral("oculaires"), [this](EyepieceWindow& window) {
        // The chosen eyepiece is calculated here, once the table's handler has returned.
        connect(&window, &EyepieceWindow::eyepieceChosen, this, &MainWindow::ApplyAndCalculate,
                Qt::QueuedConnection);
        const auto& values = lastCompleted_ ? lastCompleted_->texts : FieldTexts();
        window.SeedIfEmpty(QString::fromStdString(values.at(zyk::Field::EyepieceFocal)),
                           QString::fromStdString(values.at(zyk::Field::EyepieceField)));
        if (lastCompleted_) window.Follow(lastCompleted_);
    });
}

}  // namespace zyk::ui
