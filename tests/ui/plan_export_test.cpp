// SPDX-License-Identifier: GPL-3.0-or-later
// The plan and the build sheet as files: `zyk --plan` and `zyk --sheet` run by the real program
// without any display, the files read back by xmllint, pdfinfo and pdftotext; the scale chosen
// for the page.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <map>

#include "app/command_line.h"
#include "drawing/build_sheet.h"
#include "drawing/plan_annotations.h"
#include "drawing/plan_export.h"
#include "drawing/plan_painter.h"
#include "scripted_window.h"

namespace zyk::ui::test {
namespace {

// Runs the built program with its export options and checks what a user gets: the exit status, the
// messages and the written files, read back as page counts and extracted text. Zyk() starts those
// runs, and the ExportFiles fixture holds the designs they read and the files they write. The
// argument parser, the painting on a printer and the choice of scale are tested in this process
// instead, by direct calls. After a run the status is checked before the file, so a failed export
// shows its error text first. Several expected scales and page counts rest on the default 1450 mm
// tube and move if that design changes.
ProcessRun Zyk(const QStringList& args, const QStringList& locale = {}) {
    return Program(QStringLiteral(ZYK_PROGRAM), args, QString(), locale);
}

// Both variables are needed: for the language of messages LANGUAGE outranks LC_ALL, so a value
// inherited from the developer's session could otherwise win. The en_US part also brings the
// inches that the sheet test expects.
const QStringList kEnglish{QStringLiteral("LANGUAGE=en"), QStringLiteral("LC_ALL=en_US.UTF-8")};

// GoogleTest builds a new fixture for each test, so file names such as "essai.zyk" can be reused
// without clashing. The folder and its contents go when the fixture is destroyed.
class ExportFiles : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs with paths into a
    // folder that could not be created.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // Builds the name without creating or checking anything, which lets a test name a file that
    // the program has yet to write, or one that must not exist.
    QString Path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    // Returns the path so that a call can stand directly in an argument list. The local QFile
    // closes on return, which flushes the bytes before the program starts. The check is an EXPECT
    // because ASSERT macros cannot be used in a function that returns a value.
    QString Write(const char* name, const QByteArray& bytes) const {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path(name);
    }
    QTemporaryDir folder;
};

TEST(ExportCommandLine, PlanAndSheetTakeTheirFileAndAnOptionalDesign) {
    // The rows also fix the finer rules: the extension counts in either case ("P.PDF"), the design
    // may come before the option, the word after --sheet is its file even with a leading dash, and
    // "--" lets a design name start with one.
    const struct {
        std::vector<std::string> args;
        CommandLine::Action action;
        std::string output;
        std::optional<std::string> design;
    } cases[] = {
        {{"--plan", "p.svg"}, CommandLine::Action::Plan, "p.svg", std::nullopt},
        {{"--plan", "P.PDF", "d.zyk"}, CommandLine::Action::Plan, "P.PDF", "d.zyk"},
        {{"d.zyk", "--sheet", "f.pdf"}, CommandLine::Action::Sheet, "f.pdf", "d.zyk"},
        {{"--plan", "p.pdf", "--", "-d.zyk"}, CommandLine::Action::Plan, "p.pdf", "-d.zyk"},
        {{"--sheet", "-f.pdf"}, CommandLine::Action::Sheet, "-f.pdf", std::nullopt},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << line.problem;
        EXPECT_EQ(line.outputFile, c.output);
        EXPECT_EQ(line.designFile, c.design);
    }
    // The sheet's paper, in any case, before or after --sheet.
    const struct {
        std::vector<std::string> args;
        std::optional<std::string> paper;
    } papers[] = {
        {{"--sheet", "f.pdf"}, std::nullopt},
        {{"--sheet", "f.pdf", "--paper", "letter"}, "letter"},
        {{"--paper", "A4", "--sheet", "f.pdf", "d.zyk"}, "a4"},
    };
    // The paper comes back in lower case ("A4" gives "a4") and stays empty when not asked for, so
    // "no choice" can be told from a choice of A4.
    for (const auto& c : papers) {
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, CommandLine::Action::Sheet) << line.problem;
        EXPECT_EQ(line.paper, c.paper);
    }
    // Refused in turn: an option without its value, an unknown paper, a paper given twice, a paper
    // without a sheet, a file type the export does not write, two exports at once, two designs,
    // and a name that is nothing but an extension. The first entry spells out its type because the
    // element type of the list cannot be deduced from bare braces.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--plan"},
          {"--sheet", "f.pdf", "--paper"},
          {"--sheet", "f.pdf", "--paper", "a5"},
          {"--sheet", "f.pdf", "--paper", "a4", "--paper", "a4"},
          {"--plan", "p.pdf", "--paper", "a4"},
          {"--paper", "letter"},
          {"--plan", "p.png"},
          {"--sheet", "f.svg"},
          {"--plan", "a.pdf", "--sheet", "b.pdf"},
          {"--plan", "a.pdf", "x.zyk", "y.zyk"},
          {"--plan", ".pdf"}})
        EXPECT_EQ(ParseCommandLine(bad).action, CommandLine::Action::Usage) << bad.back();
}

TEST_F(ExportFiles, PlanIsWrittenAsWellFormedSvgAndOnePagePdfWithItsScale) {
    // With no design argument, the program draws its default design.
    const ProcessRun svg = Zyk({QStringLiteral("--plan"), Path("plan.svg")});
    EXPECT_EQ(svg.status, 0) << svg.err.toStdString();
    EXPECT_EQ(
        Program(QStringLiteral("xmllint"), {QStringLiteral("--noout"), Path("plan.svg")}).status,
        0);
    QFile file(Path("plan.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The default design is 1450 mm long: 1:10 on a landscape A4 page.
    EXPECT_TRUE(text.contains(QStringLiteral("Échelle 1:10"))) << "no scale in the SVG";
    // The size must be in millimetres, 297 being the long side of A4: a width in pixels would
    // leave the printed size to the viewer, and the stated 1:10 would no longer hold on paper.
    EXPECT_TRUE(text.contains(QStringLiteral("width=\"297mm\""))) << "not a true-size page";

    const ProcessRun pdf = Zyk({QStringLiteral("--plan"), Path("plan.pdf")});
    EXPECT_EQ(pdf.status, 0) << pdf.err.toStdString();
    EXPECT_EQ(PdfPages(Path("plan.pdf")), 1);
    const QString words = PdfText(Path("plan.pdf"));
    EXPECT_TRUE(words.contains(QStringLiteral("Échelle 1:10"))) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("1250.0 (sommet → axe P.oc.)")))
        << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("(B.) Ø int. mini 320.0 mm"))) << words.toStdString();
}

// `--paper letter` lays the sheet out on US Letter, whatever the setting.
TEST_F(ExportFiles, SheetOnUsLetterWhenAsked) {
    const ProcessRun run = Zyk({QStringLiteral("--sheet"), Path("letter.pdf"),
                                QStringLiteral("--paper"), QStringLiteral("letter")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // pdfinfo adds the name of a paper it recognises in brackets after the page size, so this
    // checks the real page and not a word printed on it.
    const ProcessRun info = Program(QStringLiteral("pdfinfo"), {Path("letter.pdf")});
    EXPECT_TRUE(info.out.contains(QStringLiteral("(letter)"))) << info.out.toStdString();
    EXPECT_TRUE(PdfText(Path("letter.pdf")).contains(QStringLiteral("Plan, échelle 1:10")));
}

// The plan of a 1450 mm tube is read at 1:10 on a page of its own, after the figures.
TEST_F(ExportFiles, SheetIsA4WithTheDesignResultsAndDimensionsThenThePlan) {
    // The diameter differs from the default so that the figures prove the file was read: 1500 /
    // 250 gives 6.00, where the default design gives 5.00. With the 12 mm eyepiece, 1500 / 12 is
    // 125x and 250 / 125 is the 2.0 mm beside it.
    const QString design = Write(
        "essai.zyk", ZykFile({{Field::Designation, "Essai 250"}, {Field::PrimaryDiameter, "250"}}));
    const ProcessRun run = Zyk({QStringLiteral("--sheet"), Path("fiche.pdf"), design});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(PdfPages(Path("fiche.pdf")), 2);
    const ProcessRun info = Program(QStringLiteral("pdfinfo"), {Path("fiche.pdf")});
    EXPECT_TRUE(info.out.contains(QStringLiteral("(A4)"))) << info.out.toStdString();
    const QString words = PdfText(Path("fiche.pdf"));
    for (const char* expected :
         {"Fiche de construction", "Essai 250", "Focale du miroir primaire :", "1500",
          "Rapport F/D =", "6.00", "125x , 2.0 mm", "Cotes de construction",
          "Sommet du primaire → axe du porte-oculaire", "1250.0 mm",
          "Plan, échelle 1:", "Éclairement du champ", "Secondaires du commerce"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(ExportFiles, ExitStatusSaysWhatWentWrong) {
    // Status 1 stands for a design that the calculation refuses; the runs below end with 2, for
    // files that cannot be written or read and for wrong arguments.
    const QString tooSmall =
        Write("petit.zyk", ZykFile({{Field::Designation, "Petit"}, {Field::MinorAxis, "40"}}));
    const ProcessRun refused = Zyk({QStringLiteral("--plan"), Path("p.pdf"), tooSmall});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Miroir secondaire trop petit")))
        << refused.err.toStdString();
    // A refused design must leave no output behind, not even an empty file.
    EXPECT_FALSE(QFile::exists(Path("p.pdf")));

    // The folder "absent" is never created, so opening the output fails whatever rights the user
    // running the test has.
    const ProcessRun unwritable = Zyk({QStringLiteral("--sheet"), Path("absent/f.pdf")});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_TRUE(unwritable.err.contains(QStringLiteral("Impossible d'écrire le fichier")))
        << unwritable.err.toStdString();

    const ProcessRun foreign =
        Zyk({QStringLiteral("--plan"), Path("p.svg"), Write("autre.zyk", "PAS-ZYK\r\n")});
    EXPECT_EQ(foreign.status, 2);
    EXPECT_TRUE(foreign.err.contains(QStringLiteral("n'est pas un fichier ZYK")))
        << foreign.err.toStdString();

    const ProcessRun usage = Zyk({QStringLiteral("--plan"), Path("p.png")});
    EXPECT_EQ(usage.status, 2);
    EXPECT_TRUE(usage.err.contains(QStringLiteral("Usage : zyk"))) << usage.err.toStdString();
}

// Under an English locale, the command line and the sheet speak English; the figures are the
// same, written with the same decimal point, and a US locale measures in inches.
TEST_F(ExportFiles, UnderAnEnglishLocaleTheHelpTheMessagesAndTheSheetAreInEnglish) {
    const ProcessRun help = Zyk({QStringLiteral("--help")}, kEnglish);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: zyk [FILE.zyk]")))
        << help.out.toStdString();
    const ProcessRun usage = Zyk({QStringLiteral("--plan"), Path("p.png")}, kEnglish);
    EXPECT_EQ(usage.status, 2);
    EXPECT_TRUE(usage.err.contains(QStringLiteral("the plan is written as SVG or PDF")))
        << usage.err.toStdString();
    // The help goes to standard output and the usage error to standard error, so both streams are
    // searched for words left in French.
    for (const QString& text : {help.out, usage.err})
        for (const char* french : {"fichier", "conception", "fenêtre", "écrit", "«", "aide"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(french))) << french;

    const QString design = Write(
        "essai.zyk", ZykFile({{Field::Designation, "Essai 250"}, {Field::PrimaryDiameter, "250"}}));
    const ProcessRun sheet = Zyk({QStringLiteral("--sheet"), Path("sheet.pdf"), design}, kEnglish);
    ASSERT_EQ(sheet.status, 0) << sheet.err.toStdString();
    const QString words = PdfText(Path("sheet.pdf"));
    // The focuser distance is the 1250.0 mm of the French sheet: 1250 / 25.4 = 49.21 in, and the
    // remaining 0.2126 in is 3.4 sixteenths, rounded to 3/16. The designation is the user's own
    // text and stays as typed.
    for (const char* expected :
         {"Build sheet", "Essai 250", "1500 mm", "6.00", "Build dimensions",
          "Primary vertex → focuser axis", "49.21 in (49 3/16)", "Plan, scale 1:",
          "Field illumination",
          "Stock diagonals", "View from the open end of the tube"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(expected))) << expected;
    for (const char* french : {"Fiche de construction", "Cotes", "échelle", "Éclairement",
                               "Secondaires", "miroir", "porte-oculaire", "Vue depuis"})
        EXPECT_FALSE(words.contains(QString::fromUtf8(french))) << french;
}

// The printer gets the same sheet through the same painting code (here a printer that prints
// to a PDF file): the figures, then the plan on its own page; an eyepiece table too long to stand
// beside the profile or under the plan goes to a page of its own.
TEST_F(ExportFiles, PrinterPrintsTheSheetAndALongEyepieceTableTurnsThePage) {
    const CalculerRun run = RunCalculer();
    ASSERT_EQ(run.outcome, RunOutcome::Shown);
    const std::optional<BuildSheetContent> collected =
        CollectSheetContent(*MakeCompletedDesign(run.state, run.texts), {});
    ASSERT_TRUE(collected);
    // A copy that can be changed, since the eyepiece table is replaced between the prints below.
    BuildSheetContent content = *collected;
    // The chooser's three picks: plein champ, ≥ 70 %, le plus de lumière.
    EXPECT_EQ(content.picks.size(), 3u);
    // The page counts below rely on an illumination profile being there for the short table to
    // stand beside.
    ASSERT_FALSE(content.profile.points.empty());
    // Captures the content by reference, so each call prints it as it stands at that moment; set
    // the table before calling.
    const auto print = [&](const char* name) {
        QPrinter printer(QPrinter::HighResolution);
        // The format and the file name must be set before begin(), as QPrinter does not let them
        // change while a job is active.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Path(name));
        printer.setFullPage(true);
        printer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter;
        EXPECT_TRUE(painter.begin(&printer));
        PaintBuildSheet(painter, printer, content);
        // Ends the job and completes the PDF, which the checks after each call then read from
        // disk.
        painter.end();
    };
    print("imprimee.pdf");
    EXPECT_EQ(PdfPages(Path("imprimee.pdf")), 2);
    EXPECT_TRUE(PdfText(Path("imprimee.pdf")).contains(QStringLiteral("Cotes de construction")));

    SheetTable eyepieces{
        QStringLiteral("Oculaires"), {QStringLiteral("Focale"), QStringLiteral("Champ")}, {}, {}};
    for (int i = 0; i < 5; ++i)
        eyepieces.rows.push_back({QString::number(5 + i), QStringLiteral("82°")});
    content.eyepieceTable = eyepieces;
    print("cinq_oculaires.pdf");
    EXPECT_EQ(PdfPages(Path("cinq_oculaires.pdf")), 2);  // beside the profile
    EXPECT_TRUE(PdfText(Path("cinq_oculaires.pdf")).contains(QStringLiteral("Oculaires")));
    // Carries on from the five rows already there, up to 40 in all, with focal lengths 5 to 44.
    for (int i = 5; i < 40; ++i)
        eyepieces.rows.push_back({QString::number(5 + i), QStringLiteral("82°")});
    // The earlier assignment copied the table, so the added rows reach the content only through
    // this second one.
    content.eyepieceTable = eyepieces;
    print("avec_oculaires.pdf");
    EXPECT_EQ(PdfPages(Path("avec_oculaires.pdf")), 3);
    EXPECT_TRUE(PdfText(Path("avec_oculaires.pdf")).contains(QStringLiteral("Oculaires")));
}

// The page holds the plan at the largest of the usual scales that fits, and no larger one fits.
TEST(PlanScale, LargestUsualScaleThatFitsThePage) {
    const struct {
        // Fields that replace those of the default design; an empty map is the default design
        // itself.
        std::map<Field, std::string> texts;
        std::optional<double> scale;  // when known without the code
    } cases[] = {
        {{}, 0.1},  // 1450 mm of tube: the PDF above says 1:10
        {{{Field::PrimaryDiameter, "100"},
          {Field::PrimaryFocal, "400"},
          {Field::MinorAxis, "35"},
          {Field::TubeHalfInner, "60"},
          {Field::TubeWall, "3"},
          {Field::FocusMargin, "20"},
          {Field::DistanceB, "80"},
          {Field::DistanceC, "70"}},
         std::nullopt},
        {{{Field::PrimaryDiameter, "600"},
          {Field::PrimaryFocal, "9000"},
          {Field::MinorAxis, "150"},
          {Field::TubeHalfInner, "330"}},
         std::nullopt},
    };
    // The drawing area in millimetres of paper. It explains the 0.1 of the first case: at 1:5 the
    // 1450 mm tube alone would take 290 mm, more than the 277 available, while at 1:10 it takes
    // 145 mm.
    const QSizeF room(277, 171);
    for (const auto& c : cases) {
        const CalculerRun run = RunCalculer(c.texts);
        // A warned run counts too, as its state is drawn in the same way; a refused one would
        // leave nothing meaningful to scale.
        ASSERT_TRUE(run.outcome == RunOutcome::Shown || run.outcome == RunOutcome::Warned)
            << (run.messages.empty() ? "" : run.messages.front());
        const PlanDrawing plan = PlanDrawingOf(run.state, "essai", std::nullopt, Presentation{});
        const double scale = FittingScale(plan, room);
        if (c.scale) {
            EXPECT_DOUBLE_EQ(scale, *c.scale);
        }
        const QSizeF fits = PlanPaperSize(plan, scale);
        EXPECT_LE(fits.width(), room.width());
        EXPECT_LE(fits.height(), room.height());
        // The window's "Ajuster": any scale, the largest that fits.
        const double fit = FitScale(plan, room);
        // The usual scales are a subset of all scales, so the free fit can never be the smaller of
        // the two.
        EXPECT_GE(fit, scale);
        const QSizeF fitted = PlanPaperSize(plan, fit);
        EXPECT_LE(fitted.width(), room.width());
        EXPECT_LE(fitted.height(), room.height());
        // One per cent more must overflow in at least one direction, which shows that the fit is
        // the limit and not just some scale that fits.
        const QSizeF beyond = PlanPaperSize(plan, fit * 1.01);
        EXPECT_TRUE(beyond.width() > room.width() || beyond.height() > room.height());
        // The next larger of 1:1, 1:2, 1:5, 1:10, 1:20, 1:50 ...: 2.5 times after 1:5 and 1:50.
        const QString text = ScaleText(scale);
        // 1:1 is left out because it is the top of the list, with no larger scale to try.
        if (text != QStringLiteral("1:1")) {
            // mid(2) drops the "1:", leaving the first digit to choose the step. From "1:5", 0.2 *
            // 2.5 = 0.5, which is 1:2; from "1:10", 0.1 * 2 = 0.2, which is 1:5; from "1:20", 0.05
            // * 2 = 0.1, which is 1:10.
            const double larger =
                text.mid(2).startsWith(QLatin1Char('5')) ? scale * 2.5 : scale * 2;
            const QSizeF over = PlanPaperSize(plan, larger);
            EXPECT_TRUE(over.width() > room.width() || over.height() > room.height())
                << text.toStdString();
        }
    }
}

}  // namespace
}  // namespace zyk::ui::test
