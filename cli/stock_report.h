// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// zyk-calc --stock: the stock-size table in a terminal or as JSON.

#include <string>

#include "stock_table.h"

namespace zyk::cli {

std::string StockTextReport(const analysis::StockTable& table);
std::string StockJsonReport(const analysis::StockTable& table);

}  // namespace zyk::cli
