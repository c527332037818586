// SPDX-License-Identifier: GPL-3.0-or-later
#include "box_answerer.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace zyk::ui::test {

void WhenNextDialogOpens(QWidget& owner, std::function<void(QDialog&)> handle) {
    auto* poll = new QTimer(&owner);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, handle] {
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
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

}  // namespace zyk::ui::test
