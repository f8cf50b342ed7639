/*
 * Turns a loan and its monthly side costs into a month-by-month schedule with totals, or into the
 * first refusal met. Texts are first read into terms in cents, and the terms are then computed;
 * terms built elsewhere enter at the second stage, which therefore repeats the range checks. The
 * computation makes the loan's schedule, settles the mortgage insurance on it, then fills one
 * PaidRow beside each schedule row. Those two vectors share their index, and the year totals
 * depend on that. The remaining functions turn terms back into box texts and refusals into
 * messages.
 */
#include "core/schedule/paid_schedule.h"

#include <cstddef>
#include <limits>
#include <tuple>
#include <utility>

#include "core/lending/lending_rules.h"
#include "numbers/number_format.h"

namespace dwellwise {
namespace {

// The schedule and paid members keep their defaults here; a ScheduleRefused caller has to fill in
// the loan's own refusal afterwards.
PaidScheduleResult Refused(PaidScheduleStatus status, PaidScheduleInput input) {
    PaidScheduleResult result;
    result.status = status;
    result.input = input;
    return result;
}

// Carries over the three ways an amount can be refused. Other values come out as Computed, so
// callers test for a refusal before they ask.
PaidScheduleStatus StatusOf(ScheduleStatus status) {
    switch (status) {
        case ScheduleStatus::NotNumeric:
            return PaidScheduleStatus::NotNumeric;
        case ScheduleStatus::Negative:
            return PaidScheduleStatus::Negative;
        case ScheduleStatus::TooLarge:
            return PaidScheduleStatus::TooLarge;
        default:
            return PaidScheduleStatus::Computed;
    }
}

// The same loan with no extra of any kind: the original schedule of the
// 78% line and of what the extras save.
ScheduleTerms WithoutExtras(ScheduleTerms terms) {
    // The terms are a copy, so the caller's extras survive. A typed payment is left in place,
    // which keeps the comparison on the same regular payment.
    terms.extraMonthly = 0;
    terms.extraOnce = {};
    terms.extraYearly = {};
    terms.halfEveryTwoWeeks = false;
    return terms;
}

std::int64_t PmiTotal(const LoanSchedule& paid, const LoanSchedule& original, std::int64_t price,
                      bool requestAt80, std::int64_t monthly) {
    // Payments are numbered from 1, so the last charged number is also the count of charges: 50.00
    // a month up to payment 90 is 5000 * 90 = 450000 cents, or 4,500.00.
    return monthly * ConventionalPmiEnd(paid, original, price, requestAt80).lastCharged;
}

// An amount of the terms as ReadScheduleAmount would have taken its text.
PaidScheduleStatus CheckCents(std::int64_t cents) {
    if (cents < 0) {
        return PaidScheduleStatus::Negative;
    }
    // The limit is inclusive: an amount of exactly kLargestAmountCents passes, one cent more is
    // TooLarge.
    return cents > kLargestAmountCents ? PaidScheduleStatus::TooLarge
                                       : PaidScheduleStatus::Computed;
}

void AddYear(std::vector<PaidYearTotals>& years, int year, const ScheduleRow& row,
             const PaidRow& paid) {
    // The year is compared with the last entry alone, so rows must come in year order; a year that
    // came back later would get a second entry.
    if (years.empty() || years.back().year != year) {
        years.push_back(PaidYearTotals{year});
    }
    PaidYearTotals& totals = years.back();
    totals.payment += row.payment;
    totals.principal += row.principal;
    totals.interest += row.interest;
    totals.extra += row.extra;
    totals.taxes += paid.taxes;
    totals.insurance += paid.insurance;
    totals.hoa += paid.hoa;
    totals.mortgageInsurance += paid.mortgageInsurance;
    totals.total += paid.total;
    // Overwritten rather than summed, so that after the year's last row it holds the closing
    // balance.
    totals.balance = row.balance;
    ++totals.payments;
}

// The months summed by the year `yearOf` puts each in, the years in order.
template <typename YearOf>
std::vector<PaidYearTotals> YearsBy(const PaidSchedule& paid, YearOf yearOf) {
    std::vector<PaidYearTotals> years;
    for (std::size_t i = 0; i < paid.rows.size(); ++i) {
        // Row i of both vectors is the same month, so schedule.rows must be at least as long as
        // paid.rows.
        AddYear(years, yearOf(i, paid.rows[i]), paid.schedule.rows[i], paid.rows[i]);
    }
    return years;
}

// An amount of the terms as its box shows it; nothing: the empty box.
std::string BoxText(std::optional<std::int64_t> cents) {
    return cents ? FormatCentsPlain(*cents) : std::string();
}

}  // namespace

bool PaidSchedule::HasTotalPayment() const {
    return taxesGiven || insuranceGiven || hoaGiven ||
           mortgageInsurance != MortgageInsuranceChoice::None;
}

int PaidSchedule::MonthsWithoutExtras() const {
    // The rows count the payments really made, and the saved months are added back: 300 rows with
    // 60 months saved give 360.
    return static_cast<int>(schedule.rows.size()) + schedule.monthsSaved;
}

PaidScheduleReading ReadPaidScheduleRequest(const PaidScheduleRequest& request) {
    PaidScheduleReading reading;
    // Returns a copy of the reading with the refusal set. Terms read before the refusal are still
    // in it, so callers check the refusal's status before they use any of them.
    const auto refuse = [&reading](PaidScheduleStatus status, PaidScheduleInput input) {
        reading.refusal = Refused(status, input);
        return reading;
    };
    const ScheduleReading loan = ReadScheduleRequest(request.loan);
    if (loan.status != ScheduleStatus::Computed) {
        // The loan's own status and input are copied into the nested schedule result, because
        // PaidScheduleRefusalMessage takes the wording for this case from there.
        PaidScheduleReading refused =
            refuse(PaidScheduleStatus::ScheduleRefused, PaidScheduleInput::Loan);
        refused.refusal.schedule.status = loan.status;
        refused.refusal.schedule.input = loan.input;
        return refused;
    }
    PaidScheduleTerms& terms = reading.terms;
    terms.loan = loan.terms;
    if (request.firstPayment && !IsAllowedFirstPayment(*request.firstPayment)) {
        return refuse(PaidScheduleStatus::FirstPaymentOutOfRange, PaidScheduleInput::FirstPayment);
    }
    terms.firstPayment = request.firstPayment;
    // The tuples hold pointers so that the loop can write into the terms. Their order decides
    // which refusal is reported when several boxes are bad.
    for (const auto& [text, cents, input] :
         {std::tuple{&request.taxes, &terms.taxes, PaidScheduleInput::Taxes},
          std::tuple{&request.insurance, &terms.insurance, PaidScheduleInput::Insurance},
          std::tuple{&request.hoa, &terms.hoa, PaidScheduleInput::Hoa}}) {
        const ScheduleAmount amount = ReadScheduleAmount(*text);
        if (amount.status != ScheduleStatus::Computed) {
            return refuse(StatusOf(amount.status), input);
        }
        // An empty box leaves the optional without a value, while a typed "0" stores 0. The first
        // gives no column, the second a column of zeros.
        if (!text->empty()) {
            *cents = amount.cents;
        }
    }
    terms.mortgageInsurance = request.mortgageInsurance;
    terms.pmiRequestAt80 = request.pmiRequestAt80;
    terms.vaFundingFee = request.vaFundingFee;
    // Returning here keeps a leftover bad text in the rate or price box from refusing a schedule
    // that uses neither.
    if (request.mortgageInsurance == MortgageInsuranceChoice::None) {
        return reading;
    }
    // A missing rate is only noted for now: whether it matters depends on the price, which is read
    // further down.
    const bool pmiRateMissing =
        request.mortgageInsurance == MortgageInsuranceChoice::ConventionalPmi &&
        request.pmiRate.empty();
    if (request.mortgageInsurance == MortgageInsuranceChoice::ConventionalPmi && !pmiRateMissing) {
        const std::optional<int> rate = PmiRateThousandths(request.pmiRate);
        if (!rate) {
            return refuse(PaidScheduleStatus::PmiRateOutOfRange, PaidScheduleInput::PmiRate);
        }
        terms.pmiRateThousandths = *rate;
    }
    if (request.price.empty()) {
        return refuse(PaidScheduleStatus::PriceMissing, PaidScheduleInput::Price);
    }
    const ScheduleAmount price = ReadScheduleAmount(request.price);
    if (price.status != ScheduleStatus::Computed) {
        return refuse(StatusOf(price.status), PaidScheduleInput::Price);
    }
    // A price equal to the loan passes. With FHA MIP the amount compared is the base loan, since
    // the premium is not added until the schedule is computed.
    if (price.cents < terms.loan.loan) {
        return refuse(PaidScheduleStatus::PriceBelowAmount, PaidScheduleInput::Price);
    }
    terms.price = price.cents;
    // An empty rate box is no rate of 0%: where PMI is charged, the figures
    // wait for one, as for the price. Where the loan starts at 80% of the
    // price or below, no rate is needed.
    if (pmiRateMissing && PmiApplies(terms.loan.loan, *terms.price)) {
        return refuse(PaidScheduleStatus::PmiRateMissing, PaidScheduleInput::PmiRate);
    }
    // Where the rate was left empty and no PMI applies, the terms go out with their default rate
    // of 0.
    return reading;
}

PaidScheduleResult ComputePaidSchedule(const PaidScheduleRequest& request) {
    const PaidScheduleReading reading = ReadPaidScheduleRequest(request);
    if (reading.refusal.status != PaidScheduleStatus::Computed) {
        return reading.refusal;
    }
    return ComputePaidSchedule(reading.terms);
}

PaidScheduleResult ComputePaidSchedule(const PaidScheduleTerms& terms) {
    // With FHA MIP this first pass is for the base loan: it checks the loan as given, and its
    // result is replaced below by the schedule with the premium financed.
    ScheduleResult loan = ComputeSchedule(terms.loan);
    if (loan.status != ScheduleStatus::Computed) {
        PaidScheduleResult result =
            Refused(PaidScheduleStatus::ScheduleRefused, PaidScheduleInput::Loan);
        result.schedule = std::move(loan);
        return result;
    }
    if (terms.firstPayment && !IsAllowedFirstPayment(*terms.firstPayment)) {
        return Refused(PaidScheduleStatus::FirstPaymentOutOfRange, PaidScheduleInput::FirstPayment);
    }
    PaidSchedule paid;
    paid.firstPayment = terms.firstPayment;
    for (const auto& [given, cents, isGiven, input] :
         {std::tuple{&terms.taxes, &paid.taxes, &paid.taxesGiven, PaidScheduleInput::Taxes},
          std::tuple{&terms.insurance, &paid.insurance, &paid.insuranceGiven,
                     PaidScheduleInput::Insurance},
          std::tuple{&terms.hoa, &paid.hoa, &paid.hoaGiven, PaidScheduleInput::Hoa}}) {
        // An amount not given counts as 0, which passes the check and adds nothing to the totals;
        // isGiven keeps the difference from a given 0.
        const std::int64_t amount = given->value_or(0);
        if (const PaidScheduleStatus status = CheckCents(amount);
            status != PaidScheduleStatus::Computed) {
            return Refused(status, input);
        }
        *cents = amount;
        *isGiven = given->has_value();
    }

    paid.mortgageInsurance = terms.mortgageInsurance;
    // A separate copy, because the FHA branch enlarges the loan while the caller's terms stay as
    // they are. Without FHA it remains equal to terms.loan.
    ScheduleTerms financed = terms.loan;
    if (terms.mortgageInsurance != MortgageInsuranceChoice::None) {
        if (terms.mortgageInsurance == MortgageInsuranceChoice::ConventionalPmi) {
            // kMostPmiRate is in percent and the rate in thousandths of a percent, hence the
            // factor 1000: a rate of 0.5 percent is held as 500.
            if (terms.pmiRateThousandths < 0 ||
                terms.pmiRateThousandths > static_cast<int>(kMostPmiRate * 1000)) {
                return Refused(PaidScheduleStatus::PmiRateOutOfRange, PaidScheduleInput::PmiRate);
            }
            paid.pmiRateThousandths = terms.pmiRateThousandths;
            paid.pmiRequestAt80 = terms.pmiRequestAt80;
        }
        if (!terms.price) {
            return Refused(PaidScheduleStatus::PriceMissing, PaidScheduleInput::Price);
        }
        if (const PaidScheduleStatus status = CheckCents(*terms.price);
            status != PaidScheduleStatus::Computed) {
            return Refused(status, PaidScheduleInput::Price);
        }
        // Checked before any premium is added, so an FHA base loan equal to the price is accepted
        // even though the financed loan then exceeds the price.
        if (*terms.price < loan.schedule.loan) {
            return Refused(PaidScheduleStatus::PriceBelowAmount, PaidScheduleInput::Price);
        }
        paid.price = *terms.price;
        if (terms.mortgageInsurance == MortgageInsuranceChoice::FhaMip) {
            paid.baseLoan = loan.schedule.loan;
            // Basis points are ten-thousandths, so at 100 of them a base loan of 200,000.00 would
            // carry a premium of 2,000.00.
            paid.upfrontPremium = RoundedShare(paid.baseLoan, kFhaUpfrontBasisPoints, 10'000);
            // The calculator's payment of the loan with its premium.
            financed.loan = paid.baseLoan + paid.upfrontPremium;
            // A typed payment belongs to the base loan. Kept, it would be used to pay off the
            // larger balance.
            financed.typedPayment.reset();
            loan = ComputeSchedule(financed);
            // The base loan has already passed by itself, so a refusal at this point is put down
            // to the added premium and reported as TooLarge, whatever its own status.
            if (loan.status != ScheduleStatus::Computed) {
                return Refused(PaidScheduleStatus::TooLarge, PaidScheduleInput::Loan);
            }
        }
    }
    // From here on the loan is read through this reference into paid; the local result has been
    // moved from. The reference must not be used once paid itself is moved at the end.
    paid.schedule = std::move(loan.schedule);
    const LoanSchedule& schedule = paid.schedule;

    if (paid.mortgageInsurance == MortgageInsuranceChoice::ConventionalPmi) {
        // Built from the financed terms, so it differs from the paid schedule by the extras alone.
        // PMI's end needs both schedules.
        const LoanSchedule original = ComputeSchedule(WithoutExtras(financed)).schedule;
        paid.pmiMonthly = MonthlyPmiCents(schedule.loan, paid.price, paid.pmiRateThousandths);
        paid.pmiEnd = ConventionalPmiEnd(schedule, original, paid.price, paid.pmiRequestAt80);
        // The original schedule stands in both places, which gives the PMI charged had no extras
        // been paid.
        paid.pmiWithoutExtras =
            PmiTotal(original, original, paid.price, paid.pmiRequestAt80, paid.pmiMonthly);
    } else if (paid.mortgageInsurance == MortgageInsuranceChoice::FhaMip) {
        // Rate and duration are looked up with the base loan, not schedule.loan, so the financed
        // premium does not raise the loan's share of the price.
        paid.mipBasisPoints = FhaAnnualBasisPoints(schedule.years, paid.baseLoan, paid.price);
        paid.mipYears = FhaPremiumYears(schedule.years, paid.baseLoan, paid.price);
        paid.mipForLife = FhaPremiumForLife(paid.baseLoan, paid.price);
        paid.mip = FhaMipYears(schedule, paid.mipBasisPoints, paid.mipYears);
    }

    // A fee that does not fit is dropped, not refused. It must stay below the loan so that a base
    // loan remains: a fee of 2,000.00 in a loan of 102,000.00 leaves 100,000.00.
    if (terms.vaFundingFee && *terms.vaFundingFee >= 0 && *terms.vaFundingFee < schedule.loan &&
        paid.mortgageInsurance != MortgageInsuranceChoice::FhaMip) {
        paid.vaFundingFee = terms.vaFundingFee;
    }

    paid.rows.reserve(schedule.rows.size());
    // Summed wide, so that a total too large for cents is refused below
    // rather than overflowing on the way.
    __int128 taxes = 0, insurance = 0, hoa = 0, mortgageInsurance = 0, wholeTotal = 0;
    for (std::size_t i = 0; i < schedule.rows.size(); ++i) {
        const ScheduleRow& row = schedule.rows[i];
        PaidRow& month = paid.rows.emplace_back();
        if (paid.firstPayment) {
            month.date = PaymentDate(*paid.firstPayment, row.month);
        }
        month.taxes = paid.taxes;
        month.insurance = paid.insurance;
        month.hoa = paid.hoa;
        // The last charged payment is included. Once PMI has ended the other branch is tested too,
        // but mip is empty without FHA, so the month keeps 0.
        if (paid.mortgageInsurance == MortgageInsuranceChoice::ConventionalPmi &&
            row.month <= paid.pmiEnd.lastCharged) {
            month.mortgageInsurance = paid.pmiMonthly;
        } else if (const std::size_t year = i / 12; year < paid.mip.size()) {
            // There is one entry for each loan year: i from 0 to 11 takes mip[0], i = 12 takes
            // mip[1]. Past the last entry nothing is charged.
            month.mortgageInsurance = paid.mip[year].monthly;
        }
        month.total = row.payment + row.extra + month.taxes + month.insurance + month.hoa +
                      month.mortgageInsurance;
        taxes += month.taxes;
        insurance += month.insurance;
        hoa += month.hoa;
        mortgageInsurance += month.mortgageInsurance;
        wholeTotal += month.total;
    }
    // Each month's whole payment fits, but taxes, insurance and dues near the
    // largest amount, paid for 480 months, add up past what a total of cents
    // holds: such a schedule is refused as too large, named by the largest
    // of the three. The other totals are no larger than this one.
    if (wholeTotal > std::numeric_limits<std::int64_t>::max()) {
        // Ties go to the earlier input: equal taxes and HOA dues name the taxes, and insurance is
        // named only when it is above the taxes or the dues are.
        const PaidScheduleInput largest =
            paid.taxes >= paid.insurance && paid.taxes >= paid.hoa ? PaidScheduleInput::Taxes
            : paid.insurance >= paid.hoa                           ? PaidScheduleInput::Insurance
                                                                   : PaidScheduleInput::Hoa;
        return Refused(PaidScheduleStatus::TooLarge, largest);
    }
    paid.totalTaxes = static_cast<std::int64_t>(taxes);
    paid.totalInsurance = static_cast<std::int64_t>(insurance);
    paid.totalHoa = static_cast<std::int64_t>(hoa);
    paid.totalMortgageInsurance = static_cast<std::int64_t>(mortgageInsurance);
    paid.totalPayments = static_cast<std::int64_t>(wholeTotal);
    PaidScheduleResult result;
    // The result's status is Computed by default, so storing the schedule is all that marks
    // success.
    result.paid = std::move(paid);
    return result;
}

PaidScheduleRequest PaidScheduleBoxes(const PaidScheduleTerms& terms) {
    PaidScheduleRequest request;
    const ScheduleTerms& loan = terms.loan;
    request.loan.amount = FormatCentsPlain(loan.loan);
    request.loan.years = loan.years;
    request.loan.aprEighths = loan.aprEighths;
    // The terms cannot tell an extra of 0 from none, so 0 becomes the empty box. Taxes, insurance
    // and dues go through BoxText instead, where a given 0 stays visible.
    const auto extra = [](std::int64_t cents) {
        return cents == 0 ? std::string() : FormatCentsPlain(cents);
    };
    request.loan.extraMonthly = extra(loan.extraMonthly);
    request.loan.extraOnce = {loan.extraOnce.month, extra(loan.extraOnce.cents)};
    request.loan.extraYearly = {loan.extraYearly.month, extra(loan.extraYearly.cents)};
    request.loan.halfEveryTwoWeeks = loan.halfEveryTwoWeeks;
    request.firstPayment = terms.firstPayment;
    request.taxes = BoxText(terms.taxes);
    request.insurance = BoxText(terms.insurance);
    request.hoa = BoxText(terms.hoa);
    request.mortgageInsurance = terms.mortgageInsurance;
    if (terms.mortgageInsurance == MortgageInsuranceChoice::ConventionalPmi) {
        // The divisor is a double to keep the fraction: 500 gives 0.5, where whole-number division
        // would give 0.
        request.pmiRate = FormatPlain(terms.pmiRateThousandths / 1000.0);
    }
    request.price = BoxText(terms.price);
    request.pmiRequestAt80 = terms.pmiRequestAt80;
    request.vaFundingFee = terms.vaFundingFee;
    return request;
}

UserMessage PaidScheduleRefusalMessage(const PaidScheduleResult& result) {
    switch (result.status) {
        case PaidScheduleStatus::ScheduleRefused:
            return ScheduleRefusalMessage(result.schedule);
        case PaidScheduleStatus::FirstPaymentOutOfRange:
            return kFirstPaymentMessage;
        case PaidScheduleStatus::NotNumeric:
            return kNotNumericMessage;
        case PaidScheduleStatus::Negative:
            return kNegativeMessage;
        case PaidScheduleStatus::PmiRateOutOfRange:
            return kPmiRateMessage;
        case PaidScheduleStatus::PmiRateMissing:
            return kPmiRateMissingMessage;
        case PaidScheduleStatus::PriceMissing:
            return kPriceMissingMessage;
        case PaidScheduleStatus::PriceBelowAmount:
            return kPriceBelowLoanMessage;
        // Both leave the switch for the message after it. Without a default case, a compiler can
        // warn when a new status has no message here.
        case PaidScheduleStatus::TooLarge:
        case PaidScheduleStatus::Computed:
            break;
    }
    return kTooLargeMessage;
}

LeaveFieldReaction PaidScheduleLeaving(const PaidScheduleResult& result, PaidScheduleInput input,
                                       const std::string& text) {
    switch (result.status) {
        case PaidScheduleStatus::Computed:
        case PaidScheduleStatus::ScheduleRefused:
        // An empty rate box is waited for, not refused: the user may be on
        // the way to it.
        case PaidScheduleStatus::PmiRateMissing:
            // No message, and the text goes back unchanged.
            return {std::nullopt, text};
        default:
            break;
    }
    // A result names one input, the first refused. Leaving another box changes nothing, even if
    // its own text is bad, until the earlier refusal is cleared.
    if (result.input != input) {
        return {std::nullopt, text};
    }
    switch (result.status) {
        case PaidScheduleStatus::NotNumeric:
        case PaidScheduleStatus::Negative:
        case PaidScheduleStatus::TooLarge:
        case PaidScheduleStatus::PmiRateOutOfRange:
            return {PaidScheduleRefusalMessage(result), std::string(kRejectedAmount)};
        // What is left here, such as a price below the loan, is a readable entry that conflicts
        // with another or is absent, so the text stays for the user to correct.
        default:
            return {PaidScheduleRefusalMessage(result), text};
    }
}

std::vector<PaidYearTotals> LoanYearTotals(const PaidSchedule& paid) {
    // Years follow from the position alone, so no dates are needed: i = 11 is still year 1 and i =
    // 12 starts year 2.
    return YearsBy(paid,
                   [](std::size_t i, const PaidRow&) { return static_cast<int>(i / 12) + 1; });
}

std::vector<PaidYearTotals> CalendarYearTotals(const PaidSchedule& paid) {
    // Without a first payment the rows have no dates, and the grouping below dereferences each
    // row's date.
    if (!paid.firstPayment) {
        return {};
    }
    // Dates advance a month per row, so the calendar years arrive in order, as AddYear requires.
    return YearsBy(paid, [](std::size_t, const PaidRow& row) { return row.date->year; });
}

}  // namespace dwellwise
