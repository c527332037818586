// SPDX-License-Identifier: GPL-3.0-or-later
// The window in inches: the unit menu turns every length field and every panel line to the
// other unit without moving a number, a design typed in inches calculates and saves as the
// millimetres of its exact products, and the choice is kept.

#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstring>

#include "design_names.h"
#include "eyepieces/eyepiece_window.h"
#include "length_text.h"
#include "results_text.h"
#include "scripted_window.h"
#include "settings/settings.h"
#include "validation.h"

namespace zyk::ui::test {
namespace {

const Presentation kInches{.decimal = '.', .unit = LengthUnit::Inch};

QString FieldText(QWidget& window, Field field) {
    return Edit(window, QString::fromUtf8(FieldName(field).data(), FieldName(field).size()))
        ->text();
}

QString CaptionOf(QWidget& window, zyk::Caption caption) {
    return Caption(window,
                   QString::fromUtf8(CaptionName(caption).data(), CaptionName(caption).size()));
}

bool SameRecords(const CalculationState& a, const CalculationState& b) {
    return std::memcmp(&a.DesignValues, &b.DesignValues, sizeof a.DesignValues) == 0 &&
           std::memcmp(&a.DesignResults, &b.DesignResults, sizeof a.DesignResults) == 0;
}

class Inches : public ::testing::Test {
  protected:
    void TearDown() override { QSettings().remove(QStringLiteral("unites")); }
    // Calculer, and the panel's lines once the display timer has shown them.
    void ShowPanel() {
        Click(window, QStringLiteral("calculer"));
        auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer1"));
        ASSERT_NE(timer, nullptr);
        ASSERT_TRUE(WaitUntilSettled([&] { return !timer->isActive(); }));
    }
    ScriptedWindow window;
    QTemporaryDir folder;
};

// Every length field and every panel line follows the unit; the records do not move by a bit,
// and back in millimetres every text is the one typed.
TEST_F(Inches, TheUnitMenuTurnsFieldsAndPanelWithoutMovingANumber) {
    ShowPanel();
    const CalculationState before = window.State();
    std::map<Field, QString> typed;
    for (int i = 0; i < kFieldCount; ++i)
        typed[static_cast<Field>(i)] = FieldText(window, static_cast<Field>(i));

    Choose(window, QStringLiteral("inchAction"));
    EXPECT_EQ(KeptUnit(), LengthUnit::Inch);
    EXPECT_EQ(window.App().Shown().unit, LengthUnit::Inch);
    for (const auto& [field, text] : typed) {
        SCOPED_TRACE(FieldName(field));
        const QString shown = FieldText(window, field);
        if (!IsLengthField(field)) {
            EXPECT_EQ(shown, text);
            continue;
        }
        EXPECT_EQ(shown.toStdString(), LengthFieldText(text.toStdString(), LengthUnit::Inch, '.'));
        EXPECT_EQ(ReadLength(shown.toStdString(), LengthUnit::Inch, '.'),
                  ReadLength(text.toStdString(), LengthUnit::Millimetre, '.'));
    }
    // The panel's lengths in inches, with one decimal more; the rest as it was.
    for (const zyk::Caption caption : kResultLabelsInWritingOrder)
        EXPECT_EQ(CaptionOf(window, caption).toStdString(),
                  ResultText(before.DesignValues, before.DesignResults, caption, kInches))
            << CaptionName(caption);
    EXPECT_EQ(CaptionOf(window, zyk::Caption::FocusTravel), QStringLiteral("2.17 in"));
    EXPECT_EQ(CaptionOf(window, zyk::Caption::MagnificationAndPupil),
              QStringLiteral("125x , 2.4 mm"));
    EXPECT_EQ(CaptionOf(window, zyk::Caption::DistanceA).toStdString(),
              DistanceACaption(before.DesignValues.DistanceA, kInches));

    // Each length line of the panel, read back: one decimal more than its millimetre line, the
    // same length to within the last digit shown.
    for (const zyk::Caption caption : kResultLabelsInWritingOrder) {
        const std::string mm = ResultText(before.DesignValues, before.DesignResults, caption, {});
        const std::string in = CaptionOf(window, caption).toStdString();
        if (!mm.ends_with(" mm") || caption == zyk::Caption::MagnificationAndPupil) continue;
        SCOPED_TRACE(in + " for " + mm);
        ASSERT_TRUE(in.ends_with(" in"));
        const std::string mmDigits = mm.substr(0, mm.size() - 3);
        const std::string inDigits = in.substr(0, in.size() - 3);
        const int mmDecimals = static_cast<int>(mmDigits.size() - mmDigits.find('.') - 1);
        const int inDecimals = static_cast<int>(inDigits.size() - inDigits.find('.') - 1);
        EXPECT_EQ(inDecimals, mmDecimals + 1);
        EXPECT_NEAR(std::stod(inDigits) * 25.4, std::stod(mmDigits),
                    25.4 * 0.5 * std::pow(10.0, -inDecimals) + 0.5 * std::pow(10.0, -mmDecimals));
    }

    // Calculated in inches, the same records, bit for bit.
    ShowPanel();
    EXPECT_TRUE(SameRecords(window.State(), before));

    Choose(window, QStringLiteral("millimetreAction"));
    for (const auto& [field, text] : typed) EXPECT_EQ(FieldText(window, field), text);
    EXPECT_EQ(CaptionOf(window, zyk::Caption::FocusTravel), QStringLiteral("55.0 mm"));
    EXPECT_EQ(KeptUnit(), LengthUnit::Millimetre);
}

// Typed in inches (or naming its unit in millimetres), a design is the design of the exact
// millimetres; it is saved so, and reopened in inches it shows what was typed.
TEST_F(Inches, ADesignTypedInInchesSavesItsExactMillimetres) {
    Choose(window, QStringLiteral("inchAction"));
    Type(window, QStringLiteral("dia1t"), QStringLiteral("10"));
    Type(window, QStringLiteral("foc1t"), QStringLiteral("47"));
    Type(window, QStringLiteral("sec1t"), QStringLiteral("1.83"));
    Type(window, QStringLiteral("chanf1t"), QStringLiteral("0.5 mm"));
    Type(window, QStringLiteral("dist_fst1"), QStringLiteral("5.75"));
    ShowPanel();
    const CalculationState inInches = window.State();
    EXPECT_EQ(inInches.DesignValues.PrimaryDiameter, 254.0);
    EXPECT_EQ(inInches.DesignValues.PrimaryFocal, 1193.8);
    EXPECT_EQ(inInches.DesignValues.MinorAxis, 46.482);
    EXPECT_EQ(inInches.DesignValues.Chamfer, 0.5);

    const QString path = folder.filePath(QStringLiteral("ten.zyk"));
    window.saveAnswers.push_back(path.toStdString());
    Choose(window, QStringLiteral("saveAsAction"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const char* line : {"\r\n254\r\n1193.8\r\n46.482\r\n", "\r\n0.5\r\n"})
        EXPECT_TRUE(bytes.contains(line)) << line;

    // Typed in millimetres, the same design from the other unit's texts.
    Choose(window, QStringLiteral("millimetreAction"));
    EXPECT_EQ(FieldText(window, Field::PrimaryDiameter), QStringLiteral("254"));
    Type(window, QStringLiteral("foc1t"), QStringLiteral("47\""));
    ShowPanel();
    EXPECT_TRUE(SameRecords(window.State(), inInches));

    Choose(window, QStringLiteral("inchAction"));
    window.openAnswers.push_back(path.toStdString());
    Choose(window, QStringLiteral("openAction"));
    ASSERT_TRUE(WaitForRunEnd(window));
    EXPECT_EQ(FieldText(window, Field::PrimaryDiameter), QStringLiteral("10"));
    EXPECT_EQ(FieldText(window, Field::PrimaryFocal), QStringLiteral("47"));
    EXPECT_EQ(FieldText(window, Field::MinorAxis), QStringLiteral("1.83"));
    EXPECT_TRUE(SameRecords(window.State(), inInches));
}

// A text that is no length in either unit gets the usual conversion error, naming it.
TEST_F(Inches, AnythingElseIsTheUsualConversionError) {
    Choose(window, QStringLiteral("inchAction"));
    Type(window, QStringLiteral("dia1t"), QStringLiteral("10 cm"));
    Click(window, QStringLiteral("calculer"));
    ASSERT_EQ(window.errors.size(), 1u);
    EXPECT_NE(window.errors[0].find("'10 cm'"), std::string::npos) << window.errors[0];
}

// The choice is kept for the next start; "Automatique" and a damaged value follow the locale.
TEST_F(Inches, TheChoiceIsKeptAndADamagedOneIsAutomatic) {
    Choose(window, QStringLiteral("inchAction"));
    EXPECT_EQ(QSettings().value(QStringLiteral("unites")).toString(), QStringLiteral("in"));
    EXPECT_EQ(StartUnit(), LengthUnit::Inch);
    Choose(window, QStringLiteral("automaticUnitAction"));
    EXPECT_EQ(QSettings().value(QStringLiteral("unites")).toString(), QStringLiteral("auto"));
    EXPECT_EQ(KeptUnit(), std::nullopt);
    QSettings().setValue(QStringLiteral("unites"), QStringLiteral("furlongs"));
    EXPECT_EQ(KeptUnit(), std::nullopt);
    EXPECT_EQ(UnitOfLocale(QLocale(QLocale::English, QLocale::UnitedStates)), LengthUnit::Inch);
    EXPECT_EQ(UnitOfLocale(QLocale(QLocale::English, QLocale::UnitedKingdom)),
              LengthUnit::Millimetre);
    EXPECT_EQ(UnitOfLocale(QLocale(QLocale::French, QLocale::France)), LengthUnit::Millimetre);
}

// "Mes oculaires" follows at once: its focuser's texts and its figures in the new unit, the
// numbers behind them unchanged, kept in millimetres.
TEST_F(Inches, TheEyepieceWindowFollowsTheUnit) {
    ShowPanel();
    Choose(window, QStringLiteral("myEyepiecesAction"));
    auto* eyepieces = window.findChild<EyepieceWindow*>(QStringLiteral("MesOculaires"));
    ASSERT_NE(eyepieces, nullptr);
    Type(*eyepieces, QStringLiteral("porteOculaire"), QStringLiteral("50.8"));
    Edit(*eyepieces, QStringLiteral("porteOculaire"))->editingFinished();
    Choose(window, QStringLiteral("inchAction"));
    EXPECT_EQ(Edit(*eyepieces, QStringLiteral("porteOculaire"))->text(), QStringLiteral("2"));
    EXPECT_EQ(window.App().Eyepieces().Bore(), 50.8);
    QLabel* status = Label(*eyepieces, QStringLiteral("etat"));
    // The trace of the design again, its sentence in inches.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return status->text().contains(QStringLiteral("votre porte-oculaire")); }, 20000))
        << status->text().toStdString();
    const QString state = status->text();
    EXPECT_TRUE(state.contains(QStringLiteral("D 11.8 in, F 59.1 in"))) << state.toStdString();
    EXPECT_TRUE(state.contains(QStringLiteral("2.00 in"))) << state.toStdString();
}

}  // namespace
}  // namespace zyk::ui::test
