// The schedule as it will really be paid: its dates, the whole monthly
// payment with taxes, insurance, HOA dues and mortgage insurance, half the
// payment every two weeks, and its lines, CSV and totals.
#include "core/schedule/paid_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/schedule/payment_month.h"
#include "core/schedule/payment_month_testing.h"
#include "core/schedule/schedule_csv.h"
#include "core/schedule/schedule_csv_testing.h"
#include "core/schedule/schedule_summary.h"
#include "numbers/number_format.h"

namespace dwellwise {
namespace {

// Checks how a home loan's payments are worked out, from the typed boxes or terms in cents,
// through the checks that may refuse them, to the rows, yearly totals, summary lines, notes, CSV
// and box messages. The tests build a request with the small loan helper, compute it, and compare
// the result with literal cents or with a second schedule computed another way. Rows count from 0
// and payments from 1, so payment n is row n - 1. Each test builds its own requests; the only
// state reaching outside a test is the environment variable that sets today's date.
ScheduleRequest Loan(const char* amount, int years, int aprEighths, const char* monthly = "") {
    ScheduleRequest request;
    request.amount = amount;
    request.years = years;
    // The rate is a whole number of eighths of a percent, so 48 is 6%, 44 is 5.5% and 96 is 12%.
    // The amounts beside it are text, as typed in a box, which lets the same helper pass amounts
    // that must be refused.
    request.aprEighths = aprEighths;
    request.extraMonthly = monthly;
    return request;
}

PaidSchedule Paid(const PaidScheduleRequest& request) {
    const PaidScheduleResult result = ComputePaidSchedule(request);
    // EXPECT and not ASSERT, because the fatal gtest macros return without a value and so do not
    // compile in a function that returns one. A refusal marks the test as failed, with the loan's
    // amount in the message, and the caller still gets the result's schedule.
    EXPECT_EQ(result.status, PaidScheduleStatus::Computed) << request.loan.amount;
    return result.paid;
}

// The loan's years sum its months; with nothing paid beside the loan the
// whole payment is the payment and its extra.
TEST(LoanYearTotals, SumTheMonthsOfEachYear) {
    PaidScheduleRequest request;
    request.loan = Loan("200000", 30, 48, "100");
    const PaidSchedule paid = Paid(request);
    const LoanSchedule& s = paid.schedule;
    const std::vector<PaidYearTotals> years = LoanYearTotals(paid);
    ASSERT_EQ(years.size(), 25U);  // 295 payments: the last year has 7
    // Puts a year's seven figures in one vector, so that a mismatch prints them all together
    // instead of stopping at the first field that differs. The order here is the order of the
    // literals below: year, payment, principal, interest, extra, balance, number of payments.
    const auto figures = [](const PaidYearTotals& y) {
        return std::vector<std::int64_t>{y.year,  y.payment, y.principal, y.interest,
                                         y.extra, y.balance, y.payments};
    };
    // The first year by hand: 12 payments of $1,199.10 are 1,438,920 cents, of which 1,189,961 are
    // interest and 248,959 principal. The loan of 20,000,000 less that principal and 120,000 of
    // extras leaves 19,631,041.
    EXPECT_EQ(figures(years.front()),
              (std::vector<std::int64_t>{1, 1438920, 248959, 1189961, 120000, 19631041, 12}));
    // The last year is a short one: 764,210 of principal and 15,529 of interest make the 779,739
    // paid. Its seven payments carry 60,000 cents of extras, the worth of six at $100, and the
    // balance ends at exactly 0.
    EXPECT_EQ(figures(years.back()),
              (std::vector<std::int64_t>{25, 779739, 764210, 15529, 60000, 0, 7}));
    std::int64_t principal = 0;
    std::int64_t interest = 0;
    std::int64_t extra = 0;
    for (const PaidYearTotals& year : years) {
        // A year's balance is that of its last row. Year 1 reads row 12 - 1 = 11; year 25 would
        // end at payment 300, so the minimum holds it to the 295 rows there are and it reads row
        // 294.
        EXPECT_EQ(year.balance,
                  s.rows[std::min<std::size_t>(year.year * 12, s.rows.size()) - 1].balance);
        EXPECT_EQ(year.total, year.payment + year.extra);
        principal += year.principal;
        interest += year.interest;
        extra += year.extra;
    }
    // The principal column leaves the extras out, so it takes both sums to repay the loan. Adding
    // the years must lose no cent against the totals the loan schedule keeps for itself.
    EXPECT_EQ(principal + extra, s.loan);
    EXPECT_EQ(interest, s.totalInterest);
    EXPECT_EQ(extra, s.totalExtra);
    // A schedule with no rows gives no years at all, rather than one year of zeros.
    EXPECT_TRUE(LoanYearTotals(PaidSchedule{}).empty());
}

// The value of one summary line, as the window would show it.
std::string LineValue(const PaidSchedule& paid, const std::string& name) {
    // A plain search by the exact name; the first line that matches wins. A name misspelled in a
    // test therefore does not crash but gives the text below.
    for (const SummaryLine& line : PaidSummaryLines(paid)) {
        if (line.name == name) {
            return line.value;
        }
    }
    // The missing name is part of the returned text, so a failed comparison says which line was
    // absent. The VA funding fee test compares with this very text to prove that a line is not
    // shown, so the wording must change in both places.
    return "(no line " + name + ")";
}

// Whether the balance after payment n (1 = the first) is at or below
// percent of the price, read from the rows the schedule shows.
bool AtOrBelow(const LoanSchedule& schedule, int n, std::int64_t price, int percent) {
    // The checked access throws for a payment number of 0 or one past the payoff, so a wrong PMI
    // end fails the test instead of reading outside the rows.
    const std::int64_t balance = schedule.rows.at(static_cast<std::size_t>(n - 1)).balance;
    // Multiplies both sides by 100 instead of dividing, so no rounding can move the line. For a
    // price of 21,052,632 cents, 80% is 1,684,210,560 hundredths: a balance of 16,842,105 is at or
    // below it, 16,842,106 is above.
    return balance * 100 <= price * percent;
}

// The first payment leaves the balance at or below the line, the one
// before it above it.
void ExpectFirstAtOrBelow(const LoanSchedule& schedule, int n, std::int64_t price, int percent) {
    // The check below reads payment n - 1, which must exist. A failure here returns from this
    // helper alone; the calling test goes on with its other checks.
    ASSERT_GT(n, 1);
    EXPECT_TRUE(AtOrBelow(schedule, n, price, percent)) << percent << "% at " << n;
    EXPECT_FALSE(AtOrBelow(schedule, n - 1, price, percent)) << percent << "% before " << n;
}

TEST(PaidSchedule, ConventionalPmiEndsAtTheFirstOfItsThreeLines) {
    // Each case names the rule that must end PMI and the words the summary must use for it. The
    // three candidates are the request at 80% of the price, the scheduled 78% and the midpoint of
    // the term; the earliest that applies wins, and the request applies only where it is asked
    // for.
    struct Case {
        const char* name;
        ScheduleRequest loan;
        const char* price;
        bool requestAt80;
        PmiEndRule rule;
        const char* endedBy;
    };
    // The loans are picked so that each rule wins at least once. $200,000 on $210,526.32 starts at
    // 95%. The 40-year loan at 9% repays so slowly that half its term, payment 240, comes before
    // 80% of $205,000, until $300 a month of extras turns that round.
    const Case cases[] = {
        {"95%, asked at 80%", Loan("200000", 30, 48), "210526.32", true, PmiEndRule::OnRequest,
         "the request at 80%"},
        {"95%, never asked", Loan("200000", 30, 48), "210526.32", false, PmiEndRule::Automatic,
         "the scheduled 78%"},
        {"95%, extras bring 80% sooner", Loan("200000", 30, 48, "400"), "210526.32", true,
         PmiEndRule::OnRequest, "the request at 80%"},
        {"a slow 40-year loan reaches the midpoint first", Loan("200000", 40, 72), "205000", true,
         PmiEndRule::Midpoint, "the midpoint"},
        {"the slow loan with extras reaches 80% first", Loan("200000", 40, 72, "300"), "205000",
         true, PmiEndRule::OnRequest, "the request at 80%"},
        {"a 15-year loan at 90%, never asked, with extras", Loan("180000", 15, 40, "1000"),
         "200000", false, PmiEndRule::Automatic, "the scheduled 78%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaidScheduleRequest request;
        request.loan = c.loan;
        request.firstPayment = PaymentMonth{2027, 2};
        request.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
        request.pmiRate = "0.5";
        request.price = c.price;
        request.pmiRequestAt80 = c.requestAt80;
        const PaidSchedule paid = Paid(request);
        // The same request without its monthly extra gives the original schedule. It is needed
        // twice below: the 78% line is measured on it, and so is the PMI that the extras save.
        PaidScheduleRequest plainRequest = request;
        plainRequest.loan.extraMonthly.clear();
        const PaidSchedule plain = Paid(plainRequest);
        const std::int64_t price = paid.price;
        const PmiEnd& end = paid.pmiEnd;

        // The request at 80% follows the balance as really paid, extras included, while the
        // automatic end at 78% follows the original schedule. Testing both against one schedule
        // would fail in the cases with extras.
        ExpectFirstAtOrBelow(paid.schedule, end.onRequest, price, 80);
        ExpectFirstAtOrBelow(plain.schedule, end.automatic, price, 78);
        // Half the term in months, whatever the extras: 30 years give payment 180, 40 years 240
        // and 15 years 90.
        EXPECT_EQ(end.midpoint, c.loan.years * 6);
        EXPECT_EQ(end.rule, c.rule);
        EXPECT_EQ(LineValue(paid, "PMI ended by"), c.endedBy);
        // rate × loan / 12: 0.5% of $200,000 is $83.33 a month.
        EXPECT_EQ(paid.pmiMonthly, (paid.schedule.loan * 5 + 6000) / 12000);

        // The column charges it up to the rule's payment and not after.
        std::int64_t charged = 0;
        // The number, counted from 1, of the last payment that carried PMI. It stays 0 if none
        // did.
        int last = 0;
        for (std::size_t i = 0; i < paid.rows.size(); ++i) {
            const std::int64_t pmi = paid.rows[i].mortgageInsurance;
            EXPECT_TRUE(pmi == 0 || pmi == paid.pmiMonthly) << i;
            charged += pmi;
            last = pmi > 0 ? static_cast<int>(i) + 1 : last;
        }
        // Picks the payment number that belongs to the rule the case expects. PMI is still charged
        // with that payment and stops with the next, which is why it must equal the last charged
        // row found above.
        const int rulePayment = c.rule == PmiEndRule::OnRequest   ? end.onRequest
                                : c.rule == PmiEndRule::Automatic ? end.automatic
                                                                  : end.midpoint;
        EXPECT_EQ(last, rulePayment);
        EXPECT_EQ(paid.totalMortgageInsurance, charged);
        EXPECT_EQ(LineValue(paid, "Total PMI"), FormatCentsAsDollars(charged));
        // What the extras save: against the same loan without them.
        EXPECT_EQ(paid.pmiWithoutExtras, plain.totalMortgageInsurance);
        // Extras bring only the request sooner: the 78% line and the
        // midpoint are those of the original schedule.
        if (c.loan.extraMonthly.empty() || !c.requestAt80) {
            // No extras, or extras with no request, save nothing. The 15-year loan pays $1,000
            // more each month, yet its PMI ends at the 78% line of the original schedule, so it
            // pays the same PMI as without them.
            EXPECT_EQ(LineValue(paid, "PMI saved by the extras"), "$.00");
        } else {
            EXPECT_LT(paid.totalMortgageInsurance, plain.totalMortgageInsurance);
        }
        EXPECT_EQ(
            LineValue(paid, "Last payment with PMI"),
            "payment " + std::to_string(last) + ", " + MonthYearText(PaymentDate({2027, 2}, last)));
    }
}

TEST(PaidSchedule, PmiSummaryNamesThePaymentsAndTheirMonths) {
    // $200,000 at 6% for 30 years on a price of $210,526.32 (95%), first
    // paid in February 2027.
    PaidScheduleRequest request;
    request.loan = Loan("200000", 30, 48);
    request.firstPayment = PaymentMonth{2027, 2};
    request.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
    request.pmiRate = "0.5";
    request.price = "210526.32";
    const PaidSchedule paid = Paid(request);
    // Taken from the result instead of written out, because the test above already proves that it
    // is the first payment at or below 80% of the price. Here it serves to check the wording and
    // the total built on it.
    const int onRequest = paid.pmiEnd.onRequest;
    EXPECT_EQ(LineValue(paid, "PMI a month"), "$83.33");
    EXPECT_EQ(LineValue(paid, "PMI rate"), "0.5% a year");
    // Payment 1 falls in February 2027, so payment 180 is 179 months later: 14 years and 11
    // months, January 2042.
    EXPECT_EQ(LineValue(paid, "PMI at the midpoint"), "payment 180, January 2042");
    EXPECT_EQ(LineValue(paid, "PMI on request at 80%"),
              "payment " + std::to_string(onRequest) + ", " +
                  MonthYearText(PaymentDate({2027, 2}, onRequest)));
    // The monthly PMI is fixed from the opening loan and does not shrink with the balance, so the
    // total is a plain product, the ending payment included.
    EXPECT_EQ(paid.totalMortgageInsurance, 8333 * onRequest);
    const std::vector<std::string> notes = PaidSummaryNotes(paid);
    ASSERT_EQ(notes.size(), 1U);
    EXPECT_NE(notes[0].find("Homeowners Protection Act of 1998"), std::string::npos) << notes[0];

    // At 80% of the price or below PMI is never charged.
    request.price = "250000";
    // $200,000 on $250,000 is exactly 80%, and the limit itself counts as not charged. One line
    // named just PMI then says so, with a total of 0.
    const PaidSchedule low = Paid(request);
    EXPECT_EQ(LineValue(low, "PMI"), "not charged: the loan is 80% of the price or less");
    EXPECT_EQ(low.totalMortgageInsurance, 0);
}

// FHA loans at the edges of the rules' bands, each worked out with exact
// fractions from the published rules alone: the upfront premium (1.75% of
// the base), the payment, the annual rate, how long it runs and HUD's
// monthly premium in years 1, 2 and 11 and the last charged.
TEST(PaidSchedule, FhaMipAtTheEdgesOfItsBands) {
    // Several cases come in pairs a single cent apart, so that each limit of loan-to-value or loan
    // size is tested on both sides. The last field but one is the monthly premium in the final
    // year charged, which in the cases charged 11 years equals that of year 11.
    struct Case {
        const char* name;
        const char* base;
        const char* price;
        int years, aprEighths;
        int basisPoints;
        int chargedYears;
        std::int64_t upfront, payment;
        std::int64_t year1, year2, year11, last;  // year11 -1: the loan is shorter
        std::int64_t total;
    };
    // Name, base loan, price, years, eighths; basis points, years charged,
    // upfront premium and payment in cents; years 1, 2, 11 and the last
    // charged, and the total, in cents.
    const Case cases[] = {
        {"LTV 90%: 11 years", "180000", "200000", 30, 52, 50, 11, 315000, 115763, 7462, 7376, 6286,
         6286, 914844},
        {"a cent above 90%: for life", "180000.01", "200000", 30, 52, 50, 30, 315000, 115763, 7462,
         7376, 6286, 301, 1766028},
        {"LTV 95%", "190000", "200000", 30, 52, 50, 30, 332500, 122195, 7877, 7785, 6635, 317,
         1864080},
        {"a cent above 95%", "190000.01", "200000", 30, 52, 55, 30, 332500, 122195, 8664, 8564,
         7298, 349, 2050512},
        {"a base loan of $726,200.00", "726200", "800000", 30, 52, 50, 30, 1270850, 467040, 30105,
         29757, 25359, 1213, 7124880},
        {"a base loan of $726,200.01", "726200.01", "800000", 30, 52, 70, 30, 1270850, 467040,
         42147, 41659, 35503, 1698, 9974808},
        {"15 years at 90%", "180000", "200000", 15, 52, 15, 11, 315000, 159543, 2209, 2114, 922,
         922, 214836},
        {"15 years above 90%", "180000.01", "200000", 15, 52, 40, 15, 315000, 159543, 5889, 5638,
         2460, 331, 629160},
        {"16 years above 90%", "180000.01", "200000", 16, 52, 50, 16, 315000, 153677, 7375, 7091,
         3505, 399, 846036},
        {"15 years, a large loan at 78%", "780000", "1000000", 15, 48, 15, 11, 1365000, 669727,
         9563, 9137, 3915, 3915, 922764},
        {"15 years, a large loan a cent above 78%", "780000.01", "1000000", 15, 48, 40, 11, 1365000,
         669727, 25500, 24366, 10439, 10439, 2460684},
        {"15 years, a large loan above 90%", "900000.01", "1000000", 15, 48, 65, 15, 1575000,
         772762, 47813, 45687, 19573, 2613, 5059716},
        {"a 10-year term ends before 11 years", "180000", "200000", 10, 44, 15, 10, 315000, 198766,
         2171, 1993, -1, 155, 148416},
        {"a 12-year term stops after 11", "180000", "200000", 12, 44, 15, 11, 315000, 174024, 2188,
         2049, 378, 378, 179148},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaidScheduleRequest request;
        request.loan = Loan(c.base, c.years, c.aprEighths);
        request.mortgageInsurance = MortgageInsuranceChoice::FhaMip;
        request.price = c.price;
        const PaidSchedule paid = Paid(request);
        EXPECT_EQ(paid.upfrontPremium, c.upfront);
        // The upfront premium is financed, so the schedule runs on more than the base loan:
        // $180,000 and $3,150 make $183,150. The bands are judged on the base loan alone; $183,150
        // on $200,000 would be over 91%, yet the first case is still charged for 11 years as at
        // 90%.
        EXPECT_EQ(paid.schedule.loan, paid.baseLoan + c.upfront);
        EXPECT_EQ(paid.schedule.payment, c.payment);
        EXPECT_EQ(paid.mipBasisPoints, c.basisPoints);
        // Fatal, since the figures by year are read by index below. With no extras the loan runs
        // its full term, so a 15-year case must have 180 rows.
        ASSERT_EQ(paid.rows.size(), static_cast<std::size_t>(c.years * 12));
        // Each year's twelve payments carry one premium; none after the
        // years charged.
        std::vector<std::int64_t> byYear;
        // Takes the premium of rows 0, 12, 24 and so on as that of the year, and holds the eleven
        // rows after each to it. Row 0 adds the first entry before it is read back, so the vector
        // is not empty at the comparison.
        for (std::size_t i = 0; i < paid.rows.size(); ++i) {
            if (i % 12 == 0) {
                byYear.push_back(paid.rows[i].mortgageInsurance);
            }
            EXPECT_EQ(paid.rows[i].mortgageInsurance, byYear.back()) << "payment " << i + 1;
        }
        // Entry 0 is year 1, so the number of years charged is also the index of the first year
        // without a premium. With 11 years charged on a 30-year loan this checks entries 11 to 29,
        // years 12 to 30.
        for (std::size_t year = static_cast<std::size_t>(c.chargedYears); year < byYear.size();
             ++year) {
            EXPECT_EQ(byYear[year], 0) << "year " << year + 1;
        }
        EXPECT_EQ(byYear[0], c.year1);
        EXPECT_EQ(byYear[1], c.year2);
        // The 10-year loan has entries 0 to 9 only, so entry 10 must not be read. The -1 in its
        // case marks that.
        if (c.year11 >= 0) {
            EXPECT_EQ(byYear[10], c.year11);
        }
        EXPECT_EQ(byYear[static_cast<std::size_t>(c.chargedYears - 1)], c.last);
        EXPECT_EQ(paid.totalMortgageInsurance, c.total);
        EXPECT_EQ(LineValue(paid, "MIP a month in the first year"), FormatCentsAsDollars(c.year1));
        // The summary speaks of the life of the loan just where the premium runs the whole of a
        // term longer than 11 years. A 10-year loan is also charged to its end, but reads "10
        // years".
        EXPECT_EQ(LineValue(paid, "FHA annual premium charged for"),
                  c.chargedYears == c.years && c.chargedYears > 11
                      ? std::string("the life of the loan")
                      : std::to_string(c.chargedYears) + " years");
    }
}

// Extras do not lower HUD's premium: each payment carries that of the same
// loan without extras, up to the payoff, which ends it.
TEST(PaidSchedule, FhaMipWithExtrasIsTheLoansOwnUntilThePayoff) {
    // Builds the same loan with one kind of extra at a time: monthly as text, once or yearly as a
    // month with an amount, or half the payment every two weeks. Empty braces leave a dated extra
    // unset.
    const auto with = [](const char* monthly, DatedExtra once, DatedExtra yearly, bool half) {
        ScheduleRequest loan = Loan("201658.98", 30, 44, monthly);
        loan.extraOnce = std::move(once);
        loan.extraYearly = std::move(yearly);
        loan.halfEveryTwoWeeks = half;
        return loan;
    };
    struct Case {
        const char* name;
        ScheduleRequest loan;
    };
    const Case cases[] = {
        {"$500 a month", with("500", {}, {}, false)},
        {"$50,000 once, with payment 13", with("", {13, "50000"}, {}, false)},
        {"$3,000 each June", with("", {}, {6, "3000"}, false)},
        {"half the payment every two weeks", with("", {}, {}, true)},
    };
    // The loan without extras whose premiums the others must repeat. $201,658.98 on $220,057.26 is
    // above 90%, so the premium runs for the whole term; at 90% or less it would end after year
    // 11, and the last row would not show 304 cents.
    PaidScheduleRequest plainRequest;
    plainRequest.loan = Loan("201658.98", 30, 44);
    plainRequest.mortgageInsurance = MortgageInsuranceChoice::FhaMip;
    plainRequest.price = "220057.26";
    const PaidSchedule plain = Paid(plainRequest);
    // HUD's first-year premium for FHA 31/43's loan on the built-in
    // worksheet: $205,188.01 at 5.5% pays $1,165.03, and 0.5% a year of its
    // average balance, / 1.0175, is $83.51 a month.
    ASSERT_EQ(plain.rows.size(), 360U);
    EXPECT_EQ(plain.rows.front().mortgageInsurance, 8351);
    EXPECT_EQ(plain.rows.back().mortgageInsurance, 304);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaidScheduleRequest request = plainRequest;
        request.loan = c.loan;
        const PaidSchedule paid = Paid(request);
        // Proves that the extras did shorten the loan, and also that each row index below exists
        // in the longer schedule.
        ASSERT_LT(paid.rows.size(), plain.rows.size());
        std::int64_t total = 0;
        for (std::size_t i = 0; i < paid.rows.size(); ++i) {
            // The comparison is row by row, not just of the totals: a premium worked out again
            // from the lower balance would differ in a later year even if its first year agreed.
            EXPECT_EQ(paid.rows[i].mortgageInsurance, plain.rows[i].mortgageInsurance)
                << "payment " << i + 1;
            total += plain.rows[i].mortgageInsurance;
        }
        EXPECT_EQ(paid.totalMortgageInsurance, total);
        EXPECT_EQ(LineValue(paid, "MIP a month in the first year"), "$83.51");
        const std::vector<std::string> notes = PaidSummaryNotes(paid);
        ASSERT_FALSE(notes.empty());
        // The FHA note is taken as the last one, because the case with half the payment every two
        // weeks also has a note of its own. The check for an empty list must come first, as there
        // would be no last note to read.
        const std::string& fha = notes.back();
        EXPECT_NE(fha.find("Mortgagee Letter 2013-04"), std::string::npos) << fha;
        EXPECT_NE(fha.find("Extra payments do not lower the FHA premium, which HUD computes from "
                           "the loan's original schedule (Mortgagee Letter 98-22), but end it "
                           "at the payoff."),
                  std::string::npos)
            << fha;
    }
    // $500 a month pays it off with payment 182: 15 years of 12 premiums
    // and 2 of year 16's $57.22, worked out with exact fractions from the
    // rules alone.
    PaidScheduleRequest request = plainRequest;
    // Payment 182 is the second of year 16, since 15 × 12 is 180. The premium ends with the
    // payoff, so the total holds just 182 months of it.
    request.loan = cases[0].loan;
    const PaidSchedule paid = Paid(request);
    EXPECT_EQ(paid.rows.size(), 182U);
    EXPECT_EQ(paid.rows.back().mortgageInsurance, 5722);
    EXPECT_EQ(paid.totalMortgageInsurance, 1325744);
}

// A VA loan's funding fee financed in the loan: the summary gives the base
// loan and the fee, as FHA's gives its upfront premium; a fee the loan
// cannot hold, or one with FHA's own base loan, gives no VA lines.
TEST(PaidSchedule, AVaFundingFeeFinancedIsNamedWithItsBaseLoan) {
    const struct {
        const char* what;
        // No fee given and a fee of 0 are different things: 0 is an exempt VA loan, which still
        // gets both lines with the whole loan as its base, while an unset fee is no VA loan and
        // gets neither.
        std::optional<std::int64_t> fee;
        MortgageInsuranceChoice insurance;
        const char* base;  // the lines, or nothing
        const char* financed;
    } cases[] = {
        {"2.15% of $200,000.00", 430'000, MortgageInsuranceChoice::None, "$200,000.00",
         "$4,300.00"},
        {"exempt", 0, MortgageInsuranceChoice::None, "$204,300.00", "$.00"},
        {"with PMI chosen after", 430'000, MortgageInsuranceChoice::ConventionalPmi, "$200,000.00",
         "$4,300.00"},
        {"not a VA loan", std::nullopt, MortgageInsuranceChoice::None, nullptr, nullptr},
        {"the whole loan", 20'430'000, MortgageInsuranceChoice::None, nullptr, nullptr},
        {"below nothing", -1, MortgageInsuranceChoice::None, nullptr, nullptr},
        {"with FHA MIP", 430'000, MortgageInsuranceChoice::FhaMip, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PaidScheduleRequest request;
        // The typed amount already includes the fee, so the base loan is found by subtraction:
        // $204,300 - $4,300 is $200,000. A fee equal to the whole loan would leave a base of
        // nothing, so its lines are left out.
        request.loan = Loan("204300", 30, 52);
        request.vaFundingFee = c.fee;
        request.mortgageInsurance = c.insurance;
        request.pmiRate = "0.5";
        request.price = "210000";
        const PaidSchedule paid = Paid(request);
        // The VA fee does not change the loan paid off, because it is already within it. FHA's
        // upfront premium is added on top instead: 1.75% of $204,300 is $3,575.25, which gives
        // $207,875.25.
        EXPECT_EQ(LineValue(paid, "Loan"),
                  c.insurance == MortgageInsuranceChoice::FhaMip ? "$207,875.25" : "$204,300.00");
        if (c.base == nullptr) {
            EXPECT_EQ(LineValue(paid, "VA base loan"), "(no line VA base loan)");
            EXPECT_EQ(LineValue(paid, "VA funding fee, financed"),
                      "(no line VA funding fee, financed)");
        } else {
            EXPECT_EQ(LineValue(paid, "VA base loan"), c.base);
            EXPECT_EQ(LineValue(paid, "VA funding fee, financed"), c.financed);
        }
    }
}

// The printed summary adds, after the loan's own twelve lines, the extras
// as typed and, with mortgage insurance, the price and the LTV, rounded up
// to the hundredth of a percent (FHA counts its base loan).
TEST(PrintedSummaryLines, AddWhatWasTypedAfterTheLoansOwnLines) {
    // Rounding up keeps a loan just over a limit from reading as if it were at it: $160,000.01 on
    // $200,000 is 80.000005% and must show 80.01%. For FHA the base of $193,000 gives 96.5%, where
    // the loan with its premium, $196,377.50, would give 98.19%.
    const struct {
        const char* what;
        const char* loan;
        MortgageInsuranceChoice insurance;
        const char* price;
        bool dated;
        std::vector<std::pair<std::string, std::string>> added;
    } cases[] = {
        {"nothing typed", "200000", MortgageInsuranceChoice::None, "", true, {}},
        {"90.91% with PMI",
         "200000",
         MortgageInsuranceChoice::ConventionalPmi,
         "220000",
         true,
         {{"Price", "$220,000.00"}, {"LTV", "90.91%"}}},
        {"a cent above 80% reads above it",
         "160000.01",
         MortgageInsuranceChoice::ConventionalPmi,
         "200000",
         true,
         {{"Price", "$200,000.00"}, {"LTV", "80.01%"}}},
        {"exactly 95%",
         "190000",
         MortgageInsuranceChoice::ConventionalPmi,
         "200000",
         true,
         {{"Price", "$200,000.00"}, {"LTV", "95%"}}},
        {"FHA: the base loan, 96.5%",
         "193000",
         MortgageInsuranceChoice::FhaMip,
         "200000",
         true,
         {{"Price", "$200,000.00"}, {"LTV", "96.5%"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PaidScheduleRequest request;
        request.loan = Loan(c.loan, 30, 48);
        request.mortgageInsurance = c.insurance;
        request.pmiRate = "0.5";
        request.price = c.price;
        request.firstPayment = PaymentMonth{2027, 2};
        const PaidSchedule paid = Paid(request);
        const std::vector<SummaryLine> shown = PaidSummaryLines(paid);
        const std::vector<SummaryLine> printed = PrintedSummaryLines(request, paid);
        // Fatal, because the loop reads both lists by index and relies on the printed one being
        // longer by exactly the added lines.
        ASSERT_EQ(printed.size(), shown.size() + c.added.size());
        for (std::size_t line = 0; line < printed.size(); ++line) {
            const std::size_t added = line < 12 ? 0 : std::min(line - 12, c.added.size());
            if (line >= 12 && line < 12 + c.added.size()) {
                EXPECT_EQ(printed[line].name, c.added[added].first);
                EXPECT_EQ(printed[line].value, c.added[added].second);
            } else {
                EXPECT_EQ(printed[line].name, shown[line - added].name) << line;
            }
        }
    }

    // The extras as typed, the yearly one in its calendar month where the
    // rows have dates.
    PaidScheduleRequest request;
    request.loan = Loan("200000", 30, 48, "1000");
    request.loan.extraOnce = {12, "5000"};
    request.loan.extraYearly = {6, "2500.50"};
    request.firstPayment = PaymentMonth{2027, 2};
    std::vector<SummaryLine> printed = PrintedSummaryLines(request, Paid(request));
    ASSERT_GT(printed.size(), 15U);
    EXPECT_EQ(printed[12].name + ": " + printed[12].value, "Extra every month: $1,000.00");
    EXPECT_EQ(printed[13].name + ": " + printed[13].value, "Extra once: $5,000.00 with payment 12");
    EXPECT_EQ(printed[14].name + ": " + printed[14].value,
              "Extra each year: $2,500.50 in month 6 of each loan year (each July)");
    // Without a first payment the rows have no dates, so the yearly extra can be named by its
    // month of the loan year but not by a calendar month. With February as month 1, month 6 was
    // July.
    request.firstPayment.reset();
    printed = PrintedSummaryLines(request, Paid(request));
    EXPECT_EQ(printed[14].value, "$2,500.50 in month 6 of each loan year");
}

TEST(PaidSchedule, HalfThePaymentEveryTwoWeeksIsATwelfthOfItEachMonth) {
    // $1,199.10 / 12 is $99.925: rounded half away from zero, $99.93.
    struct Case {
        const char* monthly;
        const char* equivalent;  // the same schedule as a plain monthly extra
    };
    // A year has 26 two-week periods, so 26 half payments are 13 whole ones; the thirteenth,
    // spread over 12 months, is the extra of one twelfth. The second case adds it to a typed
    // extra: $100 and $99.93 must behave as $199.93.
    for (const Case& c : {Case{"", "99.93"}, Case{"100", "199.93"}}) {
        SCOPED_TRACE(c.equivalent);
        PaidScheduleRequest request;
        request.loan = Loan("200000", 30, 48, c.monthly);
        request.loan.halfEveryTwoWeeks = true;
        const PaidSchedule paid = Paid(request);
        const LoanSchedule same = ComputeSchedule(Loan("200000", 30, 48, c.equivalent)).schedule;
        // This field holds the two-week part alone, so it is 9,993 cents in both cases, even where
        // $100 was typed as well. The rows must match those of the plain monthly extra in full.
        EXPECT_EQ(paid.schedule.halfEveryTwoWeeksExtra, 9993);
        EXPECT_EQ(paid.schedule.rows, same.rows);
        EXPECT_EQ(paid.schedule.monthsSaved, same.monthsSaved);
        EXPECT_EQ(paid.schedule.interestSaved, same.interestSaved);
        EXPECT_GT(paid.schedule.monthsSaved, 0);
        EXPECT_EQ(LineValue(paid, "Half the payment every two weeks"), "$99.93 extra a month");
        EXPECT_EQ(PaidSummaryNotes(paid),
                  std::vector<std::string>{
                      "Half the payment every two weeks is modelled as its plain equivalent, an "
                      "extra of one twelfth of the payment ($99.93) with every monthly payment: "
                      "servicers apply such payments in different ways."});
    }
}

TEST(PaidSchedule, DatesCrossYearEndsAndNameThePayoffMonth) {
    PaidScheduleRequest request;
    request.loan = Loan("200000", 30, 48);
    request.firstPayment = PaymentMonth{2026, 4};
    const PaidSchedule plain = Paid(request);
    EXPECT_EQ(LineValue(plain, "First payment"), "April 2026");
    // 360 payments from April 2026 end 359 months later, 29 years and 11 months on: March 2056.
    EXPECT_EQ(LineValue(plain, "Paid off in"), "March 2056");
    EXPECT_EQ(LineValue(plain, "Paid off after"), "30 years");

    request.loan.extraMonthly = "500";
    const PaidSchedule extras = Paid(request);
    const int payments = static_cast<int>(extras.rows.size());
    // The payoff month is worked out from the number of rows, then compared with the summary's
    // text. The month without extras must still be shown beside it as the full term's end.
    const PaymentMonth payoff = PaymentDate({2026, 4}, payments);
    EXPECT_EQ(LineValue(extras, "Paid off in"), MonthYearText(payoff));
    EXPECT_LT(payoff, (PaymentMonth{2056, 3}));
    EXPECT_EQ(LineValue(extras, "Paid off without the extras in"), "March 2056");

    // A one-year loan first paid in November: two payments in 2026, ten in
    // 2027, the months in order across the year's end.
    request.loan = Loan("1000", 1, 96);
    request.firstPayment = PaymentMonth{2026, 11};
    // A tax of $10 a month lets the split by calendar year be checked in a column that is not part
    // of the loan: 2 months fall in one year and 10 in the next.
    request.taxes = "10";
    const PaidSchedule year = Paid(request);
    const std::vector<std::optional<PaymentMonth>> firstThree = {
        year.rows[0].date, year.rows[1].date, year.rows[2].date};
    EXPECT_EQ(firstThree,
              (std::vector<std::optional<PaymentMonth>>{
                  PaymentMonth{2026, 11}, PaymentMonth{2026, 12}, PaymentMonth{2027, 1}}));
    EXPECT_EQ(year.rows.back().date, (PaymentMonth{2027, 10}));
    const std::vector<PaidYearTotals> calendar = CalendarYearTotals(year);
    ASSERT_EQ(calendar.size(), 2U);
    EXPECT_EQ(calendar[0].year, 2026);
    EXPECT_EQ(calendar[0].payments, 2);
    // At 12% a year, 1% is due each month: $10.00 on $1,000, then $9.21 on the $921.15 left. The
    // second payment of $88.85 repays $79.64 and leaves the $841.51 of the next check.
    EXPECT_EQ(calendar[0].interest, 1000 + 921);  // $10.00 and $9.21
    EXPECT_EQ(calendar[0].balance, 84151);
    EXPECT_EQ(calendar[1].year, 2027);
    EXPECT_EQ(calendar[1].payments, 10);
    EXPECT_EQ(calendar[1].balance, 0);
    EXPECT_EQ(calendar[0].principal + calendar[1].principal, 100000);
    EXPECT_EQ(calendar[0].taxes + calendar[1].taxes, 12 * 1000);
    // By year of the loan it is one year of twelve.
    const std::vector<PaidYearTotals> loanYears = LoanYearTotals(year);
    ASSERT_EQ(loanYears.size(), 1U);
    // Both ways of grouping cover the same payments, so their totals must agree with each other
    // and with the schedule's own.
    EXPECT_EQ(loanYears[0].total, calendar[0].total + calendar[1].total);
    EXPECT_EQ(loanYears[0].total, year.totalPayments);

    // With no dates there are no calendar years to group by, so the list is empty rather than made
    // of invented years.
    request.firstPayment.reset();
    EXPECT_TRUE(CalendarYearTotals(Paid(request)).empty());
}

TEST(PaidSchedule, TakesFirstPaymentsFrom1990To2100) {
    const std::pair<PaymentMonth, bool> cases[] = {
        {{1990, 1}, true},  {{2100, 12}, true},  {{1989, 12}, false},
        {{2101, 1}, false}, {{2027, 13}, false}, {{2027, 0}, false},
    };
    for (const auto& [first, taken] : cases) {
        SCOPED_TRACE(std::to_string(first.year) + "-" + std::to_string(first.month));
        PaidScheduleRequest request;
        request.loan = Loan("200000", 40, 48);
        request.firstPayment = first;
        const PaidScheduleResult result = ComputePaidSchedule(request);
        if (taken) {
            EXPECT_EQ(result.status, PaidScheduleStatus::Computed);
            // The limits apply to the first payment and not to the last. A 40-year loan first paid
            // in December 2100 is taken, and its payment 480, 479 months later, falls in November
            // 2140.
            EXPECT_EQ(result.paid.rows.back().date, MonthsLater(first, 479));
        } else {
            // A month of 0 or 13 gets the same refusal as a year outside the range, though its
            // year, 2027, is a good one.
            EXPECT_EQ(result.status, PaidScheduleStatus::FirstPaymentOutOfRange);
            EXPECT_EQ(PaidScheduleRefusalMessage(result).text,
                      "THE FIRST PAYMENT MUST BE FROM JANUARY 1990 TO DECEMBER 2100!");
        }
    }
}

TEST(PaymentMonth, ReadsWritesAndDefaultsMonths) {
    EXPECT_EQ(ReadIsoMonth("2027-03"), (PaymentMonth{2027, 3}));
    // The form is strict: four ASCII digits, a hyphen and two digits, with a month from 01 to 12.
    // Spaces, a day after the month, a missing zero and full-width digits are all refused instead
    // of being read in part.
    for (const char* wrong : {"2027-3", "27-03", "2027-13", "2027-00", "2027/03", " 2027-03",
                              "2027-03-01", "", "２０２７-03"}) {
        EXPECT_EQ(ReadIsoMonth(wrong), std::nullopt) << wrong;
    }
    EXPECT_EQ(IsoMonthText({1990, 1}), "1990-01");
    EXPECT_EQ(MonthYearText({2056, 3}), "March 2056");
    EXPECT_EQ(MonthsLater({2026, 11}, 3), (PaymentMonth{2027, 2}));
    EXPECT_EQ(MonthsLater({2026, 12}, 12), (PaymentMonth{2027, 12}));
    // The month after next, within the years a first payment may take.
    EXPECT_EQ(DefaultFirstPayment(2026, 5), (PaymentMonth{2026, 7}));
    EXPECT_EQ(DefaultFirstPayment(2026, 11), (PaymentMonth{2027, 1}));
    EXPECT_EQ(DefaultFirstPayment(2026, 12), (PaymentMonth{2027, 2}));
    // Months outside the range are brought to its nearest end: 1970 gives January 1990, and
    // December 2100 stays December 2100 where two months on would be February 2101.
    EXPECT_EQ(DefaultFirstPayment(1970, 1), (PaymentMonth{1990, 1}));
    EXPECT_EQ(DefaultFirstPayment(2100, 12), (PaymentMonth{2100, 12}));

    // Today comes from DWELLWISE_TODAY when it holds a date.
    ASSERT_EQ(setenv("DWELLWISE_TODAY", "2031-12-31", 1), 0);
    EXPECT_EQ(TodaysMonth(), (PaymentMonth{2031, 12}));
    // A month without its day is not a whole date, so the variable is passed over and the system
    // clock is used. Its value cannot be known here, so the check below holds it just to a real
    // month and to 2026 or later.
    ASSERT_EQ(setenv("DWELLWISE_TODAY", "2031-12", 1), 0);
    const PaymentMonth clock = TodaysMonth();
    EXPECT_TRUE(clock.month >= 1 && clock.month <= 12 && clock.year >= 2026);
    // The variable belongs to the whole process, so it is removed here; otherwise tests that run
    // later would read it too.
    unsetenv("DWELLWISE_TODAY");
}

// The calendar month of the yearly extra's month of the loan year: the
// month of the first payment is month 1, and the count crosses the year's
// end.
TEST(PaymentMonth, NamesTheCalendarMonthOfTheYearlyExtra) {
    // Both months count from 1, so the expected month is their sum less 1, brought back into 1 to
    // 12. A first payment in November with month 12 gives 22, less 12 is 10: October. A month
    // outside 1 to 12 on either side gives empty text.
    const struct {
        int firstMonth;
        int monthOfLoanYear;
        const char* text;
    } cases[] = {
        {2, 6, "(each July)"},
        {1, 1, "(each January)"},
        {1, 12, "(each December)"},
        {12, 2, "(each January)"},
        {11, 12, "(each October)"},
        {7, 7, "(each January)"},
        {3, 10, "(each December)"},
        {0, 6, ""},
        {13, 6, ""},
        {2, 0, ""},
        {2, 13, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(YearlyExtraMonthText(c.firstMonth, c.monthOfLoanYear), c.text)
            << c.firstMonth << " " << c.monthOfLoanYear;
    }
    // Every month the schedule pays the yearly extra in is the one named.
    PaidScheduleRequest request;
    request.loan = Loan("200000", 30, 48);
    request.loan.extraYearly = {6, "1000"};
    request.firstPayment = PaymentMonth{2027, 2};
    const PaidSchedule paid = Paid(request);
    int paidIn = 0;
    for (std::size_t row = 0; row < paid.rows.size(); ++row) {
        // The loan's rows and the paid rows run side by side, so one index finds a payment's extra
        // in the first and its date in the second.
        if (paid.schedule.rows[row].extra > 0) {
            ++paidIn;
            // The date can be read without a check because a first payment was set, which dates
            // each row. The space after the month keeps the comparison to the whole name.
            EXPECT_TRUE(MonthYearText(*paid.rows[row].date).starts_with("July ")) << row;
        }
    }
    // Without this count the loop would pass just as well if no extra had ever been paid.
    EXPECT_GT(paidIn, 5);
}

TEST(PaidSchedule, TheWholePaymentIsTheSumOfItsParts) {
    PaidScheduleRequest request;
    request.loan = Loan("1000", 1, 96);
    request.loan.extraOnce = {6, "100"};
    request.firstPayment = PaymentMonth{2026, 11};
    request.taxes = "10";
    request.insurance = "5.5";
    request.hoa = "20";
    request.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
    request.pmiRate = "0.5";
    // 80% of $1,100 is $880. The balance is $921.15 after payment 1 and $841.51 after payment 2,
    // so PMI is charged twice and is missing from month 6.
    request.price = "1100";
    const PaidSchedule paid = Paid(request);
    // Month 1: $88.85 + $10 + $5.50 + $20 + PMI of 0.5% × $1,000 / 12 = $.42.
    EXPECT_EQ(paid.rows[0].total, 8885 + 1000 + 550 + 2000 + 42);
    // Month 6 carries the $100 extra; the 80% line is passed with payment 2.
    EXPECT_EQ(paid.rows[5].total, 8885 + 10000 + 1000 + 550 + 2000);
    EXPECT_EQ(LineValue(paid, "First month's whole payment"), "$124.77");
    // The exact start of the file: dates as year and month, amounts with two decimals and a zero
    // before the point, and each line ended by a carriage return and line feed. The summary writes
    // the same amounts in its own way, with a dollar sign.
    const std::string start =
        "Month,Date,Payment,Principal,Interest,Extra,Balance,Taxes,Insurance,HOA,Mortgage "
        "insurance,Total payment\r\n"
        "1,2026-11,88.85,78.85,10.00,0.00,921.15,10.00,5.50,20.00,0.42,124.77\r\n";
    EXPECT_EQ(PaidScheduleCsv(paid).substr(0, start.size()), start);
}

TEST(PaidSchedule, WithoutItsInputsItIsTheScheduleAsBefore) {
    for (const ScheduleRequest& loan : {Loan("1000", 1, 96, "100"), Loan("200000", 30, 48)}) {
        PaidScheduleRequest request;
        request.loan = loan;
        const PaidSchedule paid = Paid(request);
        const LoanSchedule schedule = ComputeSchedule(loan).schedule;
        // With no date, costs or mortgage insurance, the file must equal the plain loan's byte for
        // byte, which also means that the added columns are absent and not just empty.
        EXPECT_EQ(PaidScheduleCsv(paid), ScheduleCsv(schedule));
        const std::vector<SummaryLine> lines = PaidSummaryLines(paid);
        const std::vector<SummaryLine> before = SummaryLines(SummarizeSchedule(schedule));
        ASSERT_EQ(lines.size(), before.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].name + lines[i].value, before[i].name + before[i].value);
        }
        EXPECT_TRUE(PaidSummaryNotes(paid).empty());
    }
}

TEST(PaidSchedule, RefusesWhatItCannotUse) {
    struct Case {
        const char* name;
        PaidScheduleRequest request;
        PaidScheduleStatus status;
        PaidScheduleInput input;
        const char* message;
    };
    // A request that would be accepted, so each case below breaks it in one respect and the
    // refusal can have no other cause. Its price puts the loan at exactly 80%, which matters for
    // the case with no rate.
    PaidScheduleRequest pmi;
    pmi.loan = Loan("200000", 30, 48);
    pmi.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
    pmi.pmiRate = "0.5";
    pmi.price = "250000";
    PaidScheduleRequest fha = pmi;
    fha.mortgageInsurance = MortgageInsuranceChoice::FhaMip;
    // Takes its request by value, so a change is made to a copy and the shared request stays good
    // for the next case.
    const auto with = [](PaidScheduleRequest request, auto change) {
        change(request);
        return request;
    };
    const Case cases[] = {
        {"the loan's own refusal", with(pmi, [](auto& r) { r.loan.amount = "x"; }),
         PaidScheduleStatus::ScheduleRefused, PaidScheduleInput::Loan, "Enter Numeric Only"},
        {"taxes not a number", with(pmi, [](auto& r) { r.taxes = "abc"; }),
         PaidScheduleStatus::NotNumeric, PaidScheduleInput::Taxes, "Enter Numeric Only"},
        {"HOA dues below zero", with(pmi, [](auto& r) { r.hoa = "-1"; }),
         PaidScheduleStatus::Negative, PaidScheduleInput::Hoa,
         "PLEASE ENTER POSITIVE NUMBERS ONLY!"},
        {"a PMI rate above 5%", with(pmi, [](auto& r) { r.pmiRate = "5.001"; }),
         PaidScheduleStatus::PmiRateOutOfRange, PaidScheduleInput::PmiRate,
         "THE PMI RATE MUST BE FROM 0 TO 5 PERCENT OF THE LOAN!"},
        {"no price", with(fha, [](auto& r) { r.price.clear(); }), PaidScheduleStatus::PriceMissing,
         PaidScheduleInput::Price, "PLEASE ENTER THE HOME'S PRICE FOR ITS MORTGAGE INSURANCE!"},
        {"a price below the loan", with(pmi, [](auto& r) { r.price = "199999.99"; }),
         PaidScheduleStatus::PriceBelowAmount, PaidScheduleInput::Price,
         "CHECK FIGURES...The home's price is below the amount financed!"},
        {"conventional PMI charged, with an empty rate box",
         with(pmi,
              [](auto& r) {
                  // Clearing the rate would not be enough: at $250,000 no PMI is charged and no
                  // rate is needed. A price of $240,000 puts the loan at 83.3%, so the rate is
                  // missed.
                  r.pmiRate.clear();
                  r.price = "240000";
              }),
         PaidScheduleStatus::PmiRateMissing, PaidScheduleInput::PmiRate,
         "PLEASE ENTER THE PMI RATE FOR ITS MORTGAGE INSURANCE!"},
        // 360 x $300,000,000,000,000 of taxes is more than a total of cents
        // can hold: too large, named by the largest of the three.
        {"taxes whose total overflows", with(pmi, [](auto& r) { r.taxes = "300000000000000"; }),
         PaidScheduleStatus::TooLarge, PaidScheduleInput::Taxes,
         "CHECK FIGURES...The amounts entered are too large to calculate!"},
        {"insurance the largest of three that overflow together",
         with(pmi,
              [](auto& r) {
                  // None of the three overflows alone: the largest makes 360 ×
                  // 20,000,000,000,000,000 = 7.2e18 cents, below the 9.22e18 of a signed 64-bit
                  // number. Together they make 1.44e19. The refusal must then point at one box,
                  // the largest.
                  r.taxes = "100000000000000";
                  r.insurance = "200000000000000";
                  r.hoa = "100000000000000";
              }),
         PaidScheduleStatus::TooLarge, PaidScheduleInput::Insurance,
         "CHECK FIGURES...The amounts entered are too large to calculate!"},
        {"HOA dues whose total overflows", with(pmi, [](auto& r) { r.hoa = "999999999999999.99"; }),
         PaidScheduleStatus::TooLarge, PaidScheduleInput::Hoa,
         "CHECK FIGURES...The amounts entered are too large to calculate!"},
        {"an FHA loan too large with its premium",
         with(fha,
              [](auto& r) {
                  // Amounts may be typed with an exponent. The price is above the loan, so the
                  // refusal comes from size and not from the price check, and it points at the
                  // loan, to which the premium is added.
                  r.loan = Loan("1.13e14", 40, 176);
                  r.price = "1.2e14";
              }),
         PaidScheduleStatus::TooLarge, PaidScheduleInput::Loan,
         "CHECK FIGURES...The amounts entered are too large to calculate!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PaidScheduleResult result = ComputePaidSchedule(c.request);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.input, c.input);
        EXPECT_EQ(PaidScheduleRefusalMessage(result).text, c.message);
        // A refused request hands back no rows, so nothing half computed can be shown beside the
        // message.
        EXPECT_TRUE(result.paid.rows.empty());
    }
}

TEST(PaidSchedule, AnEmptyPmiRateIsNeededOnlyWherePmiIsCharged) {
    // $200,000 on a $250,000 home is 80%: PMI is never charged, so an empty
    // rate box is no reason to wait; a cent more and it is.
    PaidScheduleRequest request;
    request.loan = Loan("200000", 30, 48);
    request.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
    request.price = "250000";
    const PaidScheduleResult atEighty = ComputePaidSchedule(request);
    // Fatal, so that the total is read only from a schedule that was computed. A loan of 0.01
    // more, below, is over 80% and asks for the rate.
    ASSERT_EQ(atEighty.status, PaidScheduleStatus::Computed);
    EXPECT_EQ(atEighty.paid.totalMortgageInsurance, 0);
    request.loan = Loan("200000.01", 30, 48);
    const PaidScheduleResult above = ComputePaidSchedule(request);
    EXPECT_EQ(above.status, PaidScheduleStatus::PmiRateMissing);
    EXPECT_EQ(above.input, PaidScheduleInput::PmiRate);
}

TEST(PaidSchedule, TheLargestTaxesThatFitAreTotalledToTheCent) {
    // $99,999,999,999,999.99 of taxes for 360 months, beside $100,000 at
    // 5.5%, whose payments total $204,403.22: 3,599,999,999,999,999,640
    // cents of taxes, just within what a total of cents holds.
    PaidScheduleRequest request;
    request.loan = Loan("100000", 30, 44);
    request.taxes = "99999999999999.99";
    const PaidScheduleResult result = ComputePaidSchedule(request);
    ASSERT_EQ(result.status, PaidScheduleStatus::Computed);
    // This amount of cents is odd and above 2 to the 53rd, so a double could not hold it exactly.
    // Keeping each cent here, and in the total of 360 of them, takes whole-number arithmetic
    // throughout.
    EXPECT_EQ(result.paid.rows.front().taxes, 9'999'999'999'999'999);
    EXPECT_EQ(result.paid.totalTaxes, 3'599'999'999'999'999'640);
    EXPECT_EQ(result.paid.totalPayments, 3'599'999'999'999'999'640 + 20'440'322);
}

// Each box's text is read once into the cents it shows as; the PMI rate and
// the price only where the mortgage insurance takes them, an empty box as
// an amount not given.
TEST(ReadPaidScheduleRequest, ReadsEachBoxOnceIntoCents) {
    PaidScheduleRequest pmi;
    // The texts mix the forms a box accepts: a comma between thousands, a decimal with no leading
    // zero and an exponent. All must come out as plain cents, and the rate of .5 as 500
    // thousandths of a percent.
    pmi.loan = Loan("181,000", 30, 44, "25");
    pmi.firstPayment = PaymentMonth{2027, 2};
    pmi.taxes = "250";
    pmi.hoa = "0";
    pmi.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
    pmi.pmiRate = ".5";
    pmi.price = "2e5";
    pmi.pmiRequestAt80 = false;
    PaidScheduleTerms pmiTerms;
    // The last value equals the monthly payment in cents: $181,000 at 5.5% over 30 years pays
    // $1,027.70. The extra typed as 25 is 2,500 cents, and the two empty braces are the dated
    // extras not given.
    pmiTerms.loan = {18'100'000, 30, 44, 2'500, {}, {}, false, 102'770};
    pmiTerms.firstPayment = PaymentMonth{2027, 2};
    pmiTerms.taxes = 25'000;
    pmiTerms.hoa = 0;
    pmiTerms.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
    pmiTerms.pmiRateThousandths = 500;
    pmiTerms.price = 20'000'000;
    pmiTerms.pmiRequestAt80 = false;

    PaidScheduleRequest none = pmi;
    none.mortgageInsurance = MortgageInsuranceChoice::None;
    // A rate that is no number shows that the box is not read when nothing uses it: reading it
    // would refuse the request. The term is then 0 and the price unset, whatever the boxes hold.
    none.pmiRate = "abc";
    none.price = "";
    none.vaFundingFee = 271'500;
    PaidScheduleTerms noneTerms = pmiTerms;
    noneTerms.mortgageInsurance = MortgageInsuranceChoice::None;
    noneTerms.pmiRateThousandths = 0;
    noneTerms.price.reset();
    noneTerms.vaFundingFee = 271'500;

    PaidScheduleRequest fha = pmi;
    fha.mortgageInsurance = MortgageInsuranceChoice::FhaMip;
    fha.pmiRate = "abc";
    // A price equal to the loan is accepted; only a lower one is refused. The insurance of 100.004
    // just below is rounded to whole cents, 10,000.
    fha.price = "181000";
    fha.insurance = "100.004";
    PaidScheduleTerms fhaTerms = pmiTerms;
    fhaTerms.mortgageInsurance = MortgageInsuranceChoice::FhaMip;
    fhaTerms.pmiRateThousandths = 0;
    fhaTerms.price = 18'100'000;
    fhaTerms.insurance = 10'000;

    const struct {
        const char* name;
        PaidScheduleRequest request;
        PaidScheduleTerms terms;
    } cases[] = {
        {"conventional PMI", pmi, pmiTerms},
        {"no mortgage insurance: its rate and price are not read", none, noneTerms},
        {"FHA MIP at a price of the loan: no PMI rate read", fha, fhaTerms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PaidScheduleReading reading = ReadPaidScheduleRequest(c.request);
        // The status for a computed schedule doubles as the sign that reading refused nothing. It
        // is checked first, since the terms mean something only then.
        ASSERT_EQ(reading.refusal.status, PaidScheduleStatus::Computed);
        EXPECT_EQ(reading.terms, c.terms);
    }
}

// Read once, the texts are refused in the order and with the inputs the
// schedule refuses them; the loan's refusal is the loan schedule's own.
TEST(ReadPaidScheduleRequest, RefusesInTheSchedulesOrder) {
    PaidScheduleRequest pmi;
    pmi.loan = Loan("200000", 30, 48);
    pmi.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
    pmi.pmiRate = "0.5";
    pmi.price = "250000";
    const auto with = [](PaidScheduleRequest request, auto change) {
        change(request);
        return request;
    };
    const struct {
        const char* name;
        PaidScheduleRequest request;
        PaidScheduleStatus status;
        PaidScheduleInput input;
        const char* message;
    } cases[] = {
        {"the loan's extra before the taxes",
         with(pmi,
              [](auto& r) {
                  // Two boxes are wrong in this request, so the result shows which is looked at
                  // first. The cases together fix the order: loan, first payment, taxes, and then
                  // the PMI rate before the price.
                  r.loan.extraYearly = {13, "1"};
                  r.taxes = "x";
              }),
         PaidScheduleStatus::ScheduleRefused, PaidScheduleInput::Loan,
         "CHECK FIGURES...The yearly extra payment's month must be 1 to 12!"},
        {"the first payment before the taxes",
         with(pmi,
              [](auto& r) {
                  r.firstPayment = PaymentMonth{1989, 12};
                  r.taxes = "x";
              }),
         PaidScheduleStatus::FirstPaymentOutOfRange, PaidScheduleInput::FirstPayment,
         "THE FIRST PAYMENT MUST BE FROM JANUARY 1990 TO DECEMBER 2100!"},
        {"insurance too large", with(pmi, [](auto& r) { r.insurance = "1e400"; }),
         PaidScheduleStatus::TooLarge, PaidScheduleInput::Insurance,
         "CHECK FIGURES...The amounts entered are too large to calculate!"},
        {"the PMI rate before the price",
         with(pmi,
              [](auto& r) {
                  // A rate below 0 gets the message about its range, unlike a negative amount of
                  // taxes or insurance, which gets the one about positive numbers.
                  r.pmiRate = "-1";
                  r.price.clear();
              }),
         PaidScheduleStatus::PmiRateOutOfRange, PaidScheduleInput::PmiRate,
         "THE PMI RATE MUST BE FROM 0 TO 5 PERCENT OF THE LOAN!"},
        {"a price not a number", with(pmi, [](auto& r) { r.price = "2x"; }),
         PaidScheduleStatus::NotNumeric, PaidScheduleInput::Price, "Enter Numeric Only"},
        {"a price below the loan", with(pmi, [](auto& r) { r.price = "199999.99"; }),
         PaidScheduleStatus::PriceBelowAmount, PaidScheduleInput::Price,
         "CHECK FIGURES...The home's price is below the amount financed!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PaidScheduleReading reading = ReadPaidScheduleRequest(c.request);
        EXPECT_EQ(reading.refusal.status, c.status);
        EXPECT_EQ(reading.refusal.input, c.input);
        EXPECT_EQ(PaidScheduleRefusalMessage(reading.refusal).text, c.message);
    }
}

// Terms in cents are refused as the texts that show them would be: what no
// box could hold is refused where it stands.
TEST(ComputePaidSchedule, RefusesTermsNoBoxCouldHold) {
    // These terms skip the text boxes, so the limits that reading would apply must be applied
    // again by the calculation. The price again makes the loan exactly 80%, so the cases also show
    // that a bad rate is refused even where no PMI would be charged.
    PaidScheduleTerms pmi;
    pmi.loan.loan = 20'000'000;
    pmi.loan.years = 30;
    pmi.loan.aprEighths = 48;
    pmi.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
    pmi.pmiRateThousandths = 500;
    pmi.price = 25'000'000;
    const auto with = [](PaidScheduleTerms terms, auto change) {
        change(terms);
        return terms;
    };
    const struct {
        const char* name;
        PaidScheduleTerms terms;
        PaidScheduleStatus status;
        PaidScheduleInput input;
    } cases[] = {
        {"a negative extra", with(pmi, [](auto& t) { t.loan.extraMonthly = -1; }),
         PaidScheduleStatus::ScheduleRefused, PaidScheduleInput::Loan},
        {"negative taxes", with(pmi, [](auto& t) { t.taxes = -1; }), PaidScheduleStatus::Negative,
         PaidScheduleInput::Taxes},
        {"HOA dues past the largest amount",
         with(pmi, [](auto& t) { t.hoa = 100'000'000'000'000'001; }), PaidScheduleStatus::TooLarge,
         PaidScheduleInput::Hoa},
        {"a PMI rate of 5.001%", with(pmi, [](auto& t) { t.pmiRateThousandths = 5'001; }),
         PaidScheduleStatus::PmiRateOutOfRange, PaidScheduleInput::PmiRate},
        {"a negative PMI rate", with(pmi, [](auto& t) { t.pmiRateThousandths = -1; }),
         PaidScheduleStatus::PmiRateOutOfRange, PaidScheduleInput::PmiRate},
        {"no price", with(pmi, [](auto& t) { t.price.reset(); }), PaidScheduleStatus::PriceMissing,
         PaidScheduleInput::Price},
        {"a negative price", with(pmi, [](auto& t) { t.price = -1; }), PaidScheduleStatus::Negative,
         PaidScheduleInput::Price},
        {"a price a cent below the loan", with(pmi, [](auto& t) { t.price = 19'999'999; }),
         PaidScheduleStatus::PriceBelowAmount, PaidScheduleInput::Price},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PaidScheduleResult result = ComputePaidSchedule(c.terms);
        EXPECT_EQ(result.status, c.status);
        // The input must be named as well as the status, because several of these cases share a
        // status and differ only in the box at fault. A negative price, for one, is refused as
        // negative and not as below the loan.
        EXPECT_EQ(result.input, c.input);
        EXPECT_TRUE(result.paid.rows.empty());
    }
    // At 5%, the largest rate, the loan of $200,000 at its price pays
    // $833.33 a month.
    const PaidScheduleResult most = ComputePaidSchedule(with(pmi, [](auto& t) {
        t.pmiRateThousandths = 5'000;
        t.price = 20'000'000;
    }));
    ASSERT_EQ(most.status, PaidScheduleStatus::Computed);
    EXPECT_EQ(most.paid.pmiMonthly, 83'333);
}

// The boxes a window shows for terms: plain cents, an extra of 0 and an
// amount not given empty, the PMI rate in plain percent.
TEST(PaidScheduleBoxes, ShowTheTermsAsPlainText) {
    PaidScheduleTerms terms;
    // The yearly extra has a month but an amount of 0, and the single extra has both. This shows
    // that an empty box follows from the amount, not from the month.
    terms.loan = {18'100'000, 30, 44, 0, {7, 12'345}, {3, 0}, true, std::nullopt};
    terms.firstPayment = PaymentMonth{2027, 2};
    terms.taxes = 25'000;
    terms.hoa = 0;
    terms.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
    terms.pmiRateThousandths = 1'250;
    terms.price = 20'000'005;
    terms.pmiRequestAt80 = false;
    const PaidScheduleRequest boxes = PaidScheduleBoxes(terms);
    EXPECT_EQ(boxes.loan.amount, "181000.00");
    EXPECT_EQ(boxes.loan.years, 30);
    EXPECT_EQ(boxes.loan.aprEighths, 44);
    EXPECT_EQ(boxes.loan.extraMonthly, "");
    EXPECT_EQ(boxes.loan.extraOnce.month, 7);
    EXPECT_EQ(boxes.loan.extraOnce.amount, "123.45");
    EXPECT_EQ(boxes.loan.extraYearly.amount, "");
    EXPECT_TRUE(boxes.loan.halfEveryTwoWeeks);
    EXPECT_EQ(boxes.firstPayment, (PaymentMonth{2027, 2}));
    EXPECT_EQ(boxes.taxes, "250.00");
    EXPECT_EQ(boxes.insurance, "");
    // A cost of 0 that was given shows as 0.00, while one not given, like the insurance above,
    // stays empty. Extras make no such difference: an extra of 0 is shown as an empty box.
    EXPECT_EQ(boxes.hoa, "0.00");
    EXPECT_EQ(boxes.pmiRate, "1.25");
    EXPECT_EQ(boxes.price, "200000.05");
    EXPECT_FALSE(boxes.pmiRequestAt80);

    // The terms still hold a rate of 1,250 thousandths, but FHA insurance has no use for it, so
    // the box stays empty. With conventional PMI the same rate read 1.25, its last zero dropped.
    terms.mortgageInsurance = MortgageInsuranceChoice::FhaMip;
    EXPECT_EQ(PaidScheduleBoxes(terms).pmiRate, "");
}

// Leaving one of the boxes of what is paid with each payment refuses only
// what the calculation refuses in that box: a text that is no amount the
// box takes becomes ".00", as on the step windows; a price to correct stays
// as typed.
TEST(PaidScheduleLeaving, RefusesOnlyWhatTheCalculationRefusesInThatBox) {
    // The box and its text are given apart from the request because the reaction depends on which
    // box is left, not just on what the calculation refused.
    struct Case {
        const char* name;
        PaidScheduleRequest request;
        PaidScheduleInput box;
        std::string text;        // the box's, as in the request
        const char* message;     // nullptr: none
        const char* afterwards;  // the box's text after the message
    };
    PaidScheduleRequest pmi;
    pmi.loan = Loan("200000", 30, 48);
    pmi.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
    pmi.pmiRate = "0.5";
    pmi.price = "250000";
    const auto with = [](PaidScheduleRequest request, auto change) {
        change(request);
        return request;
    };
    // One request with bad taxes serves several cases: leaving the taxes box gives the message and
    // .00, leaving the HOA box gives nothing, and a refused loan hides the taxes' fault
    // altogether.
    const PaidScheduleRequest badTaxes = with(pmi, [](auto& r) { r.taxes = "abc"; });
    const Case cases[] = {
        {"every box taken", pmi, PaidScheduleInput::PmiRate, "0.5", nullptr, "0.5"},
        {"taxes not a number", badTaxes, PaidScheduleInput::Taxes, "abc", "Enter Numeric Only",
         ".00"},
        {"another box left while the taxes are refused", badTaxes, PaidScheduleInput::Hoa, "",
         nullptr, ""},
        {"insurance below zero", with(pmi, [](auto& r) { r.insurance = "-1"; }),
         PaidScheduleInput::Insurance, "-1", "PLEASE ENTER POSITIVE NUMBERS ONLY!", ".00"},
        {"HOA dues too large", with(pmi, [](auto& r) { r.hoa = "1e400"; }), PaidScheduleInput::Hoa,
         "1e400", "CHECK FIGURES...The amounts entered are too large to calculate!", ".00"},
        {"a PMI rate above 5%", with(pmi, [](auto& r) { r.pmiRate = "5.001"; }),
         PaidScheduleInput::PmiRate, "5.001",
         "THE PMI RATE MUST BE FROM 0 TO 5 PERCENT OF THE LOAN!", ".00"},
        {"a price below the loan", with(pmi, [](auto& r) { r.price = "199999.99"; }),
         PaidScheduleInput::Price, "199999.99",
         "CHECK FIGURES...The home's price is below the amount financed!", "199999.99"},
        {"no price", with(pmi, [](auto& r) { r.price.clear(); }), PaidScheduleInput::Price, "",
         "PLEASE ENTER THE HOME'S PRICE FOR ITS MORTGAGE INSURANCE!", ""},
        {"an empty PMI rate, waited for",
         with(pmi,
              [](auto& r) {
                  // The calculation does refuse this request for its missing rate, but leaving the
                  // box empty brings no message, so the user can go on to another box first. An
                  // empty price, in the case before, does bring one.
                  r.pmiRate.clear();
                  r.price = "240000";
              }),
         PaidScheduleInput::PmiRate, "", nullptr, ""},
        // The loan's own refusal is the figures' note, not a box's message.
        {"the loan refused", with(badTaxes, [](auto& r) { r.loan.amount = "x"; }),
         PaidScheduleInput::Taxes, "abc", nullptr, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The calculation runs first and its result is passed on, so the message comes from the
        // same check that refuses the schedule and the two cannot disagree.
        const LeaveFieldReaction reaction =
            PaidScheduleLeaving(ComputePaidSchedule(c.request), c.box, c.text);
        if (c.message == nullptr) {
            EXPECT_FALSE(reaction.message);
        } else {
            // Fatal, because the next line reads the message, which is not there if the box was
            // accepted.
            ASSERT_TRUE(reaction.message);
            EXPECT_EQ(reaction.message->text, c.message);
        }
        // Checked with or without a message: a box that draws none must keep its text exactly,
        // even when that text is no number, as in the case of the refused loan.
        EXPECT_EQ(reaction.replacement, c.afterwards);
    }
}

}  // namespace
}  // namespace dwellwise
