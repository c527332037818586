// SPDX-License-Identifier: GPL-3.0-or-later
#include "report.h"
#include "design_names.h"

#include <cmath>

namespace zyk::cli {

// Builds the text and JSON forms of one run from its panel texts, state and outcome. TextReport
// pads captions by CodePoints, so accented text stays aligned. RunJson gathers the run's members
// through JsonLines, JsonRecord and JsonFigure; JsonReport puts the unit before them and `extra`
// after them, then JsonText serialises the document. The functions share no state.
size_t CodePoints(std::string_view text) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é" (C3 A9) counts as
    // one.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

Json JsonFigure(double value) {
    if (!std::isfinite(value)) return nullptr;
    return value;
}

Json JsonLines(const std::function<std::string(Caption)>& text) {
    Json lines = Json::object();
    for (Caption label : kResultLabelsTopToBottom) lines[CaptionName(label)] = text(label);
    return lines;
}

std::string JsonText(const Json& document) {
    // A designation typed on the command line may be any bytes: a byte that is not UTF-8
    // becomes U+FFFD rather than ending the program.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

namespace {

template <typename Record>
Json JsonRecord(const Record& record) {
    Json out = Json::object();
    ForEachField(record, [&](const char* name, double value) { out[name] = JsonFigure(value); });
    return out;
}

}  // namespace

std::string_view OutcomeName(Outcome outcome) {
    return outcome ? RunOutcomeName(*outcome) : "error";
}

std::string TextReport(const PanelTexts& panel, Outcome outcome) {
    std::string out;
    for (const std::string& message : panel.messages) out += message + "\n";
    // An empty outcome differs from both values, so a run ended by an error also returns just its
    // messages.
    if (outcome != RunOutcome::Shown && outcome != RunOutcome::Warned) return out;

    size_t width = 0;
    for (Caption label : kResultLabelsTopToBottom)
        width = std::max(width, CodePoints(RowCaption(label)));
    out += panel.captions.at(Caption::DistanceA) + "\n";
    for (Caption label : kResultLabelsTopToBottom) {
        const std::string_view caption = RowCaption(label);
        out += caption;
        // The width is the maximum over these same captions, so the subtraction cannot go below 1:
        // with a width of 20, a caption of 12 gets 9 spaces.
        out += std::string(width + 1 - CodePoints(caption), ' ');
        out += panel.captions.at(label) + "\n";
    }
    return out;
}

Json RunJson(const PanelTexts& panel, const CalculationState& state, Outcome outcome) {
    Json report = Json::object();
    report["label26"] = panel.captions.at(Caption::DistanceA);
    report["outcome"] = std::string(OutcomeName(outcome));
    report["messages"] = panel.messages;
    report["lines"] = JsonLines([&](Caption label) { return panel.captions.at(label); });
    report["values"] = JsonRecord(state.DesignValues);
    report["results"] = JsonRecord(state.DesignResults);
    return report;
}

std::string JsonReport(const PanelTexts& panel, const CalculationState& state, Outcome outcome,
                       const Json& extra, LengthUnit unit) {
    Json report = Json::object();
    // Numbers stay in millimetres; the unit of the texts is said only when it is not.
    if (unit == LengthUnit::Inch) report["units"] = "in";
    const Json run = RunJson(panel, state, outcome);
    // Copied member by member so that "units", added earlier, stays in front.
    for (const auto& [name, value] : run.items()) report[name] = value;
    // A name in `extra` that the report already holds replaces that value and keeps its position.
    for (const auto& [name, value] : extra.items()) report[name] = value;
    return JsonText(report);
}

}  // namespace zyk::cli
