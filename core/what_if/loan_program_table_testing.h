// What the loan-program table writes for a row, declared apart from the
// table so that its tests can reach a row the comparison does not build.
// Only the table and its tests include this.
#pragma once

#include <string>

#include "core/what_if/loan_program_table.h"

namespace dwellwise {

/// Why a row has no price, in words: "needs a score of 580 or more".
std::string NoPriceText(const ProgramRow& row);

}  // namespace dwellwise
