// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers the real modal boxes and dialogs of the window: waits until the next one is open,
// lets the test inspect it (and work while it is open), then closes it.

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace zyk::ui::test {

// When the next modal dialog opens, runs `handle` on it; `handle` must close it (accept or
// click a button). A dialog still open after `handle` is rejected, failing the test.
void WhenNextDialogOpens(QWidget& owner, std::function<void(QDialog&)> handle);

}  // namespace zyk::ui::test
