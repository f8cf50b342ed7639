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
        std::int64_t totalInsurance;
    } cases[] = {
        {LoanProgram::Conventional, 18'100'000, 145'312, 7'542, 87, 656'154},
        {LoanProgram::Fha, 18'416'750, 147'064, 7'496, 0, 1'717'932},
        {LoanProgram::Va, 18'371'500, 139'311, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.program));
        const ProgramCost cost = CostOfPrice(c.program, terms, 20'000'000);
        const auto schedule = ScheduleOfProgram(cost, PaymentMonth{2027, 2});
        ASSERT_TRUE(schedule.has_value());
        const PaidScheduleResult paid = ComputePaidSchedule(*schedule);
        ASSERT_EQ(paid.status, PaidScheduleStatus::Computed);
        const PaidSchedule& s = paid.paid;
        EXPECT_EQ(s.schedule.loan, c.loan);
        EXPECT_EQ(s.rows.front().total, c.firstMonth);
        EXPECT_EQ(s.rows.front().mortgageInsurance, c.insurance);
        EXPECT_EQ(s.pmiEnd.lastCharged, c.lastPmi);
        EXPECT_EQ(s.totalMortgageInsurance, c.totalInsurance);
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
