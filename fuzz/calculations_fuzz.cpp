// Fuzz target for the three calculations on arbitrary texts. The input's
// first byte picks the standard debt ratios (28 to 33 and 36 to 41); the rest
// is three sections separated by line feeds, each of fields separated by
// "|": the 33 worksheet texts (income, then description and payment of each
// line), the seven Step 3 texts (lower and upper payment, taxes, insurance,
// down payment, APR, years) and the three payment calculator texts (amount,
// years, APR), then two more sections for the loan schedule: the request
// (amount, years, APR in eighths, monthly extra, one-time month and amount,
// yearly month and amount) and the words of a --schedule command line;
// then, for What If, the term and APR slider positions (held within the
// sliders), the HOA dues and the PMI rate, which run with the worksheet and
// Step 3's taxes, insurance and down payment, then the loan programs' cash,
// closing costs, credit score ("500" for 500 to 579), first-time buyer
// ("no" for not), VA use ("later", "exempt") and conventional PMI rate.
// Missing fields are empty. For every input:
// - no text a calculation writes holds "inf", "nan" or an exponent;
// - every amount it shows is a money text that reads back within
//   kLargestAmount, and so is the debts percentage;
// - a refusal shows nothing, a success shows every figure;
// - the boxes Step 3 writes back are the texts given, ".00" for an empty one;
// - a schedule is the calculator's payment month by month down to a balance
//   of exactly 0, never rising, its columns adding up to its totals, no
//   longer and dearer with extras than without; a refused one has no rows;
// - as it will be paid, each month's total payment is the sum of its
//   parts, and the months and the calendar years add up to the total;
// - the command writes a CSV ending at a balance of 0.00, with --summary
//   lines of a name and a value, or one line;
// - every figure What If shows is a money text within kLargestAmount, every
//   record of its CSV has the same number of fields, and each end of the
//   full-cost range fits its payment while one cent more does not;
// - every loan program's highest price fits its rules while one cent more
//   does not, its monthly cost adds up within the payment limit and its cash
//   to close within the cash;
// - more cash never takes a loan program's price away.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/schedule_command.h"
#include "core/home_prices.h"
#include "core/loan_schedule.h"
#include "core/payment_calculator.h"
#include "core/qualification.h"
#include "core/schedule/paid_schedule.h"
#include "core/schedule/payment_month.h"
#include "core/schedule/schedule_csv.h"
#include "core/schedule/schedule_csv_testing.h"
#include "core/schedule/schedule_summary.h"
#include "core/what_if/loan_programs.h"
#include "core/what_if/what_if_csv.h"
#include "core/what_if/what_if_tables.h"
#include "fuzz/fuzz_checks.h"
#include "numbers/amount.h"
#include "numbers/number_format.h"
#include "numbers/number_parse.h"
#include "schedule_soundness.h"
#include "what_if/price_fit.h"
#include "worksheet/worksheet.h"

namespace dwellwise::fuzz {
namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + 1);
    }
}

std::string FieldAt(const std::vector<std::string>& fields, std::size_t i) {
    return i < fields.size() ? fields[i] : std::string();
}

// No "inf", "nan" or exponent, in either case, in a text a calculation
// wrote.
void CheckNoForeignWords(const std::string& text, std::string_view label,
                         const std::string& inputs) {
    std::string lower = text;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    Require(lower.find("inf") == std::string::npos && lower.find("nan") == std::string::npos &&
                lower.find('e') == std::string::npos,
            "a calculated text holds no inf, nan or exponent",
            [&] { return std::string(label) + " = " + Shown(text) + "\n" + inputs; });
}

// A money text ("$" when asked for) whose value lies within kLargestAmount.
void CheckAmount(const std::string& text, std::string_view label, const std::string& inputs,
                 bool dollarSign = true) {
    CheckNoForeignWords(text, label, inputs);
    auto details = [&] { return std::string(label) + " = " + Shown(text) + "\n" + inputs; };
    Require(IsMoneyText(text, dollarSign), "a calculated amount is a money text", details);
    const std::optional<double> value = ParseNumber(text);
    Require(value.has_value() && std::fabs(*value) <= kLargestAmount,
            "a calculated amount lies within kLargestAmount", details);
}

void CheckEmpty(const std::string& text, std::string_view label, const std::string& inputs) {
    Require(text.empty(), "a refused calculation shows no figure",
            [&] { return std::string(label) + " = " + Shown(text) + "\n" + inputs; });
}

void CheckQualification(const Worksheet& sheet, DebtRatios ratios) {
    std::string inputs = "ratios " + std::to_string(ratios.mortgage) + "/" +
                         std::to_string(ratios.mortgageAndDebts) + ", income " +
                         Shown(sheet.income) + ", payments";
    for (const CreditorLine& line : sheet.lines) {
        inputs += " " + Shown(line.payment);
    }
    const QualificationResult result = QualifyPayment(sheet, ratios);
    Require((result.outcome == QualificationOutcome::IncomeMissing) == sheet.income.empty(),
            "the payment range is refused for a missing income exactly when it is empty",
            [&] { return inputs; });
    if (result.worksheet.debtsText) {
        CheckAmount(*result.worksheet.debtsText, "LBLDEBTS", inputs);
    }
    const std::pair<const std::string*, const char*> amounts[] = {
        {&result.lblmort, "lblmort"}, {&result.lblmort2, "lblmort2"}, {&result.lblmd, "lblmd"},
        {&result.lblmd2, "lblmd2"},   {&result.lbldq, "lbldq"},       {&result.lbldq2, "lbldq2"},
        {&result.lbld, "lbld"},
    };
    const std::pair<const std::string*, const char*> limits[] = {{&result.lblmq, "lblmq"},
                                                                 {&result.lblmq2, "lblmq2"}};
    if (result.outcome != QualificationOutcome::Qualified) {
        for (const auto& [text, label] : amounts) {
            CheckEmpty(*text, label, inputs);
        }
        for (const auto& [text, label] : limits) {
            CheckEmpty(*text, label, inputs);
        }
        for (const auto& [text, label] :
             {std::pair{&result.lblRATIO1, "lblRATIO1"}, std::pair{&result.lblRATIO2, "lblRATIO2"},
              std::pair{&result.lblDRATIO1, "lblDRATIO1"},
              std::pair{&result.lblDRATIO3, "lblDRATIO3"},
              std::pair{&result.lbllower, "lbllower"}}) {
            CheckEmpty(*text, label, inputs);
        }
        Require(!result.showLower, "a refused payment range shows no lower-debts figure",
                [&] { return inputs; });
        return;
    }

    Require(result.worksheet.debtsText.has_value() && *result.worksheet.debtsText == result.lbld,
            "the payment range shows the debt total LBLDEBTS shows", [&] {
                return "LBLDEBTS " + Shown(result.worksheet.debtsText.value_or("(none)")) +
                       ", lbld " + Shown(result.lbld) + "\n" + inputs;
            });
    for (const auto& [text, label] : amounts) {
        CheckAmount(*text, label, inputs);
    }
    for (const auto& [text, label] : limits) {
        if (*text != "0") {
            CheckAmount(*text, label, inputs);
        }
    }
    Require(result.lblRATIO1 == std::to_string(ratios.mortgage) &&
                result.lblRATIO2 == std::to_string(ratios.mortgageAndDebts) &&
                result.lblDRATIO1 == std::to_string(ratios.mortgageAndDebts - ratios.mortgage),
            "the payment range shows the ratios it used", [&] {
                return "lblRATIO1 " + Shown(result.lblRATIO1) + ", lblRATIO2 " +
                       Shown(result.lblRATIO2) + ", lblDRATIO1 " + Shown(result.lblDRATIO1) + "\n" +
                       inputs;
            });
    CheckNoForeignWords(result.lblDRATIO3, "lblDRATIO3", inputs);
    if (!result.lblDRATIO3.empty()) {
        auto details = [&] { return "lblDRATIO3 = " + Shown(result.lblDRATIO3) + "\n" + inputs; };
        Require(IsWholeText(result.lblDRATIO3), "the debts percentage is a whole number", details);
        const std::optional<double> percent = ParseNumber(result.lblDRATIO3);
        Require(percent.has_value() && std::fabs(*percent) <= kLargestAmount,
                "the debts percentage lies within kLargestAmount", details);
    }
    for (const BarReading& bar : {result.Gauge1, result.Gauge2, result.Gauge6}) {
        Require(std::isfinite(bar.maximum) && std::isfinite(bar.value),
                "a progress bar reading is finite", [&] { return inputs; });
    }
    Require(result.showLower == !result.lbllower.empty(),
            "the lower-debts figure is written exactly when it is shown",
            [&] { return "lbllower " + Shown(result.lbllower) + "\n" + inputs; });
    if (result.showLower) {
        CheckAmount(result.lbllower, "lbllower", inputs);
    }
}

void CheckHomePrices(const HomePriceInputs& in) {
    const std::string inputs = "payments " + Shown(in.lowerPayment) + " " + Shown(in.upperPayment) +
                               ", taxes " + Shown(in.taxes) + ", insurance " + Shown(in.insurance) +
                               ", down " + Shown(in.downPayment) + ", APR " + Shown(in.apr) +
                               ", years " + Shown(in.years);
    const HomePriceResult result = CalculateHomePrices(in);
    struct WrittenBox {
        const std::string& given;
        const std::string& written;
        const char* label;
    };
    for (const WrittenBox& box : {WrittenBox{in.taxes, result.taxes, "TXTTAXES"},
                                  WrittenBox{in.insurance, result.insurance, "TXTINSUR"},
                                  WrittenBox{in.downPayment, result.downPayment, "TXTDOWN"}}) {
        Require(box.written == (box.given.empty() ? std::string(".00") : box.given),
                "Step 3 writes back each box as given, .00 for an empty one", [&] {
                    return std::string(box.label) + " = " + Shown(box.written) + "\n" + inputs;
                });
    }
    const std::pair<const std::string*, const char*> figures[] = {
        {&result.lowerPrice, "LBLLOAN"},
        {&result.upperPrice, "LBLLOAN2"},
        {&result.lowerTotal, "LBLTOTAL"},
        {&result.upperTotal, "LBLTOTAL2"},
    };
    for (const auto& [text, label] : figures) {
        if (result.status == HomePriceStatus::Calculated) {
            CheckAmount(*text, label, inputs);
        } else {
            CheckEmpty(*text, label, inputs);
        }
    }
}

void CheckPayment(const std::string& amount, const std::string& years, const std::string& apr) {
    const std::string inputs =
        "amount " + Shown(amount) + ", years " + Shown(years) + ", APR " + Shown(apr);
    const PaymentSummary summary = CalculatePayment(amount, years, apr);
    if (summary.status == PaymentStatus::Calculated) {
        CheckAmount(summary.monthlyText, "LBLMTHLY3", inputs);
        CheckAmount(summary.totalText, "LBLTOTAL3", inputs);
    } else {
        CheckEmpty(summary.monthlyText, "LBLMTHLY3", inputs);
        CheckEmpty(summary.totalText, "LBLTOTAL3", inputs);
    }
}

// A whole number from a text, kept small: month and term fields.
int SmallNumber(const std::string& text) {
    const double value = ParseLeadingNumber(text);
    return value >= -1000 && value <= 1000 ? static_cast<int>(value) : 1001;
}

void CheckSchedule(const ScheduleRequest& request) {
    const std::string inputs =
        "amount " + Shown(request.amount) + ", years " + std::to_string(request.years) +
        ", eighths " + std::to_string(request.aprEighths) + ", monthly " +
        Shown(request.extraMonthly) + ", once " + std::to_string(request.extraOnce.month) + ":" +
        Shown(request.extraOnce.amount) + ", yearly " + std::to_string(request.extraYearly.month) +
        ":" + Shown(request.extraYearly.amount);
    auto details = [&] { return inputs; };
    const ScheduleResult result = ComputeSchedule(request);
    const LoanSchedule& s = result.schedule;
    if (result.status != ScheduleStatus::Computed) {
        Require(s.rows.empty(), "a refused schedule has no rows", details);
        Require(!ScheduleRefusalMessage(result).text.empty(), "a refusal has a message", details);
        return;
    }
    Require(
        FormatCentsAsDollars(s.payment) ==
            CalculatePayment(request.amount, YearsText(request.years), AprText(request.aprEighths))
                .monthlyText,
        "the schedule's payment is the calculator's", details);
    const std::string fault = ScheduleFault(s, request.years * 12);
    Require(fault.empty(), "the schedule is sound", [&] { return fault + "\n" + inputs; });
    std::int64_t yearly = 0;
    PaidScheduleRequest plain;
    plain.loan = request;
    for (const PaidYearTotals& year : LoanYearTotals(ComputePaidSchedule(plain).paid)) {
        yearly += year.interest;
    }
    Require(yearly == s.totalInterest, "the yearly totals add up to the total", details);
    const std::string csv = ScheduleCsv(s);
    Require(csv.size() > 7 && csv.substr(csv.size() - 7) == ",0.00\r\n",
            "the CSV ends at a balance of 0.00", details);
    CheckAmount(SummarizeSchedule(s).totalPaid, "total paid", inputs);

    // As it will be paid: the extras' texts stand for taxes, insurance and
    // HOA dues, with PMI on a price of the loan itself, dated from November
    // so that the dates cross a year's end.
    PaidScheduleRequest paidRequest;
    paidRequest.loan = request;
    paidRequest.firstPayment = PaymentMonth{2026, 11};
    paidRequest.taxes = request.extraMonthly;
    paidRequest.insurance = request.extraOnce.amount;
    paidRequest.hoa = request.extraYearly.amount;
    paidRequest.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
    paidRequest.pmiRate = "0.5";
    paidRequest.price = request.amount;
    const PaidScheduleResult paidResult = ComputePaidSchedule(paidRequest);
    if (paidResult.status != PaidScheduleStatus::Computed) {
        Require(paidResult.paid.rows.empty(), "a refused paid schedule has no rows", details);
        return;
    }
    const PaidSchedule& paid = paidResult.paid;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < paid.rows.size(); ++i) {
        const ScheduleRow& row = paid.schedule.rows[i];
        const PaidRow& month = paid.rows[i];
        Require(month.total == row.payment + row.extra + month.taxes + month.insurance + month.hoa +
                                   month.mortgageInsurance,
                "the total payment is the sum of its parts", details);
        total += month.total;
    }
    Require(total == paid.totalPayments, "the total payments add up", details);
    std::int64_t calendar = 0;
    for (const PaidYearTotals& year : CalendarYearTotals(paid)) {
        calendar += year.total;
    }
    Require(calendar == total, "the calendar years add up to the total", details);
    Require(paid.rows.back().date == PaymentDate({2026, 11}, static_cast<int>(paid.rows.size())),
            "the last payment is dated its number of months on", details);
}

// Whether a message line is safe to show on a terminal: no control
// characters (line breaks included), no bidirectional controls.
bool Repeatable(std::string_view line) {
    for (const std::string_view hidden :
         {"\xc2\x85", "\xe2\x80\x8e", "\xe2\x80\x8f", "\xe2\x80\xa8", "\xe2\x80\xa9",
          "\xe2\x80\xaa", "\xe2\x80\xab", "\xe2\x80\xac", "\xe2\x80\xad", "\xe2\x80\xae",
          "\xe2\x81\xa6", "\xe2\x81\xa7", "\xe2\x81\xa8", "\xe2\x81\xa9", "\xd8\x9c"}) {
        if (line.find(hidden) != std::string_view::npos) {
            return false;
        }
    }
    return std::none_of(line.begin(), line.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

void CheckScheduleCommand(const std::vector<std::string>& arguments) {
    std::string inputs = "--schedule";
    for (const std::string& argument : arguments) {
        inputs += " " + Shown(argument);
    }
    const ScheduleCommandResult result = RunScheduleCommand(arguments);
    if (result.ok && !result.text.starts_with("Month,")) {
        // --summary: the window's summary, a name and a value to a line,
        // nothing that would break or hide the text around it.
        const std::string& text = result.text;
        bool lines = text.starts_with("Loan: $") && text.ends_with('\n');
        for (const std::string& line : Split(text.substr(0, text.size() - 1), '\n')) {
            lines = lines && line.find(": ") != std::string::npos && Repeatable(line);
        }
        Require(lines, "the summary is lines of a name and a value", [&] { return inputs; });
    } else if (result.ok) {
        // The Balance field of the last record, wherever the columns the
        // options add put it.
        const std::string& csv = result.text;
        const std::vector<std::string> header = Split(csv.substr(0, csv.find("\r\n")), ',');
        const auto balance = std::find(header.begin(), header.end(), "Balance") - header.begin();
        const std::size_t lastStart = csv.rfind("\r\n", csv.size() - 3) + 2;
        const std::vector<std::string> last =
            Split(csv.substr(lastStart, csv.size() - 2 - lastStart), ',');
        Require(csv.rfind("Month,", 0) == 0 && csv.ends_with("\r\n") &&
                    last.size() == header.size() &&
                    static_cast<std::size_t>(balance) < last.size() &&
                    last[static_cast<std::size_t>(balance)] == "0.00",
                "the command writes the CSV", [&] { return inputs; });
        for (const std::string& note : result.notes) {
            Require(note.rfind("dwellwise: note: ", 0) == 0 && Repeatable(note),
                    "a note is one line that repeats no argument",
                    [&] { return Shown(note) + "\n" + inputs; });
        }
    } else {
        Require(result.text.rfind("dwellwise: ", 0) == 0 && Repeatable(result.text),
                "a refused command says what is wrong in one line",
                [&] { return Shown(result.text) + "\n" + inputs; });
        // The usage, and at most 80 characters of two arguments, of at most
        // four bytes each.
        Require(result.text.size() <= 200 + 2 * 80 * 4, "a refusal repeats at most 80 characters",
                [&] { return Shown(result.text) + "\n" + inputs; });
    }
}

// Fields of RFC 4180 text, record by record.
std::vector<std::size_t> FieldCounts(const std::string& csv) {
    std::vector<std::size_t> counts(1, 1);
    bool quoted = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        if (csv[i] == '"') {
            quoted = !quoted;  // a doubled quote turns it off and on again
        } else if (!quoted && csv[i] == ',') {
            ++counts.back();
        } else if (!quoted && csv[i] == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            counts.push_back(1);
            ++i;
        }
    }
    counts.pop_back();  // after the last CR LF
    return counts;
}

// Each row that has a price with `less` cash has one at least as high with
// `more`, or one too large to calculate.
void CheckPricesKept(const LoanProgramsResult& less, const std::string& lessCash,
                     const LoanProgramsResult& more, const std::string& moreCash,
                     const std::string& inputs) {
    if (less.status != LoanProgramsStatus::Calculated) {
        return;
    }
    for (std::size_t i = 0; i < less.rows.size(); ++i) {
        const ProgramRow& row = less.rows[i];
        if (row.noPrice != NoPrice::None) {
            continue;
        }
        const ProgramRow* after =
            more.status == LoanProgramsStatus::Calculated && i < more.rows.size() ? &more.rows[i]
                                                                                  : nullptr;
        const bool kept =
            after != nullptr && ((after->noPrice == NoPrice::None && after->price >= row.price) ||
                                 after->noPrice == NoPrice::TooLarge);
        Require(kept, "more cash never takes a loan program's price away", [&] {
            const std::string shown = after != nullptr && after->noPrice == NoPrice::None
                                          ? std::to_string(after->price) + " cents"
                                          : "no price";
            return std::string(row.guideline.name) + ": " + std::to_string(row.price) +
                   " cents with cash " + Shown(lessCash) + ", " + shown + " with cash " +
                   Shown(moreCash) + "\n" + inputs;
        });
    }
}

// More cash never takes a price away: the request's own cash against half
// of it, a cent more, twice and a thousand times as much.
void CheckMoreCash(const WhatIfRequest& request, const LoanProgramsResult& programs,
                   const std::string& inputs) {
    const std::optional<std::int64_t> cash = RoundToCents(ReadAmount(request.programs.cash));
    if (programs.status != LoanProgramsStatus::Calculated || !cash || *cash <= 0) {
        return;
    }
    const auto with = [&](std::int64_t cents) {
        LoanProgramsRequest changed{request.sheet, request.choices, request.hoa, request.programs};
        changed.programs.cash = FormatCentsPlain(cents);
        return std::pair{CompareLoanPrograms(changed), changed.programs.cash};
    };
    const auto [half, halfCash] = with(*cash / 2);
    CheckPricesKept(half, halfCash, programs, request.programs.cash, inputs);
    // Only amounts below kLargestAmount are tried, as the box takes no other.
    constexpr std::int64_t kMostCents = static_cast<std::int64_t>(kLargestAmount) * 100;
    for (const std::int64_t factor : {0, 2, 1000}) {
        if (factor > 0 && *cash >= kMostCents / factor) {
            continue;
        }
        const std::int64_t more = factor == 0 ? *cash + 1 : *cash * factor;
        if (more >= kMostCents) {
            continue;
        }
        const auto [richer, richerCash] = with(more);
        CheckPricesKept(programs, request.programs.cash, richer, richerCash, inputs);
    }
}

void CheckWhatIf(const WhatIfRequest& request) {
    const std::string inputs =
        "years " + std::to_string(request.choices.years) + ", eighths " +
        std::to_string(request.choices.aprEighths) + ", taxes " + Shown(request.choices.taxes) +
        ", insurance " + Shown(request.choices.insurance) + ", down " +
        Shown(request.choices.downPayment) + ", HOA " + Shown(request.hoa) + ", PMI " +
        Shown(request.pmiRate) + ", income " + Shown(request.sheet.income);
    const WhatIfComparison comparison = CompareWhatIf(request);

    const std::pair<TextTable, const char*> tables[] = {
        {DebtsTable(comparison.debts), "debts"},
        {GridTable(comparison.grid), "grid"},
        {GuidelinesTable(comparison.guidelines), "guidelines"},
        {FullCostTable(comparison.fullCost), "full cost"},
    };
    for (const auto& [table, name] : tables) {
        for (const std::vector<std::string>& row : table.rows) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                // A creditor's name is the user's text.
                if (table.header[c] == "Creditor" || row[c].empty() ||
                    std::string_view("$+-").find(row[c].front()) == std::string_view::npos) {
                    continue;
                }
                std::string text = row[c];
                if (text.front() == '+') {
                    text.erase(0, 1);
                }
                if (const std::size_t note = text.find(" (20% down)"); note != std::string::npos) {
                    text.erase(note);
                }
                for (const std::string& figure : Split(text, ' ')) {
                    if (figure != "to") {
                        CheckAmount(figure, name, inputs);
                    }
                }
            }
        }
    }

    const std::vector<std::size_t> counts = FieldCounts(WhatIfCsv(request, comparison));
    Require(std::all_of(counts.begin(), counts.end(),
                        [](std::size_t n) { return n == kWhatIfCsvFields; }),
            "every record of the What If CSV has the same number of fields",
            [&] { return inputs; });

    for (std::size_t i = 0; i < comparison.programs.rows.size(); ++i) {
        const ProgramRow& row = comparison.programs.rows[i];
        if (row.noPrice != NoPrice::None) {
            continue;
        }
        const LoanProgramsRequest programs{request.sheet, request.choices, request.hoa,
                                           request.programs};
        const PriceFit at = FitOfPrice(programs, i, row.price);
        const PriceFit above = FitOfPrice(programs, i, row.price + 1);
        Require(at.cash && at.income && !(above.cash && above.income) &&
                    row.principalAndInterest + row.taxes + row.insurance + row.hoa +
                            row.mortgageInsurance ==
                        row.totalMonthly &&
                    row.totalMonthly <= row.paymentLimit &&
                    row.cashToClose <= RoundToCents(ReadAmount(request.programs.cash)).value_or(-1),
                "a loan program's highest price fits while one cent more does not, and its "
                "monthly cost adds up within the payment limit",
                [&] {
                    return std::string(row.guideline.name) + " at " + std::to_string(row.price) +
                           " cents, cash " + Shown(request.programs.cash) + ", closing " +
                           Shown(request.programs.closingPercent) + "\n" + inputs;
                });
    }

    CheckMoreCash(request, comparison.programs, inputs);

    const PriceRange& before = comparison.debts.before;
    const FullCostResult& full = comparison.fullCost;
    if (before.outcome != QualificationOutcome::Qualified ||
        full.status != FullCostStatus::Calculated) {
        return;
    }
    const std::pair<const FullCostEnd*, const std::string*> ends[] = {
        {&full.standard, &before.standardPayment}, {&full.flexible, &before.flexiblePayment}};
    for (const auto& end : ends) {
        const std::int64_t limit = RoundToCents(ReadAmount(*end.second)).value_or(0);
        const FullCostEnd& e = *end.first;
        const auto cents = [](const std::string& text) {
            return RoundToCents(ParseNumber(text).value_or(-1)).value_or(-1);
        };
        const std::int64_t shown = cents(e.total);
        Require(shown >= 0 && shown <= limit &&
                    cents(e.principalAndInterest) + cents(e.taxes) + cents(e.insurance) +
                            cents(e.hoa) + cents(e.pmi) ==
                        shown,
                "an end of the full-cost range fits its payment and its parts add up to the total "
                "shown",
                [&] {
                    return "price " + end.first->price + ", payment " + *end.second + ", total " +
                           end.first->total + "\n" + inputs;
                });
    }
}

}  // namespace
}  // namespace dwellwise::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dwellwise;
    using namespace dwellwise::fuzz;
    if (size == 0) {
        return 0;
    }
    DebtRatios ratios;
    ratios.mortgage = kMortgageRatios.minimum + data[0] % 6;
    ratios.mortgageAndDebts = kMortgageAndDebtsRatios.minimum + data[0] / 6 % 6;

    const std::vector<std::string> sections =
        Split(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), '\n');
    const std::vector<std::string> sheetFields = Split(FieldAt(sections, 0), '|');
    const std::vector<std::string> priceFields = Split(FieldAt(sections, 1), '|');
    const std::vector<std::string> paymentFields = Split(FieldAt(sections, 2), '|');

    Worksheet sheet;
    sheet.income = FieldAt(sheetFields, 0);
    for (std::size_t k = 0; k < kCreditorLines; ++k) {
        sheet.lines[k].description = FieldAt(sheetFields, 1 + 2 * k);
        sheet.lines[k].payment = FieldAt(sheetFields, 2 + 2 * k);
    }
    CheckQualification(sheet, ratios);

    HomePriceInputs prices;
    prices.lowerPayment = FieldAt(priceFields, 0);
    prices.upperPayment = FieldAt(priceFields, 1);
    prices.taxes = FieldAt(priceFields, 2);
    prices.insurance = FieldAt(priceFields, 3);
    prices.downPayment = FieldAt(priceFields, 4);
    prices.apr = FieldAt(priceFields, 5);
    prices.years = FieldAt(priceFields, 6);
    CheckHomePrices(prices);

    CheckPayment(FieldAt(paymentFields, 0), FieldAt(paymentFields, 1), FieldAt(paymentFields, 2));

    const std::vector<std::string> scheduleFields = Split(FieldAt(sections, 3), '|');
    ScheduleRequest request;
    request.amount = FieldAt(scheduleFields, 0);
    request.years = SmallNumber(FieldAt(scheduleFields, 1));
    request.aprEighths = SmallNumber(FieldAt(scheduleFields, 2));
    request.extraMonthly = FieldAt(scheduleFields, 3);
    request.extraOnce = {SmallNumber(FieldAt(scheduleFields, 4)), FieldAt(scheduleFields, 5)};
    request.extraYearly = {SmallNumber(FieldAt(scheduleFields, 6)), FieldAt(scheduleFields, 7)};
    CheckSchedule(request);

    if (sections.size() > 4) {
        CheckScheduleCommand(Split(sections[4], '|'));
    }
    if (sections.size() > 5) {
        const std::vector<std::string> whatIfFields = Split(sections[5], '|');
        WhatIfRequest whatIf;
        whatIf.sheet = sheet;
        whatIf.ratios = ratios;
        whatIf.choices.years = std::clamp(SmallNumber(FieldAt(whatIfFields, 0)),
                                          kYearsSlider.minimum, kYearsSlider.maximum);
        whatIf.choices.aprEighths = std::clamp(SmallNumber(FieldAt(whatIfFields, 1)),
                                               kAprSlider.minimum, kAprSlider.maximum);
        whatIf.choices.taxes = prices.taxes;
        whatIf.choices.insurance = prices.insurance;
        whatIf.choices.downPayment = prices.downPayment;
        whatIf.hoa = FieldAt(whatIfFields, 2);
        whatIf.pmiRate = FieldAt(whatIfFields, 3);
        LoanProgramChoices& programs = whatIf.programs;
        programs.cash = FieldAt(whatIfFields, 4);
        programs.closingPercent = FieldAt(whatIfFields, 5);
        programs.score =
            FieldAt(whatIfFields, 6) == "500" ? CreditScore::From500To579 : CreditScore::From580;
        programs.firstTimeBuyer = FieldAt(whatIfFields, 7) != "no";
        programs.vaUse = FieldAt(whatIfFields, 8) == "later"    ? VaUse::Later
                         : FieldAt(whatIfFields, 8) == "exempt" ? VaUse::Exempt
                                                                : VaUse::First;
        programs.conventionalPmiRate = FieldAt(whatIfFields, 9);
        CheckWhatIf(whatIf);
    }
    return 0;
}
