// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of the stock table in words, as the chooser, the sheet and zyk-calc show them: what
// the window's panel would show after a run with the row's flat, and why a run did not complete.

#include <string>

#include "form_adapter.h"
#include "presentation.h"
#include "stock_table.h"

namespace zyk::words {

// DistanceA, the seventeen result lines and the boxes' texts, exactly as a Calculer with the
// row's two texts would leave the panel with its display shown at once: the placeholders where
// the run stopped early, the messages in order, an error's text last.
PanelTexts StockRowPanel(const analysis::RowResult& row, const Presentation& presentation);

// Why the run of a row did not complete, in a few words (the last message, or the error's text);
// empty for a completed run.
std::string StockRowReason(const analysis::RowResult& row, const Presentation& presentation);

// A row's minor axis for a sentence: "70 mm", "2.60 in"; a size that names its own unit, or that
// is no length, as typed.
std::string StockSizeText(const analysis::Candidate& candidate, const Presentation& presentation);

// The size in the unit other than the program's, as a figure: "2.756 in" for 70 mm, "66.04 mm"
// for 2.60 in; empty for a size that is no length.
std::string StockOtherUnitText(const analysis::Candidate& candidate,
                               const Presentation& presentation);

}  // namespace zyk::words
