#include "core/loan_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/home_prices.h"
#include "core/payment_calculator.h"
#include "core/qualification.h"
#include "numbers/amount.h"
#include "numbers/number_format.h"
#include "numbers/number_parse.h"
#include "schedule_soundness.h"
#include "worksheet/worksheet.h"

namespace dwellwise {
namespace {

ScheduleRequest Loan(const char* amount, int years, int aprEighths) {
    ScheduleRequest request;
    request.amount = amount;
    request.years = years;
    request.aprEighths = aprEighths;
    return request;
}

ScheduleRequest WithExtras(ScheduleRequest request, const char* monthly, DatedExtra once,
                           DatedExtra yearly = {}) {
    request.extraMonthly = monthly;
    request.extraOnce = std::move(once);
    request.extraYearly = std::move(yearly);
    return request;
}

LoanSchedule Computed(const ScheduleRequest& request) {
    const ScheduleResult result = ComputeSchedule(request);
    EXPECT_EQ(result.status, ScheduleStatus::Computed) << request.amount;
    return result.schedule;
}

struct ScheduleCase {
    const char* name;
    ScheduleRequest request;
    std::int64_t payment;  // cents, here and below
    int payments;
    std::int64_t firstInterest;
    std::int64_t firstPrincipal;
    std::int64_t lastPayment;
    std::int64_t totalInterest;
    std::int64_t totalExtra;
    int monthsSaved;
    std::int64_t interestSaved;
};

TEST(ComputeSchedule, ReferenceFiguresToTheCent) {
    const std::vector<ScheduleCase> cases = {
        // The figures published with the schedule.
        {"150,000 at 10% for 3 years", Loan("150000", 3, 80), 484008, 36, 125000, 359008, 483999,
         2424279, 0, 0, 0},
        {"200,000 at 6% for 30 years", Loan("200000", 30, 48), 119910, 360, 100000, 19910, 120014,
         23167704, 0, 0, 0},
        {"100,000 at 4% for 30 years", Loan("100000", 30, 32), 47742, 360, 33333, 14409, 47422,
         7186800, 0, 0, 0},
        {"25,000 at 5.5% for 5 years", Loan("25000", 5, 44), 47753, 60, 11458, 36295, 47743, 365170,
         0, 0, 0},
        // The shortest and the longest term, the lowest and the highest APR.
        {"1,000 at 22% for 1 year", Loan("1000", 1, 176), 9359, 12, 1833, 7526, 9366, 12315, 0, 0,
         0},
        {"150,000 at 1% for 40 years", Loan("150000", 40, 8), 37928, 480, 12500, 25428, 38169,
         3205681, 0, 0, 0},
        // The longest box text, at the highest total; then the largest loans
        // the calculator takes: at 1 year and 1%, and at 40 years and 22%.
        // The payment keeps 15 significant digits there, as the calculator
        // shows it; the last payment makes up the rest.
        {"999,999,999,999 at 22% for 40 years", Loan("999999999999", 40, 176), 1833632650481, 480,
         1833333333332, 299317149, 1833632804833, 780143672385332, 0, 0, 0},
        {"9.9e14 at 1% for 1 year", Loan("9.9e14", 1, 8), 8294755744023900, 12, 82500000000000,
         8212255744023900, 8294755744023901, 537068928286801, 0, 0, 0},
        {"1.13e14 at 22% for 40 years", Loan("1.13e14", 40, 176), 207200489504614, 480,
         207166666666667, 33822837947, 207200489361316, 88156234962071422, 0, 0, 0},
        // Payments rounded far from the exact: two cents that pay only the
        // interest, or nothing at all; the last month pays the loan.
        {"1 at 22% for 40 years", Loan("1", 40, 176), 2, 480, 2, 0, 102, 960, 0, 0, 0},
        {"1 at 1% for 40 years", Loan("1", 40, 8), 0, 480, 0, 0, 100, 0, 0, 0, 0},
        // Extras on the 6% loan: every month, once, every year.
        {"with 100 a month", WithExtras(Loan("200000", 30, 48), "100", {}), 119910, 295, 100000,
         19910, 60279, 18253819, 2940000, 65, 4913885},
        {"with 10,000 in month 12", WithExtras(Loan("200000", 30, 48), "", {12, "10000"}), 119910,
         318, 100000, 19910, 51798, 19063268, 1000000, 42, 4104436},
        {"with 1,000 every twelfth payment",
         WithExtras(Loan("200000", 30, 48), "", {}, {12, "1000"}), 119910, 305, 100000, 19910,
         113741, 19066381, 2500000, 55, 4101323},
        // An extra that covers everything ends the loan in its month.
        {"with 1e6 in month 2", WithExtras(Loan("200000", 30, 48), "", {2, "1e6"}), 119910, 2,
         100000, 19910, 119910, 199900, 19960080, 358, 22967804},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LoanSchedule s = Computed(c.request);
        ASSERT_EQ(static_cast<int>(s.rows.size()), c.payments);
        EXPECT_EQ(s.payment, c.payment);
        EXPECT_EQ(s.rows.front().interest, c.firstInterest);
        EXPECT_EQ(s.rows.front().principal, c.firstPrincipal);
        EXPECT_EQ(s.rows.back().payment, c.lastPayment);
        EXPECT_EQ(s.rows.back().balance, 0);
        EXPECT_EQ(s.totalInterest, c.totalInterest);
        EXPECT_EQ(s.totalExtra, c.totalExtra);
        EXPECT_EQ(s.monthsSaved, c.monthsSaved);
        EXPECT_EQ(s.interestSaved, c.interestSaved);
    }
}

TEST(ComputeSchedule, PaymentAndTotalAreTheCalculators) {
    const LoanSchedule s = Computed(Loan("200000", 30, 48));
    EXPECT_EQ(s.loan, 20000000);
    EXPECT_EQ(s.calculatorTotal, 43167600);  // "$431,676.00"
    EXPECT_EQ(s.totalPaid, 43167704);        // 104 cents more: the last payment
    EXPECT_EQ(s.rows[1], (ScheduleRow{2, 119910, 20010, 99900, 0, 19960080}));

    // Amounts read as the calculator reads its box, taken at the shown cent.
    for (const char* amount : {"200,000", "$200000", "2e5", " 200000 ", "199999.995"}) {
        SCOPED_TRACE(amount);
        const LoanSchedule same = Computed(Loan(amount, 30, 48));
        EXPECT_EQ(same.loan, 20000000);
        EXPECT_EQ(same.rows, s.rows);
    }
}

TEST(ComputeSchedule, ExtrasNeverExceedWhatIsOwed) {
    // 5,000 a month on a 10,000 loan: the second month owes less than its
    // extra, and the loan ends there; the one-time extra of month 12 is
    // never paid.
    const LoanSchedule s = Computed(WithExtras(Loan("10000", 1, 96), "5000", {12, "100"}));
    ASSERT_EQ(s.rows.size(), 2U);
    EXPECT_EQ(s.rows[0], (ScheduleRow{1, 88849, 78849, 10000, 500000, 421151}));
    EXPECT_EQ(s.rows[1], (ScheduleRow{2, 88849, 84637, 4212, 336514, 0}));
    EXPECT_EQ(s.totalExtra, 836514);
    EXPECT_EQ(s.monthsSaved, 10);

    // Extras given as zero are none, whatever their month.
    const LoanSchedule zero = Computed(WithExtras(Loan("10000", 1, 96), ".00", {13, "0"}, {0, ""}));
    EXPECT_EQ(zero.rows, Computed(Loan("10000", 1, 96)).rows);
    EXPECT_EQ(zero.monthsSaved, 0);
    EXPECT_EQ(zero.interestSaved, 0);

    // Extras in fractions of a cent are taken at the cent they show as.
    const LoanSchedule half = Computed(WithExtras(Loan("10000", 1, 96), "0.005", {}));
    EXPECT_EQ(half.rows.front().extra, 1);
}

TEST(LoanOfPrice, IsThePriceLessTheDownPaymentToTheCent) {
    EXPECT_EQ(LoanOfPrice("$176,121.76", ".00"), "176121.76");
    EXPECT_EQ(LoanOfPrice("$196,121.76", "20,000.00"), "176121.76");
    // Beyond the 15 digits a double keeps: the cents stay exact.
    EXPECT_EQ(LoanOfPrice("$114,808,951,111,937.00", "0.01"), "114808951111936.99");
    EXPECT_EQ(LoanOfPrice("$1,000.00", "1e300"), std::nullopt);
    // A down payment above the price: the schedule refuses the loan.
    const std::string owed = LoanOfPrice("$1,000.00", "2,000.00").value_or("");
    EXPECT_EQ(owed, "-1000.00");
    EXPECT_EQ(ComputeSchedule(Loan(owed.c_str(), 30, 44)).status, ScheduleStatus::Negative);
    // Step 3's prices for 1,300 a month less 300 of taxes and insurance, at
    // 5.5% over 30 years: the schedule's payment is the 1,000 again.
    const std::string loan = LoanOfPrice("$176,121.76", ".00").value_or("");
    EXPECT_EQ(Computed(Loan(loan.c_str(), 30, 44)).payment, 100000);
}

// Step 3's two prices after Step 2 at the ratios, and which of them
// Schedule > Lowest / Highest Price Loan open.
struct PriceEndsCase {
    const char* name;
    Worksheet sheet;
    DebtRatios ratios;
    bool firstIsHigher;  // Step 2's first payment, and so LBLLOAN, is the higher
};

TEST(OrderedPrices, NamesTheLowerAndTheHigherOfStep3sPrices) {
    Worksheet noDebts = DefaultWorksheet();
    for (CreditorLine& line : noDebts.lines) {
        line = {};
    }
    const std::vector<PriceEndsCase> cases = {
        {"built-in worksheet, 28/36", DefaultWorksheet(), {28, 36}, false},
        {"built-in worksheet, 29/37", DefaultWorksheet(), {29, 37}, false},
        {"built-in worksheet, 30/38", DefaultWorksheet(), {30, 38}, false},
        {"built-in worksheet, 31/39: equal ends", DefaultWorksheet(), {31, 39}, false},
        {"built-in worksheet, 32/40", DefaultWorksheet(), {32, 40}, true},
        {"built-in worksheet, 33/41", DefaultWorksheet(), {33, 41}, true},
        {"no debts, 28/36", noDebts, {28, 36}, false},
        {"no debts, 33/36", noDebts, {33, 36}, true},
    };
    for (const PriceEndsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QualificationResult step2 = QualifyPayment(c.sheet, c.ratios);
        ASSERT_EQ(step2.outcome, QualificationOutcome::Qualified);
        const HomePriceResult step3 =
            CalculateHomePrices({step2.lblmq, step2.lblmq2, "200.00", "100.00", ".00", "6", "30"});
        ASSERT_EQ(step3.status, HomePriceStatus::Calculated);
        const PriceEnds ends = OrderedPrices(step3.lowerPrice, step3.upperPrice);
        EXPECT_LE(ReadAmount(ends.lower), ReadAmount(ends.higher))
            << ends.lower << " / " << ends.higher;
        EXPECT_EQ(ends.lower, c.firstIsHigher ? step3.upperPrice : step3.lowerPrice);
        EXPECT_EQ(ends.higher, c.firstIsHigher ? step3.lowerPrice : step3.upperPrice);
    }
    // Equal prices, and a text that cannot be read, stay in their order.
    EXPECT_EQ(OrderedPrices("$1.00", "$1.00").lower, "$1.00");
    EXPECT_EQ(OrderedPrices("$2.00", "1e999").lower, "$2.00");
}

struct RefusalCase {
    const char* name;
    ScheduleRequest request;
    ScheduleStatus status;
    ScheduleInput input;
    UserMessage message;
};

TEST(ComputeSchedule, RefusesWithTheCalculatorsChecksAndMessages) {
    const ScheduleRequest loan = Loan("200000", 30, 48);
    const std::vector<RefusalCase> cases = {
        {"empty amount", Loan("", 30, 48), ScheduleStatus::AmountMissing, ScheduleInput::Amount,
         kNoLoanMessage},
        {"zero amount", Loan(".00", 30, 48), ScheduleStatus::AmountMissing, ScheduleInput::Amount,
         kNoLoanMessage},
        {"amount below half a cent", Loan("0.004", 30, 48), ScheduleStatus::AmountMissing,
         ScheduleInput::Amount, kNoLoanMessage},
        {"amount not a number", Loan("12abc", 30, 48), ScheduleStatus::NotNumeric,
         ScheduleInput::Amount, kNotNumericMessage},
        {"amount of blanks", Loan("  ", 30, 48), ScheduleStatus::NotNumeric, ScheduleInput::Amount,
         kNotNumericMessage},
        {"negative amount", Loan("(5)", 30, 48), ScheduleStatus::Negative, ScheduleInput::Amount,
         kNegativeMessage},
        {"amount beyond the largest", Loan("1e15", 1, 8), ScheduleStatus::TooLarge,
         ScheduleInput::Amount, kTooLargeMessage},
        {"amount beyond the double range", Loan("1e400", 1, 8), ScheduleStatus::TooLarge,
         ScheduleInput::Amount, kTooLargeMessage},
        {"total beyond the largest at 1 year", Loan("9.95e14", 1, 8), ScheduleStatus::TooLarge,
         ScheduleInput::Amount, kTooLargeMessage},
        {"total beyond the largest at 40 years", Loan("1.14e14", 40, 176), ScheduleStatus::TooLarge,
         ScheduleInput::Amount, kTooLargeMessage},
        {"no years", Loan("200000", 0, 48), ScheduleStatus::TermOutOfRange, ScheduleInput::Years,
         kScheduleTermMessage},
        {"41 years", Loan("200000", 41, 48), ScheduleStatus::TermOutOfRange, ScheduleInput::Years,
         kScheduleTermMessage},
        {"APR below 1%", Loan("200000", 30, 7), ScheduleStatus::TermOutOfRange, ScheduleInput::Apr,
         kScheduleTermMessage},
        {"APR above 22%", Loan("200000", 30, 177), ScheduleStatus::TermOutOfRange,
         ScheduleInput::Apr, kScheduleTermMessage},
        {"monthly extra not a number", WithExtras(loan, "abc", {}), ScheduleStatus::NotNumeric,
         ScheduleInput::ExtraMonthly, kNotNumericMessage},
        {"negative monthly extra", WithExtras(loan, "-1", {}), ScheduleStatus::Negative,
         ScheduleInput::ExtraMonthly, kNegativeMessage},
        {"one-time extra too large", WithExtras(loan, "", {1, "1e15"}), ScheduleStatus::TooLarge,
         ScheduleInput::ExtraOnce, kTooLargeMessage},
        {"one-time extra after the term", WithExtras(loan, "", {361, "100"}),
         ScheduleStatus::MonthOutOfRange, ScheduleInput::ExtraOnce, kOnceExtraMonthMessage},
        {"one-time extra in month 0", WithExtras(loan, "", {0, "100"}),
         ScheduleStatus::MonthOutOfRange, ScheduleInput::ExtraOnce, kOnceExtraMonthMessage},
        {"yearly extra in month 13", WithExtras(loan, "", {}, {13, "100"}),
         ScheduleStatus::MonthOutOfRange, ScheduleInput::ExtraYearly, kYearlyExtraMonthMessage},
        {"yearly extra negative", WithExtras(loan, "", {}, {12, "5-"}), ScheduleStatus::Negative,
         ScheduleInput::ExtraYearly, kNegativeMessage},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScheduleResult result = ComputeSchedule(c.request);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.input, c.input);
        EXPECT_EQ(ScheduleRefusalMessage(result), c.message);
        EXPECT_TRUE(result.schedule.rows.empty());
        // Read once, the texts are refused as the schedule refuses them.
        const ScheduleReading reading = ReadScheduleRequest(c.request);
        EXPECT_EQ(reading.status, c.status);
        EXPECT_EQ(reading.input, c.input);
    }
}

// The texts are read once into the cents they show as; the loan's payment
// is the calculator's for its text as typed.
TEST(ReadScheduleRequest, ReadsTheTextsOnceIntoCents) {
    ScheduleRequest half = WithExtras(Loan("200,000", 30, 48), "100", {12, "1e3"}, {3, "50.50"});
    half.halfEveryTwoWeeks = true;
    const struct {
        const char* name;
        ScheduleRequest request;
        ScheduleTerms terms;
    } cases[] = {
        // The twelfth of the payment is the schedule's, not the extra's.
        {"every extra, and half the payment every two weeks",
         half,
         {20'000'000, 30, 48, 10'000, {12, 100'000}, {3, 5'050}, true, 119'910}},
        {"1,000 at 12% for a year",
         Loan("1e5", 1, 96),
         {10'000'000, 1, 96, 0, {}, {}, false, 888'488}},
        {"an extra of 0 in any month is none",
         WithExtras(Loan("1000", 1, 96), "0", {999, "0"}, {13, ".00"}),
         {100'000, 1, 96, 0, {999, 0}, {13, 0}, false, 8'885}},
        {"a loan taken at the cent",
         Loan("200000.004", 30, 48),
         {20'000'000, 30, 48, 0, {}, {}, false, 119'910}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScheduleReading reading = ReadScheduleRequest(c.request);
        ASSERT_EQ(reading.status, ScheduleStatus::Computed);
        EXPECT_EQ(reading.terms, c.terms);
    }
}

// Terms in cents make the schedule worked out by hand for the small loan,
// and are refused as their texts would be, in the same order.
TEST(ComputeSchedule, OfTermsInCents) {
    ScheduleTerms small;
    small.loan = 100'000;
    small.years = 1;
    small.aprEighths = 96;
    small.extraOnce = {6, 10'000};
    const ScheduleResult computed = ComputeSchedule(small);
    ASSERT_EQ(computed.status, ScheduleStatus::Computed);
    const LoanSchedule& s = computed.schedule;
    EXPECT_EQ(s.payment, 8'885);
    ASSERT_EQ(s.rows.size(), 11u);
    EXPECT_EQ(s.rows[5], (ScheduleRow{6, 8'885, 8'287, 598, 10'000, 41'492}));
    EXPECT_EQ(s.rows.back(), (ScheduleRow{11, 7'171, 7'100, 71, 0, 0}));
    EXPECT_EQ(s.extraOnceMonth, 6);
    EXPECT_EQ(s.monthsSaved, 1);

    const auto with = [](ScheduleTerms terms, auto change) {
        change(terms);
        return terms;
    };
    ScheduleTerms loan;
    loan.loan = 20'000'000;
    loan.years = 30;
    loan.aprEighths = 48;
    constexpr std::int64_t kBeyond = 100'000'000'000'000'001;  // a cent past $1e15
    const struct {
        const char* name;
        ScheduleTerms terms;
        ScheduleStatus status;
        ScheduleInput input;
    } refusals[] = {
        {"a loan past the largest amount", with(loan, [](auto& t) { t.loan = kBeyond; }),
         ScheduleStatus::TooLarge, ScheduleInput::Amount},
        {"the term before the loan",
         with(loan,
              [](auto& t) {
                  t.years = 0;
                  t.loan = 0;
              }),
         ScheduleStatus::TermOutOfRange, ScheduleInput::Years},
        {"a negative extra every month", with(loan, [](auto& t) { t.extraMonthly = -1; }),
         ScheduleStatus::Negative, ScheduleInput::ExtraMonthly},
        {"an extra every month past the largest amount",
         with(loan, [](auto& t) { t.extraMonthly = kBeyond; }), ScheduleStatus::TooLarge,
         ScheduleInput::ExtraMonthly},
        {"a one-time extra after the term",
         with(loan,
              [](auto& t) {
                  t.extraOnce = {361, 1};
              }),
         ScheduleStatus::MonthOutOfRange, ScheduleInput::ExtraOnce},
        {"the monthly extra before the one-time one",
         with(loan,
              [](auto& t) {
                  t.extraOnce = {0, 1};
                  t.extraMonthly = -5;
              }),
         ScheduleStatus::Negative, ScheduleInput::ExtraMonthly},
        {"a yearly extra in month 13",
         with(loan,
              [](auto& t) {
                  t.extraYearly = {13, 1};
              }),
         ScheduleStatus::MonthOutOfRange, ScheduleInput::ExtraYearly},
        {"a negative yearly extra",
         with(loan,
              [](auto& t) {
                  t.extraYearly = {1, -1};
              }),
         ScheduleStatus::Negative, ScheduleInput::ExtraYearly},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        const ScheduleResult result = ComputeSchedule(c.terms);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.input, c.input);
        EXPECT_TRUE(result.schedule.rows.empty());
    }
}

// The payment is the calculator's where that is the exact payment to the
// cent, worked out in Python's exact fractions; where the calculator's own
// figure is a cent off, as near $10 billion a month, the schedule is
// refused as too large, and the calculator keeps its figure.
TEST(ComputeSchedule, ThePaymentIsExactToTheCentOrRefused) {
    const struct {
        const char* amount;
        int years, eighths;
        const char* calculator;  // the payment calculator's figure
        const char* payment;     // the schedule's; empty: refused as too large
    } cases[] = {
        {"500000000000", 4, 32, "$11,289,527,320.85", ""},       // exactly .84499...
        {"5402137459551.92", 3, 54, "$166,185,529,941.48", ""},  // exactly .47495...
        {"400000000000", 4, 32, "$9,031,621,856.68", "$9,031,621,856.68"},
        {"999999999999", 1, 8, "$83,785,411,555.71", "$83,785,411,555.71"},
        {"99999999999", 40, 176, "$1,833,632,650.46", "$1,833,632,650.46"},
        {"123456789012", 30, 44, "$700,974,069.43", "$700,974,069.43"},
        {"200000", 30, 48, "$1,199.10", "$1,199.10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(CalculatePayment(c.amount, YearsText(c.years), AprText(c.eighths)).monthlyText,
                  c.calculator);
        const ScheduleResult result = ComputeSchedule(Loan(c.amount, c.years, c.eighths));
        if (std::string(c.payment).empty()) {
            EXPECT_EQ(result.status, ScheduleStatus::TooLarge);
            EXPECT_EQ(ScheduleRefusalMessage(result), kTooLargeMessage);
        } else {
            ASSERT_EQ(result.status, ScheduleStatus::Computed);
            EXPECT_EQ(FormatCentsAsDollars(result.schedule.payment), c.payment);
        }
    }
}

// A loan in cents makes the schedule its plain text makes, with the same
// refusals: the figures published with the schedule, and the largest loans.
TEST(ComputeSchedule, OfALoanInCents) {
    const ScheduleResult computed = ComputeSchedule(20'000'000, 30, 48);
    ASSERT_EQ(computed.status, ScheduleStatus::Computed);
    const LoanSchedule& s = computed.schedule;
    EXPECT_EQ(s.loan, 20'000'000);
    EXPECT_EQ(s.payment, 119'910);
    EXPECT_EQ(s.rows.size(), 360u);
    EXPECT_EQ(s.rows[1], (ScheduleRow{2, 119910, 20010, 99900, 0, 19960080}));
    EXPECT_EQ(s.rows.back().payment, 120'014);
    EXPECT_EQ(s.totalInterest, 23'167'704);
    EXPECT_EQ(s.calculatorTotal, 43'167'600);

    const struct {
        std::int64_t loan;
        int years, eighths;
        ScheduleStatus status;
        ScheduleInput input;
    } refusals[] = {
        {0, 30, 48, ScheduleStatus::AmountMissing, ScheduleInput::Amount},
        {-1, 30, 48, ScheduleStatus::Negative, ScheduleInput::Amount},
        {20'000'000, 41, 48, ScheduleStatus::TermOutOfRange, ScheduleInput::Years},
        {20'000'000, 30, 7, ScheduleStatus::TermOutOfRange, ScheduleInput::Apr},
        // $500,000,000,000 for 4 years at 4%: a payment of exactly .84499...
        // that the calculator shows a cent up.
        {50'000'000'000'000, 4, 32, ScheduleStatus::TooLarge, ScheduleInput::Amount},
        {100'000'000'000'000'000, 1, 8, ScheduleStatus::TooLarge, ScheduleInput::Amount},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.loan);
        const ScheduleResult result = ComputeSchedule(c.loan, c.years, c.eighths);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.input, c.input);
        EXPECT_TRUE(result.schedule.rows.empty());
    }

    // Over loans of every size the text keeps to the cent (15 significant
    // digits, as the calculator shows an amount), the rows are those of the
    // loan's text.
    std::mt19937_64 random(41);
    for (int round = 0; round < 300; ++round) {
        const std::int64_t loan =
            std::uniform_int_distribution<std::int64_t>(1, 999'999'999'999'999)(random) >>
            std::uniform_int_distribution<int>(0, 49)(random);
        const int years = std::uniform_int_distribution<int>(1, 40)(random);
        const int eighths = std::uniform_int_distribution<int>(8, 176)(random);
        const ScheduleResult ofCents =
            ComputeSchedule(std::max<std::int64_t>(loan, 1), years, eighths);
        const ScheduleResult ofText = ComputeSchedule(
            Loan(FormatCentsPlain(std::max<std::int64_t>(loan, 1)).c_str(), years, eighths));
        ASSERT_EQ(ofCents.status, ofText.status) << loan;
        EXPECT_EQ(ofCents.schedule.payment, ofText.schedule.payment) << loan;
        EXPECT_EQ(ofCents.schedule.rows, ofText.schedule.rows) << loan;
    }
}

TEST(ComputeSchedule, PropertiesOverASweepOfLoans) {
    // Amounts from a cent to the largest the calculator takes at each term,
    // every term, rates across the range, with and without extras.
    std::mt19937_64 random(17);
    auto pick = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    for (int round = 0; round < 3000; ++round) {
        const int years = static_cast<int>(pick(kYearsSlider.minimum, kYearsSlider.maximum));
        const int apr = static_cast<int>(pick(kAprSlider.minimum, kAprSlider.maximum));
        // Up to 15 significant digits, as the calculator keeps, in cents of
        // up to 17 digits.
        const std::int64_t digits = pick(1, 15);
        std::int64_t significant = pick(1, 9);
        for (int i = 1; i < digits; ++i) {
            significant = significant * 10 + pick(0, 9);
        }
        std::int64_t cents = significant;
        for (std::int64_t zeros = pick(0, 17 - digits); zeros > 0; --zeros) {
            cents *= 10;
        }
        const std::string amount = FormatCentsPlain(cents);
        const ScheduleRequest plain = Loan(amount.c_str(), years, apr);
        const ScheduleResult result = ComputeSchedule(plain);
        SCOPED_TRACE(amount + " " + std::to_string(years) + " years " + std::to_string(apr) +
                     " eighths");
        if (result.status == ScheduleStatus::TooLarge) {
            // Refused where the calculator refuses, or where its payment
            // is so large that 15 significant digits keep at most six
            // decimals and its cent may be the wrong one.
            const PaymentSummary shown = CalculatePayment(amount, YearsText(years), AprText(apr));
            EXPECT_TRUE(shown.status == PaymentStatus::TooLarge ||
                        ParseNumber(shown.monthlyText).value_or(0) >= 1e9)
                << shown.monthlyText;
            continue;
        }
        ASSERT_EQ(result.status, ScheduleStatus::Computed);
        const LoanSchedule& s = result.schedule;
        EXPECT_EQ(s.loan, cents);
        EXPECT_EQ(FormatCentsAsDollars(s.payment),
                  CalculatePayment(amount, YearsText(years), AprText(apr)).monthlyText);
        EXPECT_EQ(ScheduleFault(s, years * 12), "");

        // Extras of any size up to the loan never lengthen it nor add interest.
        const int months = years * 12;
        const std::string monthly = FormatCentsPlain(pick(0, 3) == 0 ? 0 : pick(1, cents / 50 + 1));
        const std::string once = FormatCentsPlain(pick(0, cents));
        const std::string yearly = FormatCentsPlain(pick(0, 1) == 0 ? 0 : pick(1, cents / 5 + 1));
        const ScheduleRequest extra =
            WithExtras(plain, monthly.c_str(), {static_cast<int>(pick(1, months)), once},
                       {static_cast<int>(pick(1, 12)), yearly});
        const LoanSchedule e = Computed(extra);
        EXPECT_EQ(ScheduleFault(e, months), "");
        EXPECT_LE(e.rows.size(), s.rows.size());
        EXPECT_LE(e.totalInterest, s.totalInterest);
        EXPECT_EQ(e.monthsSaved, static_cast<int>(s.rows.size() - e.rows.size()));
        EXPECT_EQ(e.interestSaved, s.totalInterest - e.totalInterest);
    }
}

}  // namespace
}  // namespace dwellwise
