/*
 * Turns the words after --schedule into a loan schedule, as CSV or as a text summary, or into one
 * line saying why not. The words are sorted against the option table, then checked one by one into
 * a PaidScheduleRequest, whose loan part takes the amount, term, APR and extras. The first failed
 * check ends the run, so a command with several mistakes reports one. A request that passes is
 * calculated once, and two helpers turn a refused result back into a message naming the argument.
 * A finished schedule is last compared with its dated extras, which can add notes but leaves the
 * result ok.
 */
#include "cli/schedule_command.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>

#include "cli/argument_text.h"
#include "core/lending/mortgage_insurance.h"
#include "core/loan_schedule.h"
#include "core/schedule/paid_schedule.h"
#include "core/schedule/payment_month.h"
#include "core/schedule/schedule_csv.h"
#include "core/schedule/schedule_summary_text.h"
#include "numbers/number_format.h"
#include "numbers/number_parse.h"

namespace dwellwise {
namespace {

// The options' names.
constexpr std::string_view kMonthlyOption = "--extra-monthly";
constexpr std::string_view kOnceOption = "--extra-once";
constexpr std::string_view kYearlyOption = "--extra-yearly";
constexpr std::string_view kFirstPaymentOption = "--first-payment";
constexpr std::string_view kTaxesOption = "--taxes";
constexpr std::string_view kInsuranceOption = "--insurance";
constexpr std::string_view kHoaOption = "--hoa";
constexpr std::string_view kPmiOption = "--pmi";
constexpr std::string_view kPriceOption = "--price";
constexpr std::string_view kFhaOption = "--fha";
constexpr std::string_view kBiweeklyOption = "--biweekly";
constexpr std::string_view kSummaryOption = "--summary";

// Each option, in the order of the usage and the help.
constexpr CommandOption kOptions[] = {
    {kMonthlyOption, "AMOUNT", "an AMOUNT", "an extra payment with every monthly payment"},
    {kOnceOption, "MONTH:AMOUNT", "MONTH:AMOUNT", "an extra payment with payment number MONTH"},
    {kYearlyOption, "MONTH:AMOUNT", "MONTH:AMOUNT",
     "an extra payment in month MONTH (1 to 12) of\n"
     "every year of the loan"},
    {kBiweeklyOption, "", "",
     "half the payment every two weeks, modelled as\n"
     "an extra of a twelfth of it every month"},
    {kFirstPaymentOption, "YYYY-MM", "YYYY-MM",
     "the first payment's month (1990-01 to\n"
     "2100-12): a Date column; in the summary, the\n"
     "payoff months and calendar years"},
    {kTaxesOption, "AMOUNT", "an AMOUNT", "taxes a month, in a column of their own"},
    {kInsuranceOption, "AMOUNT", "an AMOUNT", "insurance a month, in a column of its own"},
    {kHoaOption, "AMOUNT", "an AMOUNT", "HOA dues a month, in a column of their own"},
    {kPmiOption, "RATE", "a RATE",
     "conventional PMI at RATE percent a year (0 to\n"
     "5), until 80% on request, 78% or the midpoint",
     kPriceOption, true},
    {kFhaOption, "", "",
     "FHA MIP; AMOUNT is the base loan, and the\n"
     "1.75% upfront premium is added to it",
     kPriceOption},
    {kPriceOption, "PRICE", "a PRICE", "the home's price, for --pmi or --fha"},
    {kSummaryOption, "", "",
     "write the schedule window's summary as text\n"
     "instead of the CSV: a \"Name: value\" line for\n"
     "each of its lines, in its order, a \"Note:\n"
     "...\" line for each of its notes, then a line\n"
     "for each year of the loan (\"Year 1: 12\n"
     "payments; Payment $14,389.20; ...\") and, with\n"
     "--first-payment, each calendar year\n"
     "(\"Calendar year 2027: ...\"), its figures\n"
     "separated by \"; \", each after its column's\n"
     "name"},
};

// Puts the program's name before the line and leaves the notes empty. The callers pass the bare
// sentence, without the prefix and without a line feed.
ScheduleCommandResult Wrong(std::string line) {
    return {false, "dwellwise: " + std::move(line), {}};
}

// Month and payment counts are far below 2^53, so the conversion to double keeps them exact.
std::string Number(std::int64_t value) {
    return FormatPlain(static_cast<double>(value));
}

// What a refused schedule tells the command line, naming the argument.
std::string RefusalLine(const ScheduleResult& result, const ScheduleRequest& request) {
    // The loan's own amount is the starting value, which the cases for an extra replace with their
    // option's name and text. Amount, Years and Apr keep it.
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
    // The text is quoted as it was typed, not as a parsed number, so the user can find it again in
    // the command.
    what += QuotedArgument(text);
    switch (result.status) {
        case ScheduleStatus::AmountMissing:
            return what + " is zero: there is no loan to make a schedule for";
        case ScheduleStatus::NotNumeric:
            return what + " is not a number";
        case ScheduleStatus::Negative:
            return what + " is below zero";
        case ScheduleStatus::TooLarge:
            // Whether the loan amount is too large depends on the term and the APR as well, so its
            // message names them. An extra is too large by itself.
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

// What a refusal of the inputs beyond the loan tells the command line.
std::string PaidRefusalLine(const PaidScheduleResult& result, const PaidScheduleRequest& request) {
    // Stays empty for FirstPayment and PmiRate, which have no wording of their own and are meant
    // to reach the general line at the end.
    std::string what;
    switch (result.input) {
        case PaidScheduleInput::Taxes:
            what = "the " + std::string(kTaxesOption) + " amount " + QuotedArgument(request.taxes);
            break;
        case PaidScheduleInput::Insurance:
            what = "the " + std::string(kInsuranceOption) + " amount " +
                   QuotedArgument(request.insurance);
            break;
        case PaidScheduleInput::Hoa:
            what = "the " + std::string(kHoaOption) + " amount " + QuotedArgument(request.hoa);
            break;
        case PaidScheduleInput::Price:
            what = "the " + std::string(kPriceOption) + " " + QuotedArgument(request.price);
            break;
        // Returns at once without looking at the status, because the sentence is complete: it
        // names both the amount and the premium that was added to it.
        case PaidScheduleInput::Loan:
            // Only the loan with its FHA upfront premium is refused here.
            return "the amount " + QuotedArgument(request.loan.amount) +
                   " with the FHA upfront premium is too large to calculate at this term and APR";
        case PaidScheduleInput::FirstPayment:
        case PaidScheduleInput::PmiRate:
            break;
    }
    switch (result.status) {
        case PaidScheduleStatus::NotNumeric:
            return what + " is not a number";
        case PaidScheduleStatus::Negative:
            return what + " is below zero";
        case PaidScheduleStatus::TooLarge:
            return what + " is too large to calculate";
        // The one refusal that sets two arguments against each other, so it quotes both: a price
        // of 150000 with an amount of 200000 gives: the --price "150000" is below the amount
        // "200000".
        case PaidScheduleStatus::PriceBelowAmount:
            return what + " is below the amount " + QuotedArgument(request.loan.amount);
        default:
            break;
    }
    // The first payment, the PMI rate and a missing price are checked
    // before the request is made.
    return "the first payment, the PMI rate or the price cannot be used";
}

// Whether an amount text comes to at least a cent, as the schedule takes it.
bool PaysSomething(std::string_view amount) {
    // Rounds to whole cents: 0.004 becomes 0.4 and rounds to 0, so it pays nothing, while 0.006
    // becomes 0.6 and rounds to 1. A text that does not parse counts as zero.
    return std::round(std::fabs(ParseNumber(amount).value_or(0)) * 100) >= 1;
}

// A note for a dated extra the schedule never pays: one whose month comes
// after the payment that pays off the loan, or is that payment where it
// covers the balance alone and so carries no extra.
std::optional<std::string> UnpaidExtraNote(std::string_view option, const DatedExtra& extra,
                                           const LoanSchedule& schedule, bool given) {
    // The schedule has one row for each payment made, so the row count is also the number of the
    // payment that pays off the loan. With extras it can be well below years times 12.
    const auto payments = static_cast<int>(schedule.rows.size());
    // With a payoff at payment 200, a one-time extra of month 250 is unpaid, and one of month 200
    // is paid only if the last row carries an extra. For a yearly extra the month is its first
    // occurrence, so month 11 is never paid when payment 8 ends the loan, but counts as paid once
    // the first one is.
    const bool paid =
        extra.month < payments || (extra.month == payments && schedule.rows.back().extra > 0);
    // An extra under half a cent gets no note, since the schedule would have had nothing to pay
    // even before the payoff.
    if (!given || paid || !PaysSomething(extra.amount)) {
        return std::nullopt;
    }
    return "dwellwise: note: the " + std::string(option) + " extra of month " +
           Number(extra.month) + " is never paid: payment " + Number(payments) +
           " pays off the loan";
}

}  // namespace

const CommandForm kScheduleCommand = {
    "--schedule", "AMOUNT YEARS APR",
    "write the loan schedule of AMOUNT over YEARS (1 to 40) at APR percent\n"
    "(1 to 22 in eighths: 6, 5.5, 6.125) to standard output as CSV, one row\n"
    "per month, or with --summary its summary, and open no window",
    kOptions};

// Must stay below kScheduleCommand: objects in one source file are initialized in the order of
// their definitions, and UsageForm reads the command.
const std::string kScheduleUsage = UsageForm(kScheduleCommand);

// Checks run from the loan's three words to the options, then to the rules between options, and
// only then is anything calculated. Later steps lean on earlier ones: the month limit of
// --extra-once needs the years already read.
ScheduleCommandResult RunScheduleCommand(const std::vector<std::string>& arguments) {
    // AMOUNT, YEARS and APR.
    const CommandWords sorted = SortCommandWords(arguments, kOptions, 3, kScheduleUsage);
    if (!sorted.wrong.empty()) {
        return Wrong(sorted.wrong);
    }
    // One option as it came on the command line. The separate flag matters for options without a
    // value, such as --biweekly, and tells an empty value from an option left out.
    struct Option {
        std::string_view name;
        bool given = false;
        std::string_view value;
    };
    std::array<Option, std::size(kOptions)> options;
    // The sorted values are matched to the table by index, so entry i of both belongs to the same
    // option.
    for (std::size_t i = 0; i < options.size(); ++i) {
        options[i] = {kOptions[i].name, sorted.values[i].has_value(),
                      sorted.values[i].value_or(std::string_view())};
    }
    // These names bind by position and must follow the order of kOptions. Adding an option without
    // a name here does not compile, but swapping two table rows does, and would silently give each
    // one the other's value.
    const auto& [monthly, once, yearly, biweekly, firstPayment, taxes, insurance, hoa, pmi, fha,
                 price, summary] = options;
    const std::vector<std::string_view>& words = sorted.words;
    // Has to come before the words are indexed below, since words[0] to words[2] are read without
    // another check.
    if (words.size() < 3) {
        return Wrong("--schedule needs AMOUNT YEARS APR; usage: " + std::string(kScheduleUsage));
    }

    PaidScheduleRequest paid;
    // A reference into paid, not a copy: what is written to request below is part of what
    // ComputePaidSchedule receives.
    ScheduleRequest& request = paid.loan;
    request.amount = words[0];
    if (const auto refusal = AmountRefusal("the amount", words[0])) {
        return Wrong(*refusal);
    }
    // The limits come from the slider, while the message below and the command's help write 1 to
    // 40 out, so a change of the limits touches all three.
    const std::optional<int> years =
        WholeNumber(words[1], kYearsSlider.minimum, kYearsSlider.maximum);
    if (!years) {
        return Wrong("YEARS must be a whole number from 1 to 40, not " + QuotedArgument(words[1]));
    }
    request.years = *years;
    // The rate is kept as a whole count of eighths, so 6.125 is 49 and no rounding enters the
    // request.
    const std::optional<int> apr = AprEighths(words[2]);
    if (!apr) {
        return Wrong("APR must be a percentage from 1 to 22 in eighths (such as 6.125), not " +
                     QuotedArgument(words[2]));
    }
    request.aprEighths = *apr;
    if (monthly.given) {
        if (const auto refusal =
                AmountRefusal("the " + std::string(kMonthlyOption) + " amount", monthly.value)) {
            return Wrong(*refusal);
        }
        request.extraMonthly = monthly.value;
    }
    // The highest month --extra-once may name: 360 for a 30-year loan.
    const int months = request.years * 12;
    // Both dated extras share one syntax and differ only in the target and the highest month: the
    // loan's length for the one-time extra, 12 for the yearly one.
    for (const auto& [option, extra, last] : {std::tuple{&once, &request.extraOnce, months},
                                              std::tuple{&yearly, &request.extraYearly, 12}}) {
        if (!option->given) {
            continue;
        }
        const std::string_view text = option->value;
        const std::size_t colon = text.find(':');
        const std::string_view monthText = text.substr(0, colon);
        // Catches a wrong form, such as "500" without a colon or "0:500", before the range is
        // looked at. The missing colon must be refused here, because the amount is later cut from
        // the text at colon + 1.
        if (colon == std::string_view::npos || !AllDigits(monthText) ||
            DigitsValue(monthText, 1) == 0) {
            return Wrong(std::string(option->name) +
                         " wants MONTH:AMOUNT with a whole MONTH from 1, not " +
                         QuotedArgument(text));
        }
        // Here the month is known to be a number of at least 1, so a failure means it is too high:
        // "400:500" on a 30-year loan is reported as beyond the loan's 360 months.
        const std::optional<int> month = WholeNumber(monthText, 1, last);
        if (!month) {
            return Wrong(std::string(option->name) + " month " + QuotedArgument(monthText) +
                         (option->name == kYearlyOption
                              ? std::string(" is not 1 to 12")
                              : " is beyond the loan's " + Number(months) + " months"));
        }
        const std::string_view amount = text.substr(colon + 1);
        if (const auto refusal =
                AmountRefusal("the " + std::string(option->name) + " amount", amount)) {
            return Wrong(*refusal);
        }
        *extra = DatedExtra{*month, std::string(amount)};
    }
    request.halfEveryTwoWeeks = biweekly.given;
    if (firstPayment.given) {
        const std::optional<PaymentMonth> first = ReadIsoMonth(firstPayment.value);
        if (!first) {
            return Wrong(std::string(kFirstPaymentOption) +
                         " wants YYYY-MM, such as 2027-03, not " +
                         QuotedArgument(firstPayment.value));
        }
        // A month can be well formed and still be outside the allowed span, as 1989-12 is, so it
        // gets a message that gives the limits instead of the form.
        if (!IsAllowedFirstPayment(*first)) {
            return Wrong("the first payment " + QuotedArgument(firstPayment.value) +
                         " must be from " + IsoMonthText(kEarliestFirstPayment) + " to " +
                         IsoMonthText(kLatestFirstPayment));
        }
        paid.firstPayment = first;
    }
    for (const auto& [option, text] :
         {std::pair{&taxes, &paid.taxes}, std::pair{&insurance, &paid.insurance},
          std::pair{&hoa, &paid.hoa}}) {
        if (!option->given) {
            continue;
        }
        if (const auto refusal =
                AmountRefusal("the " + std::string(option->name) + " amount", option->value)) {
            return Wrong(*refusal);
        }
        *text = option->value;
    }
    // The next three checks settle how --pmi, --fha and --price combine before their values are
    // read. Past them, a price is given exactly when one of the two insurances is, and never both
    // insurances.
    if (pmi.given && fha.given) {
        return Wrong("--pmi and --fha cannot both be given: the loan has PMI or FHA MIP");
    }
    if ((pmi.given || fha.given) && !price.given) {
        return Wrong(std::string(pmi.given ? kPmiOption : kFhaOption) +
                     " needs --price PRICE, the home's price");
    }
    if (price.given && !pmi.given && !fha.given) {
        return Wrong("--price is the home's price for --pmi or --fha, and neither is given");
    }
    if (pmi.given) {
        if (pmi.value.empty()) {
            return Wrong("the " + std::string(kPmiOption) + " rate is empty");
        }
        // The characters are looked for first, so a rate containing "$", "," or "&" is refused
        // whatever the rate's own reading would make of it.
        if (pmi.value.find_first_of("$,&") != std::string_view::npos ||
            !PmiRateThousandths(std::string(pmi.value))) {
            return Wrong("--pmi RATE must be a percentage a year from 0 to 5 (such as 0.5), not " +
                         QuotedArgument(pmi.value));
        }
        paid.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
        paid.pmiRate = pmi.value;
    }
    if (price.given) {
        if (const auto refusal = AmountRefusal("the --price", price.value)) {
            return Wrong(*refusal);
        }
        paid.price = price.value;
        // FHA is chosen inside the price block, which loses nothing: --fha without --price has
        // already been refused.
        if (fha.given) {
            paid.mortgageInsurance = MortgageInsuranceChoice::FhaMip;
        }
    }

    const PaidScheduleResult result = ComputePaidSchedule(paid);
    // This status means the loan itself was refused, with the reason in the inner result, so it
    // goes to RefusalLine. Other failures concern the costs and insurance around the loan and go
    // to PaidRefusalLine.
    if (result.status == PaidScheduleStatus::ScheduleRefused) {
        return Wrong(RefusalLine(result.schedule, request));
    }
    if (result.status != PaidScheduleStatus::Computed) {
        return Wrong(PaidRefusalLine(result, paid));
    }
    const LoanSchedule& schedule = result.paid.schedule;
    // Only the requested form is written, from the same calculated schedule, so the CSV and the
    // summary cannot disagree about the figures.
    ScheduleCommandResult written{
        true, summary.given ? ScheduleSummaryText(result.paid) : PaidScheduleCsv(result.paid), {}};
    // Notes are added for either form, the one-time extra's before the yearly one's.
    for (const auto& [option, extra] :
         {std::pair{&once, &request.extraOnce}, std::pair{&yearly, &request.extraYearly}}) {
        if (auto note = UnpaidExtraNote(option->name, *extra, schedule, option->given)) {
            written.notes.push_back(std::move(*note));
        }
    }
    return written;
}

}  // namespace dwellwise
