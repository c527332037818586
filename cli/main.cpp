// SPDX-License-Identifier: GPL-3.0-or-later
// zyk-calc: the window's calculation from the command line, for telescope makers and scripts.

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "about.h"
#include "arguments.h"
#include "build_report.h"
#include "calculation.h"
#include "errors.h"
#include "eyepiece_report.h"
#include "eyepiece_words.h"
#include "field_report_text.h"
#include "file_commands.h"
#include "focuser_report.h"
#include "form_adapter.h"
#include "help_text.h"
#include "interrupt.h"
#include "length_text.h"
#include "number_text.h"
#include "progress_line.h"
#include "report.h"
#include "stock_report.h"
#include "stock_table.h"
#include "stock_words.h"
#include "thin_report.h"
#include "trace_words.h"
#include "translate.h"
#include "validation.h"

namespace {

using namespace zyk;
using namespace zyk::cli;

// 128 + SIGINT, as a shell reports a program that Ctrl-C ended.
constexpr int kInterruptedStatus = 130;

int ExitStatus(Outcome outcome) {
    if (!outcome) return 2;
    return *outcome == RunOutcome::Shown || *outcome == RunOutcome::Warned ? 0 : 1;
}

// The text of a field as typed on the command line, if it was.
std::optional<std::string> Typed(const Arguments& args, Field field) {
    std::optional<std::string> typed;
    for (const auto& [name, text] : args.overrides)
        if (name == field) typed = text;
    return typed;
}

// Loads the file and applies the overrides, as typing into the window would.
void PrepareFields(const Arguments& args, CalculationState& state,
                   std::map<Field, std::string>& texts) {
    if (args.designFile &&
        !LoadDesignFile(state, texts, *args.designFile, args.presentation.decimal))
        throw ZykError(Format(Tr("'%s' n'est pas un fichier ZYK"), {*args.designFile}));
    // The fields hold millimetre texts, as the design file does.
    for (const auto& [field, text] : args.overrides)
        texts[field] = IsLengthField(field)
                           ? MillimetreText(text, args.presentation.unit, args.presentation.decimal)
                           : text;
}

// An eyepiece of --eyepieces whose field the trace cannot follow on the design: its message.
void RefuseOffTheSky(const std::vector<analysis::Eyepiece>& set, const TDesignValues& values,
                     const Presentation& presentation) {
    for (const analysis::Eyepiece& eyepiece : set)
        if (const std::optional<analysis::OffTheSky> why =
                analysis::FieldOffTheSky(values, eyepiece))
            throw ZykError(words::OffTheSkyText(eyepiece, *why, presentation));
}

// The stock table of the design in the fields; its exit status is that of the design's own row.
int RunStock(const Arguments& args, const std::map<Field, std::string>& texts,
             const std::atomic<bool>& stop) {
    const Presentation& presentation = args.presentation;
    // The design's own flat as typed, or as its field shows it in the unit.
    analysis::Candidate own =
        analysis::FieldsFlat(texts.at(Field::MinorAxis), texts.at(Field::Chamfer), presentation);
    own.minorAxis = Typed(args, Field::MinorAxis).value_or(own.minorAxis);
    own.chamfer = Typed(args, Field::Chamfer).value_or(own.chamfer);
    // --stock=SIZES in place of the stock list of the unit.
    const auto candidates = analysis::Candidates(
        own, args.stockSizes.value_or(analysis::StockMinorAxes(presentation.unit)), {},
        presentation);
    // A set of eyepieces weighs the flats against it, and so does a drawtube (against the
    // design's eyepiece when there is no set); without either the table stays as it was.
    const bool weighed = !args.eyepieces.empty() || args.bore;
    const char separator = presentation.decimal;
    const auto computed =
        weighed ? analysis::CalculateStockTable(texts, candidates, separator,
                                                {.eyepieces = args.eyepieces, .bore = args.bore},
                                                {.stop = &stop})
                : analysis::CalculateStockTable(texts, candidates, separator, {.stop = &stop});
    if (!computed) throw ECalculationStopped();
    const analysis::StockTable& table = *computed;
    for (const analysis::RowResult& row : table.rows)
        if (row.candidate.own && row.Completed())
            RefuseOffTheSky(args.eyepieces, row.values, presentation);
    // The drawtube's place is the design's, the same for every row.
    const TDesignValues* values = nullptr;
    for (const analysis::RowResult& row : table.rows)
        if (!values && row.Completed()) values = &row.values;
    if (args.json) {
        Json extra = Json::object();
        if (args.bore) extra = FocuserJson(*args.bore, values);
        std::cout << StockJsonReport(table, presentation, weighed, extra);
    } else {
        std::cout << StockTextReport(table, presentation, weighed);
        if (args.bore && values) std::cout << FocuserText(*args.bore, *values, presentation);
    }
    for (const analysis::RowResult& row : table.rows)
        if (row.candidate.own) {
            if (!row.outcome) {
                for (const std::string& message : words::StockRowPanel(row, presentation).messages)
                    std::cerr << message << "\n";
                return 2;
            }
            return ExitStatus(row.outcome);
        }
    return 2;
}

// What a shown run adds to its report: text after the rows, members after the run's JSON. Each
// feature hands its own members ({"thin": ...}, {"illumination": ...}) to Add, in the order
// they are to appear.
struct FieldOutput {
    std::string text;
    Json json = Json::object();
    void Add(const Json& members) {
        for (const auto& [name, value] : members.items()) json[name] = value;
    }
};

// The traced illumination of a finished run, and the eyepiece table on it; with a bore, the
// drawtube first, then every trace cut by it too.
void TraceField(const Arguments& args, const CalculationState& state, FieldOutput& out) {
    if (args.bore) {
        out.text += FocuserText(*args.bore, state.DesignValues, args.presentation);
        out.Add(FocuserJson(*args.bore, &state.DesignValues));
    }
    if (!args.illuminationAngles.empty()) {
        std::vector<analysis::ProfilePoint> points;
        for (double angle : args.illuminationAngles)
            points.push_back(analysis::TraceAngle(state, angle, args.bore));
        out.text += IlluminationText(points, state, args.presentation);
        out.Add(IlluminationJson(points, state));
    }
    if (args.profile) {
        const analysis::FieldReport report = analysis::TraceFieldReport(
            state, {.stop = state.Control.stop}, 0, analysis::PanelCurve::With, args.bore);
        if (report.cancelled) throw ECalculationStopped();
        out.text += ProfileText(report, state, args.presentation, args.bore);
        out.Add(ProfileJson(report, state));
    }
    if (!args.eyepieces.empty()) {
        // The set is the user's own list: one it cannot hold on this design is refused, as a
        // bad list is.
        RefuseOffTheSky(args.eyepieces, state.DesignValues, args.presentation);
        const analysis::EyepieceTable table = analysis::CalculateEyepieceTable(
            state, args.eyepieces, args.travel, args.bore, {.stop = state.Control.stop});
        if (table.cancelled) throw ECalculationStopped();
        out.text += EyepieceText(table, args.travel, args.bore, args.presentation);
        out.Add(EyepieceJson(table));
    }
}

// Calculates and saves, as the window's commands would.
Outcome Run(const Arguments& args, CalculationState& state,
            const std::map<Field, std::string>& texts, PanelTexts& panel) {
    const char separator = args.presentation.decimal;
    Outcome outcome;
    {
        std::optional<ProgressLine> progress;
        if (isatty(STDERR_FILENO)) progress.emplace(STDERR_FILENO);
        outcome = CalculateOnPanel(state, texts, args.presentation, panel);
    }
    // Ctrl-C after the last poll of the searches still means: stop, write nothing.
    if (state.Control.StopRequested()) throw ECalculationStopped();
    if (args.saveFile) {
        // "Enregistrer sous": silent about a design it refuses.
        ReadDesignValues(texts, separator, state.DesignValues);
        if (!FirstBrokenRule(state.DesignValues)) {
            SaveDesignTexts(state, texts, *args.saveFile);
            panel.messages.push_back(Tr("Fichier enregistré avec succès !"));
        }
    }
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    // First of all: a Ctrl-C from now on stops the run instead of killing the program.
    const std::atomic<bool>& interrupted = InstallInterruptFlag();
    // The language before anything is read, so that every message speaks it: --lang, else the
    // environment's, which also speaks the refusal of a bad --lang.
    BindProgramCatalogue();
    SetLanguage(LanguageOfEnvironment());
    const std::vector<std::string> words(argv + 1, argv + argc);
    Arguments args;
    try {
        if (const std::optional<Language> language = LanguageArgument(words))
            SetLanguage(*language);
        args = ParseArguments(words);
        args.presentation.decimal = SystemDecimalSeparator();
    } catch (const std::invalid_argument& e) {
        std::cerr << Format(Tr("zyk-calc : %s\n(zyk-calc --help pour l'aide)\n"), {e.what()});
        return 2;
    }
    if (args.help) {
        std::cout << HelpText();
        return 0;
    }
    if (args.version) {
        std::cout << VersionText("zyk-calc");
        return 0;
    }

    CalculationState state;
    state.Control.stop = &interrupted;
    std::map<Field, std::string> texts = DefaultTexts();
    PanelTexts panel;
    Outcome outcome;
    FieldOutput field;
    try {
        PrepareFields(args, state, texts);
        if (args.stock) return RunStock(args, texts, interrupted);
        outcome = Run(args, state, texts, panel);
        if (outcome == RunOutcome::Shown || outcome == RunOutcome::Warned) {
            // ZYK's own build dimensions first, then the thin-mirror figures, then the trace.
            field.text += BuildText(state, args.presentation);
            field.Add(BuildJson(state));
            field.text += ThinText(state, args.presentation);
            field.Add(ThinJson(state));
            TraceField(args, state, field);
        }
    } catch (const ECalculationStopped& e) {
        // No report and no file: the run did not end.
        std::cerr << e.Text() << "\n";
        return kInterruptedStatus;
    } catch (const std::exception& e) {
        outcome = std::nullopt;
        const std::string text = words::ErrorText(e);
        panel.messages.push_back(text);
        std::cerr << text << "\n";
    }
    if (args.json)
        std::cout << JsonReport(panel, state, outcome, field.json, args.presentation.unit);
    else if (outcome)
        std::cout << TextReport(panel, outcome) << field.text;
    std::cout.flush();
    return ExitStatus(outcome);
}
