// SPDX-License-Identifier: GPL-3.0-or-later
// "Mes oculaires" beside the real window: the table is kept in the user's settings, its rows
// are checked cell by cell, its figures agree with the panel, a row is calculated in the main
// window, and the illumination window and the chooser follow the set.

#include <gtest/gtest.h>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>

#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include "table_cells.h"

#include "chooser/stock_chooser_window.h"
#include "chooser/stock_table_model.h"
#include "drawing/eyepiece_text.h"
#include "drawing/sheet_content.h"
#include "eyepieces/eyepiece_window.h"
#include "illumination/illumination_window.h"
#include "scripted_window.h"
#include "settings/eyepiece_set.h"

namespace zyk::ui::test {
namespace {

class Eyepieces : public ::testing::Test {
  protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }

    static EyepieceWindow* Open(MainWindow& window) {
        Choose(window, QStringLiteral("myEyepiecesAction"));
        auto* eyepieces = window.findChild<EyepieceWindow*>(QStringLiteral("MesOculaires"));
        if (!eyepieces) throw std::runtime_error("no eyepiece window");
        return eyepieces;
    }
    static TableCells Table(QWidget* eyepieces) {
        return TableCells(*eyepieces, QStringLiteral("oculaires"));
    }
    static QString At(const TableCells& table, int row, int column) {
        return table.Text(row, column);
    }
    static void Save(const std::vector<EyepieceRowTexts>& rows, const QString& travel = {},
                     const QString& bore = {}) {
        EyepieceSetStore().Save(rows, travel, bore);
    }
};

TEST_F(Eyepieces, MenuEntryStandsAboveAPropos) {
    ScriptedWindow window;
    auto* menu = window.findChild<QMenu*>(QStringLiteral("moreMenu"));
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_GE(actions.size(), 2);
    EXPECT_EQ(actions[actions.size() - 2]->objectName(), QStringLiteral("myEyepiecesAction"));
    EXPECT_EQ(actions[actions.size() - 2]->text(), QStringLiteral("Mes &oculaires ..."));
    EXPECT_EQ(actions.back()->objectName(), QStringLiteral("aboutAction"));
}

// An empty set starts with the design's eyepiece; what the user types, a bad cell included,
// comes back in the next session, read by a new window from the settings.
TEST_F(Eyepieces, TheTableIsKeptAcrossARestart) {
    {
        ScriptedWindow window;
        Type(window, QStringLiteral("foc1ot"), QStringLiteral("17"));
        EyepieceWindow* eyepieces = Open(window);
        const TableCells table = Table(eyepieces);
        ASSERT_EQ(table.rowCount(), 1);
        EXPECT_EQ(At(table, 0, 1), QStringLiteral("17"));
        EXPECT_EQ(At(table, 0, 2), QStringLiteral("82"));
        // Shown, not yet kept: the user has changed nothing.
        EXPECT_TRUE(EyepieceSetStore().Rows().empty());

        table.Type(0, 0, QStringLiteral("Panoptic 24"));
        table.Type(0, 1, QStringLiteral("24"));
        table.Type(0, 2, QStringLiteral("68"));
        table.Type(0, 3, QStringLiteral("27,0"));
        Click(*eyepieces, QStringLiteral("ajouter"));
        ASSERT_EQ(table.rowCount(), 2);
        table.Type(1, 0, QStringLiteral("Ethos 8"));
        table.Type(1, 1, QStringLiteral("8"));
        table.Type(1, 2, QStringLiteral("cent"));  // bad: kept as typed, skipped
        table.Type(1, 4, QStringLiteral("-12.5"));
        // Moved up: the order is the user's.
        table.Select(1);
        Click(*eyepieces, QStringLiteral("monter"));
        auto* travel = eyepieces->findChild<QLineEdit*>(QStringLiteral("course"));
        travel->setText(QStringLiteral("35"));
        emit travel->editingFinished();
    }
    ScriptedWindow window;  // the next session
    EyepieceWindow* eyepieces = Open(window);
    const TableCells table = Table(eyepieces);
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(At(table, 0, 0), QStringLiteral("Ethos 8"));
    EXPECT_EQ(At(table, 0, 2), QStringLiteral("cent"));
    EXPECT_EQ(At(table, 0, 4), QStringLiteral("-12.5"));
    EXPECT_EQ(At(table, 1, 0), QStringLiteral("Panoptic 24"));
    EXPECT_EQ(At(table, 1, 3), QStringLiteral("27,0"));
    EXPECT_EQ(eyepieces->findChild<QLineEdit*>(QStringLiteral("course"))->text(),
              QStringLiteral("35"));
    // The bad cell is shown as such; the set is the good row alone.
    EXPECT_FALSE(table.Tip(0, 2).isEmpty());
    EXPECT_TRUE(table.Tip(0, 1).isEmpty());
    const std::vector<analysis::Eyepiece> set = EyepieceSetStore().Set();
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].name, "Panoptic 24");
    EXPECT_EQ(set[0].fieldStop, 27.0);
    EXPECT_EQ(EyepieceSetStore().Travel(), 35.0);
    // Removed, it stays removed.
    table.Select(0);
    Click(*eyepieces, QStringLiteral("supprimer"));
    EXPECT_EQ(EyepieceSetStore().Rows().size(), 1u);
}

// Bad cells of every kind are skipped, never a crash; the good rows get their figures, which
// agree with what the panel shows for the design's own eyepiece (12 mm / 82°, y = -25 mm being
// the panel's "Distance (D.) de réglage maxi.").
TEST_F(Eyepieces, FiguresAgreeWithThePanelAndBadRowsAreSkipped) {
    Save({{QStringLiteral("focale"), QStringLiteral("douze"), QStringLiteral("82"), {}, {}},
          {QStringLiteral("conception"),
           QStringLiteral("12"),
           QStringLiteral("82"),
           {},
           QStringLiteral("-25")},
          {QStringLiteral("champ étroit"), QStringLiteral("9"), QStringLiteral("10"), {}, {}},
          {QStringLiteral("diaphragme"),
           QStringLiteral("9"),
           QStringLiteral("52"),
           QStringLiteral("-3"),
           {}},
          {QStringLiteral("y"), QStringLiteral("9"), QStringLiteral("52"), {}, QStringLiteral("y")},
          {QStringLiteral("trop loin"),
           QStringLiteral("9"),
           QStringLiteral("52"),
           {},
           QStringLiteral("500")},
          {QStringLiteral("course"),
           QStringLiteral("9"),
           QStringLiteral("52"),
           {},
           QStringLiteral("-90")}},
         QStringLiteral("40"));
    ScriptedWindow window;
    EyepieceWindow* eyepieces = Open(window);
    const TableCells table = Table(eyepieces);
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return eyepieces->Ready(); }, 20000));
    for (int bad : {0, 2, 3, 4}) {
        SCOPED_TRACE(bad);
        bool flagged = false;
        for (int c = 1; c < kEyepieceInputs; ++c)
            flagged = flagged || table.Background(bad, c) == QColor(255, 200, 200);
        EXPECT_TRUE(flagged);
        for (int c = EyepieceWindow::kMagnification; c < EyepieceWindow::kColumnCount; ++c)
            EXPECT_TRUE(At(table, bad, c).isEmpty()) << c;
    }
    // The design's eyepiece: the panel's own lines.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Caption(window, QStringLiteral("res32")) != QStringLiteral("x"); }, 5000));
    EXPECT_EQ(At(table, 1, EyepieceWindow::kMagnification) + QStringLiteral(" , ") +
                  At(table, 1, EyepieceWindow::kExitPupil),
              Caption(window, QStringLiteral("res32")));
    EXPECT_EQ(At(table, 1, EyepieceWindow::kPanelEdge), Caption(window, QStringLiteral("res31")));
    EXPECT_EQ(At(table, 1, EyepieceWindow::kTravelNeeded),
              Caption(window, QStringLiteral("res33")));
    // Traced: the design lights that field fully, as the chooser's pick of its 70 mm flat says.
    EXPECT_EQ(At(table, 1, EyepieceWindow::kEdgeLeast), QStringLiteral("100.0 %"));
    EXPECT_EQ(At(table, 1, EyepieceWindow::kLosses), QStringLiteral("0.00 / 0.00 mag"));
    EXPECT_EQ(table.Foreground(1, EyepieceWindow::kEdgeLeast),
              table.View()->palette().text().color());
    // Focus: 'x' - y against a 40 mm travel.
    const double x = window.State().DesignValues.FocusMargin;
    ASSERT_LT(x - 500, 0);
    EXPECT_TRUE(
        At(table, 5, EyepieceWindow::kFocus).startsWith(QStringLiteral("impossible (il manque ")));
    ASSERT_GT(x + 90, 40);
    EXPECT_EQ(At(table, 6, EyepieceWindow::kFocus), QStringLiteral("course insuffisante"));
    EXPECT_EQ(At(table, 1, EyepieceWindow::kFocus),
              x + 25 <= 40 ? QStringLiteral("ok") : QStringLiteral("course insuffisante"));
}

// "Utiliser cet oculaire" and a double click on the row's number write its focal length and
// apparent field into the main window, which calculates once, in its own handler.
TEST_F(Eyepieces, ARowIsCalculatedInTheMainWindow) {
    Save({{QStringLiteral("Large"), QStringLiteral("30"), QStringLiteral("68"), {}, {}},
          {QStringLiteral("Fort"), QStringLiteral("6,5"), QStringLiteral("60"), {}, {}}});
    ScriptedWindow window;
    EyepieceWindow* eyepieces = Open(window);
    const TableCells table = Table(eyepieces);
    int started = 0, completed = 0;
    QObject::connect(&window, &MainWindow::runStarted, [&] { ++started; });
    QObject::connect(&window, &MainWindow::designCompleted, [&] { ++completed; });
    table.Select(1);
    eyepieces->findChild<QPushButton*>(QStringLiteral("utiliser"))->click();
    EXPECT_EQ(started, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed == 1; }, 20000));
    EXPECT_EQ(Edit(window, QStringLiteral("foc1ot"))->text(), QStringLiteral("6.5"));
    EXPECT_EQ(Edit(window, QStringLiteral("cha1at"))->text(), QStringLiteral("60"));
    EXPECT_EQ(window.State().DesignValues.EyepieceFocal, 6.5);
    ASSERT_TRUE(WaitUntilSettled([&] { return !window.RunGoingOn(); }));
    EXPECT_EQ(started, 1);

    QHeaderView* header = table.View()->verticalHeader();
    const QPoint first(header->width() / 2, header->sectionViewportPosition(0) + 3);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed == 2; }, 20000));
    EXPECT_EQ(Edit(window, QStringLiteral("foc1ot"))->text(), QStringLiteral("30"));
    EXPECT_EQ(Edit(window, QStringLiteral("cha1at"))->text(), QStringLiteral("68"));
    ASSERT_TRUE(WaitUntilSettled([&] { return !window.RunGoingOn(); }));
    EXPECT_EQ(started, 2);
}

std::vector<QLineSeries*> EdgeLines(IlluminationWindow* plot) {
    std::vector<QLineSeries*> lines;
    const auto* view = plot->findChild<QChartView*>(QStringLiteral("courbe"));
    for (QAbstractSeries* series : view->chart()->series())
        if (series->objectName() == QStringLiteral("bordOculaire"))
            lines.push_back(qobject_cast<QLineSeries*>(series));
    return lines;
}

// Every eyepiece of the set is marked, named, on the plot and the map, and the marks follow the
// set; the light axis runs from 0 to 100 % in tens.
TEST_F(Eyepieces, TheIlluminationWindowMarksEveryEyepiece) {
    Save({{QStringLiteral("Large"), QStringLiteral("30"), QStringLiteral("68"), {}, {}},
          {QStringLiteral("Fort"), QStringLiteral("6"), QStringLiteral("60"), {}, {}},
          {QStringLiteral("Diaphragme"),
           QStringLiteral("20"),
           QStringLiteral("70"),
           QStringLiteral("20"),
           {}}});
    ScriptedWindow window;
    Choose(window, QStringLiteral("fieldIlluminationAction"));
    auto* plot = window.findChild<IlluminationWindow*>(QStringLiteral("EclairementChamp"));
    ASSERT_NE(plot, nullptr);
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return plot->Ready(); }, 20000));
    std::vector<QLineSeries*> lines = EdgeLines(plot);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->name(), QStringLiteral("bord : Large"));
    EXPECT_EQ(lines[1]->name(), QStringLiteral("bord : Fort"));
    EXPECT_EQ(lines[2]->name(), QStringLiteral("bord : Diaphragme"));
    // A 30 mm eyepiece shows a wider field than a 6 mm one of about the same apparent field;
    // a 20 mm field stop bounds a field of radius 10 mm.
    EXPECT_GT(lines[0]->at(0).x(), 4 * lines[1]->at(0).x());
    EXPECT_EQ(lines[2]->at(0).x(), 10.0);
    ASSERT_EQ(plot->Marks().size(), 3u);
    EXPECT_EQ(plot->Marks()[0].name, QStringLiteral("Large"));
    EXPECT_EQ(plot->Marks()[2].radiusMm, 10.0);
    // The names stand in the plot beside their lines.
    const auto* view = plot->findChild<QChartView*>(QStringLiteral("courbe"));
    QStringList tags;
    for (QGraphicsItem* item : view->chart()->childItems())
        if (item->data(0).toString() == QStringLiteral("nomOculaire"))
            tags << static_cast<QGraphicsSimpleTextItem*>(item)->text();
    EXPECT_EQ(tags, (QStringList{QStringLiteral("Large"), QStringLiteral("Fort"),
                                 QStringLiteral("Diaphragme")}));
    // The light axis: 0 to 100 % on round steps.
    for (QAbstractAxis* axis : view->chart()->axes(Qt::Vertical)) {
        auto* value = qobject_cast<QValueAxis*>(axis);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->min(), 0);
        EXPECT_EQ(value->max(), 100);
        EXPECT_EQ(value->tickCount(), 11);
    }

    // The set changes: the marks follow, without a new trace.
    const int traces = plot->TracesComputed();
    window.App().Eyepieces().Save(
        {{QStringLiteral("Seul"), QStringLiteral("30"), QStringLiteral("68"), {}, {}}}, {}, {});
    lines = EdgeLines(plot);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->name(), QStringLiteral("bord : Seul"));
    EXPECT_EQ(plot->Marks().size(), 1u);
    EXPECT_EQ(plot->TracesComputed(), traces);
    // No set: the design's eyepiece, as before.
    window.App().Eyepieces().Save({}, {}, {});
    lines = EdgeLines(plot);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->name(), QStringLiteral("bord de l'oculaire"));
}

// On the default f/5 design its own 12 mm / 82° eyepiece is fully lit by the 70 mm flat and
// keeps 70 % with the 52 mm one; no flat of the list lights a 40 mm / 100° eyepiece fully, nor
// keeps 70 % at its edge. The set drives the picks, and the chooser follows its changes.
TEST_F(Eyepieces, TheChoosersPicksFollowTheSet) {
    ScriptedWindow window;
    Choose(window, QStringLiteral("chooseSecondaryAction"));
    auto* chooser = window.findChild<StockChooserWindow*>(QStringLiteral("ChoixSecondaire"));
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->Ready(); }, 20000));
    const auto pick = [&](const std::optional<std::size_t>& row) {
        return row ? chooser->Table()->rows[*row].candidate.minorAxis : std::string("aucun");
    };
    EXPECT_EQ(pick(chooser->Table()->smallestFull), "70");
    EXPECT_EQ(pick(chooser->Table()->smallest70), "52");
    auto* legend = chooser->findChild<QLabel*>(QStringLiteral("legende"));
    EXPECT_TRUE(legend->text().contains(QStringLiteral("le plus de lumière")));
    EXPECT_TRUE(legend->text().contains(QStringLiteral("(1 − (s/D)²)")));

    const int tables = chooser->TablesComputed();
    window.App().Eyepieces().Save(
        {{QStringLiteral("Conception"), QStringLiteral("12"), QStringLiteral("82"), {}, {}},
         {QStringLiteral("Très large"), QStringLiteral("40"), QStringLiteral("100"), {}, {}}},
        {}, {});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return chooser->Ready() && chooser->TablesComputed() > tables; }, 20000));
    EXPECT_EQ(pick(chooser->Table()->smallestFull), "aucun");
    EXPECT_EQ(pick(chooser->Table()->smallest70), "aucun");
    EXPECT_TRUE(legend->text().contains(QStringLiteral("Très large")));
    // The field light column and the third pick.
    const TableCells table(*chooser, QStringLiteral("table"));
    ASSERT_EQ(table.Header(StockTableModel::kFieldLight), QStringLiteral("Lumière du champ"));
    ASSERT_TRUE(chooser->Table()->mostLight);
    const int most = static_cast<int>(*chooser->Table()->mostLight);
    EXPECT_TRUE(
        table.Text(most, StockTableModel::kRemarks).contains(QStringLiteral("le plus de lumière")));
    for (int r = 0; r < table.rowCount(); ++r) {
        const auto& light = chooser->Table()->rows[r].fieldLight;
        if (light) {
            EXPECT_TRUE(table.Text(r, StockTableModel::kFieldLight).endsWith(QStringLiteral(" %")))
                << r;
        }
        if (r != most) {
            EXPECT_FALSE(
                table.Text(r, StockTableModel::kRemarks).contains(QStringLiteral("lumière")));
        }
    }
    EXPECT_TRUE(legend->text().contains(QString::fromStdString(pick(chooser->Table()->mostLight)) +
                                        QStringLiteral(" mm")));
}

// The build sheet lists the set the user keeps, good rows only, in order; none without a set.
TEST_F(Eyepieces, TheBuildSheetListsTheKeptSet) {
    ScriptedWindow window;
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(window.LastCompleted());
    const CompletedDesign& finished = *window.LastCompleted();
    EXPECT_FALSE(CollectSheetContent(finished, KeptSheetInputs(EyepieceSetStore()))
                     ->eyepieceTable.has_value());
    Save({{QStringLiteral("Large"), QStringLiteral("30"), QStringLiteral("68"), {}, {}},
          {QStringLiteral("Faux"), QStringLiteral("0"), QStringLiteral("68"), {}, {}},
          {QStringLiteral("Fort"),
           QStringLiteral("6"),
           QStringLiteral("60"),
           {},
           QStringLiteral("500")}},
         QStringLiteral("40"));
    const std::optional<SheetTable> sheet =
        CollectSheetContent(finished, KeptSheetInputs(EyepieceSetStore()))->eyepieceTable;
    ASSERT_TRUE(sheet.has_value());
    ASSERT_EQ(sheet->rows.size(), 2u);
    EXPECT_EQ(sheet->rows[0].front(), QStringLiteral("Large"));
    EXPECT_EQ(sheet->rows[1].front(), QStringLiteral("Fort"));
    EXPECT_TRUE(sheet->rows[1].back().contains(QStringLiteral("impossible")));
    for (const auto& row : sheet->rows) EXPECT_EQ(row.size(), sheet->header.size());
}

// The panel's figures of an eyepiece run the core's edge search, which on a design bound by
// rounding takes a good part of a second: they are computed in the window's work, never in the
// handler of the edited cell, and the window keeps answering meanwhile.
TEST_F(Eyepieces, PanelFiguresAreComputedOffTheGuiThread) {
    ScriptedWindow window;
    for (const auto& [field, text] :
         {std::pair{"sec1t", "69.9999999"}, {"chanf1t", "0"}, {"foc1ot", "40"}, {"cha1at", "100"}})
        Type(window, QString::fromLatin1(field), QString::fromLatin1(text));
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(window.LastCompleted());
    Save({{QStringLiteral("Large"), QStringLiteral("32"), QStringLiteral("100"), {}, {}}});
    EyepieceWindow* eyepieces = Open(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return eyepieces->Ready(); }, 60000));
    const TableCells table = Table(eyepieces);
    const QString before = At(table, 0, EyepieceWindow::kPanelEdge);
    ASSERT_FALSE(before.isEmpty());
    const int tables = eyepieces->TablesComputed();

    table.Type(0, 1, QStringLiteral("40"));  // the edit's handler has returned here
    EXPECT_FALSE(eyepieces->Ready());
    EXPECT_EQ(At(table, 0, EyepieceWindow::kMagnification),
              QStringLiteral("47x"));  // still 32 mm's
    bool answered = false;
    QTimer::singleShot(0, eyepieces, [&] { answered = eyepieces->TablesComputed() == tables; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return eyepieces->TablesComputed() > tables; }, 60000));
    EXPECT_TRUE(answered);  // the event loop ran while the figures were computed
    EXPECT_EQ(At(table, 0, EyepieceWindow::kMagnification), QStringLiteral("38x"));
    EXPECT_FALSE(At(table, 0, EyepieceWindow::kPanelEdge).isEmpty());
}

// The build sheet prints the chooser's picks for the kept set and the further sizes typed in the
// chooser, with the warning the chooser marks on a row: the sheet never names a flat that the
// chooser rejects for the set.
TEST_F(Eyepieces, TheSheetsPicksAreTheChoosersForTheSet) {
    ScriptedWindow window;
    // A tube narrower than the beam: every row carries the tube warning.
    Type(window, QStringLiteral("dist_fst1"), QStringLiteral("145"));
    Type(window, QStringLiteral("dist_fst2"), QStringLiteral("35"));
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(window.LastCompleted());
    Save({{QStringLiteral("Large"), QStringLiteral("24"), QStringLiteral("68"), {}, {}},
          {QStringLiteral("Fort"), QStringLiteral("6"), QStringLiteral("82"), {}, {}}});
    Choose(window, QStringLiteral("chooseSecondaryAction"));
    auto* chooser = window.findChild<StockChooserWindow*>(QStringLiteral("ChoixSecondaire"));
    ASSERT_NE(chooser, nullptr);
    auto* sizes = chooser->findChild<QLineEdit*>(QStringLiteral("autresPetitsAxes"));
    sizes->setText(QStringLiteral("63 66,5"));
    emit sizes->editingFinished();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return chooser->Ready() && chooser->Table()->rows.size() == 16; }, 30000));
    const analysis::StockTable& table = *chooser->Table();

    const std::optional<BuildSheetContent> sheet =
        CollectSheetContent(*window.LastCompleted(), KeptSheetInputs(EyepieceSetStore()));
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->picks.size(), 3u);
    const std::optional<std::size_t> picks[] = {table.smallestFull, table.smallest70,
                                                table.mostLight};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString& line = sheet->picks[i];
        if (!picks[i]) {
            EXPECT_TRUE(line.contains(QStringLiteral("aucun secondaire"))) << line.toStdString();
            continue;
        }
        const analysis::RowResult& row = table.rows[*picks[i]];
        EXPECT_TRUE(line.contains(QStringLiteral("petit axe %1 mm, chanfrein %2 mm")
                                      .arg(QString::fromStdString(row.candidate.minorAxis),
                                           QString::fromStdString(row.candidate.chamfer))))
            << line.toStdString();
        EXPECT_EQ(row.outcome, RunOutcome::Warned);
        EXPECT_TRUE(line.contains(QStringLiteral("tube trop petit !"))) << line.toStdString();
    }
    EXPECT_TRUE(sheet->picks[0].contains(QStringLiteral("chacun de vos oculaires")));
}

// Opened before any design is calculated and given the size it asks for (the test's screen is
// smaller), the window shows every column once the figures are in, an edge darkened towards
// a side included, and keeps its size; narrower and lower, it keeps its size too, when the
// figures come and when rows are added: the table scrolls across and down, the line under it
// stands whole.
TEST_F(Eyepieces, TheWindowKeepsItsSizeWhenTheFiguresComeAndTheTableGrows) {
    Save({{QStringLiteral("Plössl 40"), QStringLiteral("40"), QStringLiteral("52"), {}, {}},
          {QStringLiteral("Panoptic 24"), QStringLiteral("24"), QStringLiteral("68"), {}, {}},
          {QStringLiteral("Ethos 13"), QStringLiteral("13"), QStringLiteral("100"), {}, {}},
          {QStringLiteral("Nagler 7"), QStringLiteral("7"), QStringLiteral("82"), {}, {}}},
         QStringLiteral("40"));
    ScriptedWindow window;
    window.show();
    EyepieceWindow* eyepieces = Open(window);
    EXPECT_TRUE(eyepieces->screen()->availableGeometry().contains(eyepieces->frameGeometry()));
    const TableCells table = Table(eyepieces);
    const QSize asked = eyepieces->sizeHint();
    eyepieces->resize(asked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return eyepieces->size() == asked; }));
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return eyepieces->Ready(); }, 30000));
    ASSERT_TRUE(At(table, 0, EyepieceWindow::kEdgeLeast).contains(QStringLiteral("(")));
    QTest::qWait(50);
    EXPECT_EQ(eyepieces->size(), asked);
    EXPECT_EQ(table.View()->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(StandsWhole(*eyepieces, QStringLiteral("etat")));

    // As narrow as the window may be, far narrower than the columns, and a little taller than
    // the least it may be at that width.
    eyepieces->resize(1, 1);
    QTest::qWait(50);
    const QSize small(eyepieces->width(), eyepieces->minimumHeight() + 60);
    ASSERT_LT(small.width(), asked.width() / 2);
    eyepieces->resize(small);
    ASSERT_TRUE(QTest::qWaitFor([&] { return eyepieces->size() == small; }))
        << eyepieces->width() << " x " << eyepieces->height();
    const int tables = eyepieces->TablesComputed();
    for (int added = 0; added < 8; ++added) {
        Click(*eyepieces, QStringLiteral("ajouter"));
        table.Type(table.rowCount() - 1, 1, QString::number(10 + added));
        table.Type(table.rowCount() - 1, 2, QStringLiteral("60"));
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return eyepieces->Ready() && eyepieces->TablesComputed() > tables; }, 30000));
    QTest::qWait(50);
    EXPECT_EQ(eyepieces->size(), small);
    EXPECT_GT(table.View()->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(table.View()->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(table.View()->viewport()->height(),
              2 * table.View()->verticalHeader()->defaultSectionSize());
    EXPECT_TRUE(StandsWhole(*eyepieces, QStringLiteral("etat")));
}

}  // namespace
}  // namespace zyk::ui::test
