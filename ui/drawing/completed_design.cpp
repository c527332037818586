// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/completed_design.h"

#include "number_text.h"
#include "results_text.h"
#include "validation.h"

namespace zyk::ui {

std::shared_ptr<const CompletedDesign> MakeCompletedDesign(
    const zyk::CalculationState& finished, const std::map<zyk::Field, std::string>& texts) {
    auto design = std::make_shared<CompletedDesign>();
    design->state = finished;
    design->state.Control.stop = nullptr;
    design->texts = texts;
    // DistanceA and the results as the panel writes them for these records.
    const char separator = zyk::DecimalSeparator();
    const zyk::TDesignValues& v = finished.DesignValues;
    design->lines = zyk::ResultLines(v, finished.DesignResults, separator);
    design->lines[zyk::Caption::DistanceA] = zyk::DistanceACaption(v.DistanceA, separator);
    return design;
}

}  // namespace zyk::ui
