// SPDX-License-Identifier: GPL-3.0-or-later
// The window as laid out at start-up: controls, places, sizes, captions, colours, fonts, tab
// order and menu, checked against the window's tables.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "scripted_window.h"

namespace zyk::ui::test {
namespace {

struct Placed {
    const char* name;
    const char* parent;  // "" for the client area
    int left, top, width, height;
    const char* caption;  // group box title, button caption or field text; "" for none
};

// No layout manager places these controls: each stands at fixed pixels beside the diagram, whose
// letters (A., B., C., D.) the captions name. Nothing but this table notices a control that a
// change moves, resizes, renames or puts in another box. The edit fields' texts are the default
// design, so a window just opened calculates that design.
const Placed kControls[] = {
    {"inputsBox", "", 7, 5, 354, 244, "Données ... (en mm)  -  (P.oc. = porte-oculaire) "},
    {"resultsBox", "", 7, 255, 354, 354,
     "Résultats ...     (Diamètre moyen de la Lune = 0.52° soit 31.5') "},
    {"calculer", "", 367, 576, 202, 33, "Calculer"},
    {"annuler", "", 592, 576, 209, 33, "Quitter"},
    {"designationBox", "", 376, 8, 425, 38, "Désignation ..."},
    {"diagram", "", 366, 56, 436, 510, ""},
    {"dia1t", "inputsBox", 279, 16, 66, 21, "300"},
    {"foc1t", "inputsBox", 279, 44, 66, 21, "1500"},
    {"sec1t", "inputsBox", 279, 81, 33, 21, "70"},
    {"chanf1t", "inputsBox", 317, 81, 27, 21, "1"},
    {"dist_fst1", "inputsBox", 184, 114, 40, 21, "170"},
    {"dist_fst2", "inputsBox", 230, 114, 34, 21, "10"},
    {"dist_fst3", "inputsBox", 270, 114, 34, 21, "40"},
    {"dist_fst4", "inputsBox", 310, 114, 34, 21, "30"},
    {"dist_aet", "inputsBox", 279, 157, 66, 21, "200"},
    {"dist_adt", "inputsBox", 279, 184, 66, 21, "160"},
    {"foc1ot", "inputsBox", 280, 216, 30, 21, "12"},
    {"cha1at", "inputsBox", 315, 216, 30, 21, "82"},
    {"designation1t", "designationBox", 0, 16, 425, 21, "Dobson de 300mm du Club d'Astronomie TALVEN"},
};

struct LabelRow {
    const char* name;
    const char* parent;
    int left, top;
    int designWidth;  // width in the design font
    const char* caption;
};

// Every label sizes itself to its text. A label wider than its text covers the field beside it,
// a label taller than 13 pixels covers the result row below (the rows are 13 pixels apart), and
// a font other than the window's shows as widths off the design's. A caption with a letter
// changed is a different question to the user, hence the exact texts. The result labels start
// as "." (three pixels) so that nothing computed is shown before a run.
const LabelRow kLabels[] = {
    {"Label1", "inputsBox", 13, 20, 214, "Diamètre du miroir primaire  (surface optique) :"},
    {"Label2", "inputsBox", 13, 44, 119, "Focale du miroir primaire :"},
    {"Label3", "inputsBox", 13, 68, 246,
     "Petit axe du miroir secondaire (extérieur) , chanfrein :"},
    {"Label4", "inputsBox", 13, 120, 156, "Distance (A.) secondaire / foyer :"},
    {"Label18", "inputsBox", 13, 162, 234,
     "Distance (B.) axe P.oc. / ext. tube (ou baffle '-B') :"},
    {"Label22", "inputsBox", 13, 188, 237,
     "Distance (C.) secondaire / P.oc. (ou 1ière lentille) :"},
    {"Label27", "inputsBox", 13, 219, 252,
     "Focale de l'oculaire (en mm) , Champ apparent (en °) :"},
    {"Label16", "inputsBox", 13, 81, 219, "25 28 30 32 35 37 40 42 45 47 50 52 60 70 ..."},
    {"Label23", "inputsBox", 13, 94, 203, "Chanfrein : ~0.5mm jusqu'à 60 , 1mm après"},
    {"Label25", "inputsBox", 13, 136, 252,
     "(D. intérieur /2 + Epaisseur tube + Hauteur P.oc. + 'x')"},
    {"Label26", "inputsBox", 287, 136, 55, "(A. = 250.0)"},
    {"Label15", "resultsBox", 13, 20, 69, "Rapport F/D ="},
    {"Label5", "resultsBox", 13, 33, 163, "Flèche du miroir primaire (sphère) ="},
    {"Label13", "resultsBox", 13, 46, 173, "Flèche du miroir  (paraboloïde rév.) ="},
    {"Label24", "resultsBox", 13, 59, 160, "Erreur de mise au point tolérable ="},
    {"Label11", "resultsBox", 13, 78, 155, "Grand axe du miroir secondaire ="},
    {"label6", "resultsBox", 13, 91, 218, "Obstruction centrale (idéal < 0.3 voir < 0.25) = "},
    {"Label7", "resultsBox", 13, 111, 153, "Champ de pleine lumière (ZYK) ="},
    {"Label8", "resultsBox", 13, 124, 124, "Champ de pleine lumière ="},
    {"Label12", "resultsBox", 13, 137, 310,
     "(/ miroir secondaire sans l'obstruction éventuelle du tube ou autre)"},
    {"Label20", "resultsBox", 13, 156, 171, "Diamètre de la tache de diffraction ="},
    {"Label14", "resultsBox", 13, 169, 224, "Longueur de l'aigrette au bord du ZYK (Coma) ="},
    {"Label9", "resultsBox", 13, 189, 190, "Décalage du miroir secondaire (offset) = "},
    {"Label10", "resultsBox", 13, 202, 248,
     "(vers le miroir primaire et à l'opposé du porte-oculaire)"},
    {"Label19", "resultsBox", 13, 221, 245,
     "Diamètre (B.) intérieur minimum du tube (ou baffle) = "},
    {"Label21", "resultsBox", 13, 241, 249,
     "Diamètre (C.) intérieur minimum du P.oc. (ou lentille) ="},
    {"Label31", "resultsBox", 13, 261, 212, "Distance (D.) de réglage maxi. ('-y' = 25mm) ="},
    {"Label17", "resultsBox", 13, 281, 232, "Grossissement avec l'oculaire , Diamètre pupille ="},
    {"Label28", "resultsBox", 13, 301, 225, "Champ réel de vision sur le ciel avec l'oculaire ="},
    {"Label29", "resultsBox", 13, 321, 236, "Lumière du miroir au bord du champ de l'oculaire ="},
    {"Label30", "resultsBox", 13, 336, 215, "(= vignetage - en visuel , 70% est acceptable)"},
    {"res10", "resultsBox", 268, 20, 3, "."},
    {"res1", "resultsBox", 268, 33, 3, "."},
    {"res7", "resultsBox", 268, 46, 3, "."},
    {"res13", "resultsBox", 268, 59, 3, "."},
    {"res6", "resultsBox", 268, 78, 3, "."},
    {"res2", "resultsBox", 268, 91, 3, "."},
    {"res3", "resultsBox", 268, 111, 3, "."},
    {"res4", "resultsBox", 268, 124, 3, "."},
    {"res8", "resultsBox", 268, 156, 3, "."},
    {"res9", "resultsBox", 268, 169, 3, "."},
    {"res5", "resultsBox", 268, 189, 3, "."},
    {"res11", "resultsBox", 268, 221, 3, "."},
    {"res12", "resultsBox", 268, 241, 3, "."},
    {"res33", "resultsBox", 268, 261, 3, "."},
    {"res32", "resultsBox", 268, 281, 3, "."},
    {"res30", "resultsBox", 268, 301, 3, "."},
    {"res31", "resultsBox", 268, 321, 3, "."},
};

// Liberation Sans stands in for the design font: its label widths may differ by this share.
constexpr double kFontWidthTolerance = 0.06;

struct Background {
    const char* name;
    QColor colour;
};

// The colours pick out what a maker acts on: red for the distance A worked out from the tube
// and the focuser, yellow for the fully lit field, fuchsia for the tube's and the focuser's inner
// diameters and the focusing distance. Any other label with a background of its own would mark a
// figure as one of these; a background wider than the text would show a coloured bar where no
// figure is.
const Background kBackgrounds[] = {
    {"Label26", QColor(255, 0, 0)}, {"res3", QColor(255, 255, 0)},  {"res4", QColor(255, 255, 0)},
    {"res11", QColor(255, 0, 255)}, {"res12", QColor(255, 0, 255)}, {"res33", QColor(255, 0, 255)},
};

class WindowLayout : public ::testing::Test {
  protected:
    ScriptedWindow window;

    QWidget* ParentOf(const char* parent) {
        if (*parent == '\0') return window.centralWidget();
        return window.findChild<QWidget*>(QString::fromUtf8(parent));
    }
};

QString ShownCaption(QWidget* widget) {
    if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->title();
    if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    return QStringLiteral("<unknown kind>");
}

TEST_F(WindowLayout, ControlsStandAtTheirPlaceWithTheirSizeAndCaption) {
    for (const Placed& row : kControls) {
        SCOPED_TRACE(row.name);
        auto* control = window.findChild<QWidget*>(QString::fromUtf8(row.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget(), ParentOf(row.parent));
        EXPECT_EQ(control->geometry(), QRect(row.left, row.top, row.width, row.height));
        EXPECT_EQ(ShownCaption(control), QString::fromUtf8(row.caption));
    }
}

TEST_F(WindowLayout, LabelsFitTheirTextThirteenPixelsHigh) {
    for (const LabelRow& row : kLabels) {
        SCOPED_TRACE(row.name);
        auto* label = window.findChild<QLabel*>(QString::fromUtf8(row.name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->parentWidget(), ParentOf(row.parent));
        EXPECT_EQ(label->text(), QString::fromUtf8(row.caption));
        // DistanceA is right-justified: its right edge stays where the design's ends.
        if (label->objectName() == QStringLiteral("Label26")) {
            EXPECT_EQ(label->x() + label->width(), row.left + row.designWidth);
        } else {
            EXPECT_EQ(label->x(), row.left);
        }
        EXPECT_EQ(label->y(), row.top);
        EXPECT_EQ(label->height(), 13);
        EXPECT_EQ(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        EXPECT_NEAR(label->width(), row.designWidth, row.designWidth * kFontWidthTolerance + 1);
    }
}

// A caption that runs under its result makes the figure unreadable.
TEST_F(WindowLayout, ResultCaptionsEndBeforeTheResultColumn) {
    QWidget* results = window.findChild<QWidget*>(QStringLiteral("resultsBox"));
    ASSERT_NE(results, nullptr);
    for (const QString& name : ResultNames()) {
        QLabel* result = Label(window, name);
        for (QLabel* caption : results->findChildren<QLabel*>()) {
            if (caption == result || caption->y() != result->y() || caption->x() >= result->x())
                continue;
            SCOPED_TRACE(caption->objectName().toStdString());
            // Trailing blanks may run under the result; the visible text may not.
            const int inked = caption->fontMetrics().horizontalAdvance(caption->text().trimmed());
            EXPECT_LT(caption->x() + inked, result->x());
        }
    }
}

TEST_F(WindowLayout, OnlyTheMarkedLabelsHaveTheirOwnBackgroundAsWideAsTheText) {
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->objectName() == QStringLiteral("diagram") || label->parentWidget() == nullptr ||
            label->window() != &window || label->objectName().isEmpty())
            continue;
        SCOPED_TRACE(label->objectName().toStdString());
        const Background* marked = nullptr;
        for (const Background& background : kBackgrounds)
            if (label->objectName() == QString::fromUtf8(background.name)) marked = &background;
        EXPECT_EQ(label->autoFillBackground(), marked != nullptr);
        if (marked) {
            EXPECT_EQ(label->palette().color(QPalette::Window), marked->colour);
        }
    }
}

// Below its designed size the hand-placed controls would be cut off, hence the minimum; the
// client area is measured under the menu bar, whose height depends on the platform's style.
TEST_F(WindowLayout, OpensAtTheDesignedSizeWhichIsItsMinimumWithTheLongFrenchCaption) {
    EXPECT_EQ(window.windowTitle(),
              QStringLiteral(
                  "Calcul du 'diamètre' du miroir secondaire et du champ de pleine lumière des "
                  "télescopes Newton"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.centralWidget()->size(), QSize(807, 616));
    EXPECT_EQ(window.centralWidget()->pos().y(), window.menuBar()->height());
    EXPECT_EQ(window.size(), QSize(807, window.menuBar()->height() + 616));
    EXPECT_EQ(window.minimumSize(), window.size());
    // No maximum: the window manager offers to maximise it.
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// The fixed pixels hold only for the small 8-point sans-serif: a control that takes the
// platform's larger font clips its text or runs into its neighbour.
TEST_F(WindowLayout, WindowHasTheButtonFaceColourAndTheSmallSansSerifFont) {
    QWidget* client = window.centralWidget();
    EXPECT_TRUE(client->autoFillBackground());
    EXPECT_EQ(client->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Button));
    for (QWidget* control : client->findChildren<QWidget*>()) {
        if (control->window() != &window) continue;
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(control->font().pixelSize(), 11);
        const QString family = QFontInfo(control->font()).family();
        EXPECT_TRUE(family == QStringLiteral("MS Sans Serif") ||
                    family == QStringLiteral("Liberation Sans"))
            << family.toStdString();
    }
}

// A figure may only come from a run: a fresh window shows none and has no display on its way,
// and the display's timer keeps the delay and single shot that the placeholders rely on.
TEST_F(WindowLayout, StartsWithDefaultsPointsAndNoDisplayPending) {
    for (const QString& name : ResultNames())
        EXPECT_EQ(Caption(window, name), QStringLiteral(".")) << name.toStdString();
    EXPECT_EQ(Caption(window, QStringLiteral("Label26")), QStringLiteral("(A. = 250.0)"));
    auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 350);
    EXPECT_TRUE(window.effects.empty());
}

TEST_F(WindowLayout, TabVisitsTheFieldsInTheirOrderThenButtonsThenDesignation) {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(QApplication::focusWidget(), Edit(window, QStringLiteral("dia1t")));
    // Users type a design field after field with Tab, by habit: a changed order sends their
    // numbers silently into other fields. Hence this order, although it is not the order on the
    // screen (Chamfer after TubeHalfInner, the three tube fields after DistanceC, EyepieceField
    // before EyepieceFocal), then the two buttons, then the designation.
    const char* expected[] = {"foc1t",    "sec1t",     "dist_fst1", "chanf1t",       "dist_aet",
                              "dist_adt", "dist_fst2", "dist_fst3", "dist_fst4",     "cha1at",
                              "foc1ot",   "calculer",  "annuler",   "designation1t", "dia1t"};
    for (const char* name : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(name));
    }
}

struct MenuRow {
    const char* menu;
    const char* name;
    const char* caption;  // "" for a separator
    bool enabled;
};

// The menus are reached from the keyboard by their access keys (Alt, then the underlined
// letter), which a changed caption would move; no item has a shortcut besides. The build sheet
// needs a completed design, so its items start disabled: a sheet of a design never calculated
// would print figures that do not exist.
const MenuRow kMenu[] = {
    {"fileMenu", "openAction", "&Ouvrir ...", true},
    {"fileMenu", "N2", "", true},
    {"fileMenu", "saveAction", "&Enregistrer", true},
    {"fileMenu", "saveAsAction", "Enre&gistrer sous ...", true},
    {"fileMenu", "N3", "", true},
    // The build sheet needs a completed design: none yet.
    {"fileMenu", "printSheetAction", "&Imprimer la fiche ...", false},
    {"fileMenu", "exportSheetAction", "E&xporter la fiche (PDF) ...", false},
    // The sheet's paper is a setting, chosen at any time.
    {"fileMenu", "paperMenu", "&Papier de la fiche", true},
    {"fileMenu", "N1", "", false},
    {"fileMenu", "quitAction", "&Quitter", true},
    {"moreMenu", "chooseSecondaryAction", "&Choix du miroir secondaire ...", true},
    {"moreMenu", "fieldIlluminationAction", "&Éclairement du champ ...", true},
    {"moreMenu", "planAction", "&Plan du télescope ...", true},
    {"moreMenu", "myEyepiecesAction", "Mes &oculaires ...", true},
    {"moreMenu", "aboutAction", "&A propos ...", true},
    // Each language named in itself; "Automatique" follows the system.
    {"languageMenu", "automaticLanguageAction", "&Automatique (langue du système)", true},
    {"languageMenu", "frenchAction", "&Français", true},
    {"languageMenu", "englishAction", "&English", true},
    // The length unit beside it; "Automatique" follows the system's region.
    {"unitMenu", "automaticUnitAction", "&Automatique (selon la région)", true},
    {"unitMenu", "millimetreAction", "&Millimètres", true},
    {"unitMenu", "inchAction", "&Pouces", true},
    {"paperMenu", "automaticPaperAction", "&Automatique (selon la région)", true},
    {"paperMenu", "a4PaperAction", "A&4", true},
    {"paperMenu", "letterPaperAction", "US &Letter", true},
};

TEST_F(WindowLayout, MenuBarHoldsFichierDiversTheLanguageAndTheUnitWithTheirItemsInOrder) {
    QMenuBar* bar = window.menuBar();
    ASSERT_EQ(bar->actions().size(), 4);
    EXPECT_EQ(bar->actions()[0]->text(), QStringLiteral("&Fichier"));
    EXPECT_EQ(bar->actions()[1]->text(), QStringLiteral("&Divers"));
    // In both languages, so that a user who reads only one of them finds it.
    EXPECT_EQ(bar->actions()[2]->text(), QStringLiteral("&Langue / Language"));
    EXPECT_EQ(bar->actions()[3]->text(), QStringLiteral("&Unités / Units"));
    std::map<QString, int> next;
    for (const MenuRow& row : kMenu) {
        SCOPED_TRACE(row.name);
        auto* menu = window.findChild<QMenu*>(QString::fromUtf8(row.menu));
        ASSERT_NE(menu, nullptr);
        const int index = next[menu->objectName()]++;
        ASSERT_LT(index, menu->actions().size());
        QAction* item = menu->actions()[index];
        EXPECT_EQ(item->objectName(), QString::fromUtf8(row.name));
        EXPECT_EQ(item->isSeparator(), *row.caption == '\0');
        if (!item->isSeparator()) {
            EXPECT_EQ(item->text(), QString::fromUtf8(row.caption));
        }
        EXPECT_EQ(item->isEnabled(), row.enabled);
        EXPECT_TRUE(item->shortcut().isEmpty());
    }
    for (const auto& [menu, count] : next)
        EXPECT_EQ(window.findChild<QMenu*>(menu)->actions().size(), count) << menu.toStdString();
}

// Enter typed in a field presses no button: as the default button, "Quitter" would end the
// program, "Calculer" would run before the other fields are typed.
TEST_F(WindowLayout, ButtonsAreNeitherDefaultNorAutoDefault) {
    for (const char* name : {"calculer", "annuler"}) {
        auto* button = window.findChild<QPushButton*>(QString::fromUtf8(name));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isDefault()) << name;
        EXPECT_FALSE(button->autoDefault()) << name;
    }
}

}  // namespace
}  // namespace zyk::ui::test
