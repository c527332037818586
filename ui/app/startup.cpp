// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTranslator>
#include <QWidget>

#include "main_window/main_window.h"
#include "settings/settings.h"

namespace zyk::ui {

QString DialogDirectoryOf(const QString& programPath) {
    const qsizetype slash = programPath.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return QString();
    if (slash == 0) return QStringLiteral("/");
    return programPath.left(slash);
}

void InitDialogDirectories(MainWindow& window, const std::function<bool(const QString&)>& writable) {
    // The path of the program file itself (/proc/self/exe), not the working directory.
    const QString program = DialogDirectoryOf(QCoreApplication::applicationFilePath());
    window.SetDialogDirectory(writable ? DialogFolder(program, writable) : DialogFolder(program));
}

bool ApplyLanguage(zyk::Language language) {
    static const bool catalogue = zyk::BindProgramCatalogue();
    (void)catalogue;  // without one, English shows the French texts: nothing else to do
    zyk::SetLanguage(language);

    static QPointer<QTranslator> qtFrench;
    bool loaded = true;
    if (language == zyk::Language::French && !qtFrench) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        loaded = translator->load(QLocale(QLocale::French, QLocale::France),
                                  QStringLiteral("qtbase"), QStringLiteral("_"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (loaded) {
            qtFrench = translator;
            QCoreApplication::installTranslator(translator);
        } else {
            delete translator;
        }
    } else if (language == zyk::Language::English && qtFrench) {
        QCoreApplication::removeTranslator(qtFrench);
        delete qtFrench;
    }
    // Every window now, not when the change Qt posts for a translator that came or went comes
    // round: whoever asked reads the new texts at once. That posted change is then dropped, so
    // that no window does its work twice.
    // A widget hands the change on to its children, the windows it owns among them.
    QCoreApplication::removePostedEvents(nullptr, QEvent::LanguageChange);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->parentWidget()) continue;
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window, &change);
    }
    QCoreApplication::removePostedEvents(nullptr, QEvent::LanguageChange);
    return loaded;
}

void ShowCentred(QWidget& window) {
    window.adjustSize();
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen)
        window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                               screen->availableGeometry()));
    window.show();
}

void StartWindow(MainWindow& window, const std::optional<std::string>& designFile) {
    InitDialogDirectories(window);
    if (RememberGeometry(window, QStringLiteral("principale")))
        window.show();
    else
        ShowCentred(window);
    // After show(): the success message and any error box stand over the window.
    if (designFile) window.OpenDesignFile(*designFile);
}

}  // namespace zyk::ui
