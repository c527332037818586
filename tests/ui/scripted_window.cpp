// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripted_window.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "form.h"
#include "work/background_task.h"

namespace zyk::ui::test {

// Plays the user for tests of the main window and the windows beside it. The overrides log each
// box or dialog in `effects` as it comes and answer it at once, from the test's queues where a
// choice is needed. The free functions find controls by object name, drive them with simulated
// keys and clicks, and turn the event loop until the work is done. Answers have to be queued
// before the click that needs them, because Click and Choose wait for a main window's run to end.
// The last helpers run outside programs in a controlled environment and read PDFs through them.
ScriptedWindow::ScriptedWindow() = default;

void ScriptedWindow::Beep() {
    effects.push_back("beep");
}

void ScriptedWindow::ShowMessage(const std::string& text) {
    effects.push_back("message " + text);
    messages.push_back(text);
    // The text is already recorded here, so the hook can look at `messages`.
    if (whileMessageOpen) whileMessageOpen(text);
}

void ScriptedWindow::ShowErrorBox(const std::string& text) {
    effects.push_back("error " + text);
    errors.push_back(text);
}

std::optional<std::string> ScriptedWindow::ExecuteOpenDialog() {
    effects.push_back("open dialog");
    // A queued nullopt cancels one dialog and leaves later answers in place; an empty queue
    // cancels without using anything up.
    if (openAnswers.empty()) return std::nullopt;
    auto answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedWindow::ExecuteSaveDialog() {
    effects.push_back("save dialog");
    if (saveAnswers.empty()) return std::nullopt;
    auto answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

MainWindow::SaveChanges ScriptedWindow::AskToSaveChanges() {
    effects.push_back("ask save changes");
    // Unlike the file dialogs, an empty queue does not cancel: the changes are discarded.
    if (saveChangesAnswers.empty()) return SaveChanges::Discard;
    const SaveChanges answer = saveChangesAnswers.front();
    saveChangesAnswers.pop_front();
    return answer;
}

void ScriptedWindow::OpenBox(BoxKind kind, const std::string& text, std::function<void()> closed) {
    if (kind == BoxKind::Message)
        ShowMessage(text);
    else
        ShowErrorBox(text);
    // Called before OpenBox returns, and after `whileMessageOpen` has finished, so the hook still
    // sees the box as open.
    closed();
}

namespace {
template <class T>
T* Find(QWidget& window, const QString& name) {
    T* found = window.findChild<T*>(name);
    if (!found) {
        // ADD_FAILURE only records the failure; the throw is what keeps callers from using a null
        // pointer.
        ADD_FAILURE() << "no control " << name.toStdString();
        throw std::runtime_error("missing control");
    }
    return found;
}
}  // namespace

QLineEdit* Edit(QWidget& window, const QString& name) {
    return Find<QLineEdit>(window, name);
}
QLabel* Label(QWidget& window, const QString& name) {
    return Find<QLabel>(window, name);
}
QString Caption(QWidget& window, const QString& name) {
    return Label(window, name)->text();
}

::testing::AssertionResult StandsWhole(QWidget& window, const QString& name) {
    const QLabel* label = Label(window, name);
    // Geometry is relative to the label's parent, so the comparisons below hold only for a direct
    // child of `window`.
    const QRect place = label->geometry();
    const auto where = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3 x %4")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .toStdString();
    };
    if (place.height() < label->heightForWidth(place.width()))
        return ::testing::AssertionFailure()
               << name.toStdString() << " is " << place.height() << " high, its lines need "
               << label->heightForWidth(place.width()) << " at width " << place.width();
    if (!window.rect().contains(place))
        return ::testing::AssertionFailure() << name.toStdString() << " at " << where(place)
                                             << " leaves the window " << where(window.rect());
    // Direct children share the label's coordinates. Hidden ones keep a geometry but cover
    // nothing, and edges that merely touch do not intersect.
    for (const QWidget* other : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != label && other->isVisible() && other->geometry().intersects(place))
            return ::testing::AssertionFailure()
                   << name.toStdString() << " at " << where(place) << " is overlapped by "
                   << other->metaObject()->className() << " " << other->objectName().toStdString()
                   << " at " << where(other->geometry());
    return ::testing::AssertionSuccess();
}

void Type(QWidget& window, const QString& field, const QString& text) {
    QLineEdit* edit = Edit(window, field);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // Needed when `text` is empty: no key would then replace the selection, and the old text would
    // stay.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

bool WaitForRunEnd(MainWindow& window) {
    // Generous: the slowest run a test lets finish takes well under a second.
    return QTest::qWaitFor([&] { return !window.RunGoingOn(); }, 60000);
}

bool WaitUntilSettled(const std::function<bool()>& idle, int timeoutMs) {
    // One deadline for all the passes together, not one for each.
    const QDeadlineTimer deadline(timeoutMs);
    // Two passes in a row that begin and end idle: a call that a queued call posts in the
    // first pass has been carried out by the end of the second.
    for (int quiet = 0; quiet < 2;) {
        const bool idleBefore = idle();
        // Posted behind everything already queued for the GUI thread: it runs after all of it.
        auto reached = std::make_shared<bool>(false);
        // The flag is shared because the call may still be queued after a timeout has returned; a
        // captured local would be gone by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [reached] { *reached = true; }, Qt::QueuedConnection);
        if (!QTest::qWaitFor([&] { return *reached; },
                             static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))))
            return false;
        // A pass that is busy at either end starts the count again: idle, busy, idle, idle gives
        // 1, 0, 1, 2.
        quiet = idleBefore && idle() ? quiet + 1 : 0;
        if (quiet < 2 && deadline.hasExpired()) return false;
    }
    return true;
}

QByteArray ZykFile(const std::map<Field, std::string>& texts) {
    return QByteArray::fromStdString(zyk::test::DesignFileText(texts));
}

namespace {
void WaitForARunItStarted(QWidget& window) {
    // Other windows give null here and are not waited for; their tests wait for the work
    // themselves.
    if (auto* main = qobject_cast<MainWindow*>(&window)) {
        EXPECT_TRUE(WaitForRunEnd(*main));
    }
}
}  // namespace

void Click(QWidget& window, const QString& button) {
    QTest::mouseClick(Find<QPushButton>(window, button), Qt::LeftButton);
    WaitForARunItStarted(window);
}

void Choose(QWidget& window, const QString& action) {
    QAction* item = window.findChild<QAction*>(action);
    if (!item) {
        ADD_FAILURE() << "no menu item " << action.toStdString();
        throw std::runtime_error("missing menu item");
    }
    // A disabled action ignores trigger(), so choosing one has no effect and reports no failure.
    item->trigger();
    WaitForARunItStarted(window);
}

std::vector<QString> ResultNames() {
    std::vector<QString> names;
    // The type is qualified because this namespace's Caption function hides it.
    for (zyk::Caption caption : zyk::kResultLabelsTopToBottom) {
        const auto name = zyk::CaptionName(caption);
        names.push_back(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    return names;
}

std::vector<QString> ResultCaptions(QWidget& window) {
    std::vector<QString> captions;
    for (const QString& name : ResultNames()) captions.push_back(Caption(window, name));
    return captions;
}

bool WaitForCaption(QWidget& window, const QString& name, const QString& text) {
    return QTest::qWaitFor([&] { return Caption(window, name) == text; }, 5000);
}

std::vector<QString> PendingPanel() {
    std::vector<QString> panel(17, QStringLiteral("x"));
    panel[0] = QStringLiteral("Calcul");
    panel[1] = QStringLiteral("en cours ...");
    return panel;
}

std::vector<QString> FailedPanel() {
    return std::vector<QString>(17, QStringLiteral("x"));
}

// Call this before the Click that starts the run: Click returns only after the run, so the cancel
// must come from a timer firing in the event loop meanwhile.
void CancelWhenTheProgressDialogIsUp(MainWindow& window) {
    auto* poll = new QTimer(&window);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [&window, poll] {
        QProgressDialog* dialog = window.Background().ProgressDialog();
        if (!dialog || !dialog->isVisible()) return;
        poll->deleteLater();
        // deleteLater takes effect only back in the event loop; stopping now prevents a second
        // press if the click lets events through.
        poll->stop();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("annulerCalcul")),
                          Qt::LeftButton);
    });
    poll->start();
}

ProcessRun Program(const QString& program, const QStringList& args, const QString& configHome,
                   const QStringList& locale) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE",
                             "LC_MESSAGES", "LC_NUMERIC", "LANG"})
        environment.remove(QString::fromUtf8(name));
    // LC_ALL outranks LANG and the other LC_ variables, so a LANG entry in `locale` counts only if
    // another entry empties or replaces LC_ALL.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Splits at the first "=" only: "A=b=c" sets A to "b=c".
    for (const QString& entry : locale)
        environment.insert(entry.section(QLatin1Char('='), 0, 0),
                           entry.section(QLatin1Char('='), 1));
    // Its destructor deletes the folder, so it has to outlive the process.
    const QTemporaryDir emptyHome;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       configHome.isEmpty() ? emptyHome.path() : configHome);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    ProcessRun run;
    // A crash gives -1, so it cannot pass for a status of 0.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

int PdfPages(const QString& path) {
    const ProcessRun info = Program(QStringLiteral("pdfinfo"), {path});
    // "Pages:" is six characters: "Pages:   3" leaves "   3", trimmed to 3.
    for (const QString& line : info.out.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

QString PdfText(const QString& path) {
    // "-" sends the text to standard output instead of a file beside the PDF.
    return Program(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).out;
}

}  // namespace zyk::ui::test
