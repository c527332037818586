// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export_command.h"

#include <exception>

#include "app/app_context.h"
#include "calculation.h"
#include "drawing/build_sheet.h"
#include "drawing/completed_design.h"
#include "drawing/plan_annotations.h"
#include "drawing/plan_export.h"
#include "drawing/texts.h"
#include "errors.h"
#include "file_commands.h"
#include "settings/eyepiece_set.h"
#include "settings/settings.h"
#include "trace_words.h"
#include "translate.h"

namespace zyk::ui {

namespace {

// A line of the command on the terminal, after the program's name, as the language writes it
// ("zyk : ..." in French, "zyk: ..." in English).
void Say(std::ostream& err, const std::string& text) {
    err << Format(Tr("zyk : %s"), {text}) << "\n";
}

}  // namespace

int RunExportCommand(const CommandLine& line, AppContext& app, std::ostream& err) {
    CalculationState state;
    std::map<Field, std::string> texts = DefaultTexts();
    if (line.designFile) {
        try {
            if (!LoadDesignFile(state, texts, *line.designFile, app.Shown().decimal)) {
                Say(err, Format(Tr("« %s » n'est pas un fichier ZYK."), {*line.designFile}));
                return 2;
            }
        } catch (const std::exception& e) {
            Say(err, Format(Tr("%s : %s"), {*line.designFile, words::ErrorText(e)}));
            return 2;
        }
    }
    Calculation calculation;
    try {
        calculation = CalculateTexts(state, texts, app.Shown().decimal);
    } catch (const std::exception& e) {
        Say(err, words::ErrorText(e));
        return 1;
    }
    // The tube warning does not stop the run; it is said all the same.
    for (const RunMessage& message : calculation.messages)
        Say(err, RunMessageText(message, app.Shown()));
    if (!RunCompleted(calculation.outcome)) {
        Say(err, Tr("le calcul de la conception n'a pas abouti ; rien n'est écrit."));
        return 1;
    }

    const QString path = QString::fromStdString(line.outputFile);
    QString error;
    bool written;
    if (line.action == CommandLine::Action::Plan) {
        // The plan draws the drawtube the user keeps in the program's settings.
        written = ExportPlan(
            path,
            PlanDrawingOf(state, texts[Field::Designation], app.Eyepieces().Bore(), app.Shown()),
            error);
    } else {
        // The sheet lists the eyepieces the user keeps in the program's settings.
        std::optional<BuildSheetContent> content;
        try {
            SheetInputs inputs = KeptSheetInputs(app.Eyepieces());
            inputs.presentation = app.Shown();
            content = CollectSheetContent(*MakeCompletedDesign(state, texts), inputs);
        } catch (const std::exception& e) {
            Say(err, words::ErrorText(e));
            return 1;
        }
        // On the paper asked for, else the one the user chose in the window, else the locale's.
        const SheetPaper paper =
            line.paper ? PaperNamed(*line.paper).value_or(SheetPaperInUse()) : SheetPaperInUse();
        written = content && WriteBuildSheet(path, *content, paper, error);
    }
    if (!written) {
        Say(err, (error.isEmpty() ? CannotWriteMessage(path) : error).toStdString());
        return 2;
    }
    return 0;
}

}  // namespace zyk::ui
