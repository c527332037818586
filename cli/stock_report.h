// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// zyk-calc --stock: the stock-size table in a terminal or as JSON.

#include <string>

#include "stock_table.h"

namespace zyk::cli {

// `weighed`: the table was weighed against an eyepiece set; each row shows its field light and
// the third pick, the most light, follows the other two.
std::string StockTextReport(const analysis::StockTable& table, bool weighed = false);
std::string StockJsonReport(const analysis::StockTable& table, bool weighed = false);

}  // namespace zyk::cli
