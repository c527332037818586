// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Designs for the ray-trace tests, made self-consistent by the core's own calculation.

#include <map>
#include <string>

#include "form.h"
#include "trace_design.h"

namespace zyk::test {

struct CoreDesign {
    analysis::TraceDesign trace;
    double trueFieldDeg = 0;   // the eyepiece's true field
    double baffleDiameter = 0;  // the beam's width at the open end
};

// The window's default texts with `changes`, through "Calculer"; the offset, true field and
// beam width are the calculation's. Fails the test when the calculation refuses the design
// (a tube warning is no refusal).
CoreDesign CalculatedDesign(const std::map<Field, std::string>& changes = {});

}  // namespace zyk::test
