// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/message_boxes.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include "drawing/texts.h"
#include "numbers.h"

namespace zyk::ui {

namespace {

QMessageBox::Icon IconOf(BoxKind kind) {
    return kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
}

}  // namespace

QString BoxText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

void RunBox(QWidget* parent, BoxKind kind, const std::string& text) {
    QMessageBox box(IconOf(kind), ApplicationTitle(), BoxText(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // The toolkit's own arithmetic while the box was open may leave flags the core would take
    // for its own faults.
    zyk::ClearMathFlags();
}

void OpenBox(QWidget* parent, BoxKind kind, const std::string& text,
             std::function<void()> closed) {
    auto* box = new QMessageBox(IconOf(kind), ApplicationTitle(), BoxText(text), QMessageBox::Ok,
                                parent);
    box->setObjectName(QStringLiteral("BoiteMessage"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QDialog::finished, box, [closed = std::move(closed)] {
        zyk::ClearMathFlags();  // as after RunBox
        closed();
    });
    box->open();
}

std::optional<std::string> RunFileDialog(QFileDialog* dialog) {
    const int answer = dialog->exec();
    zyk::ClearMathFlags();  // as after a box
    if (answer != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    // The file layer opens paths with the C++ library: hand it the system's encoding of the name.
    return QFile::encodeName(chosen.front()).toStdString();
}

}  // namespace zyk::ui
