#include "cli/compare_command.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "cli/argument_text.h"
#include "core/loan_terms.h"
#include "core/qualification.h"
#include "core/what_if/full_cost.h"
#include "core/what_if/what_if_csv.h"
#include "numbers/amount.h"
#include "numbers/number_format.h"
#include "numbers/number_parse.h"
#include "numbers/utf8.h"
#include "worksheet/entry_rules.h"
#include "worksheet/worksheet_file.h"

namespace dwellwise {
namespace {

// The options, in the order of the usage and the help; the index of each is its
// place in CommandWords::values.
enum Option : std::size_t {
    kRatios,
    kYears,
    kApr,
    kTaxes,
    kInsurance,
    kDown,
    kHoa,
    kPmi,
    kCash,
    kClosing,
    kCredit,
    kFirstTime,
    kVa,
    kConventionalPmi,
    kOptionCount
};

constexpr CommandOption kOptions[kOptionCount] = {
    {"--ratios", "M/T", "M/T, such as 28/36", "the debt ratios: M 28 to 33, T 36 to 41 (28/36)"},
    {"--years", "N", "a number of years", ""},
    {"--apr", "A", "a percentage", "the term (30) and the APR (5.5), as above"},
    {"--taxes", "T", "an amount", ""},
    {"--insurance", "I", "an amount", "taxes (200.00) and insurance (100.00) a month"},
    {"--down", "D", "an amount", "the down payment (.00)"},
    {"--hoa", "H", "an amount", ""},
    {"--pmi", "R", "a rate",
     "the full cost's HOA dues a month and PMI rate\n"
     "in percent of the loan a year, 0 to 5 (none)"},
    {"--cash", "C", "an amount",
     "the loan programs' cash for the down payment\n"
     "and closing costs; without it they say so"},
    {"--closing", "P", "a percentage", "closing costs, 0 to 20 percent of the price (3)"},
    {"--credit", "580|500", "580 or 500", "a score of 580 or more, or 500 to 579 (580)"},
    {"--first-time", "yes|no", "yes or no", "a first-time buyer (yes)"},
    {"--va", "first|later|exempt", "first, later or exempt",
     "the VA loan's use, for its funding fee (first)"},
    {"--conventional-pmi", "R", "a rate", "the conventional loan's PMI rate, 0 to 5 (0.5)"},
};

CompareArguments Wrong(std::string line) {
    CompareArguments read;
    read.wrong = "dwellwise: " + std::move(line);
    return read;
}

std::string Name(Option option) {
    return std::string(kOptions[option].name);
}

// Why an amount box's entry rules refuse the text, after `shown` (what it
// is, and the text quoted), or nothing: a number beyond the double range is
// too large to calculate, any other text they refuse not a number.
std::optional<std::string> EntryRefusal(const std::string& shown, std::string_view text) {
    switch (CheckAmountEntry(text)) {
        case AmountEntryVerdict::NotNumeric:
            return shown +
                   (IsNumberBeyondRange(text) ? " is too large to calculate" : " is not a number");
        case AmountEntryVerdict::Negative:
            return shown + " is below zero";
        case AmountEntryVerdict::Accepted:
            break;
    }
    return std::nullopt;
}

// Why the option's number is refused, or nothing: first as its box refuses
// what is typed (AmountRefusal, then the entry rules), then where it is
// beyond `most` as the calculation reads the box, so that nothing passes
// here that the section would only wait on. `what` is "amount", "rate" or
// "percentage".
std::optional<std::string> NumberRefusal(Option option, const char* what, std::string_view text,
                                         std::optional<double> most) {
    const std::string named = "the " + Name(option) + " " + what;
    if (auto refusal = AmountRefusal(named, text)) {
        return refusal;
    }
    const std::string shown = named + " " + QuotedArgument(text);
    if (auto refusal = EntryRefusal(shown, text)) {
        return refusal;
    }
    const double value = option == kPmi || option == kConventionalPmi
                             ? ReadPmiRate(std::string(text))
                             : ReadAmount(text);
    if (most && !(value <= *most)) {
        return shown + " is not from 0 to " + FormatPlain(*most);
    }
    return std::nullopt;
}

// The "M/T" of --ratios within the ratio dialog's ranges.
std::optional<DebtRatios> RatiosOf(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> mortgage =
        WholeNumber(text.substr(0, slash), kMortgageRatios.minimum, kMortgageRatios.maximum);
    const std::optional<int> total = WholeNumber(
        text.substr(slash + 1), kMortgageAndDebtsRatios.minimum, kMortgageAndDebtsRatios.maximum);
    if (!mortgage || !total) {
        return std::nullopt;
    }
    return DebtRatios{*mortgage, *total};
}

// A box of the worksheet by its field in the file: 0 the income, then the
// creditor and the payment of each line in turn.
std::string WorksheetBoxName(std::size_t field) {
    if (field == 0) {
        return "the income";
    }
    const std::string line = std::to_string((field + 1) / 2);
    return field % 2 == 1 ? "the creditor of line " + line : "the payment of line " + line;
}

// The box's length in characters, as the Step 1 window holds it.
std::size_t WorksheetBoxLength(std::size_t field) {
    return field == 0       ? kIncomeMaxLength
           : field % 2 == 1 ? kDescriptionMaxLength
                            : kPaymentMaxLength;
}

// The text of a box of the worksheet by its field in the file.
const std::string& WorksheetBoxText(const Worksheet& sheet, std::size_t field) {
    if (field == 0) {
        return sheet.income;
    }
    const CreditorLine& line = sheet.lines[(field - 1) / 2];
    return field % 2 == 1 ? line.description : line.payment;
}

// Why an amount of the worksheet is not one Step 1's entry rules take, or
// nothing; an empty income is refused too, as Step 2 asks for one.
std::optional<std::string> WorksheetAmountRefusal(const std::string& box, const std::string& text,
                                                  bool needed) {
    if (text.empty()) {
        return needed ? std::optional<std::string>(box + " is empty") : std::nullopt;
    }
    return EntryRefusal(box + " " + QuotedArgument(text), text);
}

// The worksheet's first amount that Step 1 would not take, or nothing: the
// window shows such a box as it stands, where the command line would only
// show figures that the user cannot trace back to it.
std::optional<std::string> WorksheetRefusal(const Worksheet& sheet) {
    if (auto refusal = WorksheetAmountRefusal(WorksheetBoxName(0), sheet.income, true)) {
        return refusal;
    }
    for (std::size_t k = 0; k < kCreditorLines; ++k) {
        if (auto refusal = WorksheetAmountRefusal(WorksheetBoxName(2 + 2 * k),
                                                  sheet.lines[k].payment, false)) {
            return refusal;
        }
    }
    return std::nullopt;
}

}  // namespace

const CommandForm kCompareCommand = {
    "--compare", "WORKSHEET",
    "write the What If comparison of the worksheet file WORKSHEET (as\n"
    "File > SaveAs writes it) to standard output as CSV, every section,\n"
    "and open no window; each option has the value What If starts with\n"
    "when opened from Step 2:",
    kOptions};

const std::string kCompareUsage = UsageForm(kCompareCommand);

CompareArguments ReadCompareArguments(const std::vector<std::string>& arguments) {
    const CommandWords sorted = SortCommandWords(arguments, kOptions, 1, kCompareUsage);
    if (!sorted.wrong.empty()) {
        return Wrong(sorted.wrong);
    }
    if (sorted.words.empty()) {
        return Wrong("--compare needs a WORKSHEET file; usage: " + std::string(kCompareUsage));
    }
    const auto& values = sorted.values;
    CompareArguments read;
    read.worksheet = sorted.words.front();
    WhatIfRequest& request = read.request;

    if (const auto& text = values[kRatios]) {
        const std::optional<DebtRatios> ratios = RatiosOf(*text);
        if (!ratios) {
            return Wrong(
                "--ratios must be M/T with M from 28 to 33 and T from 36 to 41, such as 28/36, "
                "not " +
                QuotedArgument(*text));
        }
        request.ratios = *ratios;
    }
    if (const auto& text = values[kYears]) {
        const std::optional<int> years =
            WholeNumber(*text, kYearsSlider.minimum, kYearsSlider.maximum);
        if (!years) {
            return Wrong("--years must be a whole number from 1 to 40, not " +
                         QuotedArgument(*text));
        }
        request.choices.years = *years;
    }
    if (const auto& text = values[kApr]) {
        const std::optional<int> apr = AprEighths(*text);
        if (!apr) {
            return Wrong(
                "--apr must be a percentage from 1 to 22 in eighths (such as 6.125), not " +
                QuotedArgument(*text));
        }
        request.choices.aprEighths = *apr;
    }

    // Where each number goes, what it is called and the most it may be.
    const struct {
        Option option;
        const char* what;
        std::optional<double> most;  // nothing for an amount
        std::string* box;
    } numbers[] = {
        {kTaxes, "amount", std::nullopt, &request.choices.taxes},
        {kInsurance, "amount", std::nullopt, &request.choices.insurance},
        {kDown, "amount", std::nullopt, &request.choices.downPayment},
        {kHoa, "amount", std::nullopt, &request.hoa},
        {kPmi, "rate", kMostPmiRate, &request.pmiRate},
        {kCash, "amount", std::nullopt, &request.programs.cash},
        {kClosing, "percentage", kMostClosingPercent, &request.programs.closingPercent},
        {kConventionalPmi, "rate", kMostPmiRate, &request.programs.conventionalPmiRate},
    };
    for (const auto& number : numbers) {
        const std::optional<std::string_view>& text = values[number.option];
        if (!text) {
            continue;
        }
        if (auto refusal = NumberRefusal(number.option, number.what, *text, number.most)) {
            return Wrong(*refusal);
        }
        *number.box = *text;
    }

    if (const auto& text = values[kCredit]) {
        if (*text != "580" && *text != "500") {
            return Wrong("--credit must be 580 (a score of 580 or more) or 500 (500 to 579), not " +
                         QuotedArgument(*text));
        }
        request.programs.score = *text == "580" ? CreditScore::From580 : CreditScore::From500To579;
    }
    if (const auto& text = values[kFirstTime]) {
        if (*text != "yes" && *text != "no") {
            return Wrong("--first-time must be yes or no, not " + QuotedArgument(*text));
        }
        request.programs.firstTimeBuyer = *text == "yes";
    }
    if (const auto& text = values[kVa]) {
        if (*text != "first" && *text != "later" && *text != "exempt") {
            return Wrong("--va must be first, later or exempt, not " + QuotedArgument(*text));
        }
        request.programs.vaUse = *text == "first"   ? VaUse::First
                                 : *text == "later" ? VaUse::Later
                                                    : VaUse::Exempt;
    }
    request.fromStep3 =
        values[kYears] || values[kApr] || values[kTaxes] || values[kInsurance] || values[kDown];
    read.ok = true;
    return read;
}

CompareCommandResult RunCompareCommand(const std::vector<std::string>& arguments) {
    CompareArguments read = ReadCompareArguments(arguments);
    if (!read.ok) {
        return {false, std::move(read.wrong), {}};
    }
    WorksheetRead file = ReadWorksheetFileWithReason(read.worksheet);
    if (!file.sheet) {
        return {false,
                "dwellwise: cannot read the worksheet " + QuotedArgument(read.worksheet) + ": " +
                    file.reason,
                {}};
    }
    const std::string worksheet = "the worksheet " + QuotedArgument(read.worksheet);
    if (const std::optional<std::string> refusal = WorksheetRefusal(*file.sheet)) {
        return {false, "dwellwise: in " + worksheet + ", " + *refusal, {}};
    }
    std::vector<std::string> notes;
    for (const std::size_t field : file.cutFields) {
        notes.push_back(
            "dwellwise: note: in " + worksheet + ", " + WorksheetBoxName(field) +
            " is cut to the " + std::to_string(WorksheetBoxLength(field)) +
            " characters its box holds: " + QuotedArgument(WorksheetBoxText(*file.sheet, field)));
    }
    read.request.sheet = std::move(*file.sheet);
    // The creditors' names are the file's texts, written out to standard
    // output, where a control character could act on the terminal.
    for (CreditorLine& line : read.request.sheet.lines) {
        line.description = VisibleText(line.description);
    }
    // An amount too large to calculate with is no refusal: each section it
    // stops says so in its note, as the window does.
    return {true, WhatIfCsv(read.request, CompareWhatIf(read.request)), std::move(notes)};
}

}  // namespace dwellwise
