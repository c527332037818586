// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/completed_design.h"

#include "results_text.h"
#include "validation.h"

namespace zyk::ui {

// Packs a finished calculation and its field texts into one shared, read-only design, and writes
// the panel's lines from such a design. The stop pointer is cleared in the copy, so a design that
// outlives its run keeps no pointer to that run's stop control.
std::shared_ptr<const CompletedDesign> MakeCompletedDesign(
    const zyk::CalculationState& finished, const std::map<zyk::Field, std::string>& texts) {
    auto design = std::make_shared<CompletedDesign>();
    design->state = finished;
    design->state.Control.stop = nullptr;
    design->texts = texts;
    return design;
}

std::map<zyk::Caption, std::string> PanelLines(const CompletedDesign& design,
                                               const Presentation& presentation) {
    const zyk::TDesignValues& v = design.state.DesignValues;
    std::map<zyk::Caption, std::string> lines =
        zyk::ResultLines(v, design.state.DesignResults, presentation);
    lines[zyk::Caption::DistanceA] = zyk::DistanceACaption(v.DistanceA, presentation);
    return lines;
}

}  // namespace zyk::ui
