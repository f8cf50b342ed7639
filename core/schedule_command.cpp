/*
 * Turns the words after --schedule into a loan schedule in CSV, or into one line saying what is
 * wrong. RunScheduleCommand sorts the arguments into three positional words and up to three
 * options, converts them into a request, and hands that to ComputeSchedule. Form, years and APR
 * are checked here, while the amounts travel as text and are judged by ComputeSchedule, whose
 * refusals RefusalLine puts into words. The first problem found ends the run.
 */
#include "core/schedule_command.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <tuple>
#include <utility>

#include "core/loan_schedule.h"
#include "core/schedule_csv.h"
#include "numbers/number_format.h"
#include "numbers/number_parse.h"

namespace dwellwise {
namespace {

// The options' names.
constexpr std::string_view kMonthlyOption = "--extra-monthly";
// Its value is MONTH:AMOUNT, where MONTH counts payments from the start of the loan.
constexpr std::string_view kOnceOption = "--extra-once";
// Its value is MONTH:AMOUNT too, but here MONTH is a month of the loan year, 1 to 12.
constexpr std::string_view kYearlyOption = "--extra-yearly";

// The largest MONTH read; the schedule refuses those beyond the term.
constexpr int kLargestMonth = 100000;

// The false marks the text as an error message; on success the same field carries the CSV.
ScheduleCommandResult Wrong(std::string line) {
    return {false, "dwellwise: " + std::move(line)};
}

// An argument in quotes, control characters shown as "?" so that the
// message stays on its one line.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // The cast matters where char is signed: bytes of 0x80 and above would be negative, count
        // as below 0x20, and turn accented letters into question marks.
        quoted += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    }
    return quoted + "\"";
}

std::string Number(int value) {
    return FormatPlain(static_cast<double>(value));
}

// The whole number a text denotes when it lies from `lowest` to `highest`.
std::optional<int> WholeNumber(std::string_view text, int lowest, int highest) {
    const std::optional<double> value = ParseNumber(text);
    // The range is tested while the value is still a double, since converting one that does not
    // fit an int is undefined. A fraction such as 12.5 fails the floor test.
    if (!value || *value != std::floor(*value) || *value < lowest || *value > highest) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// An APR text in eighths of a percent, within the slider's range.
std::optional<int> AprEighths(std::string_view text) {
    const std::optional<double> percent = ParseNumber(text);
    if (!percent) {
        return std::nullopt;
    }
    // Multiplying by 8 is exact, so a whole product is a whole eighth.
    const double eighths = *percent * 8;
    // The slider's limits are in eighths too, so they are compared after the multiplication: 6.125
    // becomes 49 and passes, 6.1 becomes 48.8 and is refused.
    if (eighths != std::floor(eighths) || eighths < kAprSlider.minimum ||
        eighths > kAprSlider.maximum) {
        return std::nullopt;
    }
    return static_cast<int>(eighths);
}

// "MONTH:AMOUNT" as an extra, or nothing when it is not of that form.
std::optional<DatedExtra> MonthAndAmount(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    // The text is split at the first colon and just the month is read here: "12:5000" gives month
    // 12 and the amount "5000", still as text.
    const std::optional<int> month = WholeNumber(text.substr(0, colon), 1, kLargestMonth);
    if (!month) {
        return std::nullopt;
    }
    return DatedExtra{*month, std::string(text.substr(colon + 1))};
}

// What a refused schedule tells the command line, naming the argument.
std::string RefusalLine(const ScheduleResult& result, const ScheduleRequest& request) {
    // Starts from the loan amount; the first switch replaces both strings when an extra was
    // refused, and the second completes the sentence according to the status.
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
    what += Quoted(text);
    switch (result.status) {
        case ScheduleStatus::AmountMissing:
            return what + " is zero: there is no loan to make a schedule for";
        case ScheduleStatus::NotNumeric:
            return what + " is not a number";
        case ScheduleStatus::Negative:
            return what + " is below zero";
        case ScheduleStatus::TooLarge:
            // For the loan amount the message names the term and APR as well, because the limit it
            // met depends on them.
            return result.input == ScheduleInput::Amount
                       ? what + " is too large to calculate at this term and APR"
                       : what + " is too large to calculate";
        case ScheduleStatus::MonthOutOfRange:
            if (result.input == ScheduleInput::ExtraYearly) {
                return std::string(kYearlyOption) + " month " + Number(request.extraYearly.month) +
                       " is not 1 to 12";
            }
            // Reached for the one-time extra, whose limit is the whole term: 30 years allow months
            // up to 360.
            return std::string(kOnceOption) + " month " + Number(request.extraOnce.month) +
                   " is beyond the loan's " + Number(request.years * 12) + " months";
        case ScheduleStatus::TermOutOfRange:
        case ScheduleStatus::Computed:
            break;
    }
    // The years and the APR are checked before the request is made.
    return "the years or the APR are out of range";
}

}  // namespace

ScheduleCommandResult RunScheduleCommand(const std::vector<std::string>& arguments) {
    // AMOUNT, YEARS and APR.
    std::array<std::string_view, 3> words;
    // The words and options are views into the arguments, which the caller keeps alive for the
    // whole call.
    std::size_t wordCount = 0;
    std::optional<std::string_view> monthly;
    std::optional<std::string_view> once;
    std::optional<std::string_view> yearly;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Points at the variable that will hold this option's value, so the checks below are
        // written once for all three; null means the argument is not one of these options.
        std::optional<std::string_view>* option = argument == kMonthlyOption  ? &monthly
                                                  : argument == kOnceOption   ? &once
                                                  : argument == kYearlyOption ? &yearly
                                                                              : nullptr;
        if (option == nullptr) {
            // A single dash does not make an option, so "-5" is taken as a positional word and
            // gets the message for its position.
            if (argument.size() > 2 && argument.substr(0, 2) == "--") {
                return Wrong("unknown option " + Quoted(argument) +
                             "; usage: " + std::string(kScheduleUsage));
            }
            if (wordCount == words.size()) {
                return Wrong("unexpected argument " + Quoted(argument) +
                             "; usage: " + std::string(kScheduleUsage));
            }
            words[wordCount++] = argument;
            continue;
        }
        if (option->has_value()) {
            return Wrong(std::string(argument) + " is given twice");
        }
        // The argument after an option is taken as its value whatever it looks like, and stepping
        // past it keeps it from being read as a word.
        if (i + 1 == arguments.size()) {
            return Wrong(std::string(argument) +
                         (option == &monthly ? " needs an AMOUNT" : " needs MONTH:AMOUNT"));
        }
        *option = arguments[++i];
    }
    // A fourth word was refused inside the loop, so at this point there are three or too few.
    if (wordCount < words.size()) {
        return Wrong("--schedule needs AMOUNT YEARS APR; usage: " + std::string(kScheduleUsage));
    }

    ScheduleRequest request;
    request.amount = words[0];
    const std::optional<int> years =
        WholeNumber(words[1], kYearsSlider.minimum, kYearsSlider.maximum);
    if (!years) {
        return Wrong("YEARS must be a whole number from 1 to 40, not " + Quoted(words[1]));
    }
    request.years = *years;
    const std::optional<int> apr = AprEighths(words[2]);
    if (!apr) {
        return Wrong("APR must be a percentage from 1 to 22 in eighths (such as 6.125), not " +
                     Quoted(words[2]));
    }
    request.aprEighths = *apr;
    request.extraMonthly = monthly.value_or("");
    // Each tuple carries a pointer to the request's field, so one loop fills both extras. An
    // option that was not given leaves its field as the request was created.
    for (const auto& [option, text, extra] :
         {std::tuple{kOnceOption, once, &request.extraOnce},
          std::tuple{kYearlyOption, yearly, &request.extraYearly}}) {
        if (!text) {
            continue;
        }
        const std::optional<DatedExtra> dated = MonthAndAmount(*text);
        if (!dated) {
            return Wrong(std::string(option) +
                         " wants MONTH:AMOUNT with a whole MONTH from 1, not " + Quoted(*text));
        }
        *extra = *dated;
    }

    const ScheduleResult result = ComputeSchedule(request);
    if (result.status != ScheduleStatus::Computed) {
        return Wrong(RefusalLine(result, request));
    }
    return {true, ScheduleCsv(result.schedule)};
}

}  // namespace dwellwise
