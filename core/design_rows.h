// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The caption labels of the window's inputs box ("Données") with their texts, and the rows
// they stand on: the window lays them out, and whatever reprints a design (the build sheet)
// names its values with the same words.

#include <string>
#include <string_view>
#include <vector>

#include "form.h"
#include "presentation.h"

namespace zyk {

enum class InputLabel {
    PrimaryDiameterRow,
    PrimaryFocalRow,
    MinorAxisRow,
    DistanceARow,
    StockSizes,
    DistanceBRow,
    DistanceCRow,
    ChamferHint,
    DistanceAParts,
    EyepieceRow,
};
inline constexpr int kInputLabelCount = 10;

std::string_view InputLabelName(InputLabel label);
// The label's caption in the program's language.
std::string_view InputCaption(InputLabel label);
// The same for a window whose lengths are in `unit`: the stock sizes and the chamfer's hint say
// them in that unit.
std::string InputCaption(InputLabel label, const Presentation& presentation);

struct DesignRow {
    std::string caption;
    std::vector<Field> fields;  // left to right
};

// Seven rows, top to bottom: primary diameter, focal length, minor axis and chamfer, the four
// parts of A. (with what they add up to), B., C., the eyepiece's focal length and apparent field.
std::vector<DesignRow> DesignRows();

}  // namespace zyk
