// The command line `dwellwise --schedule AMOUNT YEARS APR [--extra-monthly
// AMOUNT] [--extra-once MONTH:AMOUNT] [--extra-yearly MONTH:AMOUNT]`: the
// loan schedule as CSV on standard output, without a window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dwellwise {

/// The command's form, for a usage line.
inline constexpr std::string_view kScheduleUsage =
    "dwellwise --schedule AMOUNT YEARS APR [--extra-monthly AMOUNT] [--extra-once MONTH:AMOUNT] "
    "[--extra-yearly MONTH:AMOUNT]";

struct ScheduleCommandResult {
    bool ok = false;
    // ok: the CSV to write to standard output (ScheduleCsv). Otherwise one
    // line for standard error, without its line feed, saying what is wrong;
    // the program then exits with status 2.
    std::string text;
};

/// Runs the command on the words after "--schedule". AMOUNT is read as the
/// payment calculator reads its amount box; YEARS is a whole number from 1 to
/// 40; APR a percentage from 1 to 22 in eighths ("6", "5.5", "6.125"); MONTH
/// the payment's number for --extra-once, its place in each year (1 to 12)
/// for --extra-yearly. Each option at most once.
ScheduleCommandResult RunScheduleCommand(const std::vector<std::string>& arguments);

}  // namespace dwellwise
