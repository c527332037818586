// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculation as a function of values: the design's values and the calculation state go
// in; both records, how the run ended and its messages (identifiers with their figures) come
// out. No text is written here: RunMessageText writes a message where it is shown.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "calculation_state.h"
#include "numbers.h"
#include "presentation.h"
#include "records.h"
#include "validation.h"

namespace zyk {

// How a run ended. Stopped: at the user's request (the state's stop), the records half-written.
enum class RunOutcome { Shown, Warned, Invalid, TooSmall, TooOpen, Stopped };

// "shown", "warned", "invalid", "too-small", "too-open", "stopped".
std::string_view RunOutcomeName(RunOutcome outcome);

// What a run tells the user, in the order it tells it.
struct RunMessage {
    enum class Kind {
        BrokenRule,    // the design breaks `rule`
        TooOpen,       // the cone's half angle is 45 degrees or more
        TooSmall,      // figures: the least minor axis that would do, mm
        TubeTooSmall,  // figures: the tube's inner diameter, then diameter B., mm
        Stopped,       // the run was stopped
    };
    Kind kind = Kind::Stopped;
    InputRule rule = InputRule::PrimaryDiameter;  // BrokenRule only
    // Unrounded where the run computes them so: written as they are, never stored first.
    std::vector<Ext> figures;
    bool operator==(const RunMessage&) const = default;
};

struct Calculation {
    RunOutcome outcome = RunOutcome::Stopped;
    std::vector<RunMessage> messages;
    // Both records as the run left them (a copy of the state's).
    TDesignValues values;
    TDesignResults results;
    // The run came to its end (shown, warned, refused or stopped); false while it runs and after
    // an error (EMathError) ended it.
    bool ended = false;
};

// The calculation of `values` on `state`, whose records carry over from the runs before: its
// DesignValues become `values`, then the checks, the primary figures, the diagonal, the
// full-light search and every derived figure, the two design checks and the edge illumination.
// A floating-point fault throws EMathError, leaving the records as far as the run got.
Calculation CalculateDesign(CalculationState& state, const TDesignValues& values);

// The same, written into `calculation` as the run goes: an error that ends the run leaves there
// the messages given before it (the window shows them before the error).
void CalculateDesignInto(CalculationState& state, const TDesignValues& values,
                         Calculation& calculation);

// The design typed as `texts` (a field not given keeps its default text), read with
// `separator` into the state's DesignValues (ReadDesignValues, whose errors it lets through),
// then calculated (CalculateDesign).
Calculation CalculateTexts(CalculationState& state, const std::map<Field, std::string>& texts,
                           char separator);

// A message's text in the program's language, its figures written as `presentation` says.
// Call it where the text is shown (the window: its GUI thread).
std::string RunMessageText(const RunMessage& message, const Presentation& presentation);

// Shown, or shown with the tube warning.
inline bool RunCompleted(RunOutcome outcome) {
    return outcome == RunOutcome::Shown || outcome == RunOutcome::Warned;
}

}  // namespace zyk
