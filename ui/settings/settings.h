// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program remembers between sessions, with QSettings under the organisation and
// application names that main() sets: the file dialogs' folder and the windows' places and
// sizes. Designs stay in their files; zyk-calc reads none of this.

#include <QLocale>
#include <QString>
#include <functional>
#include <optional>

#include "presentation.h"
#include "drawing/build_sheet.h"
#include "translate.h"

class QSettings;
class QWidget;

namespace zyk::ui {

// The settings are outside input: a text is read as the program writes it (a string of at most
// `maxLength` characters, without control characters); anything else (another type, binary
// garbage, a text longer than the program ever writes) is damaged and reads as the default,
// empty.
inline constexpr int kMaxKeptTextLength = 200;
QString KeptText(const QSettings& settings, const QString& key, int maxLength = kMaxKeptTextLength);

// Whether the user may create files in `folder`.
bool FolderIsWritable(const QString& folder);

// Where the file dialogs open: the folder of the last file opened or saved, while it exists;
// at first, the program's own folder when the user may write there (a copy kept in a user's
// folder), else the user's documents folder, else home.
QString DialogFolder(const QString& programFolder,
                     const std::function<bool(const QString&)>& writable = FolderIsWritable);

// Remembers the folder of a file just opened or saved.
void RememberFolderOf(const QString& filePath);

// Gives `window` the place and size it had when last shown (kept on a screen) and remembers
// them under `key` from now on. Returns whether there was one to restore.
bool RememberGeometry(QWidget& window, const QString& key);

// The chooser's "Autres petits axes", as the user last typed them.
QString ChooserFurtherSizes();
void SetChooserFurtherSizes(const QString& sizes);

// The language chosen in "Langue / Language": French or English, or none for "Automatique"
// (the environment's, as gettext reads it), which is also what a damaged value reads as.
std::optional<zyk::Language> KeptLanguage();
void KeepLanguage(std::optional<zyk::Language> language);
// The language the program starts in: the one chosen, else the environment's.
zyk::Language StartLanguage();

// The length unit chosen in "Unités / Units": millimetres or inches, or none for "Automatique"
// (inches where the locale measures in US units), which is also what a damaged value reads as.
std::optional<zyk::LengthUnit> KeptUnit();
void KeepUnit(std::optional<zyk::LengthUnit> unit);
// The unit of a locale's measurement system: inches for US units, millimetres elsewhere.
zyk::LengthUnit UnitOfLocale(const QLocale& locale);
// The unit the program shows lengths in: the one chosen, else the system locale's.
zyk::LengthUnit StartUnit();

// The build sheet's paper chosen in "Papier de la fiche": A4 or US Letter, or none for
// "Automatique" (the locale's), which is also what a damaged value reads as.
std::optional<SheetPaper> KeptPaper();
void KeepPaper(std::optional<SheetPaper> paper);
// The paper the sheet is laid out for: the one chosen, else the locale's.
SheetPaper SheetPaperInUse();

}  // namespace zyk::ui
