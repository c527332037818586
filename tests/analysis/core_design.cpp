// SPDX-License-Identifier: GPL-3.0-or-later
#include "core_design.h"

#include "calculer_run.h"

namespace zyk::test {

// Builds the trace's design and both figures from one finished run, so that they agree with each
// other.
CoreDesign CalculatedDesign(const std::map<Field, std::string>& changes) {
    const CalculerRun run = FinishedDesign(changes);
    // Filled by position in CoreDesign's member order: the last two are both doubles, and would
    // swap without a compile error.
    return {analysis::TraceDesignOf(run.state.DesignValues, run.state.DesignResults),
            run.state.DesignResults.TrueField, run.state.DesignResults.BaffleDiameter};
}

}  // namespace zyk::test
