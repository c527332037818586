// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Typed lengths in the program's unit. Inside, every length is millimetres, read from a
// millimetre text exactly as the window has always read it: an inch text is turned into the
// millimetre text of its exact decimal product by 25.4, so that "1.83" in and "46.482" mm give
// the same double, bit for bit.

#include <optional>
#include <string>

#include "presentation.h"

namespace zyk {

// A length's text that names its unit after its number ("10in", "10 in", "10\"", "254mm"): the
// unit and the number's text without it.
struct NamedLength {
    LengthUnit unit;
    std::string number;
};
std::optional<NamedLength> NamedUnit(const std::string& text);

// The millimetre text that `text` stands for, typed in `unit` with `separator` (the other
// separator is taken too). A text may name its own unit after the number: "10in", "10 in",
// "10\"", "254mm", "254 mm". A millimetre text without a unit comes back unchanged; a text that
// is no length comes back unchanged too, so that reading it gives the usual conversion error.
std::string MillimetreText(const std::string& text, LengthUnit unit, char separator);

// The length that `text` stands for, in millimetres (MillimetreText, then the usual reading:
// the same errors).
double ReadLength(const std::string& text, LengthUnit unit, char separator);

// The text a field shows in `unit` for the millimetre text `millimetres`: the millimetre text
// itself in millimetres; in inches the shortest inch text that reads back as exactly the same
// double, when it has four decimals at most (as inches are typed), else the millimetre text
// naming its unit ("1500 mm" rather than seventeen digits). A text that is no number comes back
// unchanged.
std::string LengthFieldText(const std::string& millimetres, LengthUnit unit, char separator);

}  // namespace zyk
