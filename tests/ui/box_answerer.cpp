// SPDX-License-Identifier: GPL-3.0-or-later
#include "box_answerer.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace zyk::ui::test {

// Answers modal dialogs from inside their own event loop: a timer is started before the command
// that opens one, since that command holds the test until the dialog closes. Every 10 ms it looks
// for a visible modal dialog, then hands the first one it meets to the handler. The file dialog
// helper builds on this wait and types the path.
void WhenNextDialogOpens(QWidget& owner, std::function<void(QDialog&)> handle) {
    auto* poll = new QTimer(&owner);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, handle] {
        // Guarded pointer: the handler may destroy the dialog, and the check after it must then
        // see null.
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        // Stopped before the handler runs, which may spin an event loop itself and would otherwise
        // be entered again.
        poll->stop();
        poll->deleteLater();
        handle(*dialog);
        if (dialog && dialog->isVisible()) {
            ADD_FAILURE() << "dialog left open: " << dialog->objectName().toStdString();
            dialog->reject();
        }
    });
    poll->start();
}

void TypeFileName(QFileDialog& dialog, const QString& path) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
}

void AnswerNextFileDialog(QWidget& owner, const QString& path, QString* offered) {
    WhenNextDialogOpens(owner, [path, offered](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(files, nullptr);
        if (offered) *offered = files->selectedFiles().value(0);
        TypeFileName(*files, path);
    });
}

}  // namespace zyk::ui::test
