// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything a calculation reads and leaves behind, in one object that every command receives.
// The window and zyk-calc each own the one instance whose records carry over from run to run;
// the stock-size chooser, the ray trace, the tests and the benchmarks make their own, on any
// thread. Nothing else in the core is shared and mutable.

#include <cstdint>
#include <map>
#include <string>

#include "form.h"
#include "parallel_items.h"
#include "records.h"

namespace zyk {

// Stepped: one step and one solve at a time, the definition itself. Accelerated: jumps over
// the steps where the test surely keeps its outcome and ends on the same point, with the same
// solver outputs, as the stepped search. Both leave the records bit for bit alike.
enum class SearchMode { Stepped, Accelerated };

// What the searches did since the counters were last cleared (assign {} to clear).
struct SearchCounters {
    std::uint64_t points = 0;  // points a stepped search visits: steps taken or jumped over
    std::uint64_t solves = 0;  // SolveDiagonal calls actually made
    std::uint64_t jumps = 0;
    std::uint64_t replays = 0;  // jumps whose landing failed the test, redone step by step
};

struct CalculationState {
    TDesignValues DesignValues;
    TDesignResults DesignResults;
    std::string ErrorText;        // message of the last failed validation
    std::string CurrentFileName;  // design file last opened or saved, empty for none
    // The field texts as the design file last opened or saved holds them (whatever its name
    // now); empty before any. What tells a changed design from a kept one.
    std::map<Field, std::string> FileTexts;
    SearchMode Mode = SearchMode::Accelerated;
    SearchCounters Counters;
    // The stop request, polled by the searches (which then throw ECalculationStopped), and the
    // threads on which a long stretch of an accelerated search, where only the solver's
    // rounding decides, may be solved; the results do not depend on their number. Its progress
    // counts are for the work that runs calculations (the ray trace), not for the searches.
    RunControl Control;
};

}  // namespace zyk
