// SPDX-License-Identifier: GPL-3.0-or-later
// Fichier → "Imprimer la fiche ..." and "Exporter la fiche (PDF) ...": the build sheet of the
// last completed design, collected on the sheet's worker (progress dialog, "Annuler"), then
// printed or written on the GUI thread.

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "app/app_context.h"
#include "drawing/build_sheet.h"
#include "drawing/texts.h"
#include "errors.h"
#include "main_window/main_window.h"
#include "numbers.h"
#include "settings/eyepiece_set.h"
#include "settings/settings.h"
#include "translate.h"
#include "work/background_task.h"

namespace zyk::ui {

void MainWindow::StartSheet(std::function<void(const BuildSheetContent&)> deliver) {
    if (!lastCompleted_ || run_->Going() || sheetTask_->Busy()) return;
    const std::shared_ptr<const CompletedDesign> design = lastCompleted_;
    // What the user keeps is read here, where the settings live, and handed over as a copy.
    SheetInputs inputs = KeptSheetInputs(app_.Eyepieces());
    inputs.presentation = app_.Shown();
    auto content = std::make_shared<std::optional<BuildSheetContent>>();
    const bool started = sheetTask_->Start(
        [design, inputs, content](const RunControl& control) {
            *content = CollectSheetContent(*design, inputs, control);
        },
        [this, content, deliver = std::move(deliver)](const WorkOutcome& outcome) {
            SetCommandsEnabled(!run_->Going());
            if (outcome.Failed()) {
                OpenBox(BoxKind::Error, outcome.failure, [] {});
                return;
            }
            // "Annuler": nothing printed or written.
            if (!outcome.Completed() || !*content) return;
            // Painting may fail too; no exception crosses Qt's event loop.
            zyk::ClearMathFlags();
            try {
                deliver(**content);
            } catch (...) {
                OpenBox(BoxKind::Error, FailureText(std::current_exception()), [] {});
            }
        });
    // Like a run: no other command meanwhile; Quitter and the window's close stay.
    if (started) SetCommandsEnabled(false);
}

void MainWindow::PrintSheetCommand() {
    if (!lastCompleted_ || run_->Going() || sheetTask_->Busy()) return;
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // The paper chosen for the sheet, which the print dialog may change: the sheet lays itself
    // out for the printer's page.
    printer->setPageSize(SheetPageSize(SheetPaperInUse()));
    printer->setFullPage(true);
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setDocName(QTr("Fiche de construction"));
    if (!ExecutePrintDialog(*printer)) return;
    StartSheet([this, printer](const BuildSheetContent& content) {
        QPainter painter;
        if (!painter.begin(printer.get())) {
            OpenBox(BoxKind::Error,
                    zyk::ErrorBoxText(zyk::Tr("Impossible d'imprimer la fiche de construction")),
                    [] {});
            return;
        }
        PaintBuildSheet(painter, *printer, content);
        painter.end();
        zyk::ClearMathFlags();
    });
}

void MainWindow::ExportSheetCommand() {
    if (!lastCompleted_ || run_->Going() || sheetTask_->Busy()) return;
    const QString path = ExecuteSheetSaveDialog();
    if (path.isEmpty()) return;
    StartSheet([this, path](const BuildSheetContent& content) {
        QString error;
        const bool written = WriteBuildSheet(path, content, SheetPaperInUse(), error);
        zyk::ClearMathFlags();
        if (!written) {
            OpenBox(BoxKind::Error,
                    zyk::ErrorBoxText(
                        (error.isEmpty() ? CannotWriteMessage(path) : error).toStdString()),
                    [] {});
            return;
        }
        RememberFolderOf(path);
    });
}

bool MainWindow::ExecutePrintDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QTr("Imprimer la fiche"));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    zyk::ClearMathFlags();  // as after a box
    return accepted;
}

QString MainWindow::ExecuteSheetSaveDialog() {
    const QString name = lastCompleted_ ? QTr("fiche.pdf") : QString();
    QString path = QFileDialog::getSaveFileName(this, QTr("Exporter la fiche"),
                                                QDir(DialogDirectory()).filePath(name),
                                                QTr("Document PDF (*.pdf)"));
    zyk::ClearMathFlags();
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    return path;
}

}  // namespace zyk::ui
