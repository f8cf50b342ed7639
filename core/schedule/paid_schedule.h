// The schedule as it will really be paid: the loan's own schedule
// (ComputeSchedule, with any extras and half the payment every two weeks)
// and beside each of its months the calendar month it falls in, the taxes,
// insurance and HOA dues paid with it, its mortgage insurance and the whole
// payment. Every figure is in whole cents; each month's figure is rounded
// once, half away from zero.
//
// - Dates: payment n falls n - 1 calendar months after the first payment
//   (PaymentDate), which must be from January 1990 to December 2100.
// - Taxes, insurance and HOA dues are amounts a month, read as the payment
//   calculator reads its boxes and taken at the cent they show as; each is
//   paid with every payment the loan makes.
// - Conventional PMI (core/lending/mortgage_insurance.h, Homeowners Protection Act
//   of 1998): MonthlyPmiCents of the loan at the rate, read to the
//   thousandth of a percent (PmiRateThousandths), with each payment up to
//   and including ConventionalPmiEnd's last charged one: the earliest of the
//   80% payment of the schedule as paid (when the request is made), the 78%
//   payment of the same loan without extras and the midpoint. What the
//   extras save of it is set against that same loan without extras.
// - FHA MIP (HUD's periodic premium calculation, Mortgagee Letter 98-22;
//   its rates Mortgagee Letter 2023-05, its duration 2013-04): the amount
//   is the base loan; the upfront premium, kFhaUpfrontBasisPoints of it
//   rounded half away from zero, is financed, so the schedule is of the
//   base plus the premium. The annual premium is FhaAnnualBasisPoints(years,
//   base, price), charged by FhaMipYears for FhaPremiumYears years: each
//   year's amount comes from the loan's original schedule, so extras do not
//   lower it; they only end it at the payoff.
// - A month's total payment is principal and interest + extra + taxes +
//   insurance + HOA dues + mortgage insurance.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/lending/mortgage_insurance.h"
#include "core/loan_schedule.h"
#include "core/schedule/payment_month.h"
#include "worksheet/entry_rules.h"
#include "worksheet/messages.h"

namespace dwellwise {

enum class MortgageInsuranceChoice { None, ConventionalPmi, FhaMip };

/// What a schedule as it will be paid is made for. Amount texts are read as
/// ScheduleRequest's; an empty one is not given, and its column is not made.
struct PaidScheduleRequest {
    // The loan, its term, its APR and its extras; with FhaMip, `amount` is
    // the base loan, before the upfront premium.
    ScheduleRequest loan;
    std::optional<PaymentMonth> firstPayment;  // nothing: the rows have no dates
    std::string taxes;                         // a month
    std::string insurance;                     // a month
    std::string hoa;                           // HOA dues a month
    MortgageInsuranceChoice mortgageInsurance = MortgageInsuranceChoice::None;
    std::string pmiRate;         // ConventionalPmi: percent of the loan a year, "0.5"
    std::string price;           // ConventionalPmi and FhaMip: the home's price
    bool pmiRequestAt80 = true;  // ConventionalPmi: the borrower asks at 80%
    // A VA loan's funding fee in cents, financed: `loan.amount` is the total
    // loan, the fee included, so that the summary can give the base loan
    // and the fee. Taken where it is from 0 up to less than the loan and no
    // FHA MIP is asked for; otherwise, or with nothing, no VA lines.
    std::optional<std::int64_t> vaFundingFee;
};

/// What a schedule as it will be paid is made for, in whole cents: a
/// PaidScheduleRequest as ReadPaidScheduleRequest reads it, or the core's
/// own figures (a loan program's cost). Amounts from 0 up to the largest
/// amount a box takes.
struct PaidScheduleTerms {
    // The loan, its term, its APR and its extras; with FhaMip, `loan.loan`
    // is the base loan, before the upfront premium.
    ScheduleTerms loan;
    std::optional<PaymentMonth> firstPayment;  // nothing: the rows have no dates
    // A month; nothing: not given, and its column is not made.
    std::optional<std::int64_t> taxes;
    std::optional<std::int64_t> insurance;
    std::optional<std::int64_t> hoa;  // HOA dues
    MortgageInsuranceChoice mortgageInsurance = MortgageInsuranceChoice::None;
    int pmiRateThousandths = 0;                // ConventionalPmi: 0 to kMostPmiRate percent a year
    std::optional<std::int64_t> price;         // ConventionalPmi and FhaMip: the home's price
    bool pmiRequestAt80 = true;                // ConventionalPmi: the borrower asks at 80%
    std::optional<std::int64_t> vaFundingFee;  // as PaidScheduleRequest's
    friend bool operator==(const PaidScheduleTerms&, const PaidScheduleTerms&) = default;
};

/// One month beside the schedule's row of the same place, amounts in cents.
struct PaidRow {
    std::optional<PaymentMonth> date;
    std::int64_t taxes = 0;
    std::int64_t insurance = 0;
    std::int64_t hoa = 0;
    std::int64_t mortgageInsurance = 0;
    std::int64_t total = 0;  // payment + extra + taxes + insurance + hoa + mortgageInsurance
    friend bool operator==(const PaidRow&, const PaidRow&) = default;
};

/// A computed schedule as it will be paid, amounts in cents.
struct PaidSchedule {
    LoanSchedule schedule;      // as paid: with the extras and the financed premium
    std::vector<PaidRow> rows;  // one for each of schedule.rows
    std::optional<PaymentMonth> firstPayment;
    bool taxesGiven = false;  // the optional columns asked for
    bool insuranceGiven = false;
    bool hoaGiven = false;
    MortgageInsuranceChoice mortgageInsurance = MortgageInsuranceChoice::None;
    std::int64_t taxes = 0;      // a month
    std::int64_t insurance = 0;  // a month
    std::int64_t hoa = 0;        // a month
    std::int64_t price = 0;      // with mortgage insurance

    // Conventional PMI.
    int pmiRateThousandths = 0;
    bool pmiRequestAt80 = true;
    std::int64_t pmiMonthly = 0;  // MonthlyPmiCents; 0 where it does not apply
    PmiEnd pmiEnd;
    std::int64_t pmiWithoutExtras = 0;  // the total PMI of the same loan without extras

    // FHA MIP.
    std::int64_t baseLoan = 0;        // the amount given
    std::int64_t upfrontPremium = 0;  // financed: schedule.loan = baseLoan + upfrontPremium
    int mipBasisPoints = 0;
    int mipYears = 0;  // FhaPremiumYears
    bool mipForLife = false;
    std::vector<MipYear> mip;

    // VA: the funding fee financed in schedule.loan, as the request gave it.
    std::optional<std::int64_t> vaFundingFee;

    // The columns' sums.
    std::int64_t totalTaxes = 0;
    std::int64_t totalInsurance = 0;
    std::int64_t totalHoa = 0;
    std::int64_t totalMortgageInsurance = 0;  // PMI or MIP
    std::int64_t totalPayments = 0;           // every month's total

    // Whether any of taxes, insurance, HOA dues or mortgage insurance was
    // asked for, and so a total payment beside principal and interest.
    bool HasTotalPayment() const;
    // The payments of the same loan without extras.
    int MonthsWithoutExtras() const;
};

enum class PaidScheduleStatus {
    Computed,
    ScheduleRefused,         // ComputeSchedule refused the loan: see `schedule`
    FirstPaymentOutOfRange,  // before January 1990, after December 2100 or not a month
    NotNumeric,              // taxes, insurance, HOA dues or the price
    Negative,
    TooLarge,           // also the loan with its upfront premium
    PmiRateOutOfRange,  // not an amount, or beyond 0% to kMostPmiRate
    PmiRateMissing,     // conventional PMI charged, with an empty rate box
    PriceMissing,       // mortgage insurance asked for without a price
    PriceBelowAmount,   // the price is below the amount (with FHA, the base loan)
};

/// The input a refusal is about, where the focus goes.
enum class PaidScheduleInput { Loan, FirstPayment, Taxes, Insurance, Hoa, PmiRate, Price };

struct PaidScheduleResult {
    PaidScheduleStatus status = PaidScheduleStatus::Computed;
    PaidScheduleInput input = PaidScheduleInput::Loan;
    ScheduleResult schedule;  // with ScheduleRefused, ComputeSchedule's refusal
    PaidSchedule paid;        // empty unless Computed
};

inline constexpr UserMessage kFirstPaymentMessage{
    kOopsTitle, "THE FIRST PAYMENT MUST BE FROM JANUARY 1990 TO DECEMBER 2100!"};
inline constexpr UserMessage kPmiRateMissingMessage{
    kOopsTitle, "PLEASE ENTER THE PMI RATE FOR ITS MORTGAGE INSURANCE!"};
inline constexpr UserMessage kPriceMissingMessage{
    kOopsTitle, "PLEASE ENTER THE HOME'S PRICE FOR ITS MORTGAGE INSURANCE!"};
inline constexpr UserMessage kPriceBelowLoanMessage{
    kOopsTitle, "CHECK FIGURES...The home's price is below the amount financed!"};

/// A request's texts read once into cents, or the first refusal
/// ComputePaidSchedule gives for them, with its status, input and, for the
/// loan, ComputeSchedule's refusal: the loan (ReadScheduleRequest), the
/// first payment, taxes, insurance, HOA dues, then with mortgage insurance
/// the PMI rate (ConventionalPmi only), the price missing, not an amount or
/// below the amount. The PMI rate and the price are read only where the
/// choice of mortgage insurance takes them.
struct PaidScheduleReading {
    PaidScheduleResult refusal;  // status Computed: read
    PaidScheduleTerms terms;     // unless refused
};
PaidScheduleReading ReadPaidScheduleRequest(const PaidScheduleRequest& request);

/// The schedule for the terms, or the first refusal: the loan
/// (ComputeSchedule's, in its order), the first payment, taxes, insurance,
/// HOA dues, the PMI rate, the price, then the loan with the FHA premium.
PaidScheduleResult ComputePaidSchedule(const PaidScheduleTerms& terms);

/// The schedule for the request: ReadPaidScheduleRequest's refusal, or
/// ComputePaidSchedule of the terms it read.
PaidScheduleResult ComputePaidSchedule(const PaidScheduleRequest& request);

/// The texts of a request whose boxes show the terms, which
/// ReadPaidScheduleRequest reads back to them: amounts in plain cents
/// ("181000.00"), an extra of 0 and an amount not given empty, the PMI rate
/// in plain percent ("0.5") with ConventionalPmi and empty otherwise. A
/// payment read with a box (ScheduleTerms::typedPayment) is not a box's.
PaidScheduleRequest PaidScheduleBoxes(const PaidScheduleTerms& terms);

/// The message box a window shows for a refusal: ComputeSchedule's own
/// (ScheduleRefusalMessage) for the loan. Only for a refusal.
UserMessage PaidScheduleRefusalMessage(const PaidScheduleResult& result);

/// What leaving the box of `input` (taxes, insurance, HOA dues, the PMI
/// rate or the price) does, `text` being the box's and `result`
/// ComputePaidSchedule's for the boxes as typed: nothing unless the result
/// refuses that box; otherwise the refusal's message, and the box set to
/// kRejectedAmount where its text is no amount it takes (not a number,
/// below zero, too large, a PMI rate beyond its range), as the step windows
/// set theirs. A price missing or below the loan stays to be corrected; an
/// empty PMI rate box is waited for, with no message.
LeaveFieldReaction PaidScheduleLeaving(const PaidScheduleResult& result, PaidScheduleInput input,
                                       const std::string& text);

/// One year of a schedule as it will be paid: the sums of its months and the
/// balance after its last one, amounts in cents.
struct PaidYearTotals {
    int year = 0;  // the loan's year (1 = the first twelve payments) or the calendar year
    std::int64_t payment = 0;
    std::int64_t principal = 0;
    std::int64_t interest = 0;
    std::int64_t extra = 0;
    std::int64_t taxes = 0;
    std::int64_t insurance = 0;
    std::int64_t hoa = 0;
    std::int64_t mortgageInsurance = 0;
    std::int64_t total = 0;
    std::int64_t balance = 0;
    int payments = 0;  // how many payments fall in it
    friend bool operator==(const PaidYearTotals&, const PaidYearTotals&) = default;
};

/// By year of the loan (1 = the first twelve payments): the last year may
/// be short.
std::vector<PaidYearTotals> LoanYearTotals(const PaidSchedule& paid);

/// By calendar year of the payments' dates: the first and the last may be
/// short (a first payment in March makes a first year of 10 payments).
/// Empty without a first payment.
std::vector<PaidYearTotals> CalendarYearTotals(const PaidSchedule& paid);

}  // namespace dwellwise
