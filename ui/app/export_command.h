// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `zyk --plan` and `zyk --sheet`: calculate the design (the defaults, or a design file loaded as
// "Ouvrir" loads it) and write the plan or the build sheet, with no window. Needs a
// QGuiApplication (the offscreen platform does).

#include <ostream>

#include "app/command_line.h"

namespace zyk::ui {

class AppContext;

// 0 written; 1 the calculation did not complete; 2 a design file that cannot be read or an
// output file that cannot be written. Messages in French on `err`.
int RunExportCommand(const CommandLine& line, AppContext& app, std::ostream& err);

}  // namespace zyk::ui
