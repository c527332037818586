// SPDX-License-Identifier: GPL-3.0-or-later
// "Mes oculaires" edited while its traces run: rows removed, moved and typed into while the
// figures of the previous rows are still coming in. Each row shows its own eyepiece's figures,
// or none, whatever the order in which the work and the edits come.

#include <gtest/gtest.h>
#include <QAbstractItemModel>
#include <QSettings>
#include <QTableView>
#include <QTest>

#include "drawing/eyepiece_text.h"
#include "drawing/field_colours.h"
#include "eyepieces/eyepiece_window.h"
#include "scripted_window.h"
#include "settings/eyepiece_set.h"
#include "table_cells.h"

namespace zyk::ui::test {
namespace {

class EyepieceRows : public ::testing::Test {
  protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }
};

// The figures a row must show, read from its own texts as the window reads them: its
// magnification and true field, or nothing for a row that is no eyepiece.
struct Expected {
    QString magnification, trueField;
};
Expected ExpectedFor(const TDesignValues& values, const EyepieceRowTexts& texts) {
    const EyepieceRowReading reading = ReadEyepieceRow(texts);
    if (!reading.eyepiece) return {};
    const analysis::EyepieceField field = analysis::FieldOf(values, *reading.eyepiece);
    analysis::EyepieceFigures figures;
    figures.magnification = field.magnification;
    figures.trueField = field.trueField;
    return {MagnificationText(figures, {}), TrueFieldText(figures, {})};
}

// Slow rows (wide fields traced through a 47.5 mm drawtube) and one without an eyepiece,
// removed, moved and edited round after round, each change made while the figures of the
// previous rows are coming in.
TEST_F(EyepieceRows, EditsWhileTracesRestartKeepEachRowsOwnFigures) {
    const EyepieceRowTexts slow[] = {
        {QStringLiteral("40/68"),
         QStringLiteral("40"),
         QStringLiteral("68"),
         QStringLiteral("46"),
         {}},
        {QStringLiteral("30/82"),
         QStringLiteral("30"),
         QStringLiteral("82"),
         QStringLiteral("42"),
         {}},
        {QStringLiteral("35/68"),
         QStringLiteral("35"),
         QStringLiteral("68"),
         QStringLiteral("41"),
         {}},
        {QStringLiteral("31/82"),
         QStringLiteral("31"),
         QStringLiteral("82"),
         QStringLiteral("42"),
         {}},
    };
    std::vector<EyepieceRowTexts> rows;
    for (int i = 0; i < 4; ++i)
        for (const EyepieceRowTexts& row : slow) rows.push_back(row);
    rows.insert(
        rows.begin() + 1,
        {QStringLiteral("sans oculaire"), QStringLiteral("x"), QStringLiteral("68"), {}, {}});
    EyepieceSetStore().Save(rows, {}, QStringLiteral("47.5"));

    ScriptedWindow window;
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(window.LastCompleted());
    Choose(window, QStringLiteral("myEyepiecesAction"));
    auto* eyepieces = window.findChild<EyepieceWindow*>(QStringLiteral("MesOculaires"));
    ASSERT_NE(eyepieces, nullptr);
    const TableCells table(*eyepieces, QStringLiteral("oculaires"));
    const TDesignValues& values = window.State().DesignValues;
    int changes = 0;
    QObject::connect(table.View()->model(), &QAbstractItemModel::dataChanged, [&] { ++changes; });

    // Every row shows its own eyepiece's figures or none at all; an edited row may keep the
    // figures of its eyepiece of before, greyed, until its own come.
    const QColor greyed = MeaningColour(Meaning::Stale, table.View()->palette());
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(table.rowCount(), static_cast<int>(rows.size()));
        for (int r = 0; r < table.rowCount(); ++r) {
            SCOPED_TRACE(r);
            const Expected expected = ExpectedFor(values, rows[r]);
            const QString magnification = table.Text(r, EyepieceWindow::kMagnification);
            if (expected.magnification.isEmpty()) {
                for (int c = EyepieceWindow::kMagnification; c < EyepieceWindow::kColumnCount; ++c)
                    EXPECT_TRUE(table.Text(r, c).isEmpty()) << c;
            } else if (!magnification.isEmpty() &&
                       table.Foreground(r, EyepieceWindow::kMagnification) != greyed) {
                EXPECT_EQ(magnification, expected.magnification);
                EXPECT_EQ(table.Text(r, EyepieceWindow::kTrueField), expected.trueField);
            }
        }
    };
    const auto noEyepiece = [&] {
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            if (rows[r][1] == QStringLiteral("x")) return r;
        return -1;
    };
    const QString focals[] = {QStringLiteral("31"), QStringLiteral("40"), QStringLiteral("35"),
                              QStringLiteral("30")};

    for (int round = 0; round < 32; ++round) {
        SCOPED_TRACE(round);
        const int n = static_cast<int>(rows.size());
        switch (round % 4) {
            case 0: {  // Supprimer, the last row every other time
                const int r = round % 8 == 0 ? n - 1 : (round * 7) % n;
                table.Select(r);
                Click(*eyepieces, QStringLiteral("supprimer"));
                rows.erase(rows.begin() + r);
                break;
            }
            case 1: {  // the row without an eyepiece goes down, or up from the bottom
                const int r = noEyepiece();
                const bool down = r + 1 < n;
                table.Select(r);
                Click(*eyepieces, down ? QStringLiteral("descendre") : QStringLiteral("monter"));
                std::swap(rows[r], rows[down ? r + 1 : r - 1]);
                break;
            }
            case 2: {  // Monter
                const int r = std::max(1, (round * 3) % n);
                table.Select(r);
                Click(*eyepieces, QStringLiteral("monter"));
                std::swap(rows[r], rows[r - 1]);
                break;
            }
            case 3: {  // another focal length typed into an eyepiece's row
                int r = (round * 5) % n;
                if (r == noEyepiece()) r = (r + 1) % n;
                const QString& focal = focals[(round / 4) % 4];
                table.Type(r, static_cast<int>(EyepieceColumn::Focal), focal);
                rows[r][1] = focal;
                break;
            }
        }
        check("after the change");
        // The next change comes as soon as the work has brought some figures of these rows.
        const int before = changes;
        ASSERT_TRUE(QTest::qWaitFor([&] { return changes > before || eyepieces->Ready(); }, 30000));
        check("with figures coming in");
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return eyepieces->Ready(); }, 60000));
    check("traced");
    // Traced to the end: every eyepiece has all its figures, none greyed.
    for (int r = 0; r < table.rowCount(); ++r) {
        if (ExpectedFor(values, rows[r]).magnification.isEmpty()) continue;
        SCOPED_TRACE(r);
        EXPECT_EQ(table.Text(r, EyepieceWindow::kMagnification),
                  ExpectedFor(values, rows[r]).magnification);
        EXPECT_EQ(table.Foreground(r, EyepieceWindow::kMagnification),
                  table.View()->palette().text().color());
        EXPECT_FALSE(table.Text(r, EyepieceWindow::kEdgeLeast).isEmpty());
        EXPECT_FALSE(table.Text(r, EyepieceWindow::kBoreNeeded).isEmpty());
        EXPECT_EQ(table.Foreground(r, EyepieceWindow::kEdgeMean),
                  table.View()->palette().text().color());
    }
}

}  // namespace
}  // namespace zyk::ui::test
