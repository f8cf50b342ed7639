#include "core/what_if/loan_programs.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/qualification.h"
#include "numbers/amount.h"
#include "numbers/annuity.h"
#include "numbers/number_format.h"
#include "numbers/number_parse.h"
#include "worksheet/entry_rules.h"

namespace dwellwise {
namespace {

// Prices are searched up to the largest amount the program calculates with,
// in cents.
constexpr std::int64_t kHighestPrice = static_cast<std::int64_t>(kLargestAmount) * 100;

// A price found by bisection is checked one cent at a time past its end at
// most this often, so that a cent of rounding that breaks the rise of the
// cost can never leave a fitting price above the one shown.
constexpr int kMostStepsPastEnd = 64;

// An amount box read once: its cents, or why it gives none (a number too
// large to calculate with, written within the entry rules or beyond the
// double range, "1e400"; or a text that breaks the rules otherwise).
struct BoxReading {
    LoanProgramsStatus status = LoanProgramsStatus::Calculated;
    std::int64_t cents = 0;
};

BoxReading ReadBox(const std::string& text) {
    if (CheckAmountEntry(text) != AmountEntryVerdict::Accepted) {
        return {IsNumberBeyondRange(text) ? LoanProgramsStatus::TooLarge
                                          : LoanProgramsStatus::NotAnAmount};
    }
    const std::optional<std::int64_t> cents = AmountCents(text);
    if (!cents) {
        return {LoanProgramsStatus::TooLarge};
    }
    return {LoanProgramsStatus::Calculated, *cents};
}

// A percentage box in thousandths of a percent ("0.5" -> 500), within 0 to
// `most` percent; nothing otherwise.
std::optional<int> BoxThousandths(AmountEntryVerdict verdict, double percent, int most) {
    if (verdict != AmountEntryVerdict::Accepted || !(percent >= 0) || percent > most) {
        return std::nullopt;
    }
    return static_cast<int>(std::lround(percent * 1000));
}

// What the search for a row's highest price judges a price by: the
// program's rules and the payment limit the income sets.
struct Search {
    ProgramRules rules;
    std::int64_t limit = 0;

    bool IncomeFits(const ProgramCost& cost) const {
        return cost.paymentCalculated && cost.totalMonthly <= limit;
    }
    bool Fits(std::int64_t price) const {
        const ProgramCost cost = rules.MonthlyAt(price);
        return cost.cashFits && IncomeFits(cost);
    }
};

// A price above which the row surely does not fit, to narrow the search:
// one cent past what the cash allows by rule 2 (down >= the smallest share
// with the closing costs taken from the cash), and past the cash plus the
// largest loan the payment limit would pay off with nothing else to pay.
// Rounding is covered by a margin; Fits decides.
std::int64_t UpperBound(const ProgramTerms& t, const Search& search) {
    const std::int64_t limit = search.limit;
    // Worked in 128 bits: cash near the largest amount over a share of a
    // thousandth of a percent is far beyond 64 bits, and a bound cut short
    // there would take the price away from more cash than a smaller amount.
    __int128 bound = kHighestPrice;
    const std::int64_t shares =
        t.closingThousandths + std::int64_t{search.rules.downPermille()} * 100;
    if (shares > 0) {
        bound =
            std::min(bound, (static_cast<__int128>(t.cash) * 100'000 + shares - 1) / shares + 100);
    }
    const double loan = PresentValueFor(t.aprEighths / 9600.0, t.years * 12.0, -limit);
    if (loan >= 0 && loan < static_cast<double>(kHighestPrice)) {
        bound =
            std::min(bound, static_cast<__int128>(t.cash) + static_cast<std::int64_t>(loan) + 100);
    }
    return static_cast<std::int64_t>(bound);
}

// The highest price that fits, given that 0 does; nothing when even the
// highest price calculated with fits.
std::optional<std::int64_t> HighestPrice(const ProgramTerms& t, const Search& search) {
    std::int64_t fails = UpperBound(t, search);
    if (search.Fits(fails)) {
        if (fails == kHighestPrice || search.Fits(kHighestPrice)) {
            return std::nullopt;
        }
        fails = kHighestPrice;
    }
    std::int64_t fits = 0;
    while (fails - fits > 1) {
        const std::int64_t middle = fits + (fails - fits) / 2;
        (search.Fits(middle) ? fits : fails) = middle;
    }
    for (int step = 0; step < kMostStepsPastEnd && search.Fits(fits + 1); ++step) {
        ++fits;
    }
    return fits;
}

// Step 2's own rule with the row's ratios; where the program sets only the
// total, the total stands for both. Its lblmq is the payment limit.
QualificationResult Step2With(const Worksheet& sheet, const ProgramGuideline& guideline) {
    const int housing = guideline.housing > 0 ? guideline.housing : guideline.total;
    return QualifyPayment(sheet, {housing, guideline.total});
}

ProgramRow SolveRow(const Worksheet& sheet, const ProgramTerms& t,
                    const ProgramGuideline& guideline) {
    ProgramRow row;
    row.guideline = guideline;
    row.program = guideline.program;
    const QualificationResult step2 = Step2With(sheet, guideline);
    if (step2.outcome != QualificationOutcome::Qualified) {
        row.noPrice = NoPrice::Step2Refuses;
        if (step2.worksheet.message) {
            row.step2Message = step2.worksheet.message->text;
        }
        return row;
    }
    if (t.years > kMostProgramYears) {
        row.noPrice = NoPrice::TermTooLong;
        return row;
    }
    const std::optional<std::int64_t> limit = CentsOfFigure(step2.lblmq);
    if (!limit) {
        row.noPrice = NoPrice::TooLarge;
        return row;
    }
    row.paymentLimit = *limit;
    if (guideline.needsScoreFrom580 && t.score != CreditScore::From580) {
        row.noPrice = NoPrice::NeedsScore580;
        return row;
    }
    if (t.taxes + t.insurance + t.hoa > row.paymentLimit) {
        row.noPrice = NoPrice::CostsExceedLimit;
        return row;
    }
    const Search search{ProgramRules(guideline.program, t), row.paymentLimit};
    const std::optional<std::int64_t> price = HighestPrice(t, search);
    if (!price) {
        row.noPrice = NoPrice::TooLarge;
        return row;
    }
    if (*price < kLeastProgramPrice) {
        row.noPrice = NoPrice::BelowLeastPrice;
        return row;
    }
    const ProgramCost above = search.rules.MonthlyAt(*price + 1);
    const bool cashFits = above.cashFits;
    const bool incomeFits = search.IncomeFits(above);
    // The row is the whole cost of its price, with what limits it.
    static_cast<ProgramCost&>(row) = search.rules.CostAt(*price);
    row.limit = !cashFits && !incomeFits ? PriceLimit::Both
                : !cashFits              ? PriceLimit::Cash
                                         : PriceLimit::Income;
    return row;
}

// The request read into cents, each box once, or why it cannot be.
LoanProgramsStatus ReadTerms(const LoanProgramsRequest& request, ProgramTerms& t) {
    const LoanProgramChoices& p = request.programs;
    const BoxReading taxes = ReadBox(request.choices.taxes);
    const BoxReading insurance = ReadBox(request.choices.insurance);
    const BoxReading hoa = ReadBox(request.hoa);
    const BoxReading cash = ReadBox(p.cash);
    const AmountEntryVerdict closingVerdict = CheckAmountEntry(p.closingPercent);
    // A percentage beyond the double range is out of its range.
    const auto ruleBreak = [](AmountEntryVerdict verdict, const std::string& text) {
        return verdict != AmountEntryVerdict::Accepted && !IsNumberBeyondRange(text);
    };
    const LoanProgramsStatus amounts[] = {taxes.status, insurance.status, hoa.status, cash.status};
    const auto any = [&amounts](LoanProgramsStatus status) {
        return std::find(std::begin(amounts), std::end(amounts), status) != std::end(amounts);
    };
    if (any(LoanProgramsStatus::NotAnAmount) || ruleBreak(closingVerdict, p.closingPercent) ||
        ruleBreak(CheckAmountEntry(p.conventionalPmiRate), p.conventionalPmiRate)) {
        return LoanProgramsStatus::NotAnAmount;
    }
    for (const BoxReading* box : {&taxes, &insurance, &hoa}) {
        if (box->status != LoanProgramsStatus::Calculated) {
            return LoanProgramsStatus::TooLarge;
        }
    }
    const std::optional<int> closing =
        BoxThousandths(closingVerdict, ReadAmount(p.closingPercent), kMostClosingPercent);
    if (!closing) {
        return LoanProgramsStatus::ClosingOutOfRange;
    }
    const std::optional<int> pmi = PmiRateThousandths(p.conventionalPmiRate);
    if (!pmi) {
        return LoanProgramsStatus::PmiRateOutOfRange;
    }
    if (p.cash.empty()) {
        return LoanProgramsStatus::NeedsCash;
    }
    if (cash.status != LoanProgramsStatus::Calculated) {
        return LoanProgramsStatus::TooLarge;
    }
    t.cash = cash.cents;
    t.closingThousandths = *closing;
    t.score = p.score;
    t.firstTimeBuyer = p.firstTimeBuyer;
    t.vaUse = p.vaUse;
    t.pmiThousandths = *pmi;
    t.years = request.choices.years;
    t.aprEighths = request.choices.aprEighths;
    t.taxes = taxes.cents;
    t.insurance = insurance.cents;
    t.hoa = hoa.cents;
    return LoanProgramsStatus::Calculated;
}

}  // namespace

LoanProgramsResult CompareLoanPrograms(const LoanProgramsRequest& request) {
    LoanProgramsResult result;
    ProgramTerms terms;
    result.status = ReadTerms(request, terms);
    if (result.status != LoanProgramsStatus::Calculated) {
        return result;
    }
    for (const ProgramGuideline& guideline : ProgramGuidelines()) {
        result.rows.push_back(SolveRow(request.sheet, terms, guideline));
    }
    return result;
}

LoanProgramsTerms ReadLoanProgramsTerms(const LoanProgramsRequest& request) {
    LoanProgramsTerms read;
    read.status = ReadTerms(request, read.terms);
    return read;
}

}  // namespace dwellwise
