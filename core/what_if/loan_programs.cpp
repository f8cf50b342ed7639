#include "core/what_if/loan_programs.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/loan_schedule.h"
#include "core/loan_terms.h"
#include "core/payment_calculator.h"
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

// An amount box as the calculation reads it, in cents; nothing where it
// breaks the entry rules or is too large.
std::optional<std::int64_t> BoxCents(const std::string& text) {
    if (CheckAmountEntry(text) != AmountEntryVerdict::Accepted) {
        return std::nullopt;
    }
    return RoundToCents(ReadAmount(text));
}

// Why an amount box gives no cents: a number too large to calculate with,
// written within the entry rules or beyond the double range ("1e400"), or
// a text that breaks the rules otherwise; Calculated where it gives cents.
LoanProgramsStatus BoxStatus(const std::string& text) {
    if (BoxCents(text)) {
        return LoanProgramsStatus::Calculated;
    }
    return CheckAmountEntry(text) == AmountEntryVerdict::Accepted || IsNumberBeyondRange(text)
               ? LoanProgramsStatus::TooLarge
               : LoanProgramsStatus::NotAnAmount;
}

// A percentage box in thousandths of a percent ("0.5" -> 500), within 0 to
// `most` percent; nothing otherwise.
std::optional<int> BoxThousandths(const std::string& text, double percent, int most) {
    if (CheckAmountEntry(text) != AmountEntryVerdict::Accepted || !(percent >= 0) ||
        percent > most) {
        return std::nullopt;
    }
    return static_cast<int>(std::lround(percent * 1000));
}

// The request in cents, shared by every row.
struct Terms {
    std::int64_t cash = 0;
    int closingThousandths = 0;
    int pmiThousandths = 0;
    std::int64_t taxes = 0, insurance = 0, hoa = 0;
    int years = 0;
    int aprEighths = 0;
    LoanProgramChoices programs;
};

// A price X under one row: every figure of the rules, and which rules hold.
struct Evaluation {
    bool cashFits = false;
    bool incomeFits = false;
    std::int64_t closing = 0, down = 0, base = 0, fee = 0, total = 0;
    int feeBasisPoints = 0;
    int miRate = 0;
    std::int64_t principalAndInterest = 0, mortgageInsurance = 0, monthly = 0;
};

class Row {
  public:
    Row(const Terms& terms, const ProgramGuideline& guideline, std::int64_t limit)
        : t_(terms),
          g_(guideline),
          limit_(limit),
          permille_(SmallestDownPermille(guideline.program, terms.programs.firstTimeBuyer,
                                         terms.programs.score)) {}

    int permille() const { return permille_; }

    Evaluation At(std::int64_t price) const {
        Evaluation e;
        e.closing = RoundedShare(price, t_.closingThousandths, 100'000);
        e.down = std::min(t_.cash - e.closing, price);
        e.cashFits = e.down >= 0 && static_cast<__int128>(e.down) * 1000 >=
                                        static_cast<__int128>(price) * permille_;
        // Where the cash falls short the income is still judged, on the cash
        // that is there, so that what limits a price can be told.
        const std::int64_t down = std::max<std::int64_t>(e.down, 0);
        e.base = price - down;
        switch (g_.program) {
            case LoanProgram::Fha:
                e.feeBasisPoints = kFhaUpfrontBasisPoints;
                break;
            case LoanProgram::Va:
                e.feeBasisPoints = VaFundingFeeBasisPoints(down, price, t_.programs.vaUse);
                break;
            case LoanProgram::Conventional:
                break;
        }
        e.fee = RoundedShare(e.base, e.feeBasisPoints, 10'000);
        e.total = e.base + e.fee;
        const std::optional<std::int64_t> payment = PaymentOf(e.total);
        if (!payment) {
            return e;
        }
        e.principalAndInterest = *payment;
        switch (g_.program) {
            case LoanProgram::Fha:
                e.miRate = FhaAnnualBasisPoints(t_.years, e.base, price);
                e.mortgageInsurance =
                    FhaMonthlyPremiums(e.total, t_.aprEighths, *payment, e.miRate, 1).front();
                break;
            case LoanProgram::Conventional:
                if (PmiApplies(e.total, price)) {
                    e.miRate = t_.pmiThousandths;
                    e.mortgageInsurance = MonthlyPmiCents(e.total, price, t_.pmiThousandths);
                }
                break;
            case LoanProgram::Va:
                break;
        }
        e.monthly = e.principalAndInterest + t_.taxes + t_.insurance + t_.hoa + e.mortgageInsurance;
        e.incomeFits = e.monthly <= limit_;
        return e;
    }

    bool Fits(std::int64_t price) const {
        const Evaluation e = At(price);
        return e.cashFits && e.incomeFits;
    }

  private:
    // The payment calculator's payment of a loan in cents; 0 for no loan.
    std::optional<std::int64_t> PaymentOf(std::int64_t loan) const {
        if (loan == 0) {
            return 0;
        }
        return MonthlyPaymentCents(FormatCentsPlain(loan), YearsText(t_.years),
                                   AprText(t_.aprEighths));
    }

    const Terms& t_;
    const ProgramGuideline& g_;
    std::int64_t limit_;
    int permille_;
};

// A price above which the row surely does not fit, to narrow the search:
// one cent past what the cash allows by rule 2 (down >= the smallest share
// with the closing costs taken from the cash), and past the cash plus the
// largest loan the payment limit would pay off with nothing else to pay.
// Rounding is covered by a margin; Fits decides.
std::int64_t UpperBound(const Terms& t, const Row& row, std::int64_t limit) {
    // Worked in 128 bits: cash near the largest amount over a share of a
    // thousandth of a percent is far beyond 64 bits, and a bound cut short
    // there would take the price away from more cash than a smaller amount.
    __int128 bound = kHighestPrice;
    const std::int64_t shares = t.closingThousandths + std::int64_t{row.permille()} * 100;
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
std::optional<std::int64_t> HighestPrice(const Terms& t, const Row& row, std::int64_t limit) {
    std::int64_t fails = UpperBound(t, row, limit);
    if (row.Fits(fails)) {
        if (fails == kHighestPrice || row.Fits(kHighestPrice)) {
            return std::nullopt;
        }
        fails = kHighestPrice;
    }
    std::int64_t fits = 0;
    while (fails - fits > 1) {
        const std::int64_t middle = fits + (fails - fits) / 2;
        (row.Fits(middle) ? fits : fails) = middle;
    }
    for (int step = 0; step < kMostStepsPastEnd && row.Fits(fits + 1); ++step) {
        ++fits;
    }
    return fits;
}

// The mortgage insurance over the loan's own schedule, without extras.
void AddInsuranceOverTime(const Terms& t, ProgramRow& row) {
    if (row.totalLoan == 0 || row.guideline.program == LoanProgram::Va) {
        return;
    }
    ScheduleRequest request;
    request.amount = FormatCentsPlain(row.totalLoan);
    request.years = t.years;
    request.aprEighths = t.aprEighths;
    const ScheduleResult result = ComputeSchedule(request);
    if (result.status != ScheduleStatus::Computed) {
        return;
    }
    const LoanSchedule& schedule = result.schedule;
    if (row.guideline.program == LoanProgram::Fha) {
        row.mipYears = FhaPremiumYears(t.years, row.baseLoan, row.price);
        row.mipForLife = FhaPremiumForLife(row.baseLoan, row.price);
        row.totalMortgageInsurance = TotalMip(FhaMipYears(schedule, row.miRate, row.mipYears));
        return;
    }
    row.pmiEnd = ConventionalPmiEnd(schedule, schedule, row.price);
    row.totalMortgageInsurance = row.mortgageInsurance * row.pmiEnd.lastCharged;
}

// Step 2's own rule with the row's ratios; where the program sets only the
// total, the total stands for both. Its lblmq is the payment limit.
QualificationResult Step2With(const Worksheet& sheet, const ProgramGuideline& guideline) {
    const int housing = guideline.housing > 0 ? guideline.housing : guideline.total;
    return QualifyPayment(sheet, {housing, guideline.total});
}

ProgramRow SolveRow(const Worksheet& sheet, const Terms& t, const ProgramGuideline& guideline) {
    ProgramRow row;
    row.guideline = guideline;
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
    if (guideline.needsScoreFrom580 && t.programs.score != CreditScore::From580) {
        row.noPrice = NoPrice::NeedsScore580;
        return row;
    }
    if (t.taxes + t.insurance + t.hoa > row.paymentLimit) {
        row.noPrice = NoPrice::CostsExceedLimit;
        return row;
    }
    const Row rules(t, guideline, row.paymentLimit);
    const std::optional<std::int64_t> price = HighestPrice(t, rules, row.paymentLimit);
    if (!price) {
        row.noPrice = NoPrice::TooLarge;
        return row;
    }
    if (*price < kLeastProgramPrice) {
        row.noPrice = NoPrice::BelowLeastPrice;
        return row;
    }
    const Evaluation at = rules.At(*price);
    const Evaluation above = rules.At(*price + 1);
    row.price = *price;
    row.limit = !above.cashFits && !above.incomeFits ? PriceLimit::Both
                : !above.cashFits                    ? PriceLimit::Cash
                                                     : PriceLimit::Income;
    row.down = at.down;
    row.downPermille = rules.permille();
    row.closingCosts = at.closing;
    row.cashToClose = at.down + at.closing;
    row.baseLoan = at.base;
    row.feeBasisPoints = at.feeBasisPoints;
    row.financedFee = at.fee;
    row.totalLoan = at.total;
    row.principalAndInterest = at.principalAndInterest;
    row.taxes = t.taxes;
    row.insurance = t.insurance;
    row.hoa = t.hoa;
    row.mortgageInsurance = at.mortgageInsurance;
    row.totalMonthly = at.monthly;
    row.miRate = at.miRate;
    AddInsuranceOverTime(t, row);
    return row;
}

// The request read into cents, or why it cannot be.
LoanProgramsStatus ReadTerms(const LoanProgramsRequest& request, Terms& t) {
    const LoanProgramChoices& p = request.programs;
    const std::optional<std::int64_t> taxes = BoxCents(request.choices.taxes);
    const std::optional<std::int64_t> insurance = BoxCents(request.choices.insurance);
    const std::optional<std::int64_t> hoa = BoxCents(request.hoa);
    // A percentage beyond the double range is out of its range.
    const auto ruleBreak = [](const std::string& text) {
        return CheckAmountEntry(text) != AmountEntryVerdict::Accepted && !IsNumberBeyondRange(text);
    };
    const LoanProgramsStatus amounts[] = {BoxStatus(request.choices.taxes),
                                          BoxStatus(request.choices.insurance),
                                          BoxStatus(request.hoa), BoxStatus(p.cash)};
    const auto any = [&amounts](LoanProgramsStatus status) {
        return std::find(std::begin(amounts), std::end(amounts), status) != std::end(amounts);
    };
    if (any(LoanProgramsStatus::NotAnAmount) || ruleBreak(p.closingPercent) ||
        ruleBreak(p.conventionalPmiRate)) {
        return LoanProgramsStatus::NotAnAmount;
    }
    if (!taxes || !insurance || !hoa) {
        return LoanProgramsStatus::TooLarge;
    }
    const std::optional<int> closing =
        BoxThousandths(p.closingPercent, ReadAmount(p.closingPercent), kMostClosingPercent);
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
    const std::optional<std::int64_t> cash = BoxCents(p.cash);
    if (!cash) {
        return LoanProgramsStatus::TooLarge;
    }
    t.cash = *cash;
    t.closingThousandths = *closing;
    t.pmiThousandths = *pmi;
    t.taxes = *taxes;
    t.insurance = *insurance;
    t.hoa = *hoa;
    t.years = request.choices.years;
    t.aprEighths = request.choices.aprEighths;
    t.programs = p;
    return LoanProgramsStatus::Calculated;
}

}  // namespace

LoanProgramsResult CompareLoanPrograms(const LoanProgramsRequest& request) {
    LoanProgramsResult result;
    Terms terms;
    result.status = ReadTerms(request, terms);
    if (result.status != LoanProgramsStatus::Calculated) {
        return result;
    }
    for (const ProgramGuideline& guideline : ProgramGuidelines()) {
        result.rows.push_back(SolveRow(request.sheet, terms, guideline));
    }
    return result;
}

PriceFit FitOfPrice(const LoanProgramsRequest& request, std::size_t row, std::int64_t priceCents) {
    Terms terms;
    if (ReadTerms(request, terms) != LoanProgramsStatus::Calculated ||
        row >= ProgramGuidelines().size()) {
        return {};
    }
    const ProgramGuideline& guideline = ProgramGuidelines()[row];
    const QualificationResult step2 = Step2With(request.sheet, guideline);
    const std::optional<std::int64_t> limit = CentsOfFigure(step2.lblmq);
    if (step2.outcome != QualificationOutcome::Qualified || !limit) {
        return {};
    }
    const Evaluation e = Row(terms, guideline, *limit).At(priceCents);
    return {e.cashFits, e.incomeFits};
}

}  // namespace dwellwise
