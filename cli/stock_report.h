// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// zyk-calc --stock: the stock-size table in a terminal or as JSON.

#include <string>

#include "report.h"
#include "stock_table.h"

namespace zyk::cli {

// `weighed`: the table was weighed against an eyepiece set; each row shows its field light and
// the third pick, the most light, follows the other two.
std::string StockTextReport(const analysis::StockTable& table, const Presentation& presentation,
                            bool weighed = false);
// `extra`: members after the table's own ({"focuser": ...} with --bore).
std::string StockJsonReport(const analysis::StockTable& table, bool weighed = false,
                            const Json& extra = Json::object());

}  // namespace zyk::cli
