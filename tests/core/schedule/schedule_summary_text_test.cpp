// The schedule window's summary as text, as `--schedule ... --summary`
// writes it. The figures are worked out by hand from the 12 rows of $1,000
// at 12% over a year (see schedule_texts_test.cpp): a payment of $88.85,
// interest of $10.00, $9.21, $8.42, $7.61, $6.80, $5.98, $5.15, $4.31,
// $3.47, $2.61, $1.75 and $.88 ($66.19 in all), and a last payment of
// $88.84.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/schedule/paid_schedule.h"
#include "core/schedule/schedule_summary_text.h"

namespace dwellwise {
namespace {

PaidSchedule Paid(const PaidScheduleRequest& request) {
    const PaidScheduleResult result = ComputePaidSchedule(request);
    EXPECT_EQ(result.status, PaidScheduleStatus::Computed);
    return result.paid;
}

PaidScheduleRequest SmallLoan() {
    PaidScheduleRequest request;
    request.loan.amount = "1000";
    request.loan.years = 1;
    request.loan.aprEighths = 96;
    return request;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The loan's own twelve lines, the same in every case below but for the
// extras.
const std::vector<std::string> kOwnLines = {
    "Loan: $1,000.00",
    "APR: 12%",
    "Term: 1 year",
    "Monthly principal and interest: $88.85",
    "Number of payments: 12",
    "Total interest: $66.19",
    "Total paid: $1,066.19",
    "Paid off after: 1 year",
    "Payment × months: $1,066.20",
    "Extra payments: $.00",
    "Months saved by the extras: 0 months",
    "Interest saved by the extras: $.00",
};

const std::string kTotalNote =
    "Note: The total paid is $.01 less than payment × months: the last payment, $88.84, pays off "
    "what rounding the payment to the cent left.";

std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

TEST(ScheduleSummaryText, WritesTheWindowsLinesNotesAndYearsOneToALine) {
    PaidScheduleRequest plain = SmallLoan();

    // Dated from November 2026: two payments fall in 2026. PMI of 0.5% of
    // $1,000 a year is $.42 a month; the $1,100 price puts 80% at $880 and
    // 78% at $858, both passed by payment 2 ($841.51 owed), and the
    // scheduled 78% is the rule that ends it; the midpoint is payment 6.
    PaidScheduleRequest dated = SmallLoan();
    dated.firstPayment = PaymentMonth{2026, 11};
    dated.taxes = "10";
    dated.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
    dated.pmiRate = "0.5";
    dated.price = "1100";

    // A one-time extra with the last payment, which pays off the balance
    // and takes none; insurance and HOA dues with every payment.
    PaidScheduleRequest unpaid = SmallLoan();
    unpaid.loan.extraOnce = {12, "100"};
    unpaid.insurance = "5.5";
    unpaid.hoa = "20";

    struct Case {
        const char* name;
        PaidScheduleRequest request;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"the loan alone", plain,
         Joined(kOwnLines, {kTotalNote,
                            "Year 1: 12 payments; Payment $1,066.19; Principal $1,000.00; "
                            "Interest $66.19; Extra $.00; Balance $.00"})},
        {"dates, taxes and PMI", dated,
         Joined(kOwnLines,
                {
                    "First payment: November 2026",
                    "Paid off in: October 2027",
                    "Taxes a month: $10.00",
                    "PMI rate: 0.5% a year",
                    "PMI a month: $.42",
                    "PMI on request at 80%: payment 2, December 2026",
                    "PMI by itself at 78%: payment 2, December 2026",
                    "PMI at the midpoint: payment 6, April 2027",
                    "PMI ended by: the scheduled 78%",
                    "Last payment with PMI: payment 2, December 2026",
                    "Total PMI: $.84",
                    "PMI saved by the extras: $.00",
                    // $99.27 twice, $98.85 nine times, then $98.84.
                    "First month's whole payment: $99.27",
                    "Total of the whole payments: $1,187.03",
                    kTotalNote,
                    "(the PMI rule's note)",
                    "Year 1: 12 payments; Payment $1,066.19; Principal $1,000.00; Interest "
                    "$66.19; Extra $.00; Balance $.00; Taxes $120.00; Mortgage insurance $.84; "
                    "Total payment $1,187.03",
                    // Payments 1 and 2, then 3 to 12.
                    "Calendar year 2026: 2 payments; Payment $177.70; Principal $158.49; "
                    "Interest $19.21; Extra $.00; Balance $841.51; Taxes $20.00; Mortgage "
                    "insurance $.84; Total payment $198.54",
                    "Calendar year 2027: 10 payments; Payment $888.49; Principal $841.51; "
                    "Interest $46.98; Extra $.00; Balance $.00; Taxes $100.00; Mortgage "
                    "insurance $.00; Total payment $988.49",
                })},
        {"an extra never paid, insurance and HOA dues", unpaid,
         Joined(kOwnLines,
                {
                    "Insurance a month: $5.50",
                    "HOA dues a month: $20.00",
                    "First month's whole payment: $114.35",
                    "Total of the whole payments: $1,372.19",
                    kTotalNote,
                    "Note: The one-time extra with payment 12 is not paid: the loan is paid off "
                    "with payment 12.",
                    "Year 1: 12 payments; Payment $1,066.19; Principal $1,000.00; Interest "
                    "$66.19; Extra $.00; Balance $.00; Insurance $66.00; HOA $240.00; Total "
                    "payment $1,372.19",
                })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = ScheduleSummaryText(Paid(c.request));
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        std::vector<std::string> lines = LinesOf(text);
        // The rule's own words, with its date and source, are the rules
        // table's; here only that the note is there, in its place.
        for (std::string& line : lines) {
            if (line.starts_with("Note: PMI ends on request at 80% of the price")) {
                line = "(the PMI rule's note)";
            }
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(ScheduleSummaryText, ExtrasGiveThePayoffWithAndWithoutThemAndShortYears) {
    // $1,000 at 12% with $500 extra every month from November 2026: payment
    // 1 leaves $421.15; payment 2 pays $84.64 of principal and the $336.51
    // still owed as its extra, so the loan is paid off in December 2026
    // rather than October 2027.
    PaidScheduleRequest request = SmallLoan();
    request.loan.extraMonthly = "500";
    request.firstPayment = PaymentMonth{2026, 11};
    const std::vector<std::string> lines = LinesOf(ScheduleSummaryText(Paid(request)));
    const std::vector<std::string> expected = {
        "Paid off after: 2 months",
        "Total paid without the extras: $1,066.19",
        "Extra payments: $836.51",
        "Months saved by the extras: 10 months",
        "First payment: November 2026",
        "Paid off in: December 2026",
        "Paid off without the extras in: October 2027",
        "Year 1: 2 payments; Payment $177.70; Principal $163.49; Interest $14.21; Extra $836.51; "
        "Balance $.00",
        "Calendar year 2026: 2 payments; Payment $177.70; Principal $163.49; Interest $14.21; "
        "Extra $836.51; Balance $.00",
    };
    std::size_t found = 0;
    for (const std::string& line : lines) {
        if (found < expected.size() && line == expected[found]) {
            ++found;
        }
    }
    EXPECT_EQ(found, expected.size())
        << "missing or out of order: " << (found < expected.size() ? expected[found] : "");
    EXPECT_EQ(lines.back(), expected.back());
}

}  // namespace
}  // namespace dwellwise
