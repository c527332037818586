// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// zyk-calc --bore: the focuser's drawtube that the trace takes as a third obstacle.

#include <string>

#include "presentation.h"
#include "records.h"
#include "report.h"

namespace zyk::cli {

// The drawtube's clear diameter in mm, with a point or a comma as the decimal separator, above
// 0; throws std::invalid_argument with a French message otherwise.
double ParseBore(const std::string& text);

// The drawtube as given, where its inner end lies racked in, and whether it sticks into the tube.
std::string FocuserText(double bore, const TDesignValues& values, const Presentation& presentation);

// The member that --json adds: {"focuser": {"bore", "inner_end_racked_in", "protrudes_mm"}};
// without the design's values (no run completed), only the bore and nulls.
Json FocuserJson(double bore, const TDesignValues* values);

// Whether a drawtube of that bore cuts light that the flat and the tube pass: for the lines that
// give the bore a field needs.
std::string BoreVerdict(double boreNeeded, double bore);

}  // namespace zyk::cli
