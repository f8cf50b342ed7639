/*
 * Turns the command's words into a schedule's CSV or one line of refusal. RunScheduleCommand sorts
 * the words, checks them in a fixed order while filling a ScheduleRequest, and returns at the
 * first one that fails, so a single message comes out even when several words are bad.
 * ComputeSchedule then takes the request: its refusal is worded by RefusalLine, and its schedule
 * becomes CSV, with a note for a dated extra that is never paid. Nothing is printed here; the
 * caller gets the text and notes.
 */
#include "core/schedule/schedule_command.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>

#include "core/argument_text.h"
#include "core/loan_schedule.h"
#include "core/schedule/schedule_csv.h"
#include "numbers/number_format.h"
#include "numbers/number_parse.h"

namespace dwellwise {
namespace {

// The options' names.
constexpr std::string_view kMonthlyOption = "--extra-monthly";
constexpr std::string_view kOnceOption = "--extra-once";
constexpr std::string_view kYearlyOption = "--extra-yearly";

// Adds the program's name, so callers pass their line without it. UnpaidExtraNote writes that
// prefix itself, because its text does not come through here.
ScheduleCommandResult Wrong(std::string line) {
    return {false, "dwellwise: " + std::move(line), {}};
}

// The detour through double is exact for the month and payment counts passed here.
std::string Number(std::int64_t value) {
    return FormatPlain(static_cast<double>(value));
}

// What a refused schedule tells the command line, naming the argument.
std::string RefusalLine(const ScheduleResult& result, const ScheduleRequest& request) {
    // The wording starts out as the loan amount's and is replaced only for the three extras.
    std::string what = "the amount ";
    std::string text = request.amount;
    // Without a default case a compiler can warn when a new enumerator is not handled here.
    switch (result.input) {
        case ScheduleInput::ExtraMonthly:
            what = "the " + std::string(kMonthlyOption) + " amount ";
            text = request.extraMonthly;
            break;
        case ScheduleInput::ExtraOnce:
            what = "the " + std::string(kOnceOption) + " amount ";
            text = request.extraOnce.amount;
            break;
        case ScheduleInput::ExtraYearly:
            what = "the " + std::string(kYearlyOption) + " amount ";
            text = request.extraYearly.amount;
            break;
        case ScheduleInput::Amount:
        case ScheduleInput::Years:
        case ScheduleInput::Apr:
            break;
    }
    what += QuotedArgument(text);
    switch (result.status) {
        case ScheduleStatus::AmountMissing:
            return what + " is zero: there is no loan to make a schedule for";
        case ScheduleStatus::NotNumeric:
            return what + " is not a number";
        case ScheduleStatus::Negative:
            return what + " is below zero";
        case ScheduleStatus::TooLarge:
            return result.input == ScheduleInput::Amount
                       ? what + " is too large to calculate at this term and APR"
                       : what + " is too large to calculate";
        // These leave the switch for the closing line, which names no single argument, so the text
        // built so far is dropped.
        case ScheduleStatus::MonthOutOfRange:
        case ScheduleStatus::TermOutOfRange:
        case ScheduleStatus::Computed:
            break;
    }
    // The years, the APR and the months are checked before the request is
    // made.
    return "the years, the APR or a month are out of range";
}

// Whether an amount text comes to at least a cent, as the schedule takes it.
bool PaysSomething(std::string_view amount) {
    // Text that does not parse counts as 0. Rounding is to whole cents: 0.004 comes to 0 and pays
    // nothing, 0.006 comes to 1.
    return std::round(std::fabs(ParseNumber(amount).value_or(0)) * 100) >= 1;
}

// A note for a dated extra the schedule never pays: one whose month comes
// after the payment that pays off the loan, or is that payment, which pays
// the balance and no extra.
std::optional<std::string> UnpaidExtraNote(std::string_view option, const DatedExtra& extra,
                                           const LoanSchedule& schedule, bool given) {
    const auto payments = static_cast<int>(schedule.rows.size());
    // With a payoff at payment 200, an extra of month 199 counts as paid, one of month 201 does
    // not, and one of month 200 depends on the last row's extra. A given extra has a month of at
    // least 1, so when it equals the number of payments there is a last row to read. For a yearly
    // extra the month is its first turn; if the loan ends before that, no later turn comes either.
    const bool paid =
        extra.month < payments || (extra.month == payments && schedule.rows.back().extra > 0);
    if (!given || paid || !PaysSomething(extra.amount)) {
        return std::nullopt;
    }
    return "dwellwise: note: the " + std::string(option) + " extra of month " +
           Number(extra.month) + " is never paid: payment " + Number(payments) +
           " pays off the loan";
}

}  // namespace

ScheduleCommandResult RunScheduleCommand(const std::vector<std::string>& arguments) {
    // The order here fixes the indexes into sorted.values below: 0 monthly, 1 once, 2 yearly.
    // Reordering the options means changing those too.
    static constexpr ValueOption kOptions[] = {{kMonthlyOption, "an AMOUNT"},
                                               {kOnceOption, "MONTH:AMOUNT"},
                                               {kYearlyOption, "MONTH:AMOUNT"}};
    // AMOUNT, YEARS and APR.
    const CommandWords sorted = SortCommandWords(arguments, kOptions, 3, kScheduleUsage);
    if (!sorted.wrong.empty()) {
        return Wrong(sorted.wrong);
    }
    const std::vector<std::string_view>& words = sorted.words;
    const std::optional<std::string_view>& monthly = sorted.values[0];
    const std::optional<std::string_view>& once = sorted.values[1];
    const std::optional<std::string_view>& yearly = sorted.values[2];
    // Must come before words[0] to words[2] are read.
    if (words.size() < 3) {
        return Wrong("--schedule needs AMOUNT YEARS APR; usage: " + std::string(kScheduleUsage));
    }

    ScheduleRequest request;
    request.amount = words[0];
    if (const auto refusal = AmountRefusal("the amount", words[0])) {
        return Wrong(*refusal);
    }
    // The limits come from the slider but the message spells them out, so a change to the slider
    // needs a change to the text.
    const std::optional<int> years =
        WholeNumber(words[1], kYearsSlider.minimum, kYearsSlider.maximum);
    if (!years) {
        return Wrong("YEARS must be a whole number from 1 to 40, not " + QuotedArgument(words[1]));
    }
    request.years = *years;
    // Held as a whole number of eighths, so no fraction is rounded: 6.125 is 49.
    const std::optional<int> apr = AprEighths(words[2]);
    if (!apr) {
        return Wrong("APR must be a percentage from 1 to 22 in eighths (such as 6.125), not " +
                     QuotedArgument(words[2]));
    }
    request.aprEighths = *apr;
    if (monthly) {
        if (const auto refusal =
                AmountRefusal("the " + std::string(kMonthlyOption) + " amount", *monthly)) {
            return Wrong(*refusal);
        }
        request.extraMonthly = *monthly;
    }
    // Taken only once the years have passed their check; 30 years give 360, the last month a
    // one-time extra may name.
    const int months = request.years * 12;
    // Both dated options go through the same checks. Each tuple carries a pointer into the
    // request, so the assignment at the end of the loop fills the request itself, and the last
    // month allowed. The one-time extra is checked first, whichever was typed first.
    for (const auto& [option, text, extra, last] :
         {std::tuple{kOnceOption, once, &request.extraOnce, months},
          std::tuple{kYearlyOption, yearly, &request.extraYearly, 12}}) {
        if (!text) {
            continue;
        }
        // Without a colon substr takes the whole text, so the month can be cut out before the test
        // for npos. Only the first colon splits; later ones stay in the amount.
        const std::size_t colon = text->find(':');
        const std::string_view monthText = text->substr(0, colon);
        // A month that is not digits, or is 0, gets the message about the form. A yearly month of
        // 13 passes here and is refused below by its range.
        if (colon == std::string_view::npos || !AllDigits(monthText) ||
            DigitsValue(monthText, 1) == 0) {
            return Wrong(std::string(option) +
                         " wants MONTH:AMOUNT with a whole MONTH from 1, not " +
                         QuotedArgument(*text));
        }
        const std::optional<int> month = WholeNumber(monthText, 1, last);
        if (!month) {
            return Wrong(std::string(option) + " month " + QuotedArgument(monthText) +
                         (option == kYearlyOption
                              ? std::string(" is not 1 to 12")
                              : " is beyond the loan's " + Number(months) + " months"));
        }
        // A text ending in its colon, such as "12:", gives an empty amount here, which
        // AmountRefusal then turns down.
        const std::string_view amount = text->substr(colon + 1);
        if (const auto refusal = AmountRefusal("the " + std::string(option) + " amount", amount)) {
            return Wrong(*refusal);
        }
        *extra = DatedExtra{*month, std::string(amount)};
    }

    // Well-formed words can still be refused at this point, for example an amount of zero.
    const ScheduleResult result = ComputeSchedule(request);
    if (result.status != ScheduleStatus::Computed) {
        return Wrong(RefusalLine(result, request));
    }
    ScheduleCommandResult written{true, ScheduleCsv(result.schedule), {}};
    // The request holds both dated extras even when their options were left out, so whether each
    // was typed is passed along. A note leaves ok true and the CSV as it is.
    for (const auto& [option, extra, given] :
         {std::tuple{kOnceOption, &request.extraOnce, once.has_value()},
          std::tuple{kYearlyOption, &request.extraYearly, yearly.has_value()}}) {
        if (auto note = UnpaidExtraNote(option, *extra, result.schedule, given)) {
            written.notes.push_back(std::move(*note));
        }
    }
    return written;
}

}  // namespace dwellwise
