// SPDX-License-Identifier: GPL-3.0-or-later
#include "stock_words.h"

#include "errors.h"
#include "figure_format.h"
#include "length_text.h"
#include "results_text.h"
#include "trace_words.h"
#include "translate.h"

namespace zyk::words {

namespace {

// The effects carried out on a panel of texts, the display written at once.
void Apply(const FormEffects& effects, const analysis::RowResult& row,
           const Presentation& presentation, PanelTexts& panel) {
    // Effects are carried out in order, so a later text for the same caption replaces the earlier
    // one, while messages pile up in the order they come. EnableTimer writes the result lines here
    // and now, with no timer to wait for.
    for (const FormEffect& effect : effects) {
        if (effect.kind == FormEffect::Kind::Caption)
            panel.captions[effect.caption] = effect.text;
        else if (effect.kind == FormEffect::Kind::Message)
            panel.messages.push_back(effect.text);
        else if (effect.kind == FormEffect::Kind::EnableTimer)
            for (const auto& [caption, line] : ResultLines(row.values, row.results, presentation))
                panel.captions[caption] = line;
    }
}

std::string ErrorOf(const analysis::RowResult& row) {
    try {
        std::rethrow_exception(row.error);
    } catch (const std::exception& error) {
        return ErrorText(error);
    }
}

}  // namespace

PanelTexts StockRowPanel(const analysis::RowResult& row, const Presentation& presentation) {
    PanelTexts panel;
    // The pending texts go in first, so that whatever the run did produce overwrites them and the
    // rest stay as placeholders.
    Apply(PendingEffects(), row, presentation, panel);
    if (row.distanceAKnown)
        Apply({DistanceAEffect(row.values.DistanceA, presentation)}, row, presentation, panel);
    Calculation calculation;
    calculation.messages = row.messages;
    // A row without an outcome is passed on as Stopped, with ended false to tell it from a run
    // that really finished that way.
    calculation.outcome = row.outcome.value_or(RunOutcome::Stopped);
    calculation.ended = row.outcome.has_value();
    Apply(CalculationEffects(calculation, presentation), row, presentation, panel);
    if (row.error) panel.messages.push_back(ErrorOf(row));
    return panel;
}

std::string StockRowReason(const analysis::RowResult& row, const Presentation& presentation) {
    // The order of the tests decides the wording: an outcome of TooOpen wins over a stored error,
    // and an error over the last message.
    if (row.Completed()) return {};
    if (row.outcome == RunOutcome::TooOpen) return Tr("Cône de lumière trop ouvert (45° ou plus)");
    if (row.error) return ErrorOf(row);
    return row.messages.empty() ? std::string()
                                : RunMessageText(row.messages.back(), presentation);
}

std::string StockSizeText(const analysis::Candidate& candidate, const Presentation& presentation) {
    const std::string& size = candidate.minorAxis;
    // A size that names its unit reads as it is, the unit apart from the number: "66.04 mm".
    if (MillimetreText(size, LengthUnit::Millimetre, presentation.decimal) != size) {
        // "66.04mm" ends in "mm" after a '4', so it becomes "66.04 mm". The length test comes
        // first because it keeps the index of the character before the unit within the text; a
        // bare "mm" fails it.
        for (const std::string_view unit : {"mm", "in"})
            if (size.size() > unit.size() && size.ends_with(unit) &&
                size[size.size() - unit.size() - 1] != ' ')
                return size.substr(0, size.size() - unit.size()) + " " + std::string(unit);
        return size;
    }
    return size + (presentation.unit == LengthUnit::Inch ? " in" : " mm");
}

std::string StockOtherUnitText(const analysis::Candidate& candidate,
                               const Presentation& presentation) {
    double millimetres = 0;
    try {
        // The text read here is minorAxisMm, in millimetres whatever the program's unit; only the
        // output changes unit.
        millimetres =
            ReadLength(candidate.minorAxisMm, LengthUnit::Millimetre, presentation.decimal);
    } catch (const ZykError&) {
        return {};
    }
    const LengthUnit other =
        presentation.unit == LengthUnit::Inch ? LengthUnit::Millimetre : LengthUnit::Inch;
    return LengthText({.decimal = presentation.decimal, .unit = other}, millimetres, 2);
}

}  // namespace zyk::words
