// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// zyk-calc --stock: the stock-size table in a terminal or as JSON.

#include <string>

#include "presentation.h"
#include "report.h"
#include "stock_table.h"

namespace zyk::cli {

// Figures and sizes in the presentation's unit; in inches each size is given in millimetres too.
// `weighed`: the table was weighed against an eyepiece set; each row shows its field light and
// the third pick, the most light, follows the other two.
std::string StockTextReport(const analysis::StockTable& table, const Presentation& presentation,
                            bool weighed = false);
// Each row's "minor_axis" and "chamfer" are its texts as listed or typed, "minor_axis_mm" and
// "chamfer_mm" the lengths they stand for (null for a text that is no length); "units": "in"
// first in inches. `extra`: members after the table's own ({"focuser": ...} with --bore).
std::string StockJsonReport(const analysis::StockTable& table, const Presentation& presentation,
                            bool weighed = false, const Json& extra = Json::object());

}  // namespace zyk::cli
