// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names users and stored files see for the design's fields and the panel's lines: the keys
// of zyk-calc's NAME=TEXT, of its JSON ("res1" ... "label26") and of the window's fields. They are
// the names of the original program's controls, kept so that what users typed and scripted goes
// on working; everywhere else the code names things after what they are.

#include <optional>
#include <string_view>

#include "form.h"

namespace zyk {

std::string_view FieldName(Field field);
std::string_view CaptionName(Caption caption);
std::optional<Field> FieldByName(std::string_view name);

}  // namespace zyk
