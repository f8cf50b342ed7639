#include "app/program_schedule.h"

#include <gtest/gtest.h>

#include <string>

#include "core/schedule/schedule_summary.h"
#include "core/what_if/loan_programs.h"
#include "numbers/number_format.h"

namespace dwellwise {
namespace {

LoanProgramsRequest WithCash(const std::string& cash) {
    LoanProgramsRequest request;
    request.sheet = DefaultWorksheet();
    request.programs.cash = cash;
    return request;
}

// The figure of the summary's line of that name; empty without one.
std::string Line(const PaidSchedule& paid, const std::string& name) {
    for (const SummaryLine& line : PaidSummaryLines(paid)) {
        if (line.name == name) {
            return line.value;
        }
    }
    return "";
}

// A program's schedule as it will be paid begins with the monthly cost the
// comparison showed for it, pays off the loan it showed, and charges the
// mortgage insurance it said, ending where it said: the two features agree
// to the cent.
TEST(ProgramSchedule, PaysWhatTheComparisonShowed) {
    struct Case {
        const char* what;
        std::string cash, hoa;
    };
    const Case cases[] = {
        {"$25,000: PMI on request, FHA for life", "25000", ""},
        {"$60,000 and HOA dues: FHA for 11 years", "60000", "150"},
        {"$50,000: the conventional loan at the 80% line", "50000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoanProgramsRequest request = WithCash(c.cash);
        request.hoa = c.hoa;
        const LoanProgramsResult result = CompareLoanPrograms(request);
        ASSERT_EQ(result.status, LoanProgramsStatus::Calculated);
        for (const ProgramRow& row : result.rows) {
            SCOPED_TRACE(std::string(row.guideline.name));
            const auto schedule = ScheduleOfProgram(row, PaymentMonth{2027, 2});
            ASSERT_TRUE(schedule.has_value());
            const PaidScheduleResult paid = ComputePaidSchedule(*schedule);
            ASSERT_EQ(paid.status, PaidScheduleStatus::Computed);
            const PaidSchedule& s = paid.paid;
            EXPECT_EQ(s.schedule.loan, row.totalLoan);
            EXPECT_EQ(s.schedule.payment, row.principalAndInterest);
            EXPECT_EQ(s.rows.front().total, row.totalMonthly);
            EXPECT_EQ(s.rows.front().mortgageInsurance, row.mortgageInsurance);
            EXPECT_EQ(s.totalMortgageInsurance, row.totalMortgageInsurance);
            if (row.guideline.program == LoanProgram::Conventional) {
                EXPECT_EQ(s.pmiEnd.lastCharged, row.pmiEnd.lastCharged);
                EXPECT_EQ(s.pmiEnd.rule, row.pmiEnd.rule);
            }
            if (row.guideline.program == LoanProgram::Fha) {
                EXPECT_EQ(s.mipYears, row.mipYears);
                EXPECT_EQ(s.mipForLife, row.mipForLife);
            }
            // The base loan and the funding fee the comparison showed.
            if (row.guideline.program == LoanProgram::Va) {
                EXPECT_GT(row.financedFee, 0);
                EXPECT_EQ(Line(s, "VA base loan"), FormatCentsAsDollars(row.baseLoan));
                EXPECT_EQ(Line(s, "VA funding fee, financed"),
                          FormatCentsAsDollars(row.financedFee));
            } else {
                EXPECT_EQ(Line(s, "VA base loan"), "");
            }
        }
    }
}

// Any price's cost opens its schedule, not only a row's highest price: a
// $200,000 home with $25,000 of cash, 3% closing costs, PMI at 0.5%, 30
// years at 5.5%, taxes $250 and insurance $100, worked out by hand (the
// figures of tests/core/lending/program_cost_test.cpp): the first month
// pays the cost's monthly total, and the insurance ends as it said.
TEST(ProgramSchedule, PaysAnyPricesCost) {
    ProgramTerms terms;
    terms.cash = 2'500'000;
    terms.closingThousandths = 3'000;
    terms.pmiThousandths = 500;
    terms.years = 30;
    terms.aprEighths = 44;
    terms.taxes = 25'000;
    terms.insurance = 10'000;
    const struct {
        LoanProgram program;
        std::int64_t loan, firstMonth, insurance;
        int lastPmi;
        PmiEndRule pmiRule;
        int mipBasisPoints, mipYears;  // FHA: for life (the term) above 90% of the price
        std::int64_t totalInsurance;
    } cases[] = {
        {LoanProgram::Conventional, 18'100'000, 145'312, 7'542, 87, PmiEndRule::OnRequest, 0, 0,
         656'154},
        {LoanProgram::Fha, 18'416'750, 147'064, 7'496, 0, PmiEndRule::None, 50, 30, 1'717'932},
        {LoanProgram::Va, 18'371'500, 139'311, 0, 0, PmiEndRule::None, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.program));
        const ProgramCost cost = CostOfPrice(c.program, terms, 20'000'000);
        const auto schedule = ScheduleOfProgram(cost, PaymentMonth{2027, 2});
        ASSERT_TRUE(schedule.has_value());
        // The schedule of the terms, and the one its window opens with,
        // from the boxes that show them.
        for (const PaidScheduleResult& paid :
             {ComputePaidSchedule(*schedule), ComputePaidSchedule(PaidScheduleBoxes(*schedule))}) {
            ASSERT_EQ(paid.status, PaidScheduleStatus::Computed);
            const PaidSchedule& s = paid.paid;
            EXPECT_EQ(s.schedule.loan, c.loan);
            EXPECT_EQ(s.rows.front().total, c.firstMonth);
            EXPECT_EQ(s.rows.front().mortgageInsurance, c.insurance);
            EXPECT_EQ(s.pmiEnd.lastCharged, c.lastPmi);
            EXPECT_EQ(s.pmiEnd.rule, c.pmiRule);
            EXPECT_EQ(s.mipBasisPoints, c.mipBasisPoints);
            EXPECT_EQ(s.mipYears, c.mipYears);
            EXPECT_EQ(s.mipForLife, c.mipYears == 30);
            EXPECT_EQ(s.totalMortgageInsurance, c.totalInsurance);
            // The cost said the same.
            EXPECT_EQ(s.rows.front().total, cost.totalMonthly);
            EXPECT_EQ(s.pmiEnd.lastCharged, cost.pmiEnd.lastCharged);
            EXPECT_EQ(s.mipYears, cost.mipYears);
        }
    }
}

// The schedule's terms are the cost's own cents, with no figure worked out
// again: a conventional loan above 80% of the price carries PMI at the
// cost's rate, one at 80% none; FHA's is the base loan, the schedule
// adding the same premium; VA's the total loan with its fee.
TEST(ProgramSchedule, TakesTheCostsOwnCents) {
    const auto cost = [](LoanProgram program, std::int64_t baseLoan, std::int64_t totalLoan) {
        ProgramCost c;
        c.program = program;
        c.years = 30;
        c.aprEighths = 44;
        c.price = 20'000'000;
        c.baseLoan = baseLoan;
        c.totalLoan = totalLoan;
        c.financedFee = totalLoan - baseLoan;
        c.taxes = 25'000;
        c.insurance = 10'000;
        c.hoa = 15'000;
        return c;
    };
    ProgramCost pmi = cost(LoanProgram::Conventional, 18'100'000, 18'100'000);
    pmi.miRate = 500;
    pmi.pmiEnd.rule = PmiEndRule::OnRequest;
    ProgramCost noPmi = cost(LoanProgram::Conventional, 16'000'000, 16'000'000);
    ProgramCost fha = cost(LoanProgram::Fha, 18'100'000, 18'416'750);
    fha.miRate = 50;
    ProgramCost va = cost(LoanProgram::Va, 18'100'000, 18'371'500);

    const auto terms = [](std::int64_t loan) {
        PaidScheduleTerms t;
        t.loan.loan = loan;
        t.loan.years = 30;
        t.loan.aprEighths = 44;
        t.firstPayment = PaymentMonth{2027, 2};
        t.taxes = 25'000;
        t.insurance = 10'000;
        t.hoa = 15'000;
        return t;
    };
    PaidScheduleTerms pmiTerms = terms(18'100'000);
    pmiTerms.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
    pmiTerms.pmiRateThousandths = 500;
    pmiTerms.price = 20'000'000;
    PaidScheduleTerms fhaTerms = terms(18'100'000);
    fhaTerms.mortgageInsurance = MortgageInsuranceChoice::FhaMip;
    fhaTerms.price = 20'000'000;
    PaidScheduleTerms vaTerms = terms(18'371'500);
    vaTerms.vaFundingFee = 271'500;

    const struct {
        const char* name;
        ProgramCost cost;
        PaidScheduleTerms terms;
    } cases[] = {
        {"conventional with PMI", pmi, pmiTerms},
        {"conventional at 80%", noPmi, terms(16'000'000)},
        {"FHA", fha, fhaTerms},
        {"VA", va, vaTerms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PaidScheduleTerms> made =
            ScheduleOfProgram(c.cost, PaymentMonth{2027, 2});
        ASSERT_TRUE(made.has_value());
        EXPECT_EQ(*made, c.terms);
    }
}

TEST(ProgramSchedule, NoScheduleWithoutAPriceOrALoan) {
    LoanProgramsRequest request = WithCash("25000");
    request.programs.score = CreditScore::From500To579;
    const ProgramRow refused = CompareLoanPrograms(request).rows[3];
    ASSERT_EQ(refused.noPrice, NoPrice::NeedsScore580);
    EXPECT_FALSE(ScheduleOfProgram(refused, std::nullopt));

    ProgramRow outright = CompareLoanPrograms(WithCash("25000")).rows[4];
    outright.totalLoan = 0;
    EXPECT_FALSE(ScheduleOfProgram(outright, std::nullopt));
}

}  // namespace
}  // namespace dwellwise
