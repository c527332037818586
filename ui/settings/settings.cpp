// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QWidget>

namespace zyk::ui {

namespace {

// Keeps the user's choices and the windows' geometry in QSettings, opened afresh for each access.
// Texts are read through KeptText, which turns a missing or damaged value into an empty one, and
// the callers then fall back on a default. Language, unit and paper are stored as short words,
// "auto" standing for no choice; StartLanguage, StartUnit and SheetPaperInUse turn that into the
// environment's or locale's value. RememberGeometry restores a window once, then leaves an event
// filter on it that saves later changes.
const QString kLastFolder = QStringLiteral("dialogues/dernierDossier");
const QString kFurtherSizes = QStringLiteral("fenetres/choix/autresPetitsAxes");
const QString kLanguage = QStringLiteral("langue");
const QString kUnit = QStringLiteral("unites");
const QString kPaper = QStringLiteral("papier");
constexpr int kMaxFolderLength = 4096;  // PATH_MAX

// The window's key becomes a group: "choix" gives "fenetres/choix/geometrie", in the same group as
// the further sizes above.
QString GeometryKey(const QString& key) {
    return QStringLiteral("fenetres/%1/geometrie").arg(key);
}

// Saves the window's geometry whenever it moves, is resized or hidden.
class GeometryKeeper : public QObject {
  public:
    // The window is the parent, so the keeper is deleted with it and the reference it holds needs
    // no other care.
    GeometryKeeper(QWidget& window, QString key) : QObject(&window), window_(window), key_(key) {
        window.installEventFilter(this);
    }
    // Moves and resizes count only while the window is visible, so laying it out before it is
    // shown does not overwrite the kept place. Hide is taken without that condition. Returning
    // false lets the window handle the event as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool shownChange = window_.isVisible() &&
                                 (event->type() == QEvent::Move || event->type() == QEvent::Resize);
        if (watched == &window_ && (shownChange || event->type() == QEvent::Hide))
            QSettings().setValue(GeometryKey(key_), window_.saveGeometry());
        return false;
    }

  private:
    QWidget& window_;
    QString key_;
};

// A damaged place may hold any size, and Qt keeps it: a window far larger than the desktop
// gets no backing store and crashes its painting. No larger than the desktop, or than the
// window's own natural size where that is larger.
bool SensibleSize(const QWidget& window) {
    // Without a screen there is nothing to compare with, and the size is accepted.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return true;
    // The larger of the two in each direction, over all screens together: a 1920×1080 desktop and
    // a natural size of 800×1200 leave room for 1920×1200.
    const QSize room = screen->virtualGeometry().size().expandedTo(window.sizeHint());
    const QSize size = window.frameGeometry().size();
    return size.width() <= room.width() && size.height() <= room.height();
}

}  // namespace

// Callers cannot tell a missing value from a damaged one, as both read as empty. A value of
// another type is refused, not converted, and a text of exactly `maxLength` characters still
// passes.
QString KeptText(const QSettings& settings, const QString& key, int maxLength) {
    const QVariant value = settings.value(key);
    if (value.typeId() != QMetaType::QString) return {};
    const QString text = value.toString();
    if (text.size() > maxLength || !text.isValidUtf16()) return {};
    // Tabs and line breaks are control characters too, so one of them rejects the whole text. The
    // replacement character is what decoding leaves in place of bytes it could not read.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter) return {};
    return text;
}

bool FolderIsWritable(const QString& folder) {
    // The access bits say little for root or ACLs: try to create a file.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    // Qt replaces the X's to get an unused name, so no existing file is touched, and the probe is
    // deleted when it goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".zyk-XXXXXX")));
    return probe.open();
}

// The first folder that qualifies wins. The last one used needs only to exist; `writable` is asked
// about the program's folder alone, and only when the last one is gone. Home is returned
// unchecked.
QString DialogFolder(const QString& programFolder,
                     const std::function<bool(const QString&)>& writable) {
    // A path may well be longer than KeptText's default of 200 characters, hence its own limit.
    const QString last = KeptText(QSettings(), kLastFolder, kMaxFolderLength);
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    if (writable(programFolder)) return programFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

// Stored as an absolute path, so that it still means the same folder when the next session starts
// from another directory.
void RememberFolderOf(const QString& filePath) {
    QSettings().setValue(kLastFolder, QFileInfo(filePath).absolutePath());
}

// To be called once per window, as each call adds another keeper. False also means that a kept
// geometry was found but refused or undone.
bool RememberGeometry(QWidget& window, const QString& key) {
    // As saveGeometry() wrote it, or nothing: restoreGeometry() refuses what it cannot read.
    const QVariant value = QSettings().value(GeometryKey(key));
    const QByteArray saved =
        value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
    // restoreGeometry() moves a window that would fall off the screens back onto one.
    const QRect natural = window.geometry();
    // Place and state are noted before restoring, as they are what an oversized geometry is undone
    // to.
    const Qt::WindowStates state = window.windowState();
    bool restored = !saved.isEmpty() && window.restoreGeometry(saved);
    if (restored && !SensibleSize(window)) {
        // The state goes back as well as the geometry, since restoring may have made the window
        // maximised or full screen.
        window.setWindowState(state);
        window.setGeometry(natural);
        restored = false;
    }
    // Added after the restore and its undoing, so that it does not watch the oversized geometry
    // pass through.
    new GeometryKeeper(window, key);
    return restored;
}

QString ChooserFurtherSizes() {
    return KeptText(QSettings(), kFurtherSizes);
}

void SetChooserFurtherSizes(const QString& sizes) {
    QSettings().setValue(kFurtherSizes, sizes);
}

// The words must match those KeepLanguage writes, letter for letter: "FR" would read as no choice.
std::optional<zyk::Language> KeptLanguage() {
    const QString kept = KeptText(QSettings(), kLanguage);
    if (kept == QLatin1String("fr")) return zyk::Language::French;
    if (kept == QLatin1String("en")) return zyk::Language::English;
    return std::nullopt;  // "auto", nothing kept, or damaged
}

// Choosing the automatic language overwrites the former choice with "auto"; the key is not
// removed.
void KeepLanguage(std::optional<zyk::Language> language) {
    QSettings().setValue(kLanguage, !language                            ? QStringLiteral("auto")
                                    : *language == zyk::Language::French ? QStringLiteral("fr")
                                                                         : QStringLiteral("en"));
}

zyk::Language StartLanguage() {
    return KeptLanguage().value_or(zyk::LanguageOfEnvironment());
}

std::optional<zyk::LengthUnit> KeptUnit() {
    const QString kept = KeptText(QSettings(), kUnit);
    if (kept == QLatin1String("mm")) return zyk::LengthUnit::Millimetre;
    if (kept == QLatin1String("in")) return zyk::LengthUnit::Inch;
    return std::nullopt;  // "auto", nothing kept, or damaged
}

void KeepUnit(std::optional<zyk::LengthUnit> unit) {
    QSettings().setValue(kUnit, !unit                                  ? QStringLiteral("auto")
                                : *unit == zyk::LengthUnit::Millimetre ? QStringLiteral("mm")
                                                                       : QStringLiteral("in"));
}

// Only the US system gives inches: a British locale, which Qt reports as a separate imperial
// system, gets millimetres.
zyk::LengthUnit UnitOfLocale(const QLocale& locale) {
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? zyk::LengthUnit::Inch
                                                                   : zyk::LengthUnit::Millimetre;
}

zyk::LengthUnit StartUnit() {
    return KeptUnit().value_or(UnitOfLocale(QLocale::system()));
}

// Reads back the names that PaperName gives in KeepPaper, so those two functions must agree on
// them.
std::optional<SheetPaper> KeptPaper() {
    return PaperNamed(KeptText(QSettings(), kPaper).toStdString());  // "auto" or damaged: none
}

void KeepPaper(std::optional<SheetPaper> paper) {
    QSettings().setValue(kPaper,
                         paper ? QString::fromLatin1(PaperName(*paper)) : QStringLiteral("auto"));
}

// Worked out anew on each call, so a paper just chosen applies from the next call on.
SheetPaper SheetPaperInUse() {
    return KeptPaper().value_or(AutomaticPaper());
}

}  // namespace zyk::ui
