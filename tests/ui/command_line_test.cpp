// SPDX-License-Identifier: GPL-3.0-or-later
// `zyk FICHIER.zyk` and the answers of `zyk` that need no window: the design file goes through
// the window's start-up exactly as "Ouvrir" opens it; --help, --version and a bad command line
// are answered by the real program, run without any display.

#include <gtest/gtest.h>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "app/command_line.h"
#include "scripted_window.h"
#include "app/startup.h"

namespace zyk::ui::test {
namespace {

// Checks both ways of starting the program from a command line. Design files are written to a
// temporary folder and handed to the window's start-up, with messages recorded and the loaded
// fields and results read back. The parser is called directly for the way file names are told from
// options. The remaining answers come from the built program, run as a child process whose exit
// status and two outputs are compared with a table.
const QByteArray kSmallDesign =
    ZykFile({{Field::Designation, "Essai 250"}, {Field::PrimaryDiameter, "250"}});

class StartWithFile : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // Uses EXPECT and not ASSERT, which cannot be used in a function that returns a value. The
    // file is closed on return, so its bytes are on disk when the caller passes the path on.
    std::string Write(const char* name, const QByteArray& bytes) {
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path.toStdString();
    }
    QTemporaryDir folder;
};

TEST_F(StartWithFile, DesignFileIsLoadedSaidAndCalculatedWithoutTheDialog) {
    ScriptedWindow window;
    QString res10WhileOpen;
    // Set before the window is started, since loading may show its message before the test waits
    // for the run.
    window.whileMessageOpen = [&](const std::string&) {
        res10WhileOpen = Caption(window, QStringLiteral("res10"));
    };
    StartWindow(window, Write("petit.zyk", kSmallDesign));
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(WaitForRunEnd(window));
    const std::vector<std::string> expected{"message Fichier chargé avec succès !"};
    EXPECT_EQ(window.effects, expected);
    EXPECT_EQ(res10WhileOpen, QStringLiteral("."));  // the calculation runs after the message
    EXPECT_EQ(Edit(window, QStringLiteral("designation1t"))->text(), QStringLiteral("Essai 250"));
    EXPECT_EQ(Edit(window, QStringLiteral("dia1t"))->text(), QStringLiteral("250"));
    EXPECT_EQ(ResultCaptions(window), PendingPanel());
    // The default diameter of 300 goes with 5.00 and the loaded 250 with 6.00. Both products are
    // 1500, so the line follows the file's diameter while the rest keeps its default.
    ASSERT_TRUE(WaitForCaption(window, QStringLiteral("res10"), QStringLiteral("6.00")));
    // 250 / 125 gives 2.0 mm, where the default design's 300 / 125 gives 2.4.
    EXPECT_EQ(Caption(window, QStringLiteral("res32")), QStringLiteral("125x , 2.0 mm"));
}

struct BadStart {
    const char* name;
    QByteArray content;  // empty: the file does not exist
    std::vector<std::string> effects;
};

// A missing file gives an error, while a file with a foreign first line is passed over with no
// message at all. In both cases nothing is calculated, so the lines keep their initial ".".
TEST_F(StartWithFile, UnreadableOrForeignFileLeavesTheDefaultDesignAsOpenDoes) {
    const BadStart cases[] = {
        {"absent.zyk", QByteArray(), {"error Fichier introuvable."}},
        {"autre.zyk", "PAS-ZYK\r\n2.00\r\n", {}},
    };
    for (const BadStart& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedWindow window;
        // With no content only the path is built and nothing is written, so the file really is
        // absent.
        const std::string path = c.content.isEmpty()
                                     ? folder.filePath(QString::fromUtf8(c.name)).toStdString()
                                     : Write(c.name, c.content);
        StartWindow(window, path);
        ASSERT_TRUE(WaitForRunEnd(window));
        EXPECT_EQ(window.effects, c.effects);
        EXPECT_EQ(Edit(window, QStringLiteral("dia1t"))->text(), QStringLiteral("300"));
        for (const QString& caption : ResultCaptions(window))
            EXPECT_EQ(caption, QStringLiteral("."));
    }
}

// The last argument is the expected file in each row. "-x.zyk" needs the "--" before it to be
// taken as a name, whereas a lone "-" is a name by itself.
TEST(CommandLine, FileIsTakenAsItIsWrittenEvenAfterTheEndOfOptions) {
    const std::vector<std::vector<std::string>> lines = {
        {"mon projet.zyk"}, {"--", "mon projet.zyk"}, {"--", "-x.zyk"}, {"-"}};
    for (const auto& args : lines) {
        const CommandLine line = ParseCommandLine(args);
        EXPECT_EQ(line.action, CommandLine::Action::StartWindow) << args.back();
        EXPECT_EQ(line.designFile, args.back());
    }
    // No argument gives no file at all, which differs from a file with an empty name.
    EXPECT_EQ(ParseCommandLine({}).designFile, std::nullopt);
}

struct ProgramRun {
    QStringList args;
    int status;
    const char* out;  // the start of standard output; "" when it must be empty
    const char* err;  // found in standard error; "" when it must be empty
};

// The built program, with no display at all: a window would abort it.
TEST(CommandLine, ProgramAnswersWithoutAWindow) {
    // "-platform" is an option that Qt itself would accept; its refusal shows that the command
    // line is judged before Qt can take arguments out of it.
    const ProgramRun runs[] = {
        {{"--help"}, 0, "Usage : zyk [FICHIER.zyk]\n", ""},
        {{"-h"}, 0, "Usage : zyk [FICHIER.zyk]\n", ""},
        {{"--version"}, 0, "zyk (ZYK-ZAZIDUZAVU) 2.00\n", ""},
        {{"un.zyk", "deux.zyk"}, 2, "", "un seul fichier de conception à la fois : deux.zyk"},
        {{"--plein-ecran"}, 2, "", "option inconnue : --plein-ecran"},
        {{"-platform", "offscreen"}, 2, "", "option inconnue : -platform"},
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only these variables are removed, so that the child cannot inherit a display or a platform
    // choice from the tests; the rest of the environment stays as it is.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromUtf8(name));
    for (const ProgramRun& run : runs) {
        SCOPED_TRACE(run.args.join(QLatin1Char(' ')).toStdString());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ZYK_PROGRAM), run.args);
        // False when the program does not start as well as when it runs past 30 seconds, for
        // instance because it opened a window.
        ASSERT_TRUE(program.waitForFinished(30000));
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        // The exit code checked next means something only if the program ended by itself and did
        // not crash.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), run.status);
        // An empty expectation needs its own branch: every text starts with "", so startsWith()
        // would let unwanted output through.
        if (*run.out == '\0') {
            EXPECT_TRUE(out.isEmpty()) << out.toStdString();
        } else {
            EXPECT_TRUE(out.startsWith(QString::fromUtf8(run.out))) << out.toStdString();
        }
        if (*run.err == '\0') {
            EXPECT_TRUE(err.isEmpty()) << err.toStdString();
        } else {
            EXPECT_TRUE(err.contains(QString::fromUtf8(run.err))) << err.toStdString();
            // A refused command line also gets the usage reminder, on standard error with the
            // reason, which leaves standard output empty.
            EXPECT_TRUE(err.contains(QStringLiteral("Usage : zyk"))) << err.toStdString();
        }
    }
}

}  // namespace
}  // namespace zyk::ui::test
