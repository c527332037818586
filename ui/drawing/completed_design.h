// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A run of the main window that completed (shown, or shown with the tube warning): what every
// window beside the main one and the build sheet start from. Shared and never changed, so that
// any window may keep it and read it on any thread.

#include <map>
#include <memory>
#include <string>

#include "calculation_state.h"
#include "form.h"
#include "presentation.h"

namespace zyk::ui {

struct CompletedDesign {
    // The calculation state the run finished with (Control.stop null).
    zyk::CalculationState state;
    // The field texts it was calculated from (lengths as millimetre texts).
    std::map<zyk::Field, std::string> texts;
};

// The design of a finished state and its texts.
std::shared_ptr<const CompletedDesign> MakeCompletedDesign(
    const zyk::CalculationState& finished, const std::map<zyk::Field, std::string>& texts);

// DistanceA and the seventeen result lines as the panel writes them for the design's records.
std::map<zyk::Caption, std::string> PanelLines(const CompletedDesign& design,
                                               const Presentation& presentation);

}  // namespace zyk::ui
