// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's eyepieces, focuser travel and drawtube bore: equipment, not design, so they live in
// the user's settings (QSettings) and not in the .zyk file. The rows are kept as typed, a bad cell
// included, so that the table comes back as the user left it; only the rows that read as an
// eyepiece make the set the windows weigh. The windows that use the set follow its changes
// through the one store.

#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "drawing/sheet_content.h"
#include "eyepiece_table.h"

namespace zyk::ui {

// One row as typed: name, focal length, apparent field, field stop, y.
enum class EyepieceColumn { Name, Focal, Field, Stop, Y };
inline constexpr int kEyepieceInputs = 5;
using EyepieceRowTexts = std::array<QString, kEyepieceInputs>;

// No user keeps more eyepieces than this: a longer set in the settings (a damaged one) is read
// up to here. Each cell and the travel are read with KeptText's bound.
inline constexpr int kMaxKeptEyepieces = 200;

// A row read: the eyepiece, or for each bad cell its French reason.
struct EyepieceRowReading {
    std::optional<analysis::Eyepiece> eyepiece;
    std::array<QString, kEyepieceInputs> problems;  // empty where the cell is good
};
EyepieceRowReading ReadEyepieceRow(const EyepieceRowTexts& row);

// A number typed with either decimal separator; nothing for an empty or bad text.
std::optional<double> ReadNumberText(const QString& text);

// The travel as typed: nothing when empty; a bad text is nothing as well, with `bad` set.
// A length kept as a millimetre text, which may name its unit ("2 in"); nothing for an empty or
// bad text.
std::optional<double> ReadLengthText(const QString& text);
std::optional<double> ReadTravel(const QString& text, bool* bad = nullptr);

// The drawtube's clear diameter as typed (mm, above 0): nothing when empty (not traced); a bad
// text is nothing as well, with `bad` set.
std::optional<double> ReadBore(const QString& text, bool* bad = nullptr);

// The kept rows, travel and bore; changed() after every save. The application object holds
// the one the windows share.
class EyepieceSetStore : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    // The rows kept, up to the first one missing from the settings, kMaxKeptEyepieces at most.
    std::vector<EyepieceRowTexts> Rows() const;
    QString TravelText() const;
    QString BoreText() const;
    void Save(const std::vector<EyepieceRowTexts>& rows, const QString& travel,
              const QString& bore);

    // The rows that read as an eyepiece, in order; empty when the user keeps none.
    std::vector<analysis::Eyepiece> Set() const;
    std::optional<double> Travel() const;
    std::optional<double> Bore() const;

  signals:
    void changed();
};

// Why a kept row is no eyepiece, for the sheet: "ligne 2 « Faux » — Focale incorrecte : ...".
// `number` counts from 1.
std::string LeftOutLine(int number, const EyepieceRowTexts& row, const EyepieceRowReading& reading);

// What the build sheet takes from the settings: the eyepiece set (and a line for each kept row
// left out of it), the travel, the bore and the chooser's further sizes. On the GUI thread, before
// the sheet's work starts.
SheetInputs KeptSheetInputs(const EyepieceSetStore& store);

}  // namespace zyk::ui
