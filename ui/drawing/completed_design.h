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

namespace zyk::ui {

struct CompletedDesign {
    // The calculation state the run finished with (Control.stop null).
    zyk::CalculationState state;
    // The field texts it was calculated from.
    std::map<zyk::Field, std::string> texts;
    // DistanceA and the seventeen result lines, as the panel shows them for this run.
    std::map<zyk::Caption, std::string> lines;
};

// The design of a finished state and its texts, its panel lines written as the panel writes
// them.
std::shared_ptr<const CompletedDesign> MakeCompletedDesign(
    const zyk::CalculationState& finished, const std::map<zyk::Field, std::string>& texts);

}  // namespace zyk::ui
