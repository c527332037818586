// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ctrl-C in zyk-calc: the first SIGINT only raises a flag that the searches poll (the run then
// ends with ECalculationStopped); a second one, should the run not stop, ends the program.

#include <atomic>

namespace zyk::cli {

// Installs the SIGINT handler and returns the flag it sets.
const std::atomic<bool>& InstallInterruptFlag();

}  // namespace zyk::cli
