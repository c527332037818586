// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file is outside input. Written by hand here: in today's format it reads back
// unchanged; damaged (a huge set, values out of range or of another type, binary garbage, a
// broken window place) every window and `zyk --sheet` still end normally, each damaged value
// read as its default, and the sheet says which kept eyepieces it left out and why.

#include <gtest/gtest.h>
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTableView>

#include "table_cells.h"
#include <QTemporaryDir>
#include <QTest>
#include <random>

#include "app/startup.h"
#include "chooser/stock_chooser_window.h"
#include "drawing/sheet_content.h"
#include "eyepieces/eyepiece_window.h"
#include "illumination/illumination_window.h"
#include "scripted_window.h"
#include "settings/eyepiece_set.h"
#include "settings/settings.h"
#include "work/background_task.h"

namespace zyk::ui::test {
namespace {

// The settings file of a program whose config folder is `folder`, as QSettings names it.
QString SettingsFileIn(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("ZYK/ZYK-ZAZIDUZAVU.conf"));
}

// Writes `bytes` as a file, with a modification time of its own: QSettings keeps a file it has
// read for as long as its size and time are unchanged.
void WriteFile(const QString& path, const QByteArray& bytes) {
    static int written = 0;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-100000 + ++written),
                                 QFileDevice::FileModificationTime));
}

// This test process's own settings file (a temporary folder, see main.cpp).
void WriteSettings(const QByteArray& bytes) {
    WriteFile(QSettings().fileName(), bytes);
}

// Exactly what this version writes for a set of two eyepieces, the travel, the chooser's
// further sizes, the file dialogs' folder and the place of "Mes oculaires" at (100, 120),
// 400 x 300 on the tests' screen, 1024 pixels wide (Qt does not restore a place saved on a
// screen of a much different width).
const char kTodaysFormat[] =
    "[dialogues]\n"
    "dernierDossier=/tmp\n"
    "\n"
    "[fenetres]\n"
    "choix\\autresPetitsAxes=\"63 82,5\"\n"
    "oculaires\\geometrie=@ByteArray("
    "\\x1\\xd9\\xd0\\xcb\\0\\x3\\0\\0\\0\\0\\0\\x62\\0\\0\\0v\\0\\0\\x1\\xf5\\0\\0\\x1\\xa5"
    "\\0\\0\\0\\x64\\0\\0\\0x\\0\\0\\x1\\xf3\\0\\0\\x1\\xa3\\0\\0\\0\\0\\0\\0\\0\\0\\x4\\0"
    "\\0\\0\\0\\x64\\0\\0\\0x\\0\\0\\x1\\xf3\\0\\0\\x1\\xa3)\n"
    "\n"
    "[oculaires]\n"
    "course=35\n"
    "jeu\\1\\champ=68\n"
    "jeu\\1\\diaphragme=\"27,0\"\n"
    "jeu\\1\\focale=24\n"
    "jeu\\1\\nom=Panoptic 24\n"
    "jeu\\1\\y=\n"
    "jeu\\2\\champ=100\n"
    "jeu\\2\\diaphragme=\n"
    "jeu\\2\\focale=8\n"
    "jeu\\2\\nom=\"Ethos 8 « noir », 100°\"\n"
    "jeu\\2\\y=-12.5\n"
    "jeu\\size=2\n";

// A set whose size is the largest int, with one row written.
const char kHugeSize[] =
    "[oculaires]\n"
    "jeu\\1\\champ=68\n"
    "jeu\\1\\diaphragme=\n"
    "jeu\\1\\focale=24\n"
    "jeu\\1\\nom=Panoptic 24\n"
    "jeu\\1\\y=\n"
    "jeu\\size=2147483647\n";

// Values out of range and not numbers; one eyepiece off the sky on any usual design; one good.
const char kOutOfRange[] =
    "[oculaires]\n"
    "course=-40\n"
    "jeu\\1\\nom=Négative\n"
    "jeu\\1\\focale=-12\n"
    "jeu\\1\\champ=82\n"
    "jeu\\2\\nom=Texte\n"
    "jeu\\2\\focale=douze\n"
    "jeu\\2\\champ=quatre-vingt\n"
    "jeu\\3\\nom=Énorme\n"
    "jeu\\3\\focale=1e999\n"
    "jeu\\3\\champ=82\n"
    "jeu\\4\\nom=Hors du ciel\n"
    "jeu\\4\\focale=2147483648\n"
    "jeu\\4\\champ=82\n"
    "jeu\\5\\nom=Sans diaphragme\n"
    "jeu\\5\\focale=24\n"
    "jeu\\5\\champ=68\n"
    "jeu\\5\\diaphragme=nan\n"
    "jeu\\6\\nom=Infini\n"
    "jeu\\6\\focale=9\n"
    "jeu\\6\\champ=52\n"
    "jeu\\6\\y=inf\n"
    "jeu\\7\\nom=Correcte\n"
    "jeu\\7\\focale=9\n"
    "jeu\\7\\champ=52\n"
    "jeu\\7\\y=10\n"
    "jeu\\size=7\n";

// Values of other types than the texts the program writes.
const char kWrongTypes[] =
    "[fenetres]\n"
    "choix\\autresPetitsAxes=@ByteArray(40\\0\\xff)\n"
    "\n"
    "[oculaires]\n"
    "course=@Rect(1 2 3 4)\n"
    "jeu\\1\\nom=@ByteArray(\\0\\x1\\xff)\n"
    "jeu\\1\\focale=@Variant(\\0\\0\\0\\x6@8\\0\\0\\0\\0\\0\\0)\n"
    "jeu\\1\\champ=82, 68\n"
    "jeu\\1\\diaphragme=@Size(3 4)\n"
    "jeu\\1\\y=\\x1\n"
    "jeu\\size=@Variant(\\0\\0\\0\\x2\\x7f\\xff\\xff\\xff)\n";

// Every window's place unreadable, or absurd.
const char kBrokenPlaces[] =
    "[fenetres]\n"
    "principale\\geometrie=@ByteArray(\\x1\\xd9\\xd0\\xcb\\0\\x3\\xff\\xff)\n"
    "oculaires\\geometrie=pas une géométrie\n"
    "choix\\geometrie=@ByteArray("
    "\\x1\\xd9\\xd0\\xcb\\0\\x3\\0\\0\\0\\0\\0\\x62\\0\\0\\0v\\x7f\\xff\\xff\\xff"
    "\\x7f\\xff\\xff\\xff\\0\\0\\0\\x64\\0\\0\\0x\\x7f\\xff\\xff\\xff\\x7f\\xff\\xff\\xff"
    "\\0\\0\\0\\0\\0\\0\\0\\0\\x4\\0"
    "\\0\\0\\0\\x64\\0\\0\\0x\\x7f\\xff\\xff\\xff\\x7f\\xff\\xff\\xff)\n"
    "eclairement\\geometrie=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\0)\n"
    "plan\\geometrie=\n";

// Random bytes (NULs, newlines, brackets and all) after a huge set's size.
QByteArray BinaryGarbage() {
    QByteArray bytes("[oculaires]\njeu\\size=2147483647\njeu\\1\\focale=");
    std::mt19937 random(20240607);
    for (int i = 0; i < 8192; ++i) bytes.append(static_cast<char>(random() & 0xff));
    return bytes;
}

struct DamagedFile {
    const char* name;
    QByteArray bytes;
};
void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.name;
}

std::vector<DamagedFile> DamagedFiles() {
    return {{"HugeSize", kHugeSize},
            {"OutOfRange", kOutOfRange},
            {"WrongTypes", kWrongTypes},
            {"BrokenPlaces", kBrokenPlaces},
            {"BinaryGarbage", BinaryGarbage()}};
}

class KeptSettings : public ::testing::Test {
  protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }
};

TEST_F(KeptSettings, TodaysFormatReadsBackUnchanged) {
    WriteSettings(kTodaysFormat);
    const EyepieceSetStore& store = EyepieceSetStore();
    const std::vector<EyepieceRowTexts> rows = store.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (EyepieceRowTexts{QStringLiteral("Panoptic 24"), QStringLiteral("24"),
                                         QStringLiteral("68"), QStringLiteral("27,0"), QString()}));
    EXPECT_EQ(rows[1],
              (EyepieceRowTexts{QStringLiteral("Ethos 8 « noir », 100°"), QStringLiteral("8"),
                                QStringLiteral("100"), QString(), QStringLiteral("-12.5")}));
    const std::vector<analysis::Eyepiece> set = store.Set();
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].focal, 24);
    EXPECT_EQ(set[0].fieldStop, 27.0);
    EXPECT_EQ(set[1].apparentField, 100);
    EXPECT_EQ(set[1].y, -12.5);
    EXPECT_EQ(store.TravelText(), QStringLiteral("35"));
    EXPECT_EQ(store.Travel(), 35.0);
    EXPECT_EQ(ChooserFurtherSizes(), QStringLiteral("63 82,5"));
    EXPECT_EQ(DialogFolder(QString(), [](const QString&) { return false; }),
              QStringLiteral("/tmp"));
    EXPECT_TRUE(KeptSheetInputs(EyepieceSetStore()).leftOut.empty());
    QWidget window;
    ASSERT_TRUE(RememberGeometry(window, QStringLiteral("oculaires")));
    EXPECT_EQ(window.geometry(), QRect(100, 120, 400, 300));
}

// No more rows than the bound, none past the first one missing, none from a damaged size.
TEST_F(KeptSettings, TheSetIsReadWithinItsBounds) {
    WriteSettings(kHugeSize);
    ASSERT_EQ(EyepieceSetStore().Rows().size(), 1u);
    EXPECT_EQ(EyepieceSetStore().Rows()[0][0], QStringLiteral("Panoptic 24"));

    // Rows 1 and 3 of three: the set ends where row 2 is missing.
    WriteSettings(
        "[oculaires]\njeu\\1\\focale=24\njeu\\1\\champ=68\n"
        "jeu\\3\\focale=9\njeu\\3\\champ=52\njeu\\size=3\n");
    EXPECT_EQ(EyepieceSetStore().Set().size(), 1u);

    for (const char* size : {"-1", "abc", "99999999999999999999", "@Variant(\\0\\0\\0\\x7f)"}) {
        WriteSettings(QByteArray("[oculaires]\njeu\\1\\focale=24\njeu\\1\\champ=68\njeu\\size=") +
                      size + "\n");
        EXPECT_TRUE(EyepieceSetStore().Rows().empty()) << size;
    }

    QByteArray many("[oculaires]\n");
    const int written = kMaxKeptEyepieces + 50;
    for (int i = 1; i <= written; ++i)
        many += QStringLiteral("jeu\\%1\\nom=n%1\njeu\\%1\\focale=%1\njeu\\%1\\champ=68\n")
                    .arg(i)
                    .toUtf8();
    many += QByteArray("jeu\\size=") + QByteArray::number(written) + "\n";
    WriteSettings(many);
    const std::vector<EyepieceRowTexts> rows = EyepieceSetStore().Rows();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kMaxKeptEyepieces));
    EXPECT_EQ(rows.back()[0], QStringLiteral("n%1").arg(kMaxKeptEyepieces));
    // The window shows as many, and adds no more than the settings keep.
    AppContext app;
    EyepieceWindow window(app);
    EXPECT_EQ(TableCells(window, QStringLiteral("oculaires")).rowCount(),
              kMaxKeptEyepieces);
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("ajouter"))->isEnabled());
}

// A value of another type, with control characters or longer than the program ever writes reads
// as the default: empty.
TEST_F(KeptSettings, DamagedValuesReadAsTheirDefaults) {
    WriteSettings(kWrongTypes);
    // The size, an int of the largest value, ends at the first row missing.
    const std::vector<EyepieceRowTexts> rows = EyepieceSetStore().Rows();
    ASSERT_EQ(rows.size(), 1u);
    for (int c = 0; c < kEyepieceInputs; ++c) EXPECT_TRUE(rows[0][c].isEmpty()) << c;
    EXPECT_TRUE(EyepieceSetStore().TravelText().isEmpty());
    EXPECT_FALSE(EyepieceSetStore().Travel());
    EXPECT_TRUE(ChooserFurtherSizes().isEmpty());

    const QString tooLong(kMaxKeptTextLength + 1, QLatin1Char('4'));
    WriteSettings(QStringLiteral("[fenetres]\nchoix\\autresPetitsAxes=%1\n"
                                 "[oculaires]\ncourse=%1\njeu\\1\\nom=%1\njeu\\1\\focale=24\n"
                                 "jeu\\1\\champ=68\njeu\\size=1\n")
                      .arg(tooLong)
                      .toUtf8());
    EXPECT_TRUE(ChooserFurtherSizes().isEmpty());
    EXPECT_TRUE(EyepieceSetStore().TravelText().isEmpty());
    ASSERT_EQ(EyepieceSetStore().Set().size(), 1u);
    EXPECT_TRUE(EyepieceSetStore().Set()[0].name.empty());
}

// The sheet's paper: "a4" and "letter" read back as written (any case, as a user may type them
// in the file), "auto", nothing, another type or garbage read as automatic, the locale's. The
// window's menu writes what it shows.
TEST_F(KeptSettings, ThePaperReadsBackAndADamagedOneIsAutomatic) {
    KeepPaper(SheetPaper::Letter);
    EXPECT_EQ(KeptPaper(), SheetPaper::Letter);
    KeepPaper(SheetPaper::A4);
    EXPECT_EQ(KeptPaper(), SheetPaper::A4);
    EXPECT_EQ(SheetPaperInUse(), SheetPaper::A4);
    KeepPaper(std::nullopt);
    EXPECT_EQ(KeptPaper(), std::nullopt);
    EXPECT_EQ(SheetPaperInUse(), AutomaticPaper());
    WriteSettings("papier=Letter\n");
    EXPECT_EQ(KeptPaper(), SheetPaper::Letter);
    for (const char* damaged : {"papier=a5\n", "papier=@Variant(\\0\\0\\0\\x7f)\n", "papier=4\n",
                                "papier=\"a4\\x1\"\n", "[papier]\nx=a4\n"}) {
        WriteSettings(damaged);
        EXPECT_EQ(KeptPaper(), std::nullopt) << damaged;
        EXPECT_EQ(SheetPaperInUse(), AutomaticPaper()) << damaged;
    }
}

// Each kept row gets the checks of a typed one: the sheet's table holds the good ones, an
// eyepiece off the sky on the design stays in its row, refused, and the notes say why.
TEST_F(KeptSettings, TheSheetSaysWhichKeptEyepiecesWereLeftOutAndWhy) {
    WriteSettings(kOutOfRange);
    const SheetInputs inputs = KeptSheetInputs(EyepieceSetStore());
    ASSERT_EQ(inputs.eyepieces.size(), 2u);
    EXPECT_EQ(inputs.eyepieces[0].name, "Hors du ciel");
    EXPECT_EQ(inputs.eyepieces[1].name, "Correcte");
    EXPECT_FALSE(inputs.travel);  // -40 mm
    const std::vector<std::string> leftOut = {
        "ligne 1 « Négative » — Focale incorrecte",
        "ligne 2 « Texte » — Focale incorrecte : un nombre de mm supérieur à 0 est attendu. "
        "Champ apparent incorrect",
        "ligne 3 « Énorme » — Focale incorrecte",
        "ligne 5 « Sans diaphragme » — Diaphragme incorrect",
        "ligne 6 « Infini » — y incorrect",
    };
    ASSERT_EQ(inputs.leftOut.size(), leftOut.size());
    for (std::size_t i = 0; i < leftOut.size(); ++i)
        EXPECT_EQ(inputs.leftOut[i].rfind(leftOut[i], 0), 0u) << inputs.leftOut[i];

    ScriptedWindow window;
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(window.LastCompleted());
    const std::optional<BuildSheetContent> content =
        CollectSheetContent(*window.LastCompleted(), inputs);
    ASSERT_TRUE(content && content->eyepieceTable);
    const SheetTable& table = *content->eyepieceTable;
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0][0], QStringLiteral("Hors du ciel"));
    EXPECT_EQ(table.rows[0][2], QStringLiteral("refusé"));
    EXPECT_EQ(table.rows[1][0], QStringLiteral("Correcte"));
    EXPECT_TRUE(table.rows[1][2].endsWith(QStringLiteral("°"))) << table.rows[1][2].toStdString();
    ASSERT_EQ(table.notes.size(), 2u);
    EXPECT_EQ(table.notes[0],
              QStringLiteral("L'oculaire « Hors du ciel » est hors du ciel sur cette conception : "
                             "son champ réel doit rester sous 180° (le bord du champ à moins de "
                             "90° de l'axe)"));
    EXPECT_TRUE(table.notes[1].startsWith(
        QStringLiteral("Laissés de côté parmi vos oculaires gardés : ligne 1 « Négative » — ")))
        << table.notes[1].toStdString();
    // Four listed, the fifth counted: a damaged set cannot fill the page.
    EXPECT_TRUE(table.notes[1].contains(QStringLiteral("ligne 5 « Sans diaphragme »")));
    EXPECT_FALSE(table.notes[1].contains(QStringLiteral("Infini")));
    EXPECT_TRUE(table.notes[1].endsWith(QStringLiteral(" ; et 1 de plus.")));

    // The window: red cells with their reason, and the refused row saying why.
    Choose(window, QStringLiteral("myEyepiecesAction"));
    auto* eyepieces = window.findChild<EyepieceWindow*>(QStringLiteral("MesOculaires"));
    ASSERT_NE(eyepieces, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return eyepieces->Ready(); }, 30000));
    const TableCells cells(*eyepieces, QStringLiteral("oculaires"));
    ASSERT_EQ(cells.rowCount(), 7);
    EXPECT_EQ(cells.Tip(1, 1),
              QStringLiteral("Focale incorrecte : un nombre de mm supérieur à 0 est attendu."));
    EXPECT_EQ(cells.Background(1, 1), QColor(255, 200, 200));
    EXPECT_EQ(cells.Text(3, EyepieceWindow::kTrueField), QStringLiteral("refusé"));
    EXPECT_TRUE(cells.Tip(3, EyepieceWindow::kTrueField)
                    .startsWith(QStringLiteral("L'oculaire « Hors du ciel » est hors du ciel")));
    EXPECT_TRUE(cells.Text(3, EyepieceWindow::kEdgeLeast).isEmpty());
    EXPECT_FALSE(cells.Text(6, EyepieceWindow::kEdgeLeast).isEmpty());
    EXPECT_TRUE(eyepieces->findChild<QLabel*>(QStringLiteral("etat"))
                    ->text()
                    .contains(QStringLiteral("« Hors du ciel » est hors du ciel")));

    // The chooser weighs the flats against the good one alone, and says why.
    Choose(window, QStringLiteral("chooseSecondaryAction"));
    auto* chooser = window.findChild<StockChooserWindow*>(QStringLiteral("ChoixSecondaire"));
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->Ready(); }, 30000));
    const QString legend = chooser->findChild<QLabel*>(QStringLiteral("legende"))->text();
    EXPECT_TRUE(legend.contains(QStringLiteral("de chacun de vos oculaires (Correcte)")))
        << legend.toStdString();
    EXPECT_TRUE(legend.contains(QStringLiteral("« Hors du ciel » est hors du ciel")))
        << legend.toStdString();

    // The illumination window marks the field on the sky only.
    Choose(window, QStringLiteral("fieldIlluminationAction"));
    auto* plot = window.findChild<IlluminationWindow*>(QStringLiteral("EclairementChamp"));
    ASSERT_NE(plot, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return plot->Ready(); }, 30000));
    ASSERT_EQ(plot->Marks().size(), 1u);
    EXPECT_EQ(plot->Marks()[0].name, QStringLiteral("Correcte"));
}

// The main window with the sheet's save dialog answered.
class SheetWindow : public ScriptedWindow {
  public:
    QString ExecuteSheetSaveDialog() override { return sheetPath; }
    QString sheetPath;
};

// On its screen, no larger than the screen's room or its own natural size.
void ExpectOnTheScreen(QWidget& window) {
    SCOPED_TRACE(window.objectName().toStdString());
    ASSERT_TRUE(window.isVisible());
    const QRect room = window.screen()->availableGeometry();
    const QSize natural = window.sizeHint().expandedTo(window.minimumSize());
    EXPECT_TRUE(room.intersects(window.frameGeometry())) << window.frameGeometry().x();
    EXPECT_LE(window.width(), std::max(room.width(), natural.width()));
    EXPECT_LE(window.height(), std::max(room.height(), natural.height()));
}

class DamagedSettings : public ::testing::TestWithParam<DamagedFile> {
  protected:
    void SetUp() override {
        QSettings().clear();
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override { QSettings().clear(); }
    QTemporaryDir folder;
};

// The program started on the damaged file: the main window, "Mes oculaires", the chooser and
// the illumination window show and finish their work, the sheet is written, no error box.
TEST_P(DamagedSettings, TheWindowsShowAndEndNormally) {
    WriteSettings(GetParam().bytes);
    SheetWindow window;
    StartWindow(window, std::nullopt);
    ExpectOnTheScreen(window);
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(window.LastCompleted());

    Choose(window, QStringLiteral("myEyepiecesAction"));
    auto* eyepieces = window.findChild<EyepieceWindow*>(QStringLiteral("MesOculaires"));
    ASSERT_NE(eyepieces, nullptr);
    Choose(window, QStringLiteral("chooseSecondaryAction"));
    auto* chooser = window.findChild<StockChooserWindow*>(QStringLiteral("ChoixSecondaire"));
    ASSERT_NE(chooser, nullptr);
    Choose(window, QStringLiteral("fieldIlluminationAction"));
    auto* plot = window.findChild<IlluminationWindow*>(QStringLiteral("EclairementChamp"));
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return eyepieces->Ready(); }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return chooser->Ready(); }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return plot->Ready(); }, 30000));
    for (QWidget* further : {static_cast<QWidget*>(eyepieces), static_cast<QWidget*>(chooser),
                             static_cast<QWidget*>(plot)})
        ExpectOnTheScreen(*further);

    window.sheetPath = folder.filePath(QStringLiteral("fiche.pdf"));
    window.findChild<QAction*>(QStringLiteral("exportSheetAction"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.SheetTask().Busy(); }, 30000));
    EXPECT_GE(PdfPages(window.sheetPath), 1);
    EXPECT_TRUE(window.errors.empty()) << window.errors.front();
}

// `zyk --sheet` on the damaged file: status 0 and a PDF.
TEST_P(DamagedSettings, TheSheetCommandEndsNormally) {
    WriteFile(SettingsFileIn(folder.path()), GetParam().bytes);
    const QString sheet = folder.filePath(QStringLiteral("fiche.pdf"));
    const ProcessRun run =
        Program(QStringLiteral(ZYK_PROGRAM), {QStringLiteral("--sheet"), sheet}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_GE(PdfPages(sheet), 1);
    if (QByteArray(GetParam().name) == "OutOfRange") {
        const QString words = PdfText(sheet).simplified();
        for (const char* says : {"Hors du ciel", "refusé", "Correcte", "Laissés de côté parmi vos",
                                 "ligne 1 « Négative »"})
            EXPECT_TRUE(words.contains(QString::fromUtf8(says))) << says << "\n"
                                                                 << words.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSettings, ::testing::ValuesIn(DamagedFiles()),
                         [](const ::testing::TestParamInfo<DamagedFile>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zyk::ui::test
