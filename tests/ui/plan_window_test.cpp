// SPDX-License-Identifier: GPL-3.0-or-later
// "Plan du télescope" beside the real window: it follows completed runs only, zooms around the
// cursor, pans and fits, and exports a plan that reads back; the build sheet from the Fichier
// menu is written as a PDF and printed into a QPrinter, off the GUI thread.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

#include "drawing/plan_painter.h"
#include "number_text.h"
#include "plan/plan_canvas.h"
#include "box_answerer.h"
#include "plan/plan_window.h"
#include "scripted_window.h"
#include "settings/settings.h"
#include "work/background_task.h"

namespace zyk::ui::test {
namespace {

// The main window with the sheet's dialogs answered: the save dialog gives `sheetPath`, the
// print dialog sends the printer's pages to the PDF `printPath`.
class SheetWindow : public ScriptedWindow {
  public:
    QString ExecuteSheetSaveDialog() override { return sheetPath; }
    bool ExecutePrintDialog(QPrinter& printer) override {
        if (printPath.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printPath);
        return true;
    }
    QString sheetPath, printPath;
};

class PlanWindowTest : public ::testing::Test {
  protected:
    PlanWindow* OpenPlan() {
        Choose(window, QStringLiteral("planAction"));
        auto* plan = window.findChild<PlanWindow*>(QStringLiteral("PlanTelescope"));
        if (!plan) throw std::runtime_error("no plan window");
        return plan;
    }
    static bool WaitPlans(PlanWindow* plan, int count) {
        return QTest::qWaitFor([&] { return plan->PlansComputed() >= count; }, 20000);
    }
    static double VertexToFocuserAxis(PlanWindow* plan) {
        return plan->Canvas().Plan()->geometry.build.vertexToFocuserAxis;
    }
    bool WaitSheet() {
        return QTest::qWaitFor([&] { return !window.SheetTask().Busy(); }, 60000);
    }
    // Until neither the main window nor the plan has work going or on its way.
    bool WaitSettled(PlanWindow* plan) {
        return WaitUntilSettled([&] { return !window.RunGoingOn() && !plan->Task().Busy(); });
    }

    SheetWindow window;
    QTemporaryDir folder;
};

TEST_F(PlanWindowTest, FollowsCompletedCalculerAndOpenButNotARefusedOrStoppedRun) {
    window.show();
    PlanWindow* plan = OpenPlan();
    EXPECT_TRUE(plan->isVisible());
    EXPECT_EQ(plan->windowTitle(), QStringLiteral("Plan du télescope"));
    EXPECT_FALSE(plan->Canvas().Plan());
    EXPECT_TRUE(Label(*plan, QStringLiteral("etat"))->text().contains(QStringLiteral("Calculer")));

    // F - A: 1500 - (170 + 10 + 40 + 30) for the default design.
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(WaitPlans(plan, 1));
    EXPECT_EQ(VertexToFocuserAxis(plan), 1250);
    EXPECT_EQ(Label(*plan, QStringLiteral("etat"))->text(),
              QStringLiteral("Dobson de 300mm du Club d'Astronomie TALVEN"));
    Type(window, QStringLiteral("foc1t"), QStringLiteral("1200"));
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(WaitPlans(plan, 2));
    EXPECT_EQ(VertexToFocuserAxis(plan), 950);

    // Refused: a field that is not a number.
    Type(window, QStringLiteral("dia1t"), QStringLiteral("3OO"));
    Click(window, QStringLiteral("calculer"));
    ASSERT_EQ(window.errors.size(), 1u);
    ASSERT_TRUE(WaitSettled(plan));
    EXPECT_EQ(plan->PlansComputed(), 2);
    EXPECT_EQ(VertexToFocuserAxis(plan), 950);

    // Stopped: a slow design cancelled from its progress dialog.
    Type(window, QStringLiteral("dia1t"), QStringLiteral("300"));
    Type(window, QStringLiteral("foc1t"), QStringLiteral("1100"));
    Type(window, QStringLiteral("sec1t"), QStringLiteral("69.99999999"));
    Type(window, QStringLiteral("chanf1t"), QStringLiteral("0"));
    Type(window, QStringLiteral("foc1ot"), QStringLiteral("40"));
    Type(window, QStringLiteral("cha1at"), QStringLiteral("100"));
    CancelWhenTheProgressDialogIsUp(window);
    Click(window, QStringLiteral("calculer"));
    ASSERT_EQ(window.messages, std::vector<std::string>{"Calcul interrompu."});
    ASSERT_TRUE(WaitSettled(plan));
    EXPECT_EQ(plan->PlansComputed(), 2);
    EXPECT_EQ(VertexToFocuserAxis(plan), 950);

    // Open: F = 1000, A = 40 + 10 + 100 + 30 = 180.
    const QString path = folder.filePath(QStringLiteral("conception.zyk"));
    ASSERT_TRUE(WriteDesignFile(path.toStdString(), {{Field::Designation, "Ouvert"},
                                                     {Field::PrimaryDiameter, "200"},
                                                     {Field::PrimaryFocal, "1000"},
                                                     {Field::MinorAxis, "50"},
                                                     {Field::TubeHalfInner, "100"},
                                                     {Field::DistanceB, "150"},
                                                     {Field::DistanceC, "120"}}));
    window.openAnswers.push_back(path.toStdString());
    Choose(window, QStringLiteral("openAction"));
    ASSERT_TRUE(WaitPlans(plan, 3));
    EXPECT_EQ(VertexToFocuserAxis(plan), 820);
    EXPECT_EQ(Label(*plan, QStringLiteral("etat"))->text(), QStringLiteral("Ouvert"));

    // Hidden, it builds nothing; shown again, it catches up with the last design, once.
    plan->close();
    Type(window, QStringLiteral("foc1t"), QStringLiteral("1080"));
    Click(window, QStringLiteral("calculer"));
    Type(window, QStringLiteral("foc1t"), QStringLiteral("1090"));
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(WaitSettled(plan));
    EXPECT_EQ(plan->PlansComputed(), 3);
    Choose(window, QStringLiteral("planAction"));
    ASSERT_TRUE(WaitPlans(plan, 4));
    EXPECT_EQ(VertexToFocuserAxis(plan), 910);
    ASSERT_TRUE(WaitSettled(plan));
    EXPECT_EQ(plan->PlansComputed(), 4);
}

TEST_F(PlanWindowTest, ScaleTexts) {
    const struct {
        char separator;
        double scale;
        const char* text;
    } cases[] = {
        {'.', 0.1, "Échelle à l'écran 1:10.0"},        {',', 1 / 7.3, "Échelle à l'écran 1:7,3"},
        {',', 1 / 12.345, "Échelle à l'écran 1:12,3"}, {',', 1, "Échelle à l'écran 1,0:1"},
        {'.', 2, "Échelle à l'écran 2.0:1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlanWindow::ScreenScaleText(c.scale, {.decimal = c.separator}),
                  QString::fromUtf8(c.text))
            << c.scale;
    }
}

// Where the flat's centre is drawn on the canvas, in pixels.
QPointF FlatCentreOnScreen(const PlanCanvas& canvas) {
    const PlanDrawing& plan = *canvas.Plan();
    // The section's origin on paper (tenths of a mm), then the model's y upwards.
    const QPointF origin = canvas.Placement().SectionOrigin() / 10;
    const QPointF paper =
        origin + QPointF(plan.geometry.flatCentre.x, -plan.geometry.flatCentre.y) * canvas.Scale();
    return canvas.TopLeft() + paper * canvas.PixelsPerMm();
}

void Wheel(PlanCanvas& canvas, QPointF at, int delta) {
    QWheelEvent event(at, canvas.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&canvas, &event);
}

TEST_F(PlanWindowTest, ZoomsAroundTheCursorPansAndFits) {
    Click(window, QStringLiteral("calculer"));
    PlanWindow* plan = OpenPlan();
    ASSERT_TRUE(WaitPlans(plan, 1));
    PlanCanvas& canvas = plan->Canvas();
    const double fitted = canvas.Scale();
    const QPointF fittedAt = canvas.TopLeft();
    EXPECT_TRUE(canvas.Fitted());
    // Fitted, the whole plan is inside the canvas and fills its width or its height.
    const QSizeF drawn = PlanPaperSize(*canvas.Plan(), fitted) * canvas.PixelsPerMm();
    EXPECT_GE(fittedAt.x(), 0);
    EXPECT_GE(fittedAt.y(), 0);
    EXPECT_LE(fittedAt.x() + drawn.width(), canvas.width() + 0.01);
    EXPECT_LE(fittedAt.y() + drawn.height(), canvas.height() + 0.01);
    EXPECT_GT(std::max(drawn.width() / canvas.width(), drawn.height() / canvas.height()), 0.95);
    EXPECT_EQ(Label(*plan, QStringLiteral("echelle"))->text(), PlanWindow::ScreenScaleText(fitted, Presentation{}));

    // One notch of the wheel on the flat: larger, and the flat stays under the cursor.
    const QPointF flat = FlatCentreOnScreen(canvas);
    Wheel(canvas, flat, 120);
    EXPECT_NEAR(canvas.Scale(), fitted * 1.25, 1e-12);
    EXPECT_FALSE(canvas.Fitted());
    const QPointF after = FlatCentreOnScreen(canvas);
    EXPECT_NEAR(after.x(), flat.x(), 0.01);
    EXPECT_NEAR(after.y(), flat.y(), 0.01);
    EXPECT_EQ(Label(*plan, QStringLiteral("echelle"))->text(),
              PlanWindow::ScreenScaleText(canvas.Scale(), Presentation{}));
    Wheel(canvas, flat, -240);
    EXPECT_NEAR(canvas.Scale(), fitted / 1.25, 1e-12);

    // Keys: + and − step the scale, the arrows move the view, 0 fits.
    canvas.setFocus();
    QTest::keyClick(&canvas, Qt::Key_Plus);
    QTest::keyClick(&canvas, Qt::Key_Plus);
    EXPECT_NEAR(canvas.Scale(), fitted * 1.25, 1e-12);
    QTest::keyClick(&canvas, Qt::Key_Minus);
    EXPECT_NEAR(canvas.Scale(), fitted, 1e-12);
    const QPointF before = canvas.TopLeft();
    QTest::keyClick(&canvas, Qt::Key_Right);
    EXPECT_LT(canvas.TopLeft().x(), before.x());
    EXPECT_EQ(canvas.TopLeft().y(), before.y());
    QTest::keyClick(&canvas, Qt::Key_0);
    EXPECT_TRUE(canvas.Fitted());
    EXPECT_EQ(canvas.Scale(), fitted);
    EXPECT_EQ(canvas.TopLeft(), fittedAt);

    // A drag moves the plan with the mouse; "Ajuster" puts it back.
    const QPoint from(200, 200), to(260, 170);
    QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&canvas, to);
    QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(canvas.TopLeft(), fittedAt + QPointF(to - from));
    EXPECT_EQ(canvas.Scale(), fitted);
    for (int i = 0; i < 40; ++i) Wheel(canvas, flat, 120);
    EXPECT_EQ(canvas.Scale(), PlanCanvas::kMaxScale);
    Click(*plan, QStringLiteral("ajuster"));
    EXPECT_EQ(canvas.Scale(), fitted);
    EXPECT_EQ(canvas.TopLeft(), fittedAt);

    // A larger window fits the plan at a larger scale.
    const QSize canvasBefore = canvas.size();
    plan->resize(plan->width() + 300, plan->height() + 200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.size() != canvasBefore; }, 5000));
    ASSERT_TRUE(WaitSettled(plan));  // and whatever the layout still had on its way
    EXPECT_GT(canvas.Scale(), fitted);
    EXPECT_EQ(canvas.Scale(), canvas.FittedScale());

    // The drawing is there: the tube's grey and the cone's yellow among the pixels.
    const QImage image = canvas.grab().toImage();
    bool grey = false, yellow = false;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            grey = grey || (c.red() == 190 && c.green() == 190 && c.blue() == 190);
            yellow = yellow || (c.red() > 240 && c.green() > 220 && c.blue() < 200);
        }
    EXPECT_TRUE(grey);
    EXPECT_TRUE(yellow);
}

TEST_F(PlanWindowTest, ExportsThePlanShownAsPdfAndSvg) {
    Click(window, QStringLiteral("calculer"));
    PlanWindow* plan = OpenPlan();
    ASSERT_TRUE(WaitPlans(plan, 1));
    QString suggested;
    AnswerNextFileDialog(*plan, folder.filePath(QStringLiteral("plan")), &suggested);  // PDF
    Click(*plan, QStringLiteral("exporter"));
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/plan.pdf"))) << suggested.toStdString();
    const QString pdf = folder.filePath(QStringLiteral("plan.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(PdfPages(pdf), 1);
    // The default design fits an A4 page at 1:10, not at 1:5 (its tube is 1450 mm long).
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("1:10")));
    // The next dialog opens where this file went.
    EXPECT_EQ(DialogFolder(QStringLiteral("/nonexistent")), folder.path());

    AnswerNextFileDialog(*plan, folder.filePath(QStringLiteral("plan.svg")));
    Click(*plan, QStringLiteral("exporter"));
    const QString svg = folder.filePath(QStringLiteral("plan.svg"));
    ASSERT_TRUE(QFile::exists(svg));
    EXPECT_EQ(Program(QStringLiteral("xmllint"), {QStringLiteral("--noout"), svg}).status, 0);
    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QString svgText = QString::fromUtf8(svgFile.readAll());
    EXPECT_TRUE(svgText.contains(QStringLiteral("1:10")));
    EXPECT_TRUE(svgText.contains(QStringLiteral("1250.0")));  // F - A

    // A file that cannot be written: an error box, in French.
    AnswerNextFileDialog(*plan, folder.filePath(QStringLiteral("absent/plan.pdf")));
    Click(*plan, QStringLiteral("exporter"));
    auto* box = plan->findChild<QMessageBox*>(QStringLiteral("BoiteErreur"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("Impossible"))) << box->text().toStdString();
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    box->accept();
}

TEST_F(PlanWindowTest, TheSheetIsWrittenAndPrintedForACompletedDesignOnly) {
    window.show();
    auto* exportSheet = window.findChild<QAction*>(QStringLiteral("exportSheetAction"));
    auto* printSheet = window.findChild<QAction*>(QStringLiteral("printSheetAction"));
    ASSERT_TRUE(exportSheet && printSheet);
    EXPECT_EQ(exportSheet->text(), QStringLiteral("E&xporter la fiche (PDF) ..."));
    EXPECT_EQ(printSheet->text(), QStringLiteral("&Imprimer la fiche ..."));
    // No design yet, then a refused one: nothing to put on a sheet.
    EXPECT_FALSE(exportSheet->isEnabled());
    EXPECT_FALSE(printSheet->isEnabled());
    Type(window, QStringLiteral("dia1t"), QStringLiteral("abc"));
    Click(window, QStringLiteral("calculer"));
    EXPECT_FALSE(exportSheet->isEnabled());
    Type(window, QStringLiteral("dia1t"), QStringLiteral("300"));

    // Disabled during a run, like the other commands.
    bool enabledDuringRun = true;
    QObject::connect(&window, &MainWindow::runStarted, [&] {
        enabledDuringRun = exportSheet->isEnabled() || printSheet->isEnabled();
    });
    Click(window, QStringLiteral("calculer"));
    EXPECT_FALSE(enabledDuringRun);
    EXPECT_TRUE(exportSheet->isEnabled());
    EXPECT_TRUE(printSheet->isEnabled());

    window.sheetPath = folder.filePath(QStringLiteral("fiche.pdf"));
    exportSheet->trigger();
    // The content is collected on the worker: meanwhile no other command starts.
    EXPECT_TRUE(window.SheetTask().Busy());
    EXPECT_FALSE(exportSheet->isEnabled());
    EXPECT_FALSE(Edit(window, QStringLiteral("dia1t"))->isEnabled());
    ASSERT_TRUE(WaitSheet());
    EXPECT_TRUE(exportSheet->isEnabled());
    EXPECT_TRUE(Edit(window, QStringLiteral("dia1t"))->isEnabled());
    ASSERT_TRUE(QFile::exists(window.sheetPath));
    EXPECT_GE(PdfPages(window.sheetPath), 1);
    const QString text = PdfText(window.sheetPath);
    EXPECT_TRUE(text.contains(QStringLiteral("Dobson de 300mm du Club d'Astronomie TALVEN")));
    EXPECT_TRUE(text.contains(QStringLiteral("1250.0")));  // F - A
    EXPECT_TRUE(text.contains(QStringLiteral("(A. = 250.0)")));
    EXPECT_TRUE(window.errors.size() == 1u);  // the refused run's only

    // The sheet of the last completed design, even when the panel shows a refused run since.
    Type(window, QStringLiteral("dia1t"), QStringLiteral("abc"));
    Click(window, QStringLiteral("calculer"));
    EXPECT_TRUE(printSheet->isEnabled());
    window.printPath = folder.filePath(QStringLiteral("imprime.pdf"));
    printSheet->trigger();
    ASSERT_TRUE(WaitSheet());
    ASSERT_TRUE(QFile::exists(window.printPath));
    EXPECT_GE(PdfPages(window.printPath), 1);
    EXPECT_TRUE(PdfText(window.printPath).contains(QStringLiteral("1250.0")));

    // A file that cannot be written: the error box, in French.
    const std::size_t errors = window.errors.size();
    window.sheetPath = folder.filePath(QStringLiteral("absent/fiche.pdf"));
    exportSheet->trigger();
    ASSERT_TRUE(WaitSheet());
    ASSERT_EQ(window.errors.size(), errors + 1);
    EXPECT_EQ(window.errors.back().rfind("Impossible", 0), 0u) << window.errors.back();
    EXPECT_FALSE(QFile::exists(window.sheetPath));

    // Cancelled dialogs do nothing.
    window.sheetPath.clear();
    window.printPath.clear();
    exportSheet->trigger();
    printSheet->trigger();
    EXPECT_FALSE(window.SheetTask().Busy());
}

// "Annuler" on the sheet's progress (its stop flag): nothing is written, no box, and the
// commands come back.
TEST_F(PlanWindowTest, AStoppedSheetWritesNothing) {
    Click(window, QStringLiteral("calculer"));
    auto* exportSheet = window.findChild<QAction*>(QStringLiteral("exportSheetAction"));
    window.sheetPath = folder.filePath(QStringLiteral("fiche.pdf"));
    exportSheet->trigger();
    ASSERT_TRUE(window.SheetTask().Busy());
    window.SheetTask().RequestStop();
    ASSERT_TRUE(WaitSheet());
    ASSERT_TRUE(WaitUntilSettled([&] { return !window.SheetTask().Busy(); }));
    EXPECT_FALSE(QFile::exists(window.sheetPath));
    EXPECT_TRUE(window.errors.empty());
    EXPECT_TRUE(exportSheet->isEnabled());
    // The next one goes to its end.
    exportSheet->trigger();
    ASSERT_TRUE(WaitSheet());
    EXPECT_TRUE(QFile::exists(window.sheetPath));
}

// The plan window comes back where the user left it, in the next session.
TEST(PlanWindowPlace, IsRememberedForTheNextSession) {
    const QRect place(60, 70, 1000, 640);
    {
        ScriptedWindow first;
        Choose(first, QStringLiteral("planAction"));
        auto* plan = first.findChild<PlanWindow*>(QStringLiteral("PlanTelescope"));
        ASSERT_NE(plan, nullptr);
        plan->setGeometry(place);
        plan->close();
    }
    ScriptedWindow second;
    Choose(second, QStringLiteral("planAction"));
    auto* plan = second.findChild<PlanWindow*>(QStringLiteral("PlanTelescope"));
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->geometry(), place);
}

}  // namespace
}  // namespace zyk::ui::test
