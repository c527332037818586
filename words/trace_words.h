// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trace's faults in words, and the text of any error that ends a command as the front ends
// show it.

#include <exception>
#include <string>

#include "trace_error.h"

namespace zyk::words {

// "Tracé des rayons impossible : ...", in the program's language.
std::string TraceFaultText(analysis::TraceFault fault);

// What the user reads for an error that ended a command, as the error box words it: a trace
// fault in words, anything else as zyk::UserErrorText has it.
std::string ErrorText(const std::exception& error);

}  // namespace zyk::words
