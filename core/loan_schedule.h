// The amortization schedule of a level-payment loan: where each monthly
// payment goes, in whole cents, with optional extra payments. The payment is
// the payment calculator's; every further figure is integer arithmetic, so
// the columns add up to the totals to the cent. The loan schedule window,
// the loan programs and the mortgage insurance all stand on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/loan_terms.h"
#include "worksheet/messages.h"

namespace dwellwise {

/// An extra amount paid with one payment of the month: for a one-time extra
/// `month` is the payment's number (1 = the first payment), for a yearly one
/// its place in each year of the loan (1 to 12). An empty or zero amount is
/// no extra, whatever the month.
struct DatedExtra {
    int month = 1;
    std::string amount;
};

/// What a schedule is made for. Amounts are texts read as the payment
/// calculator reads its amount box ("200000", "1e5", "200,000"); each is
/// taken at the cent it shows as, halves rounded away from zero.
struct ScheduleRequest {
    std::string amount;                 // the loan: TXTMORT, or a price less its down payment
    int years = kYearsSlider.start;     // 1 to 40
    int aprEighths = kAprSlider.start;  // eighths of a percent: 8 to 176
    std::string extraMonthly;           // paid with every payment; empty for none
    DatedExtra extraOnce;               // paid once, with payment `month`
    DatedExtra extraYearly;             // paid every year, with payment `month` of that year
    // Half the payment every two weeks, modelled as its plain equivalent:
    // 26 half payments a year are 13 payments, so one twelfth of the
    // calculator's payment, rounded half away from zero to the cent, is paid
    // as an extra with every payment, on top of extraMonthly. Servicers
    // apply such payments in different ways (some hold the halves until a
    // whole payment is in); this is the schedule they all come close to.
    bool halfEveryTwoWeeks = false;
};

/// An extra of DatedExtra's kind in whole cents; 0 is no extra, whatever
/// the month.
struct DatedCents {
    int month = 1;
    std::int64_t cents = 0;
    friend bool operator==(const DatedCents&, const DatedCents&) = default;
};

/// The largest amount in cents a box takes, kLargestAmount dollars: what
/// ReadScheduleAmount can give.
inline constexpr std::int64_t kLargestAmountCents = 100'000'000'000'000'000;

/// What a schedule is made for, in whole cents: a ScheduleRequest as
/// ReadScheduleRequest reads it, or the core's own loan. Amounts from 0 up
/// to the largest amount a box takes (kLargestAmount dollars); the loan
/// above 0.
struct ScheduleTerms {
    std::int64_t loan = 0;
    int years = kYearsSlider.start;     // 1 to 40
    int aprEighths = kAprSlider.start;  // eighths of a percent: 8 to 176
    std::int64_t extraMonthly = 0;      // paid with every payment
    DatedCents extraOnce;               // paid once, with payment `month`
    DatedCents extraYearly;             // paid every year, with payment `month` of that year
    bool halfEveryTwoWeeks = false;     // as ScheduleRequest's
    // The payment calculator's payment for the loan's text as typed, which
    // ReadScheduleRequest reads with it: a box such as "200000.004" is paid
    // at the payment the calculator shows for it, though its loan is taken
    // at the cent. Nothing: the calculator's payment for `loan` in cents
    // (MonthlyPaymentCents), worked out by ComputeSchedule.
    std::optional<std::int64_t> typedPayment;
    friend bool operator==(const ScheduleTerms&, const ScheduleTerms&) = default;
};

/// One month of the schedule, amounts in cents.
struct ScheduleRow {
    int month = 0;               // 1 = the first payment
    std::int64_t payment = 0;    // principal and interest: the level payment, the last one adjusted
    std::int64_t principal = 0;  // payment - interest
    std::int64_t interest = 0;   // balance before × aprEighths / 9600, halves away from zero
    std::int64_t extra = 0;      // paid on top of the payment; never more than is owed
    std::int64_t balance = 0;    // owed after the month: balance before - principal - extra
    friend bool operator==(const ScheduleRow&, const ScheduleRow&) = default;
};

/// A computed schedule, amounts in cents. Its columns add up exactly:
/// principal + extra = loan, interest = totalInterest, extra = totalExtra,
/// payment + extra = totalPaid; the last balance is 0.
struct LoanSchedule {
    std::int64_t loan = 0;
    int years = 0;
    int aprEighths = 0;
    std::int64_t payment = 0;       // the calculator's payment (LBLMTHLY3) for the same loan
    std::vector<ScheduleRow> rows;  // until the balance is 0: at most years × 12 months
    std::int64_t totalInterest = 0;
    std::int64_t totalExtra = 0;
    std::int64_t totalPaid = 0;  // every payment and every extra
    // payment × years × 12: the calculator's total paid to the bank (LBLTOTAL3).
    // totalPaid differs from it by the last payment's adjustment and the extras.
    std::int64_t calculatorTotal = 0;
    // Against the same loan without extras; 0 without extras.
    int monthsSaved = 0;
    std::int64_t interestSaved = 0;
    // The payment a one-time extra was asked for, and the month of the year
    // a yearly one was; 0 for none. Either may fall after the loan is paid
    // off, and is then never paid.
    int extraOnceMonth = 0;
    int extraYearlyMonth = 0;
    // With halfEveryTwoWeeks, the twelfth of the payment in every month's
    // extra (round(payment / 12)); 0 without.
    std::int64_t halfEveryTwoWeeksExtra = 0;
};

enum class ScheduleStatus {
    Computed,
    AmountMissing,    // the loan is empty, zero or less than half a cent
    NotNumeric,       // an amount text is not a number
    Negative,         // an amount is below zero
    TooLarge,         // an amount, or the calculator's payment or total, is too large to show,
                      // or the calculator's payment is not the exact one to the cent
    TermOutOfRange,   // years beyond 1 to 40, or the APR beyond 8 to 176 eighths
    MonthOutOfRange,  // a one-time extra beyond the term's months, a yearly one beyond 1 to 12
};

/// An amount text in cents as ComputeSchedule reads each of its amounts:
/// the payment calculator's leave-field check (NotNumeric, Negative), then
/// its largest amount (TooLarge); taken at the cent it shows as, halves
/// away from zero. Empty is 0.
struct ScheduleAmount {
    std::int64_t cents = 0;
    ScheduleStatus status = ScheduleStatus::Computed;
};
ScheduleAmount ReadScheduleAmount(std::string_view text);

/// The part of the request a refusal is about: where the focus goes.
enum class ScheduleInput { Amount, Years, Apr, ExtraMonthly, ExtraOnce, ExtraYearly };

struct ScheduleResult {
    ScheduleStatus status = ScheduleStatus::Computed;
    ScheduleInput input = ScheduleInput::Amount;  // the refused input; Amount when Computed
    LoanSchedule schedule;                        // empty unless Computed
};

/// A request read once into cents, or its first refusal in
/// ComputeSchedule's order, with the same status and input.
struct ScheduleReading {
    ScheduleStatus status = ScheduleStatus::Computed;  // Computed: read
    ScheduleInput input = ScheduleInput::Amount;
    ScheduleTerms terms;  // unless refused
};
ScheduleReading ReadScheduleRequest(const ScheduleRequest& request);

/// The loan at one end of Step 3's price range: the price less the down
/// payment, to the cent, as an amount text for ScheduleRequest: "$176,121.76"
/// and ".00" give "176121.76". Texts are read as the calculator reads its box;
/// nothing where either is too large to calculate with. A down payment above
/// the price (typed after Step 3 calculated) gives a negative amount
/// ("-1000.00"), which ComputeSchedule refuses as Negative with the
/// calculator's message.
std::optional<std::string> LoanOfPrice(std::string_view priceText,
                                       std::string_view downPaymentText);

/// Step 3's two prices (LBLLOAN, then LBLLOAN2) as the lower and the
/// higher: Step 2's first payment is not always its lower one (at mortgage
/// ratios of 30 to 33 it can be the higher), so neither label is the lowest
/// price by its place. Compared to the cent as the calculator reads them;
/// when either cannot be read, they stay in their order.
struct PriceEnds {
    std::string lower;
    std::string higher;
};
PriceEnds OrderedPrices(std::string_view first, std::string_view second);

/// The schedule for the request, or the first refusal: the term, the loan
/// (the payment calculator's checks and refusals, and TooLarge where the
/// calculator's payment is not the exact payment rounded to the cent,
/// IsExactPaymentCents: it can be a cent off near $10,000,000,000 a month),
/// then the extras in the order of the request. Each month pays interest on the balance, then the
/// rest of the payment and the extra lower the balance; the last month of
/// the term, or the first whose payment covers all that is owed, pays the
/// balance and its interest instead, so the balance ends at exactly 0.
ScheduleResult ComputeSchedule(const ScheduleRequest& request);

/// The same schedule of terms in cents: ComputeSchedule of a request whose
/// amounts are the terms' in plain cents ("176121.76"), with the same
/// refusals in the same order (AmountMissing for a loan of 0, Negative
/// below 0 and TooLarge beyond the largest amount, for the loan and each
/// extra).
ScheduleResult ComputeSchedule(const ScheduleTerms& terms);

/// The schedule of a loan in whole cents without extras, for the core's
/// own loans: ComputeSchedule(ScheduleTerms{loanCents, years, aprEighths}).
ScheduleResult ComputeSchedule(std::int64_t loanCents, int years, int aprEighths);

/// The message box a window shows for a refused schedule: the payment
/// calculator's message where the check is the same. Only for a refusal.
UserMessage ScheduleRefusalMessage(const ScheduleResult& result);

}  // namespace dwellwise
