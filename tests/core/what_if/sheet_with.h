// A worksheet for the What If tests: an income and the payments of its first
// lines, each line named "Creditor N".
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "worksheet/worksheet.h"

namespace dwellwise {

inline Worksheet SheetWith(std::string income, std::vector<std::string> payments) {
    Worksheet sheet;
    sheet.income = std::move(income);
    for (std::size_t i = 0; i < payments.size(); ++i) {
        sheet.lines[i] = {"Creditor " + std::to_string(i + 1), payments[i]};
    }
    return sheet;
}

}  // namespace dwellwise
