// SPDX-License-Identifier: GPL-3.0-or-later
// The windows in the program's two languages: a change of language rewrites every text at once,
// English fits the places the French texts were laid out for, and French comes back exactly as
// it was.

#include <gtest/gtest.h>
#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTableView>

#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include "table_cells.h"

#include <QAbstractAxis>
#include <QAbstractSeries>
#include <QChart>
#include <QChartView>

#include "about.h"
#include "app/startup.h"
#include "chooser/stock_chooser_window.h"
#include "eyepieces/eyepiece_window.h"
#include "illumination/illumination_window.h"
#include "plan/plan_canvas.h"
#include "plan/plan_window.h"
#include "scripted_window.h"
#include "settings/eyepiece_set.h"
#include "settings/settings.h"
#include "translate.h"

namespace zyk::ui::test {
namespace {

// Every text of the window a user reads, by control.
std::map<QString, QString> ShownTexts(MainWindow& window) {
    std::map<QString, QString> texts{{QStringLiteral("<title>"), window.windowTitle()}};
    for (QLabel* label : window.findChildren<QLabel*>())
        if (!label->objectName().isEmpty()) texts[label->objectName()] = label->text();
    for (QGroupBox* box : window.findChildren<QGroupBox*>())
        texts[box->objectName()] = box->title();
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->window() == &window) texts[button->objectName()] = button->text();
    for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
        texts[menu->objectName()] = menu->title();
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) texts[action->objectName()] = action->text();
    }
    for (QFileDialog* dialog : window.findChildren<QFileDialog*>())
        texts[dialog->objectName()] = dialog->nameFilters().join(QLatin1Char('|'));
    return texts;
}

// Texts that are the same in both languages: the mirror sizes of the shop, DistanceA's distance,
// the placeholders of the results, the diagram, the language menu, which names each language
// in itself, and the paper sizes, named as print dialogs name them.
bool SameInBothLanguages(const QString& name) {
    static const QStringList names = [] {
        QStringList list{QStringLiteral("Label16"),       QStringLiteral("Label26"),
                         QStringLiteral("diagram"),       QStringLiteral("languageMenu"),
                         QStringLiteral("unitMenu"),
                         QStringLiteral("frenchAction"),  QStringLiteral("englishAction"),
                         QStringLiteral("a4PaperAction"), QStringLiteral("letterPaperAction")};
        for (const QString& result : ResultNames()) list << result;
        return list;
    }();
    return names.contains(name);
}

// Whether any of the texts holds `part`.
bool AnyHolds(const std::map<QString, QString>& texts, const QString& part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const auto& entry) { return entry.second.contains(part); });
}

class Language : public ::testing::Test {
  protected:
    void TearDown() override { ApplyLanguage(zyk::Language::French); }
    ScriptedWindow window;
};

TEST_F(Language, EveryTextOfTheWindowChangesAtOnceAndFrenchComesBackByteForByte) {
    ApplyLanguage(zyk::Language::French);
    const std::map<QString, QString> french = ShownTexts(window);

    ApplyLanguage(zyk::Language::English);
    const std::map<QString, QString> english = ShownTexts(window);
    ASSERT_EQ(english.size(), french.size());
    for (const auto& [name, text] : french) {
        SCOPED_TRACE(name.toStdString());
        if (SameInBothLanguages(name)) {
            EXPECT_EQ(english.at(name), text);
        } else {
            EXPECT_NE(english.at(name), text);
        }
    }
    // A few in the words of English-speaking telescope makers.
    const std::pair<const char*, const char*> expected[] = {
        {"calculer", "Calculate"},
        {"annuler", "Quit"},
        {"fileMenu", "&File"},
        {"saveAsAction", "Save &As ..."},
        {"Label3", "Diagonal minor axis (outside), bevel:"},
        {"Label7", "Fully illuminated field (ZYK) ="},
        {"Label9", "Diagonal offset = "},
        {"OpenDialog1", "ZYK file (.zyk) (*.zyk)"},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(english.at(QString::fromUtf8(name)), QString::fromUtf8(text)) << name;

    ApplyLanguage(zyk::Language::French);
    EXPECT_EQ(ShownTexts(window), french);
}

// Counts the changes of language one widget receives.
class LanguageChanges : public QObject {
  public:
    explicit LanguageChanges(QObject* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) ++count;
        return false;
    }
    int count = 0;
};

// A change of language reaches every window once: at once, and not again when the change Qt
// posts for its own translator comes round (a window beside the main one would otherwise
// compute its table or its plan twice).
TEST_F(Language, EveryWindowRedoesItsTextsOnceForEachChange) {
    ApplyLanguage(zyk::Language::French);
    window.ChooseSecondaryCommand();
    auto* chooser = window.findChild<StockChooserWindow*>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(WaitUntilSettled([] { return true; }));
    for (zyk::Language language : {zyk::Language::English, zyk::Language::French,
                                   zyk::Language::French, zyk::Language::English}) {
        LanguageChanges main(&window), beside(chooser);
        ApplyLanguage(language);
        EXPECT_EQ(main.count, 1);
        EXPECT_EQ(beside.count, 1);
        ASSERT_TRUE(WaitUntilSettled([] { return true; }));
        EXPECT_EQ(main.count, 1) << "the main window again later";
        EXPECT_EQ(beside.count, 1) << "the chooser again later";
    }
}

// The controls stand at fixed pixels, laid out for the French captions: each English one must
// end where the French one had room, or it runs under a field or a figure. Run again at twice
// the scale (QT_SCALE_FACTOR=2), where the fonts' hinting differs.
TEST_F(Language, EveryEnglishCaptionFitsThePlaceOfItsFrenchOne) {
    ApplyLanguage(zyk::Language::English);
    window.show();

    QWidget* data = window.findChild<QWidget*>(QStringLiteral("inputsBox"));
    QWidget* results = window.findChild<QWidget*>(QStringLiteral("resultsBox"));
    ASSERT_NE(data, nullptr);
    ASSERT_NE(results, nullptr);
    for (QWidget* box : {data, results}) {
        for (QLabel* caption : box->findChildren<QLabel*>()) {
            if (SameInBothLanguages(caption->objectName())) continue;  // figures, not captions
            SCOPED_TRACE(caption->objectName().toStdString());
            const int inkedRight =
                caption->x() + caption->fontMetrics().horizontalAdvance(caption->text().trimmed());
            // Inside its group box's frame.
            EXPECT_LT(inkedRight, box->width() - 4);
            // Before the fields, the figures and the other labels of its own row.
            const QRect row(0, caption->y(), box->width(), caption->height());
            for (QWidget* other : box->findChildren<QWidget*>()) {
                if (other != caption && other->geometry().intersects(row) &&
                    other->x() > caption->x()) {
                    EXPECT_LT(inkedRight, other->x()) << other->objectName().toStdString();
                }
            }
        }
    }
    for (QGroupBox* box : window.findChildren<QGroupBox*>()) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_LT(box->fontMetrics().horizontalAdvance(box->title().trimmed()), box->width() - 16);
    }
    for (const char* name : {"calculer", "annuler"}) {
        auto* button = window.findChild<QPushButton*>(QString::fromUtf8(name));
        ASSERT_NE(button, nullptr);
        EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8);
    }
}

// The chooser's texts of every kind: fixed (title, headers, buttons), written with the table
// (remarks, the rows a flat too small for the design cannot serve) and with its picks (legend).
std::map<QString, QString> ChooserTexts(StockChooserWindow& chooser) {
    std::map<QString, QString> texts{{QStringLiteral("<title>"), chooser.windowTitle()}};
    for (QLabel* label : chooser.findChildren<QLabel*>())
        texts[QStringLiteral("label ") + QString::number(texts.size())] = label->text();
    for (QPushButton* button : chooser.findChildren<QPushButton*>())
        texts[QStringLiteral("button ") + button->text()] = button->text();
    const TableCells table(chooser, QStringLiteral("table"));
    for (int c = 0; c < table.columnCount(); ++c)
        texts[QStringLiteral("header %1").arg(c)] = table.Header(c);
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            texts[QStringLiteral("cell %1 %2").arg(r).arg(c)] = table.Text(r, c);
    return texts;
}

TEST_F(Language, TheChooserFollowsAChangeOfLanguageWithItsTableAndItsPicks) {
    window.show();
    Choose(window, QStringLiteral("chooseSecondaryAction"));
    auto* chooser = window.findChild<StockChooserWindow*>(QStringLiteral("ChoixSecondaire"));
    ASSERT_NE(chooser, nullptr);
    // A change of language computes the table again; the texts are whole once it is in.
    const auto settledOn = [&](const std::function<bool(const std::map<QString, QString>&)>& done) {
        return QTest::qWaitFor([&] { return chooser->Ready() && done(ChooserTexts(*chooser)); },
                               30000);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->Ready(); }, 30000));
    const std::map<QString, QString> french = ChooserTexts(*chooser);
    ASSERT_TRUE(AnyHolds(french, QStringLiteral("plein champ")));

    ApplyLanguage(zyk::Language::English);
    ASSERT_TRUE(settledOn([&](const auto& texts) {
        return AnyHolds(texts, QStringLiteral("<b>full field</b>: the smallest diagonal"));
    }));
    const std::map<QString, QString> english = ChooserTexts(*chooser);
    EXPECT_EQ(english.at(QStringLiteral("<title>")), QStringLiteral("Choosing the Diagonal"));
    EXPECT_EQ(english.at(QStringLiteral("header 6")), QStringLiteral("Offset"));
    EXPECT_TRUE(AnyHolds(english, QStringLiteral("design")));
    EXPECT_TRUE(AnyHolds(english, QStringLiteral("Diagonal too small!")));
    for (const char* french_word : {"plein champ", "conception", "trop petit"})
        EXPECT_FALSE(AnyHolds(english, QString::fromUtf8(french_word))) << french_word;
    // The figures are the same in both languages: the design's row (the 70 mm flat) has its
    // ZYK on either.
    int design = 0;
    while (french.count(QStringLiteral("cell %1 0").arg(design)) &&
           french.at(QStringLiteral("cell %1 0").arg(design)) != QStringLiteral("70"))
        ++design;
    const QString zyk = QStringLiteral("cell %1 3").arg(design);
    ASSERT_TRUE(french.count(zyk));
    EXPECT_EQ(french.at(zyk), QStringLiteral("20.75 mm"));
    EXPECT_EQ(english.at(zyk), french.at(zyk));

    ApplyLanguage(zyk::Language::French);
    EXPECT_TRUE(settledOn([&](const auto& texts) { return texts == french; }));
}

// "Mes oculaires": its own texts, the figures' words (the focus's verdict) and the state's lines,
// with the focuser's inputs under the table.
std::map<QString, QString> EyepieceTexts(EyepieceWindow& eyepieces) {
    std::map<QString, QString> texts{{QStringLiteral("<title>"), eyepieces.windowTitle()}};
    int n = 0;
    for (QLabel* label : eyepieces.findChildren<QLabel*>())
        texts[QStringLiteral("label %1").arg(n++)] = label->text();
    for (QPushButton* button : eyepieces.findChildren<QPushButton*>())
        texts[button->objectName() + QStringLiteral(" ") + QString::number(n++)] = button->text();
    for (QLineEdit* edit : eyepieces.findChildren<QLineEdit*>()) {
        texts[edit->objectName() + QStringLiteral(" tip")] = edit->toolTip();
        texts[edit->objectName() + QStringLiteral(" placeholder")] = edit->placeholderText();
    }
    const TableCells table(eyepieces, QStringLiteral("oculaires"));
    for (int c = 0; c < table.columnCount(); ++c) {
        texts[QStringLiteral("header %1").arg(c)] = table.Header(c);
        texts[QStringLiteral("tip %1").arg(c)] = table.HeaderTip(c);
    }
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            texts[QStringLiteral("cell %1 %2").arg(r).arg(c)] = table.Text(r, c);
    return texts;
}

TEST_F(Language, MesOculairesFollowsAChangeOfLanguageWithItsFiguresAndTheFocuser) {
    QSettings().clear();
    // One eyepiece that focuses, one whose focus lies beyond the travel.
    EyepieceSetStore().Save(
        {{QStringLiteral("Plössl 12"), QStringLiteral("12"), QStringLiteral("52"), {}, {}},
         {QStringLiteral("Barlow"),
          QStringLiteral("9"),
          QStringLiteral("52"),
          {},
          QStringLiteral("-90")}},
        QStringLiteral("40"), QStringLiteral("47"));
    Choose(window, QStringLiteral("myEyepiecesAction"));
    auto* eyepieces = window.findChild<EyepieceWindow*>(QStringLiteral("MesOculaires"));
    ASSERT_NE(eyepieces, nullptr);
    Click(window, QStringLiteral("calculer"));
    const auto settledOn = [&](const std::function<bool(const std::map<QString, QString>&)>& done) {
        return QTest::qWaitFor(
            [&] { return eyepieces->Ready() && done(EyepieceTexts(*eyepieces)); }, 30000);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return eyepieces->Ready(); }, 30000));
    const std::map<QString, QString> french = EyepieceTexts(*eyepieces);
    ASSERT_TRUE(AnyHolds(french, QStringLiteral("course insuffisante")));

    ApplyLanguage(zyk::Language::English);
    ASSERT_TRUE(settledOn(
        [&](const auto& texts) { return AnyHolds(texts, QStringLiteral("Design: D 300 mm")); }));
    const std::map<QString, QString> english = EyepieceTexts(*eyepieces);
    EXPECT_EQ(english.at(QStringLiteral("<title>")), QStringLiteral("My Eyepieces"));
    for (const char* text : {"Travel\nneeded", "travel too short", "your focuser: 47.0 mm",
                             "Focuser travel (mm):", "How far the focuser racks out"})
        EXPECT_TRUE(AnyHolds(english, QString::fromUtf8(text))) << text;
    for (const char* text : {"Conception", "course insuffisante", "porte-oculaire", "Fermer"})
        EXPECT_FALSE(AnyHolds(english, QString::fromUtf8(text))) << text;

    ApplyLanguage(zyk::Language::French);
    EXPECT_TRUE(settledOn([&](const auto& texts) { return texts == french; }));
    QSettings().clear();
}

// The illumination window's texts, its plot's title, axes and curves' names included.
std::map<QString, QString> IlluminationTexts(IlluminationWindow& illumination) {
    std::map<QString, QString> texts{{QStringLiteral("<title>"), illumination.windowTitle()}};
    int n = 0;
    for (QLabel* label : illumination.findChildren<QLabel*>())
        texts[QStringLiteral("label %1").arg(n++)] = label->text();
    for (QAbstractButton* button : illumination.findChildren<QAbstractButton*>())
        texts[QStringLiteral("button %1").arg(n++)] = button->text();
    const QChart* chart = illumination.findChild<QChartView*>(QStringLiteral("courbe"))->chart();
    texts[QStringLiteral("plot")] = chart->title();
    for (QAbstractAxis* axis : chart->axes())
        texts[QStringLiteral("axis %1").arg(n++)] = axis->titleText();
    for (QAbstractSeries* series : chart->series())
        texts[QStringLiteral("curve %1").arg(n++)] = series->name();
    return texts;
}

TEST_F(Language, TheIlluminationWindowFollowsAChangeOfLanguageWithItsPlotAndFigures) {
    Choose(window, QStringLiteral("fieldIlluminationAction"));
    auto* illumination = window.findChild<IlluminationWindow*>(QStringLiteral("EclairementChamp"));
    ASSERT_NE(illumination, nullptr);
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return illumination->Ready(); }, 30000));
    const std::map<QString, QString> french = IlluminationTexts(*illumination);
    ASSERT_TRUE(AnyHolds(french, QStringLiteral("Rayon où la lumière passe sous")));

    // The figures are written again at once, from the trace already made.
    ApplyLanguage(zyk::Language::English);
    const std::map<QString, QString> english = IlluminationTexts(*illumination);
    EXPECT_EQ(english.at(QStringLiteral("<title>")), QStringLiteral("Field illumination"));
    EXPECT_EQ(english.at(QStringLiteral("plot")), QStringLiteral("Field illumination (ray trace)"));
    for (const char* text : {"Design: D 300 mm", "Radius where the light falls below",
                             "towards the open end", "field radius on the sky (arcminutes)",
                             "full illumination (ZYK)", "Export the map ...", "focuser not traced"})
        EXPECT_TRUE(AnyHolds(english, QString::fromUtf8(text))) << text;
    for (const char* text :
         {"Conception", "Rayon", "lumière", "Bord", "vers", "Fermer", "oculaire"})
        EXPECT_FALSE(AnyHolds(english, QString::fromUtf8(text))) << text;
    // The same figures in both: the traced least at the eyepiece's edge.
    EXPECT_EQ(illumination->TracesComputed(), 1);

    ApplyLanguage(zyk::Language::French);
    EXPECT_EQ(IlluminationTexts(*illumination), french);
}

TEST_F(Language, ThePlanWindowAndItsPlanFollowAChangeOfLanguage) {
    Choose(window, QStringLiteral("planAction"));
    auto* plan = window.findChild<PlanWindow*>(QStringLiteral("PlanTelescope"));
    ASSERT_NE(plan, nullptr);
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return plan->PlansComputed() == 1; }, 30000));
    const PlanDrawing french = *plan->Canvas().Plan();

    // The plan's texts are written as it is built: it is built again.
    ApplyLanguage(zyk::Language::English);
    EXPECT_EQ(plan->windowTitle(), QStringLiteral("Telescope plan"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return plan->PlansComputed() == 2; }, 30000));
    const PlanDrawing& english = *plan->Canvas().Plan();
    EXPECT_EQ(english.section.title, "Section through the tube's axis and the focuser's axis");
    EXPECT_EQ(english.endView.title, "View from the open end of the tube");
    ASSERT_EQ(english.section.dimensions.size(), french.section.dimensions.size());
    for (std::size_t i = 0; i < french.section.dimensions.size(); ++i) {
        // The same drawing, with its words in English.
        EXPECT_EQ(english.section.dimensions[i].from.x, french.section.dimensions[i].from.x);
        EXPECT_EQ(english.section.dimensions[i].to.y, french.section.dimensions[i].to.y);
    }
    std::string notes;
    for (const auto& note : english.section.notes) notes += note.text + "\n";
    for (const char* french_word : {"secondaire", "plan focal", "porte-oculaire", "Flèche"})
        EXPECT_EQ(notes.find(french_word), std::string::npos) << french_word;
    EXPECT_NE(notes.find("Sagitta (paraboloid)"), std::string::npos) << notes;
    QStringList shown;
    for (QLabel* label : plan->findChildren<QLabel*>()) shown << label->text();
    EXPECT_TRUE(shown.join(QLatin1Char('|')).contains(QStringLiteral("On-screen scale 1:")))
        << shown.join(QLatin1Char('|')).toStdString();

    ApplyLanguage(zyk::Language::French);
    ASSERT_TRUE(QTest::qWaitFor([&] { return plan->PlansComputed() == 3; }, 30000));
    EXPECT_EQ(plan->Canvas().Plan()->section.title, french.section.title);
    EXPECT_EQ(plan->windowTitle(), QStringLiteral("Plan du télescope"));
}

// "Langue / Language": the choice changes the window at once, is kept, and the next start takes
// it; "Automatique" goes back to the environment's language (French under the C locale, where
// LANGUAGE does not count).
TEST_F(Language, TheLanguageMenuSwitchesAtOnceAndTheNextStartKeepsTheChoice) {
    QSettings().clear();
    const QByteArray lcAll = qgetenv("LC_ALL");
    qputenv("LC_ALL", "C");
    const auto checked = [](MainWindow& form) {
        QStringList names;
        for (const char* name : {"automaticLanguageAction", "frenchAction", "englishAction"})
            if (form.findChild<QAction*>(QString::fromUtf8(name))->isChecked())
                names << QString::fromUtf8(name);
        return names;
    };
    EXPECT_EQ(checked(window), QStringList{QStringLiteral("automaticLanguageAction")});

    Choose(window, QStringLiteral("englishAction"));
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("calculer"))->text(),
              QStringLiteral("Calculate"));
    EXPECT_EQ(KeptLanguage(), zyk::Language::English);
    {
        // The next start, as main() makes it.
        ApplyLanguage(zyk::Language::French);
        ApplyLanguage(StartLanguage());
        ScriptedWindow next;
        EXPECT_EQ(next.findChild<QPushButton*>(QStringLiteral("calculer"))->text(),
                  QStringLiteral("Calculate"));
        EXPECT_EQ(checked(next), QStringList{QStringLiteral("englishAction")});
    }

    Choose(window, QStringLiteral("automaticLanguageAction"));
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("calculer"))->text(),
              QStringLiteral("Calculer"));
    EXPECT_EQ(KeptLanguage(), std::nullopt);
    EXPECT_EQ(QSettings().value(QStringLiteral("langue")).toString(), QStringLiteral("auto"));
    // A damaged choice reads as "Automatique".
    QSettings().setValue(QStringLiteral("langue"), QStringLiteral("klingon"));
    EXPECT_EQ(KeptLanguage(), std::nullopt);
    EXPECT_EQ(StartLanguage(), zyk::Language::French);

    if (lcAll.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", lcAll);
    QSettings().clear();
}

// "A propos ...": the program's words in English, the club's name and address as it writes them.
TEST(AboutBox, SpeaksTheProgramsLanguage) {
    const std::string french = AboutText();
    ApplyLanguage(zyk::Language::English);
    const std::string english = AboutText();
    ApplyLanguage(zyk::Language::French);
    EXPECT_EQ(
        english,
        "freely distributed software 'ZYK' version 2.00 - 2007\r\n(adapted to Windows XP)\r\n\r\n"
        "Club d'Astronomie TALVEN\r\n1 rue de l'Exemple\r\n00000 Exempleville - France\r\n"
        "Email: club@example.org\r\n\r\nAuthor's email: auteur@example.org");
    EXPECT_EQ(AboutText(), french);
}

TEST(QtTexts, StandardButtonsSpeakTheProgramsLanguage) {
    auto shown = [] {
        QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
        return std::pair(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
                         buttons.button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')));
    };
    ASSERT_TRUE(ApplyLanguage(zyk::Language::French));
    EXPECT_EQ(shown(), std::pair(QStringLiteral("Annuler"), QStringLiteral("Ouvrir")));
    ApplyLanguage(zyk::Language::English);
    EXPECT_EQ(shown(), std::pair(QStringLiteral("Cancel"), QStringLiteral("Open")));
    ASSERT_TRUE(ApplyLanguage(zyk::Language::French));
    EXPECT_EQ(shown(), std::pair(QStringLiteral("Annuler"), QStringLiteral("Ouvrir")));
}

}  // namespace
}  // namespace zyk::ui::test
