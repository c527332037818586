// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A design or a star that the ray trace cannot hold. The error names its fault; the words the
// user reads are written where it is shown (words::ErrorText), in the program's language.

#include "errors.h"

namespace zyk::analysis {

enum class TraceFault {
    NoPrimary,       // the primary's diameter or focal length is not above 0
    FlatOutOfReach,  // the flat is not between the primary and the focus
    StarOffTheSky,   // a star of the field at 90° or more from the axis
};

class ETraceError : public ZykError {
  public:
    // what() is the fault's identifier, for a log; never the user's text.
    explicit ETraceError(TraceFault fault) : ZykError(Identifier(fault)), fault_(fault) {}
    TraceFault Fault() const { return fault_; }

  private:
    static const char* Identifier(TraceFault fault) {
        switch (fault) {
            case TraceFault::NoPrimary:
                return "trace: no primary";
            case TraceFault::FlatOutOfReach:
                return "trace: flat out of reach";
            case TraceFault::StarOffTheSky:
                return "trace: star off the sky";
        }
        return "trace";
    }
    TraceFault fault_;
};

}  // namespace zyk::analysis
