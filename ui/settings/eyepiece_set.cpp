// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/eyepiece_set.h"

#include <QSettings>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <exception>

#include "drawing/texts.h"
#include "length_text.h"
#include "number_text.h"
#include "settings/settings.h"
#include "validation.h"

namespace zyk::ui {

namespace {

// Turns the texts typed for eyepieces, travel and bore into numbers, and keeps those texts in
// QSettings. Save stores the cells unchecked and then emits changed(); Rows, TravelText and
// BoreText read them back as text. Set, Travel, Bore and KeptSheetInputs parse that text again on
// each call, so no parsed value is cached and a reader gets what the settings hold at that moment.
// A bad cell therefore stays in the table but keeps its row out of the set.
const QString kRows = QStringLiteral("oculaires/jeu");
const QString kTravel = QStringLiteral("oculaires/course");
const QString kBore = QStringLiteral("oculaires/porte-oculaire");
// In the order of EyepieceColumn: the index of a key here is also the index of its cell in a row,
// so the two lists must change together. Sets already kept are stored under these names.
const char* const kKeys[kEyepieceInputs] = {"nom", "focale", "champ", "diaphragme", "y"};

}  // namespace

// The text is brought to a point as separator before parsing, so "12,5" and "12.5" both give 12.5.
// An infinite or NaN result counts as bad text, which spares the callers that check.
std::optional<double> ReadNumberText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    try {
        // Either separator: the kept texts were typed under whatever settings were then.
        const double value = StrToFloat(NormalizeDecimal(trimmed.toStdString(), '.'), '.');
        ClearMathFlags();
        if (!std::isfinite(value)) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        ClearMathFlags();
        return std::nullopt;
    }
}

// Checks all the cells before giving up, so that a row with two bad cells reports both. The name
// is only trimmed: an empty one is no problem.
EyepieceRowReading ReadEyepieceRow(const EyepieceRowTexts& row) {
    EyepieceRowReading reading;
    const auto text = [&](EyepieceColumn c) { return row[static_cast<int>(c)]; };
    const auto problem = [&](EyepieceColumn c, const QString& why) {
        reading.problems[static_cast<int>(c)] = why;
    };
    analysis::Eyepiece eyepiece;
    eyepiece.name = text(EyepieceColumn::Name).trimmed().toStdString();
    const std::optional<double> focal = ReadNumberText(text(EyepieceColumn::Focal));
    if (!focal || !(*focal > 0))
        problem(EyepieceColumn::Focal, QTr("Focale incorrecte : un nombre de mm "
                                           "supérieur à 0 est attendu."));
    const std::optional<double> field = ReadNumberText(text(EyepieceColumn::Field));
    if (!field || !ApparentFieldAccepted(*field))
        problem(EyepieceColumn::Field, QTr("Champ apparent incorrect : au moins %1° est attendu.")
                                           .arg(kLeastApparentFieldDeg));
    // Blank is tested first because ReadNumberText returns nothing for blank and bad texts alike:
    // a blank stop is allowed, an unreadable one is a problem.
    if (!text(EyepieceColumn::Stop).trimmed().isEmpty()) {
        eyepiece.fieldStop = ReadNumberText(text(EyepieceColumn::Stop));
        if (!eyepiece.fieldStop || !(*eyepiece.fieldStop > 0))
            problem(EyepieceColumn::Stop, QTr("Diaphragme incorrect : un diamètre en "
                                              "mm supérieur à 0, ou rien."));
    }
    // Zero and negative values are accepted here, unlike the focal length and the stop; a blank
    // cell leaves the eyepiece's own default.
    if (!text(EyepieceColumn::Y).trimmed().isEmpty()) {
        const std::optional<double> y = ReadNumberText(text(EyepieceColumn::Y));
        if (!y)
            problem(EyepieceColumn::Y, QTr("y incorrect : un nombre de mm, ou rien (0)."));
        else
            eyepiece.y = *y;
    }
    // The dereferences below rely on this loop: a missing focal length or field has left a reason
    // in its cell, so past this point both hold a value. A new check must leave a non-empty reason
    // too.
    for (const QString& p : reading.problems)
        if (!p.isEmpty()) return reading;
    eyepiece.focal = *focal;
    eyepiece.apparentField = *field;
    reading.eyepiece = eyepiece;
    return reading;
}

// The unit is resolved before the number is read: "2 in" becomes its millimetre text and gives
// 50.8, while a bare "50,8" is taken as millimetres already.
std::optional<double> ReadLengthText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    // A millimetre text, or one that names its unit ("2 in").
    const std::string millimetres =
        MillimetreText(trimmed.toStdString(), LengthUnit::Millimetre, '.');
    return ReadNumberText(QString::fromStdString(millimetres));
}

// `bad` is cleared first, so a flag left from an earlier call does not linger, and an empty text
// returns with it false. A travel of 0 is valid; a negative one is bad.
std::optional<double> ReadTravel(const QString& text, bool* bad) {
    if (bad) *bad = false;
    if (text.trimmed().isEmpty()) return std::nullopt;
    const std::optional<double> travel = ReadLengthText(text);
    if (!travel || !(*travel >= 0)) {
        if (bad) *bad = true;
        return std::nullopt;
    }
    return travel;
}

// Works as ReadTravel does, except that 0 is refused: "0" sets `bad`, where the same text is a
// valid travel.
std::optional<double> ReadBore(const QString& text, bool* bad) {
    if (bad) *bad = false;
    if (text.trimmed().isEmpty()) return std::nullopt;
    const std::optional<double> bore = ReadLengthText(text);
    if (!bore || !(*bore > 0)) {
        if (bad) *bad = true;
        return std::nullopt;
    }
    return bore;
}

// The stored size is only an upper limit. With a size of 7 but cells for the first three rows
// alone, three rows come back; a negative size gives none.
std::vector<EyepieceRowTexts> EyepieceSetStore::Rows() const {
    QSettings settings;
    std::vector<EyepieceRowTexts> rows;
    // The size is as damaged as anything else in the file: a bound, and the rows themselves.
    const int count = std::min(settings.beginReadArray(kRows), kMaxKeptEyepieces);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        // One key present is enough to keep the row. Cells the user left empty were still written,
        // so a blank row in the middle of the table does not end the reading.
        bool kept = false;
        for (const char* key : kKeys) kept = kept || settings.contains(QString::fromLatin1(key));
        if (!kept) break;  // Save writes every cell of every row: the rows end here
        EyepieceRowTexts row;
        for (int c = 0; c < kEyepieceInputs; ++c)
            row[c] = KeptText(settings, QString::fromLatin1(kKeys[c]));
        rows.push_back(row);
    }
    settings.endArray();
    return rows;
}

// A missing or damaged text comes back empty, which ReadTravel then takes as no travel given.
QString EyepieceSetStore::TravelText() const {
    return KeptText(QSettings(), kTravel);
}

QString EyepieceSetStore::BoreText() const {
    return KeptText(QSettings(), kBore);
}

// Replaces the whole set. The three values are written before changed() goes out, so a slot that
// reads the store again finds the new rows together with the new travel and bore.
void EyepieceSetStore::Save(const std::vector<EyepieceRowTexts>& rows, const QString& travel,
                            const QString& bore) {
    {
        QSettings settings;
        // Going from five rows to three would otherwise leave the cells of rows 4 and 5 behind in
        // the settings.
        settings.remove(kRows);
        settings.beginWriteArray(kRows, static_cast<int>(rows.size()));
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            settings.setArrayIndex(i);
            for (int c = 0; c < kEyepieceInputs; ++c)
                settings.setValue(QString::fromLatin1(kKeys[c]), rows[i][c]);
        }
        settings.endArray();
        settings.setValue(kTravel, travel);
        settings.setValue(kBore, bore);
    }
    emit changed();
}

// Rows that fail ReadEyepieceRow are skipped without a word, so an index in this set need not be
// the row's index in Rows().
std::vector<analysis::Eyepiece> EyepieceSetStore::Set() const {
    std::vector<analysis::Eyepiece> set;
    for (const EyepieceRowTexts& row : Rows())
        if (const EyepieceRowReading reading = ReadEyepieceRow(row); reading.eyepiece)
            set.push_back(*reading.eyepiece);
    return set;
}

// No `bad` is passed, so an unreadable travel looks the same as an empty one to the caller.
std::optional<double> EyepieceSetStore::Travel() const {
    return ReadTravel(TravelText());
}

std::optional<double> EyepieceSetStore::Bore() const {
    return ReadBore(BoreText());
}

// Gathers the reasons of all the bad cells on one line, separated by spaces. A row without a name
// gives "ligne 2 — ..." with no quotes.
std::string LeftOutLine(int number, const EyepieceRowTexts& row,
                        const EyepieceRowReading& reading) {
    // The name is filled in after the number, so a "%1" typed inside a name is left as it is.
    const QString name = row[static_cast<int>(EyepieceColumn::Name)].trimmed();
    const QString line =
        name.isEmpty() ? QTr("ligne %1").arg(number) : QTr("ligne %1 « %2 »").arg(number).arg(name);
    QStringList problems;
    for (const QString& problem : reading.problems)
        if (!problem.isEmpty()) problems << problem;
    return (line + QStringLiteral(" — ") + problems.join(QLatin1Char(' '))).toStdString();
}

// Sorts the kept rows into eyepieces and lines for those left out. A bad travel or bore simply
// comes out empty and adds no line.
SheetInputs KeptSheetInputs(const EyepieceSetStore& store) {
    SheetInputs inputs;
    // Each kept row gets the checks of a typed one; a row that fails them is left out, as the
    // eyepiece window leaves it out, and the sheet says so.
    const std::vector<EyepieceRowTexts> rows = store.Rows();
    // The number shown counts the good rows too, so it matches the row's place in the table: with
    // good, bad, good, the line says "ligne 2".
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const EyepieceRowReading reading = ReadEyepieceRow(rows[i]);
        if (reading.eyepiece)
            inputs.eyepieces.push_back(*reading.eyepiece);
        else
            inputs.leftOut.push_back(LeftOutLine(static_cast<int>(i) + 1, rows[i], reading));
    }
    inputs.travel = store.Travel();
    inputs.bore = store.Bore();
    inputs.furtherSizes = ChooserFurtherSizes().toStdString();
    return inputs;
}

}  // namespace zyk::ui
