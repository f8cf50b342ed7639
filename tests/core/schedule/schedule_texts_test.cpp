// The texts made from a loan schedule: the summary, the CSV file and the
// command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/loan_schedule.h"
#include "core/schedule/schedule_csv.h"
#include "core/schedule/schedule_csv_testing.h"
#include "core/schedule/schedule_summary.h"
#include "numbers/number_parse.h"
#include "tests/core/schedule/small_loan.h"

namespace dwellwise {
namespace {

// Builds and computes the loan behind each case, with no extras unless they are passed. The APR is
// in eighths of a percent: 96 is 12%, and 49 is 6.125%. A dated extra pairs a number with an
// amount: for the one-time extra it is the payment it comes with, for the yearly one the month.
LoanSchedule Computed(const char* amount, int years, int aprEighths, DatedExtra once = {},
                      const char* monthly = "", DatedExtra yearly = {}) {
    ScheduleRequest request;
    request.amount = amount;
    request.years = years;
    request.aprEighths = aprEighths;
    request.extraOnce = std::move(once);
    request.extraMonthly = monthly;
    request.extraYearly = std::move(yearly);
    const ScheduleResult result = ComputeSchedule(request);
    // An ASSERT can't be used here, as it returns from the function without a value. After a
    // failure the test goes on with whatever schedule the result holds, and the amount in the
    // message tells which loan it was.
    EXPECT_EQ(result.status, ScheduleStatus::Computed) << amount;
    return result.schedule;
}

TEST(ScheduleCsv, WritesOneRowPerMonthInPlainDecimals) {
    // The text is compared whole, so a change to the header, the order of the columns or the line
    // ends fails here too. The loan has $100 extra with payment 6.
    EXPECT_EQ(ScheduleCsv(Computed("1000", 1, 96, {6, "100"})), kSmallLoanCsv);
}

// Checks the CSV against the schedule's own totals rather than fixed text, so it holds for loans
// with hundreds of rows.
TEST(ScheduleCsv, ColumnsAddUpToTheTotalsAtAnySize) {
    // Read back as a spreadsheet would, in cents, for a loan beyond the
    // 15 digits a double keeps.
    for (const char* amount : {"200000", "999999999999", "1.13e14"}) {
        SCOPED_TRACE(amount);
        const LoanSchedule s = Computed(amount, 40, 176, {7, "12345.67"});
        const std::string csv = ScheduleCsv(s);
        // The sums are kept as integers because they outgrow a double: at $1.13e14 the payments
        // come to over 9e16 cents, while 2^53 is about 9e15.
        std::vector<std::int64_t> sums(5, 0);
        std::size_t lines = 0;
        // Steps past the header, which has no amounts to read, to the start of the first row.
        std::size_t at = csv.find("\r\n") + 2;
        for (; at < csv.size(); ++lines) {
            const std::size_t end = csv.find("\r\n", at);
            // Must stop the test, not just record the failure: with no line end found, the step to
            // the next row would wrap round to near the start of the text and the loop would not
            // end.
            ASSERT_NE(end, std::string::npos);
            const std::string line = csv.substr(at, end - at);
            // Starts after the first comma, so the row's first field is not summed.
            std::size_t field = line.find(',') + 1;
            for (std::int64_t& sum : sums) {
                // The last field has no comma after it; the search then gives npos, and the
                // smaller of the two is the end of the line.
                const std::size_t comma = std::min(line.find(',', field), line.size());
                std::string cents = line.substr(field, comma - field);
                // Each amount must have two decimals, so that taking out the point turns it into
                // whole cents: "88.85" becomes "8885".
                ASSERT_EQ(cents[cents.size() - 3], '.') << line;
                cents.erase(cents.size() - 3, 1);
                // Whole cents below 2^53 read exactly as a double.
                sum += static_cast<std::int64_t>(ParseNumber(cents).value_or(-1));
                field = comma + 1;
            }
            at = end + 2;
        }
        EXPECT_EQ(lines, s.rows.size());
        // The extra has a column of its own and is in neither the payment nor the principal, so it
        // is added to both. For $1,000 with $100 extra in payment 6, the payments are $960.21 and
        // the principal $900.00; with the extra they make the $1,060.21 paid and the $1,000 lent.
        EXPECT_EQ(sums[0] + sums[3], s.totalPaid);           // payment + extra
        EXPECT_EQ(sums[1] + sums[3], s.loan);                // principal + extra
        EXPECT_EQ(sums[2], s.totalInterest);                 // interest
        EXPECT_EQ(sums[3], s.totalExtra);                    // extra
        // The comma is part of the match, so that a balance such as 10.00 can't pass for 0.00.
        EXPECT_EQ(csv.substr(csv.size() - 7), ",0.00\r\n");  // the last balance
    }
}

// One loan and all the text its summary should give. The notes are held apart from the lines, as
// the summary keeps them in fields of their own.
struct SummaryCase {
    const char* name;
    LoanSchedule schedule;
    // The lines as the window shows them and the report prints them.
    std::vector<std::string> lines;
    std::string totalNote;
    // Empty unless an extra was asked for that the loan was paid off too early to take.
    std::string unusedNote;
};

// Joins each name and value into one string, so that a mismatch prints as readable text and the
// order of the lines is checked as well.
std::vector<std::string> Shown(const ScheduleSummary& summary) {
    std::vector<std::string> lines;
    for (const SummaryLine& line : SummaryLines(summary)) {
        lines.push_back(line.name + ": " + line.value);
    }
    return lines;
}

// The lines from "Total paid" on: those the extras change.
std::vector<std::string> Lines(const char* loan, const char* apr, const char* term,
                               const char* payment, const char* payments, const char* interest,
                               std::vector<std::string> rest) {
    // These six lines open the summary in every case. What follows varies: once an extra is paid,
    // "Total paid without the extras" stands where "Payment × months" was.
    std::vector<std::string> lines = {std::string("Loan: ") + loan,
                                      std::string("APR: ") + apr,
                                      std::string("Term: ") + term,
                                      std::string("Monthly principal and interest: ") + payment,
                                      std::string("Number of payments: ") + payments,
                                      std::string("Total interest: ") + interest};
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

TEST(SummarizeSchedule, ShowsTheFiguresAndWhyTheTotalsDiffer) {
    // The adjusted totals can be checked by hand: 359 payments of $1,199.10 and one of $1,200.14
    // make $431,677.04, against $431,676.00 for 360 equal ones. The table is computed before the
    // loop below, so a loan that fails to compute is reported by its amount, not by its case name.
    const std::vector<SummaryCase> cases = {
        {"the last payment adjusted up", Computed("200000", 30, 48),
         Lines("$200,000.00", "6%", "30 years", "$1,199.10", "360", "$231,677.04",
               {"Total paid: $431,677.04", "Paid off after: 30 years",
                "Payment × months: $431,676.00", "Extra payments: $.00",
                "Months saved by the extras: 0 months", "Interest saved by the extras: $.00"}),
         "The total paid is $1.04 more than payment × months: the last payment, $1,200.14, pays "
         "off what rounding the payment to the cent left.",
         ""},
        {"the last payment adjusted down", Computed("150000", 3, 80),
         Lines("$150,000.00", "10%", "3 years", "$4,840.08", "36", "$24,242.79",
               {"Total paid: $174,242.79", "Paid off after: 3 years",
                "Payment × months: $174,242.88", "Extra payments: $.00",
                "Months saved by the extras: 0 months", "Interest saved by the extras: $.00"}),
         "The total paid is $.09 less than payment × months: the last payment, $4,839.99, pays "
         "off what rounding the payment to the cent left.",
         ""},
        {"no adjustment", Computed("1137", 1, 96),
         Lines("$1,137.00", "12%", "1 year", "$101.02", "12", "$75.24",
               {"Total paid: $1,212.24", "Paid off after: 1 year", "Payment × months: $1,212.24",
                "Extra payments: $.00", "Months saved by the extras: 0 months",
                "Interest saved by the extras: $.00"}),
         "The total paid is payment × months: the last payment is the same as the others.", ""},
        // With extras, the total paid is less than the total without them by
        // exactly the interest saved; against payment × months it would be
        // a cent off ($5.99), as the last payment's rounding differs.
        {"an extra payment", Computed("1000", 1, 96, {6, "100"}),
         Lines("$1,000.00", "12%", "1 year", "$88.85", "11", "$60.21",
               {"Total paid: $1,060.21", "Paid off after: 11 months",
                "Total paid without the extras: $1,066.19", "Extra payments: $100.00",
                "Months saved by the extras: 1 month", "Interest saved by the extras: $5.98"}),
         "The extra payments save $5.98 of interest: the total paid is that much less than "
         "without them. The last payment, $71.71, pays off what is left.",
         ""},
        {"eighths of a percent and a large extra", Computed("250000", 25, 49, {100, "50000"}),
         Lines("$250,000.00", "6.125%", "25 years", "$1,629.91", "230", "$173,693.81",
               {"Total paid: $423,693.81", "Paid off after: 19 years 2 months",
                "Total paid without the extras: $488,973.19", "Extra payments: $50,000.00",
                "Months saved by the extras: 5 years 10 months",
                "Interest saved by the extras: $65,279.38"}),
         "The extra payments save $65,279.38 of interest: the total paid is that much less than "
         "without them. The last payment, $444.42, pays off what is left.",
         ""},
        // Extras asked for and never paid: the one-time extra comes with the
        // last payment, which pays off the balance; the yearly one falls
        // after the extras every month have paid the loan off.
        {"a one-time extra with the last payment", Computed("1137", 1, 96, {12, "100"}),
         Lines("$1,137.00", "12%", "1 year", "$101.02", "12", "$75.24",
               {"Total paid: $1,212.24", "Paid off after: 1 year", "Payment × months: $1,212.24",
                "Extra payments: $.00", "Months saved by the extras: 0 months",
                "Interest saved by the extras: $.00"}),
         "The total paid is payment × months: the last payment is the same as the others.",
         "The one-time extra with payment 12 is not paid: the loan is paid off with payment 12."},
        {"extras after the payoff", Computed("1000", 1, 96, {11, "50"}, "500", {4, "10"}),
         // Month 2 pays $84.64 of principal and the $336.51 still owed.
         Lines("$1,000.00", "12%", "1 year", "$88.85", "2", "$14.21",
               {"Total paid: $1,014.21", "Paid off after: 2 months",
                "Total paid without the extras: $1,066.19", "Extra payments: $836.51",
                "Months saved by the extras: 10 months", "Interest saved by the extras: $51.98"}),
         "The extra payments save $51.98 of interest: the total paid is that much less than "
         "without them. The last payment, $88.85 with an extra of $336.51, pays off what is "
         "left.",
         "The one-time extra with payment 11 is not paid: the loan is paid off with payment 2. "
         "The yearly extra in month 4 is never paid: the loan is paid off with payment 2."},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScheduleSummary s = SummarizeSchedule(c.schedule);
        // These are EXPECTs so that one wrong line doesn't hide a wrong note in the same case.
        EXPECT_EQ(Shown(s), c.lines);
        EXPECT_EQ(s.totalNote, c.totalNote);
        EXPECT_EQ(s.unusedNote, c.unusedNote);
    }
}

TEST(SummarizeSchedule, WritesMonthsAsYearsAndMonths) {
    // Covers the singular and plural of both units and the part left out when it is zero, except
    // that no months at all still reads "0 months". 307 is 25 × 12 + 7.
    const std::pair<int, const char*> cases[] = {
        {0, "0 months"},        {1, "1 month"},  {11, "11 months"},          {12, "1 year"},
        {13, "1 year 1 month"}, {24, "2 years"}, {307, "25 years 7 months"}, {480, "40 years"},
    };
    for (const auto& [months, text] : cases) {
        EXPECT_EQ(YearsAndMonthsText(months), text);
    }
}

}  // namespace
}  // namespace dwellwise
