// SPDX-License-Identifier: GPL-3.0-or-later
// The program `zyk`: the main window of the calculator and its event loop.

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <iostream>

#include "about.h"
#include "app/app_context.h"
#include "app/command_line.h"
#include "app/export_command.h"
#include "app/startup.h"
#include "drawing/texts.h"
#include "main_window/main_window.h"
#include "number_text.h"
#include "settings/settings.h"
#include "translate.h"

int main(int argc, char* argv[]) {
    // --help, --version and a usage error follow the environment's language, as every
    // command-line program does; the window and its exports take the user's choice below.
    zyk::BindProgramCatalogue();
    zyk::SetLanguage(zyk::LanguageOfEnvironment());
    // Read before QApplication: --help, --version and a usage error need no display.
    const zyk::ui::CommandLine line =
        zyk::ui::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (const std::optional<int> status = zyk::ui::AnswerWithoutWindow(line, std::cout, std::cerr))
        return *status;

    // Qt sees the program name only: every argument is ours, and a design file whose name
    // looks like one of Qt's options is not taken for it.
    int qtArgc = 1;

    // --plan and --sheet write a file and end: no window, and no display needed.
    if (line.action == zyk::ui::CommandLine::Action::Plan ||
        line.action == zyk::ui::CommandLine::Action::Sheet) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(qtArgc, argv);
        // The sheet lists the eyepieces the user keeps in the program's settings.
        QGuiApplication::setApplicationName(zyk::ui::ApplicationTitle());
        QGuiApplication::setOrganizationName(QStringLiteral("ZYK"));
        zyk::ui::AppContext app;
        zyk::SetLanguage(zyk::ui::StartLanguage());
        app.SetPresentation(
            {.decimal = zyk::SystemDecimalSeparator(), .unit = zyk::ui::StartUnit()});
        return zyk::ui::RunExportCommand(line, app, std::cerr);
    }
    QApplication application(qtArgc, argv);
    // Not setApplicationDisplayName: Qt would append it to the window's own caption.
    QApplication::setApplicationName(zyk::ui::ApplicationTitle());
    // Where QSettings keeps what the program remembers: ~/.config/ZYK/ZYK-ZAZIDUZAVU.conf.
    QApplication::setOrganizationName(QStringLiteral("ZYK"));
    // What the windows share: the eyepiece set, the figures' separator, the language.
    zyk::ui::AppContext app;
    // The language chosen in "Langue / Language", else the environment's.
    app.SetLanguage(zyk::ui::StartLanguage());
    // The name of the installed desktop file, which is the AppStream id.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.zyk"));
    // The application icon, which the window takes as it has none of its own.
    if (QFile::exists(QStringLiteral(":/zyk.png")))
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/zyk.png")));

    // The separator read once from the user's regional settings ("." when none is set); the
    // length unit chosen in "Unités / Units", else the region's.
    app.SetPresentation({.decimal = zyk::SystemDecimalSeparator(), .unit = zyk::ui::StartUnit()});

    zyk::ui::MainWindow window(app);
    zyk::ui::StartWindow(window, line.designFile);
    QApplication::exec();
    return 0;
}
