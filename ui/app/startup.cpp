// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QScreen>
#include <QStyle>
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

void InitDialogDirectories(TForm2& window, const std::function<bool(const QString&)>& writable) {
    // The path of the program file itself (/proc/self/exe), not the working directory.
    const QString program = DialogDirectoryOf(QCoreApplication::applicationFilePath());
    window.SetDialogDirectory(writable ? DialogFolder(program, writable) : DialogFolder(program));
}

bool InstallQtFrenchTexts() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void ShowCentred(QWidget& window) {
    window.adjustSize();
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen)
        window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                               screen->availableGeometry()));
    window.show();
}

void StartWindow(TForm2& window, const std::optional<std::string>& designFile) {
    InitDialogDirectories(window);
    if (RememberGeometry(window, QStringLiteral("principale")))
        window.show();
    else
        ShowCentred(window);
    // After show(): the success message and any error box stand over the window.
    if (designFile) window.OpenDesignFile(*designFile);
}

}  // namespace zyk::ui
