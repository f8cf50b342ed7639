// The command line `dwellwise --schedule AMOUNT YEARS APR [options]`: the
// loan schedule as it will be paid (core/schedule/paid_schedule.h), as CSV
// on standard output, or its summary as text, without a window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/argument_text.h"
#include "cli/usage.h"

namespace dwellwise {

/// The command, its options and their help, for the program's help.
extern const CommandForm kScheduleCommand;

/// The command's form on one line, for a usage line:
/// UsageForm(kScheduleCommand).
extern const std::string kScheduleUsage;

/// ok: the CSV (PaidScheduleCsv), or with --summary the summary
/// (ScheduleSummaryText); the notes are about an input the schedule could
/// not use, such as an extra after the payoff.
using ScheduleCommandResult = CommandResult;

/// Runs the command on the words after "--schedule"; "--" ends the options.
/// AMOUNT is a number read as the payment calculator reads its amount box,
/// but without "$", "," or "&", as the boxes take it when typed: "1,5" is
/// refused, not read as grouping. YEARS is a whole number from 1 to 40 in
/// digits; APR a decimal percentage from 1 to 22 in exact eighths ("6",
/// "5.5", "6.125"); MONTH, in digits, the payment's number for --extra-once
/// (1 to the loan's months), its place in each year (1 to 12) for
/// --extra-yearly. Each option at most once, each with its value; an empty
/// amount or rate is refused. Arguments repeated in a message are shown by
/// QuotedArgument.
///
/// --biweekly pays half the payment every two weeks, as its plain
/// equivalent (ScheduleRequest::halfEveryTwoWeeks). --first-payment dates
/// the rows (January 1990 to December 2100, as "2027-03"). --taxes,
/// --insurance and --hoa are amounts a month, written as AMOUNT. --pmi
/// RATE is conventional PMI in percent a year (0 to 5, read to the
/// thousandth), ended at 80% on request, 78% or the midpoint; --fha is FHA
/// MIP, AMOUNT then being the base loan to which the 1.75% upfront premium
/// is added. Either needs --price PRICE, the home's price, at least AMOUNT;
/// --price needs one of them, and they exclude each other. Each adds its
/// column to the CSV (PaidScheduleCsv); without any of them the CSV is as
/// before they were added.
///
/// --summary writes, in place of the CSV, the summary the schedule window
/// shows for the same inputs, as ScheduleSummaryText writes it: its lines,
/// its notes and the totals by year of the loan and, with --first-payment,
/// by calendar year. The notes on extras never paid go to standard error
/// with either.
ScheduleCommandResult RunScheduleCommand(const std::vector<std::string>& arguments);

}  // namespace dwellwise
