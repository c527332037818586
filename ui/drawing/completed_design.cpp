// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/completed_design.h"

#include "capture_form.h"
#include "results_text.h"
#include "validation.h"

namespace zyk::ui {

std::shared_ptr<const CompletedDesign> MakeCompletedDesign(
    const zyk::CalculationState& finished, const std::map<zyk::Field, std::string>& texts) {
    auto design = std::make_shared<CompletedDesign>();
    design->state = finished;
    design->state.Control.stop = nullptr;
    design->texts = texts;
    // Label26 as reading the fields writes it, the results as the display writes them; reading
    // works on a copy, so the finished records stay as they are.
    zyk::CalculationState read = design->state;
    zyk::CaptureForm form(read);
    form.LoadTexts(texts);
    zyk::ReadAndValidateInputs(read, form);
    zyk::ShowResults(design->state, form);
    design->lines = form.Captions();
    return design;
}

}  // namespace zyk::ui
