// SPDX-License-Identifier: GPL-3.0-or-later
#include "design_names.h"

#include <array>

namespace zyk {

namespace {

// In the order of the enumerations.
constexpr std::array<std::string_view, kFieldCount> kFieldNames{
    "designation1t", "dia1t",     "foc1t",    "sec1t",    "chanf1t", "dist_fst1", "dist_fst2",
    "dist_fst3",     "dist_fst4", "dist_aet", "dist_adt", "foc1ot",  "cha1at",
};

// The enumerator's number is the index here, so a change in the order of Caption must be made here
// too, or lines get each other's names.
constexpr std::array<std::string_view, kCaptionCount> kCaptionNames{
    "Label26", "res10", "res1", "res7",  "res13", "res6",  "res2",  "res3",  "res4",
    "res8",    "res9",  "res5", "res11", "res12", "res33", "res32", "res30", "res31",
};

}  // namespace

std::string_view FieldName(Field field) {
    // The index is not checked: `field` must be a real enumerator.
    return kFieldNames[static_cast<int>(field)];
}

std::string_view CaptionName(Caption caption) {
    return kCaptionNames[static_cast<int>(caption)];
}

// Compares exactly, case included: "dia1t" gives the field at index 1, "Dia1t" gives nothing.
std::optional<Field> FieldByName(std::string_view name) {
    for (int i = 0; i < kFieldCount; ++i)
        if (kFieldNames[i] == name) return static_cast<Field>(i);
    return std::nullopt;
}

}  // namespace zyk
