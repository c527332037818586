// The program `zyk`: the main window of the calculator and its event loop.

#include <QApplication>
#include <QFile>
#include <QIcon>

#include "about.h"
#include "main_window.h"
#include "number_text.h"
#include "startup.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Not setApplicationDisplayName: Qt would append it to the window's own caption.
    QApplication::setApplicationName(zyk::ui::ApplicationTitle());
    QGuiApplication::setDesktopFileName(QStringLiteral("zyk"));
    // The application icon, which the window takes as it has none of its own.
    if (QFile::exists(QStringLiteral(":/zyk.png")))
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/zyk.png")));

    // Read once from the user's regional settings; "." when none is set.
    zyk::SetDecimalSeparator(zyk::SystemDecimalSeparator());

    zyk::ui::TForm2 window;
    zyk::ui::InitDialogDirectories(window);
    zyk::ui::ShowCentred(window);
    QApplication::exec();
    return 0;
}
