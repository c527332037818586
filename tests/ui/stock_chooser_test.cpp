// SPDX-License-Identifier: GPL-3.0-or-later
// "Choix du miroir secondaire" beside the real window: the table follows Calculer and Open,
// picks and shades its rows, and hands a chosen flat back to the main window.

#include <gtest/gtest.h>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>

#include <QTemporaryDir>
#include <QTest>
#include "table_cells.h"

#include "app/startup.h"
#include "calculer_run.h"
#include "chooser/stock_chooser_window.h"
#include "chooser/stock_table_model.h"
#include "figure_format.h"
#include "length_text.h"
#include "results_text.h"
#include "scripted_window.h"
#include "settings/eyepiece_set.h"

namespace zyk::ui::test {
namespace {

using Model = StockTableModel;

class StockChooser : public ::testing::Test {
  protected:
    StockChooserWindow* Open() {
        Choose(window, QStringLiteral("chooseSecondaryAction"));
        auto* chooser = window.findChild<StockChooserWindow*>(QStringLiteral("ChoixSecondaire"));
        if (!chooser) throw std::runtime_error("no chooser");
        return chooser;
    }
    static bool WaitReady(StockChooserWindow* chooser) {
        return QTest::qWaitFor([&] { return chooser->Ready(); }, 30000);
    }
    static TableCells Table(StockChooserWindow* chooser) {
        return TableCells(*chooser, QStringLiteral("table"));
    }
    static int RowOf(const TableCells& table, const QString& minor) {
        for (int r = 0; r < table.rowCount(); ++r)
            if (table.Text(r, 0) == minor) return r;
        return -1;
    }
    static QString Cell(const TableCells& table, const QString& minor, int column) {
        const int r = RowOf(table, minor);
        return r < 0 ? QStringLiteral("<no row>") : table.Text(r, column);
    }

    // Asks the table again (one more further size) and waits for it.
    static bool Recompute(StockChooserWindow* chooser, const QString& sizes) {
        const int tables = chooser->TablesComputed();
        auto* more = chooser->findChild<QLineEdit*>(QStringLiteral("autresPetitsAxes"));
        more->setText(sizes);
        emit more->editingFinished();
        return QTest::qWaitFor(
            [&] { return chooser->Ready() && chooser->TablesComputed() > tables; }, 30000);
    }

    ScriptedWindow window;
};

TEST_F(StockChooser, MenuOpensTheTableOfTheStockFlatsBesideTheWindow) {
    window.show();
    StockChooserWindow* chooser = Open();
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Choix du miroir secondaire"));
    EXPECT_FALSE(chooser->isModal());
    ASSERT_TRUE(WaitReady(chooser));
    const TableCells table = Table(chooser);
    ASSERT_EQ(table.rowCount(), 14);  // the design's 70 / 1 is the stock 70 / 1
    EXPECT_EQ(Cell(table, QStringLiteral("25"), Model::kChamfer), QStringLiteral("0.5"));
    EXPECT_EQ(Cell(table, QStringLiteral("70"), Model::kChamfer), QStringLiteral("1"));
    // The design's row shows what the panel shows for it.
    EXPECT_EQ(Cell(table, QStringLiteral("70"), Model::kFirstLine), QStringLiteral("20.75 mm"));
    EXPECT_EQ(Cell(table, QStringLiteral("70"), Model::kFirstLine + 7), QStringLiteral("100%"));
    EXPECT_TRUE(
        Cell(table, QStringLiteral("70"), Model::kRemarks).contains(QStringLiteral("conception")));
    EXPECT_TRUE(Cell(table, QStringLiteral("25"), Model::kFirstLine)
                    .startsWith(QStringLiteral("Miroir secondaire trop petit ! (mini. > ")));
    // Beside the main window where the screen has room, and on the screen in any case.
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_TRUE(chooser->frameGeometry().left() > window.frameGeometry().right() ||
                chooser->frameGeometry().right() < window.frameGeometry().left() ||
                chooser->frameGeometry().width() + window.frameGeometry().width() > screen.width());
    EXPECT_GE(chooser->frameGeometry().left(), screen.left());
    // No result on the main window: the table runs on states of its own.
    for (const QString& caption : ResultCaptions(window)) EXPECT_EQ(caption, QStringLiteral("."));
}

TEST_F(StockChooser, PicksAndObstructionShadesFollowTheirRules) {
    StockChooserWindow* chooser = Open();
    // A wide eyepiece on a small mirror: large flats pass 0.25 and 0.3 of the diameter.
    Type(window, QStringLiteral("dia1t"), QStringLiteral("200"));
    Type(window, QStringLiteral("foc1t"), QStringLiteral("1000"));
    Type(window, QStringLiteral("dist_fst1"), QStringLiteral("120"));
    Type(window, QStringLiteral("foc1ot"), QStringLiteral("30"));
    Type(window, QStringLiteral("cha1at"), QStringLiteral("68"));
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(WaitReady(chooser));
    const analysis::StockTable& result = *chooser->Table();
    const TableCells table = Table(chooser);
    ASSERT_EQ(table.rowCount(), static_cast<int>(result.rows.size()));
    ASSERT_TRUE(result.smallest70.has_value());
    bool shaded25 = false, shaded30 = false;
    for (int r = 0; r < table.rowCount(); ++r) {
        const analysis::RowResult& row = result.rows[r];
        const QString remarks = table.Text(r, Model::kRemarks);
        EXPECT_EQ(remarks.contains(QStringLiteral("plein champ")), result.smallestFull == r);
        EXPECT_EQ(remarks.contains(QStringLiteral("≥ 70 %")), result.smallest70 == r);
        const double ratio = row.values.MinorAxis / row.values.PrimaryDiameter;
        const QColor background = table.Background(r, Model::kFirstLine + 2);
        if (row.Completed() && ratio >= 0.3) {
            shaded30 = true;
            EXPECT_EQ(background, QColor(255, 196, 176)) << r;
        } else if (row.Completed() && ratio >= 0.25) {
            shaded25 = true;
            EXPECT_EQ(background, QColor(255, 232, 196)) << r;
        } else {
            EXPECT_NE(background, QColor(255, 196, 176)) << r;
        }
    }
    EXPECT_TRUE(shaded25 && shaded30);
    EXPECT_TRUE(Label(*chooser, QStringLiteral("legende"))
                    ->text()
                    .contains(Cell(table, table.Text(static_cast<int>(*result.smallest70), 0), 0) +
                              QStringLiteral(" mm")));
}

TEST_F(StockChooser, DoubleClickWritesTheFlatIntoTheWindowAndCalculatesOnce) {
    StockChooserWindow* chooser = Open();
    ASSERT_TRUE(WaitReady(chooser));
    const TableCells table = Table(chooser);
    const int row = RowOf(table, QStringLiteral("60"));
    ASSERT_GE(row, 0);
    table.View()->scrollTo(table.View()->model()->index(row, Model::kFirstLine));
    const QString field = table.Text(row, Model::kFirstLine);
    const QRect cell =
        table.View()->visualRect(table.View()->model()->index(row, Model::kFirstLine));
    int started = 0, completed = 0;
    QObject::connect(&window, &MainWindow::runStarted, [&] { ++started; });
    QObject::connect(&window, &MainWindow::designCompleted, [&] { ++completed; });
    // An item view takes a double click only after the press of its first click.
    QTest::mouseClick(table.View()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table.View()->viewport(), Qt::LeftButton, {}, cell.center());
    // The main window calculates in its own handler, once the double click's has returned.
    EXPECT_EQ(started, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed == 1; }, 20000));
    EXPECT_EQ(Edit(window, QStringLiteral("sec1t"))->text(), QStringLiteral("60"));
    EXPECT_EQ(Edit(window, QStringLiteral("chanf1t"))->text(), QStringLiteral("0.5"));
    ASSERT_TRUE(WaitForCaption(window, QStringLiteral("res3"), field));
    // The table followed that Calculer: 60 / 0.5 is now the design's own row.
    ASSERT_TRUE(WaitReady(chooser));
    EXPECT_TRUE(
        Cell(table, QStringLiteral("60"), Model::kRemarks).contains(QStringLiteral("conception")));
    EXPECT_EQ(table.rowCount(), 14);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(StockChooser, FurtherSizesAndAnOpenedDesignAreFollowed) {
    StockChooserWindow* chooser = Open();
    ASSERT_TRUE(WaitReady(chooser));
    QLineEdit* more = chooser->findChild<QLineEdit*>(QStringLiteral("autresPetitsAxes"));
    more->setText(QStringLiteral("63 82,5"));
    emit more->editingFinished();
    ASSERT_TRUE(WaitReady(chooser));
    const TableCells table = Table(chooser);
    EXPECT_EQ(table.rowCount(), 16);
    EXPECT_EQ(Cell(table, QStringLiteral("82.5"), Model::kChamfer), QStringLiteral("1"));
    EXPECT_EQ(table.Text(table.rowCount() - 1, 0), QStringLiteral("82.5"));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("petit.zyk"));
    ASSERT_TRUE(WriteDesignFile(path.toStdString(), {{Field::Designation, "Petit"},
                                                     {Field::PrimaryDiameter, "200"},
                                                     {Field::PrimaryFocal, "1000"},
                                                     {Field::MinorAxis, "44"},
                                                     {Field::Chamfer, "0"},
                                                     {Field::TubeHalfInner, "120"},
                                                     {Field::EyepieceFocal, "25"},
                                                     {Field::EyepieceField, "60"}}));
    window.openAnswers.push_back(path.toStdString());
    Choose(window, QStringLiteral("openAction"));
    ASSERT_TRUE(WaitReady(chooser));
    EXPECT_TRUE(
        Cell(table, QStringLiteral("44"), Model::kRemarks).contains(QStringLiteral("conception")));
    EXPECT_EQ(Cell(table, QStringLiteral("44"), Model::kChamfer), QStringLiteral("0"));
    EXPECT_EQ(Cell(table, QStringLiteral("45"), Model::kChamfer), QStringLiteral("0.5"));
}

// Given the size it asks for before any figure is in (the test's screen is smaller than that),
// the window shows every column of the filled table without scrolling across, and keeps that
// size when the figures come; the table's rows, fewer than it has room for, need no scrolling.
TEST_F(StockChooser, AtItsAskedSizeEveryColumnOfTheFilledTableIsInSight) {
    const QSize asked = StockChooserWindow(window.App()).sizeHint();
    window.show();
    StockChooserWindow* chooser = Open();
    // On the screen, in any case.
    EXPECT_TRUE(chooser->screen()->availableGeometry().contains(chooser->frameGeometry()));
    chooser->resize(asked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->size() == asked; }));
    ASSERT_TRUE(Recompute(chooser, QStringLiteral("82,5")));
    QTest::qWait(50);
    EXPECT_EQ(chooser->size(), asked);
    const TableCells table = Table(chooser);
    EXPECT_EQ(table.rowCount(), 15);
    EXPECT_EQ(table.View()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(table.View()->verticalScrollBar()->maximum(), 0);
    for (int c = 0; c < table.columnCount(); ++c)
        EXPECT_LE(table.View()->columnViewportPosition(c) + table.View()->columnWidth(c),
                  table.View()->viewport()->width())
            << c;
    EXPECT_TRUE(StandsWhole(*chooser, QStringLiteral("legende")));
}

// The legend under the table stands whole, its lines wrapped to the window's width, and no
// control overlaps it, from the smallest window to a large one; the window keeps the size it
// was given when a new table comes, unless it is too small to hold the new legend above the
// table's few rows.
TEST_F(StockChooser, TheLegendStandsWholeUnderTheTableAtAnySize) {
    StockChooserWindow* chooser = Open();
    const QSize opened = chooser->size();
    ASSERT_TRUE(WaitReady(chooser));
    QTest::qWait(50);
    EXPECT_EQ(chooser->size(), opened);
    EXPECT_TRUE(StandsWhole(*chooser, QStringLiteral("legende")));
    struct Case {
        QSize asked;
        bool kept;        // the window holds the new legend at that size
        QString further;  // sizes that make the next table
    };
    const Case cases[] = {{{1400, 900}, true, QStringLiteral("63")},
                          {{720, 520}, true, QStringLiteral("63 66,5")},
                          {{200, 150}, false, QStringLiteral("63 66,5 69")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked.width());
        chooser->resize(c.asked);
        // Never below what the legend and the table's few rows need.
        QTest::qWait(50);
        EXPECT_TRUE(StandsWhole(*chooser, QStringLiteral("legende")));
        if (c.kept) {
            EXPECT_EQ(chooser->size(), c.asked);
        }
        const QSize given = chooser->size();
        ASSERT_TRUE(Recompute(chooser, c.further));
        QTest::qWait(50);
        EXPECT_TRUE(StandsWhole(*chooser, QStringLiteral("legende")));
        if (c.kept) {
            EXPECT_EQ(chooser->size(), given);
        }
        // The table keeps rows in sight above the legend.
        const TableCells table = Table(chooser);
        EXPECT_GE(table.View()->viewport()->height(),
                  3 * table.View()->verticalHeader()->defaultSectionSize());
    }
}

}  // namespace
}  // namespace zyk::ui::test

namespace zyk::ui::test {
namespace {

// A table computed again (the set changed, further sizes typed) keeps the flat selected and the
// place the user scrolled to; a double click while the new table comes in uses the flat its row
// shows.
TEST_F(StockChooser, ARefreshKeepsTheSelectionAndTheScroll) {
    window.show();
    StockChooserWindow* chooser = Open();
    ASSERT_TRUE(WaitReady(chooser));
    chooser->resize(chooser->width(), chooser->minimumSizeHint().height());
    const TableCells table = Table(chooser);
    QScrollBar* scroll = table.View()->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->maximum() > 0; }));
    const int row = RowOf(table, QStringLiteral("82.5")) >= 0 ? RowOf(table, QStringLiteral("82.5"))
                                                              : table.rowCount() - 1;
    const QString flat = table.Text(row, 0);
    table.Select(row);
    table.View()->scrollTo(table.View()->model()->index(row, 0));
    const int scrolled = scroll->value();
    ASSERT_GT(scrolled, 0);
    const auto selected = [&] {
        const auto rows = table.View()->selectionModel()->selectedRows();
        return rows.isEmpty() ? QStringLiteral("<none>") : table.Text(rows.front().row(), 0);
    };

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"the set",
         [&] {
             window.App().Eyepieces().Save(
                 {{QStringLiteral("Large"), QStringLiteral("30"), QStringLiteral("68"), {}, {}}},
                 {}, {});
         }},
        {"further sizes",
         [&] {
             auto* more = chooser->findChild<QLineEdit*>(QStringLiteral("autresPetitsAxes"));
             more->setText(QStringLiteral("20"));
             emit more->editingFinished();
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const int tables = chooser->TablesComputed();
        change.make();
        EXPECT_EQ(selected(), flat);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return chooser->Ready() && chooser->TablesComputed() > tables; }, 30000));
        EXPECT_EQ(selected(), flat);
        const int now = RowOf(table, flat);
        ASSERT_GE(now, 0);
        EXPECT_TRUE(table.View()->viewport()->rect().intersects(
            table.View()->visualRect(table.View()->model()->index(now, 0))));
    }

    // Double-clicked while the table is computed again: the flat of the row clicked.
    std::map<Field, std::string> chosen;
    QObject::connect(chooser, &StockChooserWindow::flatChosen,
                     [&](const std::map<Field, std::string>& changes) { chosen = changes; });
    window.App().Eyepieces().Save({}, {}, {});
    ASSERT_FALSE(chooser->Ready());
    const int now = RowOf(table, flat);
    const QRect cell = table.View()->visualRect(table.View()->model()->index(now, 0));
    QTest::mouseClick(table.View()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table.View()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(chosen[Field::MinorAxis], flat.toStdString());
    ASSERT_TRUE(WaitReady(chooser));
    QSettings().clear();
}

}  // namespace
}  // namespace zyk::ui::test

namespace zyk::ui::test {
namespace {

const Presentation kInches{.decimal = '.', .unit = LengthUnit::Inch};
const Presentation kMillimetres{.decimal = '.', .unit = LengthUnit::Millimetre};

// Switches the program's unit and waits for the table computed for it.
bool SwitchUnit(ScriptedWindow& window, StockChooserWindow* chooser, const Presentation& p) {
    const int tables = chooser->TablesComputed();
    window.App().SetPresentation(p);
    return QTest::qWaitFor([&] { return chooser->Ready() && chooser->TablesComputed() > tables; },
                           30000);
}

// In inches the table lists the inch flats, each with its size in millimetres beside it and the
// design's chamfer as its field shows it; back in millimetres, today's list with each size in
// inches beside it. The box's caption follows the unit.
TEST_F(StockChooser, EachUnitListsItsFlatsWithTheSizeInBothUnits) {
    StockChooserWindow* chooser = Open();
    ASSERT_TRUE(WaitReady(chooser));
    const std::string designChamferMm = "1";
    const struct {
        const char* what;
        Presentation p;
        std::vector<std::string> listed;
        QString otherTitle, sizesLabel;
    } cases[] = {
        {"inches", kInches, analysis::kInchStockMinorAxes, QStringLiteral("en mm"),
         QStringLiteral("Autres petits axes (in) :")},
        {"millimetres", kMillimetres, analysis::kStockMinorAxes, QStringLiteral("en pouces"),
         QStringLiteral("Autres petits axes (mm) :")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SwitchUnit(window, chooser, c.p));
        const TableCells table = Table(chooser);
        EXPECT_EQ(table.Header(Model::kOtherUnit), c.otherTitle);
        bool labelled = false;
        for (QLabel* label : chooser->findChildren<QLabel*>())
            labelled = labelled || label->text() == c.sizesLabel;
        EXPECT_TRUE(labelled);
        const analysis::StockTable& result = *chooser->Table();
        ASSERT_EQ(table.rowCount(), static_cast<int>(result.rows.size()));
        for (const std::string& size : c.listed) {
            const int r = RowOf(table, QString::fromStdString(size));
            ASSERT_GE(r, 0) << size;
            const analysis::Candidate& flat = result.rows[r].candidate;
            // The size in the other unit is the same length.
            const double mm = ReadLength(flat.minorAxisMm, LengthUnit::Millimetre, '.');
            const LengthUnit other =
                c.p.unit == LengthUnit::Inch ? LengthUnit::Millimetre : LengthUnit::Inch;
            EXPECT_EQ(table.Text(r, Model::kOtherUnit),
                      QString::fromStdString(LengthText({.decimal = '.', .unit = other}, mm, 2)));
            EXPECT_EQ(mm, ReadLength(size, c.p.unit, '.'));
            // The bevel: the stock one in millimetres, the design's in inches.
            const std::string bevelMm =
                c.p.unit == LengthUnit::Inch
                    ? designChamferMm
                    : (analysis::StockChamfer(mm) == 1 ? std::string("1") : std::string("0.5"));
            if (flat.own) continue;
            EXPECT_EQ(flat.chamferMm, bevelMm) << size;
            // In inches the design's 1 mm has no short inch text: it names its unit.
            EXPECT_EQ(table.Text(r, Model::kChamfer),
                      QString::fromStdString(bevelMm + (c.p.unit == LengthUnit::Inch ? " mm" : "")));
        }
        // Every row that completes shows the panel's figures for its records.
        for (int r = 0; r < table.rowCount(); ++r)
            if (result.rows[r].Completed()) {
                EXPECT_EQ(
                    table.Text(r, Model::kFirstLine),
                    QString::fromStdString(ResultText(result.rows[r].values, result.rows[r].results,
                                                      Caption::FullLightDiameter, c.p)));
            }
    }
}

// A size that is no length spoils only its own row, which names it in the program's words;
// the other rows are computed, the sizes typed with a unit or a bevel of their own included.
TEST_F(StockChooser, ABadFurtherSizeSpoilsOnlyItsRow) {
    StockChooserWindow* chooser = Open();
    ASSERT_TRUE(WaitReady(chooser));
    ASSERT_TRUE(Recompute(chooser, QStringLiteral("1.52\" 5x 2,6in/0,02 63/0,5")));
    const TableCells table = Table(chooser);
    EXPECT_EQ(table.rowCount(), 18);
    EXPECT_EQ(Cell(table, QStringLiteral("5x"), Model::kFirstLine),
              QStringLiteral("'5x' n'est pas une valeur en virgule flottante correcte."));
    EXPECT_EQ(table.Text(table.rowCount() - 1, 0), QStringLiteral("5x"));
    // Computed, each as a Calculer with its two millimetre texts shows it: its ZYK, or why
    // the flat does not serve (38.6 mm is too small for the design).
    const struct {
        const char* size;
        const char* chamfer;
        const char* minorMm;
        const char* chamferMm;
    } good[] = {{"1.52\"", "1", "38.608", "1"},
                {"2.6in", "0.02", "66.04", "0.02"},  // the bevel in the unit: mm
                {"63", "0.5", "63", "0.5"},
                {"70", "1", "70", "1"}};
    for (const auto& g : good) {
        const QString size = QString::fromUtf8(g.size);
        EXPECT_EQ(Cell(table, size, Model::kChamfer), QString::fromUtf8(g.chamfer)) << g.size;
        const zyk::test::CalculerRun run =
            zyk::test::RunCalculer({{Field::MinorAxis, g.minorMm}, {Field::Chamfer, g.chamferMm}});
        EXPECT_EQ(Cell(table, size, Model::kFirstLine),
                  QString::fromStdString(run.Completed() ? run.Line(Caption::FullLightDiameter)
                                                         : run.messages.back()))
            << g.size;
    }
    EXPECT_TRUE(
        Label(*chooser, QStringLiteral("legende"))->text().contains(QStringLiteral("plein champ")));
    QSettings().clear();
}

// The flat selected stays selected, and in sight, when the unit changes the list: the same
// length and bevel, however they are written now. Chosen, it is handed over in millimetres.
TEST_F(StockChooser, TheSelectedFlatStaysSelectedAcrossAUnitSwitch) {
    window.show();
    StockChooserWindow* chooser = Open();
    ASSERT_TRUE(WaitReady(chooser));
    ASSERT_TRUE(Recompute(chooser, QStringLiteral("66.04/0.508")));
    chooser->resize(chooser->width(), chooser->minimumSizeHint().height());
    const TableCells table = Table(chooser);
    const int row = RowOf(table, QStringLiteral("66.04"));
    ASSERT_GE(row, 0);
    table.Select(row);
    table.View()->scrollTo(table.View()->model()->index(row, 0));
    const auto selected = [&]() -> std::optional<analysis::Candidate> {
        const auto rows = table.View()->selectionModel()->selectedRows();
        if (rows.isEmpty()) return std::nullopt;
        return chooser->Table()
                   ? std::optional(chooser->Table()->rows[rows.front().row()].candidate)
                   : std::nullopt;
    };
    std::map<Field, std::string> chosen;
    QObject::connect(chooser, &StockChooserWindow::flatChosen,
                     [&](const std::map<Field, std::string>& changes) { chosen = changes; });
    const struct {
        Presentation p;
        const char* shown;  // the size and bevel as the row shows them: the box's, in its unit
    } cases[] = {{kInches, "66.04mm/0.508mm"}, {kMillimetres, "66.04/0.508"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_TRUE(SwitchUnit(window, chooser, c.p));
        const std::optional<analysis::Candidate> flat = selected();
        ASSERT_TRUE(flat);
        EXPECT_EQ(flat->minorAxis + "/" + flat->chamfer, c.shown);
        const int now = table.View()->selectionModel()->selectedRows().front().row();
        EXPECT_TRUE(table.View()->viewport()->rect().intersects(
            table.View()->visualRect(table.View()->model()->index(now, 0))));
        chooser->UseRow(now);
        EXPECT_EQ(ReadLength(chosen[Field::MinorAxis], LengthUnit::Millimetre, '.'), 66.04);
        EXPECT_EQ(ReadLength(chosen[Field::Chamfer], LengthUnit::Millimetre, '.'), 0.508);
    }
    QSettings().clear();
}

}  // namespace
}  // namespace zyk::ui::test

namespace zyk::ui::test {
namespace {

// The rows come as numbers and identifiers and are worded where they are shown: a change of
// language words them again at once, a spoiled row's error included, with no new calculation.
TEST_F(StockChooser, AChangeOfLanguageWordsTheRowsAgainWithoutCalculating) {
    StockChooserWindow* chooser = Open();
    ASSERT_TRUE(WaitReady(chooser));
    ASSERT_TRUE(Recompute(chooser, QStringLiteral("5x")));
    const int tables = chooser->TablesComputed();
    const TableCells table = Table(chooser);
    const struct {
        zyk::Language language;
        const char* spoiled;
        const char* tooSmall;
    } cases[] = {
        {zyk::Language::English, "'5x' is not a valid floating point value.",
         "Diagonal too small!"},
        {zyk::Language::French, "'5x' n'est pas une valeur en virgule flottante correcte.",
         "Miroir secondaire trop petit !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spoiled);
        ApplyLanguage(c.language);
        EXPECT_EQ(Cell(table, QStringLiteral("5x"), Model::kFirstLine),
                  QString::fromUtf8(c.spoiled));
        EXPECT_TRUE(Cell(table, QStringLiteral("25"), Model::kFirstLine)
                        .startsWith(QString::fromUtf8(c.tooSmall)));
        EXPECT_TRUE(chooser->Ready());
        EXPECT_EQ(chooser->TablesComputed(), tables);
    }
    QSettings().clear();
}

}  // namespace
}  // namespace zyk::ui::test
