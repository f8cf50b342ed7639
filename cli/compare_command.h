// The command line `dwellwise --compare WORKSHEET [options]`: the What If
// comparison of a worksheet file, every section, as CSV on standard output,
// without a window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/argument_text.h"
#include "cli/usage.h"
#include "core/what_if/what_if_comparison.h"

namespace dwellwise {

/// The command, its options and their help, for the program's help.
extern const CommandForm kCompareCommand;

/// The command's form on one line, for a usage line:
/// UsageForm(kCompareCommand).
extern const std::string kCompareUsage;

/// The command's words, read.
struct CompareArguments {
    bool ok = false;
    // Without ok: one line for standard error, without its line feed,
    // saying what is wrong; the program then exits with status 2.
    std::string wrong;
    std::string worksheet;  // the file's path, as given
    // Every value but the sheet, each option left out at what the What If
    // window starts with when opened from Step 2.
    WhatIfRequest request;
};

/// Reads the words after "--compare"; "--" ends the options. One WORKSHEET.
/// --ratios is the mortgage ratio (28 to 33) and the mortgage-and-debts
/// ratio (36 to 41) as whole numbers, "30/38"; --years a whole number from
/// 1 to 40 and --apr a percentage from 1 to 22 in eighths, as --schedule
/// reads them. --taxes, --insurance, --down, --hoa and --cash are amounts
/// and --pmi, --conventional-pmi (0 to 5, as the PMI rate box reads it) and
/// --closing (0 to kMostClosingPercent) percentages, each a number at least
/// 0 without "$", "," or "&", as the boxes take them when typed. --credit
/// is 580 or 500, --first-time yes or no, --va first, later or exempt. Each
/// option at most once, each with its value; an empty value is refused.
/// Any of --years, --apr, --taxes, --insurance and --down makes the choices
/// Step 3's own (fromStep3), so that the CSV's "Values used" does not call
/// them Step 3's starting values. Arguments repeated in a message are shown
/// by QuotedArgument.
CompareArguments ReadCompareArguments(const std::vector<std::string>& arguments);

/// ok: the CSV (WhatIfCsv); the notes are about the worksheet as it was
/// read.
using CompareCommandResult = CommandResult;

/// Runs the command on the words after "--compare": reads the arguments,
/// then the worksheet file (a file that cannot be read as one is refused
/// with the reason: "dwellwise: cannot read the worksheet "PATH": The file
/// does not exist."), and compares. A worksheet whose income or a payment
/// Step 1's entry rules would not take, or whose income is empty, is
/// refused naming the box, first the income, then the payments in line
/// order: "dwellwise: in the worksheet "PATH", the payment of line 2 "-300"
/// is below zero" ("is not a number", "is too large to calculate" for a
/// number beyond the double range, "the income is empty"). Each text the
/// file holds beyond its box's length, which the reading cuts to the box as
/// the window does, gets a note: "dwellwise: note: in the worksheet "PATH",
/// the income is cut to the 10 characters its box holds: "1234567890"".
/// The creditors' names go out as VisibleText shows them.
CompareCommandResult RunCompareCommand(const std::vector<std::string>& arguments);

}  // namespace dwellwise
