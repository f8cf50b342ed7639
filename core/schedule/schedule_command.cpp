#include "core/schedule/schedule_command.h"

#include <array>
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

ScheduleCommandResult Wrong(std::string line) {
    return {false, "dwellwise: " + std::move(line), {}};
}

std::string Number(std::int64_t value) {
    return FormatPlain(static_cast<double>(value));
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The value of a text of digits, held at `cap` so that no length of text
// overflows.
std::int64_t DigitsValue(std::string_view digits, std::int64_t cap) {
    std::int64_t value = 0;
    for (const char c : digits) {
        value = std::min(cap, value * 10 + (c - '0'));
    }
    return value;
}

// A whole number written in digits alone, from `lowest` to `highest`: a
// text such as "40.000000000000000000001", which reads as the double 40, is
// not one.
std::optional<int> WholeNumber(std::string_view text, int lowest, int highest) {
    if (!AllDigits(text)) {
        return std::nullopt;
    }
    const std::int64_t value = DigitsValue(text, std::int64_t{highest} + 1);
    if (value < lowest || value > highest) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// An APR written as digits with an optional "." and fraction digits, taken
// as the exact decimal it is written as, in eighths of a percent within the
// slider's range. An eighth is 0.125, so the fraction, without its trailing
// zeros, has at most three digits and a whole number of 125 thousandths.
std::optional<int> AprEighths(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || (!whole.empty() && !AllDigits(whole)) ||
        (!fraction.empty() && !AllDigits(fraction))) {
        return std::nullopt;
    }
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.remove_suffix(1);
    }
    if (fraction.size() > 3) {
        return std::nullopt;
    }
    std::int64_t thousandths = DigitsValue(fraction, 1000);
    for (std::size_t i = fraction.size(); i < 3; ++i) {
        thousandths *= 10;
    }
    if (thousandths % 125 != 0) {
        return std::nullopt;
    }
    const std::int64_t eighths =
        DigitsValue(whole, kAprSlider.maximum) * 8 + static_cast<int>(thousandths / 125);
    if (eighths < kAprSlider.minimum || eighths > kAprSlider.maximum) {
        return std::nullopt;
    }
    return static_cast<int>(eighths);
}

// Why an amount text is refused before it is read as a number, or nothing.
// `what` names it: "the amount", "the --extra-monthly amount".
std::optional<std::string> AmountRefusal(const std::string& what, std::string_view text) {
    if (text.empty()) {
        return what + " is empty";
    }
    const std::size_t mark = text.find_first_of("$,&");
    if (mark != std::string_view::npos) {
        return what + " " + QuotedArgument(text) + " has a \"" + text[mark] +
               "\": write amounts without \"$\", \",\" or \"&\", such as 1234.50";
    }
    return std::nullopt;
}

// What a refused schedule tells the command line, naming the argument.
std::string RefusalLine(const ScheduleResult& result, const ScheduleRequest& request) {
    std::string what = "the amount ";
    std::string text = request.amount;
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
    return std::round(std::fabs(ParseNumber(amount).value_or(0)) * 100) >= 1;
}

// A note for a dated extra the schedule never pays: one whose month comes
// after the payment that pays off the loan, or is that payment, which pays
// the balance and no extra.
std::optional<std::string> UnpaidExtraNote(std::string_view option, const DatedExtra& extra,
                                           const LoanSchedule& schedule, bool given) {
    const auto payments = static_cast<int>(schedule.rows.size());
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
    // AMOUNT, YEARS and APR.
    std::array<std::string_view, 3> words;
    std::size_t wordCount = 0;
    std::optional<std::string_view> monthly;
    std::optional<std::string_view> once;
    std::optional<std::string_view> yearly;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::optional<std::string_view>* option = nullptr;
        if (!optionsEnded) {
            option = argument == kMonthlyOption  ? &monthly
                     : argument == kOnceOption   ? &once
                     : argument == kYearlyOption ? &yearly
                                                 : nullptr;
        }
        if (option == nullptr) {
            if (!optionsEnded && argument.size() > 2 && argument.substr(0, 2) == "--") {
                return Wrong("unknown option " + QuotedArgument(argument) +
                             "; usage: " + std::string(kScheduleUsage));
            }
            if (wordCount == words.size()) {
                return Wrong("unexpected argument " + QuotedArgument(argument) +
                             "; usage: " + std::string(kScheduleUsage));
            }
            words[wordCount++] = argument;
            continue;
        }
        if (option->has_value()) {
            return Wrong(std::string(argument) + " is given twice");
        }
        // An option, or the end of the options, where the value should be
        // means the value was left out.
        if (i + 1 == arguments.size() || std::string_view(arguments[i + 1]).starts_with("--")) {
            return Wrong(std::string(argument) +
                         (option == &monthly ? " needs an AMOUNT" : " needs MONTH:AMOUNT"));
        }
        *option = arguments[++i];
    }
    if (wordCount < words.size()) {
        return Wrong("--schedule needs AMOUNT YEARS APR; usage: " + std::string(kScheduleUsage));
    }

    ScheduleRequest request;
    request.amount = words[0];
    if (const auto refusal = AmountRefusal("the amount", words[0])) {
        return Wrong(*refusal);
    }
    const std::optional<int> years =
        WholeNumber(words[1], kYearsSlider.minimum, kYearsSlider.maximum);
    if (!years) {
        return Wrong("YEARS must be a whole number from 1 to 40, not " + QuotedArgument(words[1]));
    }
    request.years = *years;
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
    const int months = request.years * 12;
    for (const auto& [option, text, extra, last] :
         {std::tuple{kOnceOption, once, &request.extraOnce, months},
          std::tuple{kYearlyOption, yearly, &request.extraYearly, 12}}) {
        if (!text) {
            continue;
        }
        const std::size_t colon = text->find(':');
        const std::string_view monthText = text->substr(0, colon);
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
        const std::string_view amount = text->substr(colon + 1);
        if (const auto refusal = AmountRefusal("the " + std::string(option) + " amount", amount)) {
            return Wrong(*refusal);
        }
        *extra = DatedExtra{*month, std::string(amount)};
    }

    const ScheduleResult result = ComputeSchedule(request);
    if (result.status != ScheduleStatus::Computed) {
        return Wrong(RefusalLine(result, request));
    }
    ScheduleCommandResult written{true, ScheduleCsv(result.schedule), {}};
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
