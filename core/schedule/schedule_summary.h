// The figures above a loan schedule, as the schedule window shows them.
#pragma once

#include <string>
#include <vector>

#include "core/loan_schedule.h"
#include "core/schedule/paid_schedule.h"

namespace dwellwise {

/// Texts of a computed schedule; amounts as FormatDollars writes them,
/// exact to the cent.
struct ScheduleSummary {
    std::string loan;             // "$200,000.00"
    std::string apr;              // "6%", "5.5%", "6.125%"
    std::string term;             // "30 years", "1 year"
    std::string payment;          // monthly principal and interest: "$1,199.10"
    std::string payments;         // the number of payments: "360"
    std::string totalInterest;    // "$231,677.04"
    std::string totalPaid;        // every payment and extra: "$431,677.04"
    std::string payoff;           // paid off after: "30 years", "25 years 7 months", "11 months"
    std::string monthsSaved;      // by the extras: "4 years 5 months", "0 months"
    std::string interestSaved;    // by the extras: "$45,000.12", "$.00"
    std::string calculatorTotal;  // payment × months, the calculator's total: "$431,676.00"
    std::string totalExtra;       // every extra paid: "$25,200.00", "$.00"
    // What the same loan costs without the extras: "$431,677.04". The total
    // paid is less than it by exactly the interest saved.
    std::string totalWithoutExtras;
    bool extrasPaid = false;  // some extra was paid
    // One line on why the total paid differs from the calculator's total:
    // "The total paid is $1.04 more than payment × months: the last payment,
    // $1,200.14, pays off what rounding the payment to the cent left."
    // With extras paid, on what they save instead.
    std::string totalNote;
    // What is asked for and never paid, because the loan is paid off before
    // it: "The one-time extra with payment 300 is not paid: the loan is paid
    // off with payment 252." Empty when every extra is paid.
    std::string unusedNote;
};

ScheduleSummary SummarizeSchedule(const LoanSchedule& schedule);

/// Which figure a summary line gives, whatever its name says: what the
/// window lays the lines out by, so that rewording a line moves nothing.
enum class SummaryLineId {
    // The loan's own lines (SummaryLines).
    Loan,
    Apr,
    Term,
    Payment,
    Payments,
    TotalInterest,
    TotalPaid,
    PaidOffAfter,
    TotalWithoutExtras,
    CalculatorTotal,
    TotalExtra,
    MonthsSaved,
    InterestSaved,
    // What the schedule as paid adds (PaidSummaryLines).
    FirstPayment,
    PaidOffIn,
    PaidOffWithoutExtrasIn,
    HalfEveryTwoWeeks,
    Taxes,
    Insurance,
    Hoa,
    PmiNotCharged,
    PmiRate,
    PmiMonthly,
    PmiAt80,
    PmiAt78,
    PmiAtMidpoint,
    PmiEndedBy,
    PmiLastPayment,
    TotalPmi,
    PmiSaved,
    FhaBaseLoan,
    FhaUpfrontPremium,
    FhaAnnualPremium,
    FhaPremiumYears,
    MipMonthly,
    TotalMip,
    VaBaseLoan,
    VaFundingFee,
    FirstWholePayment,
    TotalWholePayments,
    // What only the printed summary adds (PrintedSummaryLines).
    ExtraMonthly,
    ExtraOnce,
    ExtraYearly,
    Price,
    Ltv,
};

/// One line of the summary: which figure, its name and its figure.
struct SummaryLine {
    SummaryLineId id = SummaryLineId::Loan;
    std::string name;   // "Loan", "Total paid"
    std::string value;  // "$200,000.00"
};

/// The summary's lines in the order the window shows them and the report
/// prints them, always the same count. Once extras are paid the loan no
/// longer runs its months at the level payment, so "Payment × months" gives
/// way to "Total paid without the extras".
std::vector<SummaryLine> SummaryLines(const ScheduleSummary& summary);

/// The summary of a schedule as it will really be paid: SummaryLines of its
/// schedule unchanged, then a line for each figure the request added, in
/// this order and only where it was asked for:
/// - with a first payment, "First payment" and "Paid off in" ("March
///   2056"), with extras paid also "Paid off without the extras in";
/// - half the payment every two weeks: the extra a month it comes to;
/// - "Taxes a month", "Insurance a month", "HOA dues a month";
/// - conventional PMI: its rate and monthly charge, the payment (and its
///   month) of each of its three ends, which one ended it, the total PMI
///   and what the extras save of it; where the loan starts at 80% of the
///   price or less, one line saying it is not charged;
/// - FHA MIP: the base loan, the financed upfront premium, the annual
///   premium, how long it is charged, the first year's monthly charge and
///   the total;
/// - a VA loan's financed funding fee: the base loan and the fee;
/// - with any of taxes, insurance, HOA dues or mortgage insurance, the
///   first month's whole payment and the total of every whole payment.
std::vector<SummaryLine> PaidSummaryLines(const PaidSchedule& paid);

/// The summary a printed schedule gives: PaidSummaryLines, with after the
/// loan's own lines (SummaryLines) what was asked for that they do not
/// show, each only where it was:
/// - "Extra every month" ("$1,000.00"), "Extra once" ("$5,000.00 with
///   payment 12"), "Extra each year" ("$2,500.50 in month 6 of each loan
///   year (each July)", the calendar month as YearlyExtraMonthText gives it
///   where the rows have dates);
/// - with mortgage insurance, "Price" and "LTV": the loan (with FHA MIP the
///   base loan, as FHA counts it) over the price, in hundredths of a
///   percent rounded up, so that a loan above a line never reads as on it:
///   "90.91%", "80.01%", "95%".
/// `paid` is ComputePaidSchedule's schedule of `request`.
std::vector<SummaryLine> PrintedSummaryLines(const PaidScheduleRequest& request,
                                             const PaidSchedule& paid);

/// The sentences under those lines: how half the payment every two weeks
/// is modelled, PMI's end rules and FHA's premiums with their dates and
/// sources. Empty when none of them was asked for.
std::vector<std::string> PaidSummaryNotes(const PaidSchedule& paid);

/// A count of months as years and months: 360 -> "30 years", 307 -> "25
/// years 7 months", 13 -> "1 year 1 month", 11 -> "11 months", 0 -> "0 months".
std::string YearsAndMonthsText(int months);

}  // namespace dwellwise
