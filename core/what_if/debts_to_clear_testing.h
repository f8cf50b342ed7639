// How the debts comparison empties lines, declared apart from it so that
// its tests can check a worksheet it runs on. Only the comparison and its
// tests include this.
#pragma once

#include <cstddef>
#include <vector>

#include "worksheet/worksheet.h"

namespace dwellwise {

/// The worksheet with the given lines (1 to 16) emptied, description and payment.
Worksheet WithLinesEmptied(const Worksheet& sheet, const std::vector<std::size_t>& lines);

}  // namespace dwellwise
