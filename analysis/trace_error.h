// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A design or a star that the ray trace cannot hold. Like every error that ends a command, it
// carries the French text the user reads, so a window's status line, the sheet's error box and
// zyk-calc show it as it is.

#include "errors.h"

namespace zyk::analysis {

class ETraceError : public ZykError {
  public:
    using ZykError::ZykError;
};

}  // namespace zyk::analysis
