// SPDX-License-Identifier: GPL-3.0-or-later
// The focuser's drawtube in the windows: its bore typed beside the travel and kept across a
// restart, a bad one refused; the eyepiece table, the illumination window and the chooser all
// traced with it, and following a change of it.

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>

#include <QTest>
#include <memory>
#include "table_cells.h"

#include "chooser/stock_chooser_window.h"
#include "drawing/completed_design.h"
#include "eyepieces/eyepiece_window.h"
#include "illumination/illumination_window.h"
#include "plan/plan_canvas.h"
#include "plan/plan_window.h"
#include "scripted_window.h"
#include "settings/eyepiece_set.h"

namespace zyk::ui::test {
namespace {

class Focuser : public ::testing::Test {
  protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }

    template <class W>
    static W* Open(MainWindow& window, const char* action, const char* name) {
        Choose(window, QString::fromLatin1(action));
        auto* opened = window.findChild<W*>(QString::fromLatin1(name));
        if (!opened) throw std::runtime_error(std::string("no window ") + name);
        return opened;
    }
    // Types into the focuser's box as a user does: the value counts once the box is left.
    static void TypeBore(QWidget& eyepieces, const QString& text) {
        QLineEdit* bore = Edit(eyepieces, QStringLiteral("porteOculaire"));
        bore->setText(text);
        emit bore->editingFinished();
    }
    // A 300 mm f/4 whose 2-inch focuser cuts a 30 mm / 82° eyepiece: its inner end racked in
    // lies at C = 165 mm, inside the tube's inner radius of 170 mm.
    static void TypeDesign(MainWindow& window) {
        const std::pair<const char*, const char*> fields[] = {
            {"dia1t", "300"},     {"foc1t", "1200"},   {"sec1t", "70"},     {"chanf1t", "1"},
            {"dist_fst1", "170"}, {"dist_fst2", "5"},  {"dist_fst3", "60"}, {"dist_fst4", "20"},
            {"dist_aet", "150"},  {"dist_adt", "165"}, {"foc1ot", "30"},    {"cha1at", "82"}};
        for (const auto& [field, text] : fields)
            Type(window, QString::fromLatin1(field), QString::fromLatin1(text));
    }
    static void KeepWideEyepiece() {
        EyepieceSetStore().Save({{QStringLiteral("Grand champ 30"),
                                  QStringLiteral("30"),
                                  QStringLiteral("82"),
                                  {},
                                  QStringLiteral("5")}},
                                {}, {});
    }
    static int Column(const TableCells& table, const QString& title) {
        for (int c = 0; c < table.columnCount(); ++c)
            if (table.Header(c).simplified() == title) return c;
        return -1;
    }
};

TEST_F(Focuser, ABoreIsReadWithEitherSeparatorInItsUnitAndAboveZero) {
    struct Case {
        const char* text;
        std::optional<double> bore;
        bool bad;
    };
    const Case cases[] = {
        {"", std::nullopt, false},   {"  ", std::nullopt, false},   {"47", 47.0, false},
        {"47,5", 47.5, false},       {" 31.75 ", 31.75, false},     {"0", std::nullopt, true},
        {"-47", std::nullopt, true}, {"47 mm", 47.0, false},        {"1e999", std::nullopt, true},
        {"2 in", 50.8, false},       {"47 cm", std::nullopt, true}};
    for (const Case& c : cases) {
        bool bad = !c.bad;
        EXPECT_EQ(ReadBore(QString::fromUtf8(c.text), &bad), c.bore) << c.text;
        EXPECT_EQ(bad, c.bad) << c.text;
    }
}

// The bore is the user's equipment: typed once, it comes back in the next session; a bad one
// stays as typed, red with its reason, and traces nothing.
TEST_F(Focuser, TheBoreIsKeptAcrossARestartAndABadOneIsNotUsed) {
    {
        ScriptedWindow window;
        auto* eyepieces = Open<EyepieceWindow>(window, "myEyepiecesAction", "MesOculaires");
        TypeBore(*eyepieces, QStringLiteral("47,5"));
        EXPECT_EQ(EyepieceSetStore().Bore(), 47.5);
    }
    ScriptedWindow window;
    auto* eyepieces = Open<EyepieceWindow>(window, "myEyepiecesAction", "MesOculaires");
    QLineEdit* bore = Edit(*eyepieces, QStringLiteral("porteOculaire"));
    EXPECT_EQ(bore->text(), QStringLiteral("47,5"));
    EXPECT_TRUE(bore->styleSheet().isEmpty());

    TypeBore(*eyepieces, QStringLiteral("deux pouces"));
    EXPECT_FALSE(bore->styleSheet().isEmpty());
    EXPECT_TRUE(bore->toolTip().startsWith(QStringLiteral("Diamètre incorrect")));
    EXPECT_EQ(EyepieceSetStore().BoreText(), QStringLiteral("deux pouces"));
    EXPECT_EQ(EyepieceSetStore().Bore(), std::nullopt);
    EXPECT_EQ(KeptSheetInputs(EyepieceSetStore()).bore, std::nullopt);
}

// A bore typed in "Mes oculaires" is traced by the table and the illumination window, which
// says so in its header line, and the figures it cuts come down.
TEST_F(Focuser, TheTableAndTheIlluminationWindowFollowAChangeOfBore) {
    KeepWideEyepiece();
    ScriptedWindow window;
    TypeDesign(window);
    auto* eyepieces = Open<EyepieceWindow>(window, "myEyepiecesAction", "MesOculaires");
    auto* plot = Open<IlluminationWindow>(window, "fieldIlluminationAction", "EclairementChamp");
    Click(window, QStringLiteral("calculer"));
    const auto allReady = [&] {
        return QTest::qWaitFor([&] { return eyepieces->Ready() && plot->Ready(); }, 50000);
    };
    ASSERT_TRUE(allReady());

    const TableCells table(*eyepieces, QStringLiteral("oculaires"));
    const int boreColumn = Column(table, QStringLiteral("Porte-oculaire nécessaire"));
    ASSERT_GE(boreColumn, 0);
    EXPECT_EQ(table.Text(0, boreColumn), QStringLiteral("—"));
    EXPECT_FALSE(plot->Report()->boreNeeded);
    EXPECT_TRUE(Label(*plot, QStringLiteral("etat"))
                    ->text()
                    .contains(QStringLiteral("porte-oculaire non tracé")));
    const double edgeWithout = plot->Report()->edge.least;

    TypeBore(*eyepieces, QStringLiteral("47"));
    ASSERT_TRUE(allReady());
    // The design's eyepiece (y = 0) has its drawtube racked out by 'x': C + 20 mm.
    ASSERT_TRUE(plot->Report()->drawtubeEnd && plot->Report()->boreNeeded);
    EXPECT_EQ(*plot->Report()->drawtubeEnd, 185.0);
    EXPECT_GT(*plot->Report()->boreNeeded, 47.0);
    EXPECT_LT(plot->Report()->edge.least, edgeWithout);
    EXPECT_TRUE(Label(*plot, QStringLiteral("etat"))
                    ->text()
                    .contains(QStringLiteral("porte-oculaire de 47.0 mm tracé")));
    EXPECT_TRUE(Label(*plot, QStringLiteral("chiffres"))
                    ->text()
                    .contains(QStringLiteral("il coupe la lumière")));

    // The eyepiece racked out by 'x' − y = 15 mm needs more than the bore: its cell in red, and
    // the line under the table names it.
    const QString needed = table.Text(0, boreColumn);
    ASSERT_TRUE(needed.endsWith(QStringLiteral(" mm"))) << needed.toStdString();
    EXPECT_GT(needed.chopped(3).toDouble(), 47.0);
    EXPECT_EQ(table.Foreground(0, boreColumn), QColor(176, 0, 0));
    EXPECT_TRUE(Label(*eyepieces, QStringLiteral("etat"))
                    ->text()
                    .contains(QStringLiteral("il coupe la lumière de : Grand champ 30")));

    // A bore wider than any need cuts nothing: the eyepiece's cell back in the text's colour.
    // (The illumination window, closed, traces nothing meanwhile.)
    plot->close();
    TypeBore(*eyepieces, QStringLiteral("80"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return eyepieces->Ready(); }, 50000));
    EXPECT_NE(table.Foreground(0, boreColumn), QColor(176, 0, 0));
    EXPECT_TRUE(Label(*eyepieces, QStringLiteral("etat"))
                    ->text()
                    .contains(QStringLiteral("il ne coupe la lumière d'aucun oculaire")));
}

// The chooser weighs its rows with the kept bore and says so; a bore that cuts lowers the field
// light of the design's own flat.
TEST_F(Focuser, TheChooserFollowsAChangeOfBore) {
    KeepWideEyepiece();
    ScriptedWindow window;
    TypeDesign(window);
    auto* chooser = Open<StockChooserWindow>(window, "chooseSecondaryAction", "ChoixSecondaire");
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->Ready(); }, 50000));
    EXPECT_TRUE(Label(*chooser, QStringLiteral("porteOculaire"))
                    ->text()
                    .contains(QStringLiteral("porte-oculaire non tracé")));
    const TableCells stock(*chooser, QStringLiteral("table"));
    const int lightColumn = Column(stock, QStringLiteral("Lumière du champ"));
    ASSERT_GE(lightColumn, 0);
    int own = -1;
    for (int r = 0; r < stock.rowCount(); ++r)
        if (stock.Text(r, 0) == QStringLiteral("70")) own = r;
    ASSERT_GE(own, 0);
    const auto light = [&] {
        return stock.Text(own, lightColumn).split(QLatin1Char(' ')).front().toDouble();
    };
    const double without = light();
    const int tables = chooser->TablesComputed();

    EyepieceSetStore& store = window.App().Eyepieces();
    store.Save(store.Rows(), store.TravelText(), QStringLiteral("47"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->TablesComputed() > tables; }, 50000));
    EXPECT_TRUE(Label(*chooser, QStringLiteral("porteOculaire"))
                    ->text()
                    .contains(QStringLiteral("porte-oculaire de 47.0 mm tracé")));
    EXPECT_LT(light(), without);
}

// The plan draws the kept drawtube at its bore, racked out for the design's eyepiece, and draws
// it again when the bore changes.
TEST_F(Focuser, ThePlanDrawsTheDrawtubeAndFollowsItsBore) {
    EyepieceSetStore().Save({}, {}, QStringLiteral("47"));
    ScriptedWindow window;
    TypeDesign(window);
    auto* plan = Open<PlanWindow>(window, "planAction", "PlanTelescope");
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return plan->PlansComputed() >= 1; }, 20000));
    const auto drawn = [&] { return plan->Canvas().Plan()->geometry; };
    EXPECT_EQ(drawn().focuserBore, 47.0);
    ASSERT_TRUE(drawn().drawtubeEnd);
    EXPECT_EQ(*drawn().drawtubeEnd, 185.0);
    int stopped = 0;
    for (const analysis::PlanBeam& beam : drawn().section.beams)
        for (const analysis::PlanRay& ray : beam.rays)
            stopped += ray.stop == analysis::RayStop::Drawtube;
    EXPECT_GT(stopped, 0);

    const int plans = plan->PlansComputed();
    window.App().Eyepieces().Save({}, {}, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return plan->PlansComputed() > plans; }, 20000));
    EXPECT_FALSE(drawn().drawtubeEnd);
    EXPECT_NE(drawn().focuserBore, 47.0);
}

}  // namespace
}  // namespace zyk::ui::test
