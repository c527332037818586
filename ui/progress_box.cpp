#include "progress_box.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "main_window.h"

namespace zyk::ui {

QDialog* NewProgressBox(QWidget* parent) {
    auto* box = new QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                        Qt::CustomizeWindowHint);
    box->setObjectName(QStringLiteral("ProgressBox"));
    box->setWindowTitle(ApplicationTitle());
    // Not modal: BackgroundRun holds the user's input away from the rest of the program, while
    // the window manager's close still reaches the main window and ends the program.
    box->setWindowModality(Qt::NonModal);

    auto* text = new QLabel(QStringLiteral("Calcul en cours ..."), box);
    text->setObjectName(QStringLiteral("ProgressText"));
    // Range 0..0: a busy bar, as the work cannot tell how far it has gone.
    auto* bar = new QProgressBar(box);
    bar->setObjectName(QStringLiteral("ProgressBar"));
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    auto* stop = new QPushButton(QStringLiteral("Annuler"), box);
    stop->setObjectName(QStringLiteral("annulerCalcul"));
    stop->setDefault(true);
    QObject::connect(stop, &QPushButton::clicked, box, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(stop);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(text);
    layout->addWidget(bar);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    bar->setMinimumWidth(260);
    return box;
}

}  // namespace zyk::ui
