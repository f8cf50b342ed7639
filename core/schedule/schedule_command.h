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
    // With ok: lines for standard error, without their line feeds, about an
    // input the schedule could not use, such as an extra after the payoff.
    std::vector<std::string> notes;
};

/// Runs the command on the words after "--schedule"; "--" ends the options.
/// AMOUNT is a number read as the payment calculator reads its amount box,
/// but without "$", "," or "&", as the boxes take it when typed: "1,5" is
/// refused, not read as grouping. YEARS is a whole number from 1 to 40 in
/// digits; APR a decimal percentage from 1 to 22 in exact eighths ("6",
/// "5.5", "6.125"); MONTH, in digits, the payment's number for --extra-once
/// (1 to the loan's months), its place in each year (1 to 12) for
/// --extra-yearly. Each option at most once, each with its value; an empty
/// amount is refused. Arguments repeated in a message are shown by
/// QuotedArgument.
ScheduleCommandResult RunScheduleCommand(const std::vector<std::string>& arguments);

}  // namespace dwellwise
