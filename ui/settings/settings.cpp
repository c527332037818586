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

const QString kLastFolder = QStringLiteral("dialogues/dernierDossier");
const QString kFurtherSizes = QStringLiteral("fenetres/choix/autresPetitsAxes");

QString GeometryKey(const QString& key) {
    return QStringLiteral("fenetres/%1/geometrie").arg(key);
}

// Saves the window's geometry whenever it moves, is resized or hidden.
class GeometryKeeper : public QObject {
  public:
    GeometryKeeper(QWidget& window, QString key) : QObject(&window), window_(window), key_(key) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool shownChange = window_.isVisible() && (event->type() == QEvent::Move ||
                                                         event->type() == QEvent::Resize);
        if (watched == &window_ && (shownChange || event->type() == QEvent::Hide))
            QSettings().setValue(GeometryKey(key_), window_.saveGeometry());
        return false;
    }

  private:
    QWidget& window_;
    QString key_;
};

}  // namespace

bool FolderIsWritable(const QString& folder) {
    // The access bits say little for root or ACLs: try to create a file.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".zyk-XXXXXX")));
    return probe.open();
}

QString DialogFolder(const QString& programFolder,
                     const std::function<bool(const QString&)>& writable) {
    const QString last = QSettings().value(kLastFolder).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    if (writable(programFolder)) return programFolder;
    const QString documents =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void RememberFolderOf(const QString& filePath) {
    QSettings().setValue(kLastFolder, QFileInfo(filePath).absolutePath());
}

bool RememberGeometry(QWidget& window, const QString& key) {
    const QByteArray saved = QSettings().value(GeometryKey(key)).toByteArray();
    // restoreGeometry() moves a window that would fall off the screens back onto one.
    const bool restored = !saved.isEmpty() && window.restoreGeometry(saved);
    new GeometryKeeper(window, key);
    return restored;
}

QString ChooserFurtherSizes() {
    return QSettings().value(kFurtherSizes).toString();
}

void SetChooserFurtherSizes(const QString& sizes) {
    QSettings().setValue(kFurtherSizes, sizes);
}

}  // namespace zyk::ui
