#include "core/what_if/loan_programs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/what_if/loan_program_table.h"
#include "sheet_with.h"

namespace dwellwise {
namespace {

enum Program : std::size_t { kConventional, kConventional45, kFha, kFha4050, kVa };

LoanProgramsRequest Request(const std::string& cash, Worksheet sheet = DefaultWorksheet()) {
    LoanProgramsRequest request;
    request.sheet = std::move(sheet);
    request.programs.cash = cash;
    return request;
}

// What must hold of every row with a price: it fits, one cent more does
// not, what limits it is what breaks at that cent, and the figures add up.
void ExpectSoundRow(const LoanProgramsRequest& request, std::size_t index, const ProgramRow& row) {
    SCOPED_TRACE(std::string(row.guideline.name));
    const PriceFit at = FitOfPrice(request, index, row.price);
    EXPECT_TRUE(at.cash && at.income) << "the price shown does not fit";
    const PriceFit above = FitOfPrice(request, index, row.price + 1);
    EXPECT_FALSE(above.cash && above.income) << "one cent more fits too";
    const PriceLimit limit = !above.cash && !above.income ? PriceLimit::Both
                             : !above.cash                ? PriceLimit::Cash
                                                          : PriceLimit::Income;
    EXPECT_EQ(row.limit, limit);
    EXPECT_EQ(
        row.principalAndInterest + row.taxes + row.insurance + row.hoa + row.mortgageInsurance,
        row.totalMonthly);
    EXPECT_LE(row.totalMonthly, row.paymentLimit);
    EXPECT_EQ(row.cashToClose, row.down + row.closingCosts);
    EXPECT_TRUE(static_cast<__int128>(row.down) * 1000 >=
                static_cast<__int128>(row.price) * row.downPermille);
    EXPECT_EQ(row.baseLoan, row.price - row.down);
    EXPECT_EQ(row.totalLoan, row.baseLoan + row.financedFee);
    EXPECT_EQ(row.financedFee, RoundedShare(row.baseLoan, row.feeBasisPoints, 10'000));
    EXPECT_GE(row.price, kLeastProgramPrice);
}

std::vector<ProgramRow> SoundRows(const LoanProgramsRequest& request) {
    const LoanProgramsResult result = CompareLoanPrograms(request);
    EXPECT_EQ(result.status, LoanProgramsStatus::Calculated);
    for (std::size_t i = 0; i < result.rows.size(); ++i) {
        if (result.rows[i].noPrice == NoPrice::None) {
            ExpectSoundRow(request, i, result.rows[i]);
        }
    }
    return result.rows;
}

// A figure's cells as the window shows them.
std::vector<std::string> Cells(const LoanProgramsRequest& request, const std::string& name) {
    for (const ProgramFigure& figure :
         LoanProgramFigures(CompareLoanPrograms(request), FigureStyle::Shown)) {
        if (figure.name == name) {
            return figure.cells;
        }
    }
    ADD_FAILURE() << "no figure " << name;
    return {};
}

using Texts = std::vector<std::string>;

// The built-in worksheet ($5,000 income, $500 of debts) with $25,000 of
// cash, 3% closing costs, a score of 580 or more, a first-time buyer, first
// VA use, no HOA dues, at Step 3's starting 30 years at 5.5% with $200.00 of
// taxes and $100.00 of insurance. The conventional row was worked by hand:
// closing 3% of $183,573.97 is $5,507.22, the down payment the other
// $19,492.78, the loan $164,081.19 pays $931.63, PMI at 0.5% is $68.37, and
// with taxes and insurance the total is the $1,300.00 limit to the cent.
TEST(LoanPrograms, TheWorkedExample) {
    const LoanProgramsRequest request = Request("25000");
    SoundRows(request);
    EXPECT_EQ(Cells(request, "Payment limit"),
              (Texts{"$1,300.00", "$1,750.00", "$1,550.00", "$2,000.00", "$1,550.00"}));
    EXPECT_EQ(Cells(request, "Highest price"),
              (Texts{"$183,573.97", "$255,260.66", "$220,057.26", "$290,539.57", "$234,853.97"}));
    EXPECT_EQ(Cells(request, "What limits it"),
              (Texts{"income", "income", "income", "income", "income"}));
    EXPECT_EQ(Cells(request, "Down payment"),
              (Texts{"$19,492.78", "$17,342.18", "$18,398.28", "$16,283.81", "$17,954.38"}));
    EXPECT_EQ(Cells(request, "Financed fee"),
              (Texts{"$.00", "$.00", "$3,529.03", "$4,799.48", "$3,253.49"}));
    EXPECT_EQ(Cells(request, "Mortgage insurance"),
              (Texts{"$68.37", "$99.13", "$84.97", "$115.56", "$.00"}));
    EXPECT_EQ(Cells(request, "Mortgage insurance ends"),
              (Texts{"after payment 80, on request at 80%", "after payment 102, on request at 80%",
                     "for the life of the loan", "for the life of the loan", "none"}));
}

TEST(LoanPrograms, RefusedRequestsSayWhatTheyNeed) {
    struct Case {
        const char* what;
        std::string cash, closing, pmi;
        LoanProgramsStatus status;
    };
    const Case cases[] = {
        {"no cash yet", "", "3", "0.5", LoanProgramsStatus::NeedsCash},
        {"cash not a number", "abc", "3", "0.5", LoanProgramsStatus::NotAnAmount},
        {"cash below zero", "-5", "3", "0.5", LoanProgramsStatus::NotAnAmount},
        {"closing above 20%", "25000", "20.001", "0.5", LoanProgramsStatus::ClosingOutOfRange},
        {"PMI above 5%", "25000", "3", "5.01", LoanProgramsStatus::PmiRateOutOfRange},
        {"a bad box before the empty cash", "", "30", "0.5", LoanProgramsStatus::ClosingOutOfRange},
        {"20% closing and 5% PMI are taken", "25000", "20", "5", LoanProgramsStatus::Calculated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoanProgramsRequest request = Request(c.cash);
        request.programs.closingPercent = c.closing;
        request.programs.conventionalPmiRate = c.pmi;
        const LoanProgramsResult result = CompareLoanPrograms(request);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.rows.empty(), c.status != LoanProgramsStatus::Calculated);
        EXPECT_EQ(LoanProgramFigures(result, FigureStyle::Shown).empty(),
                  c.status != LoanProgramsStatus::Calculated);
    }
}

TEST(LoanPrograms, AmountsTooLargeToCalculateSaySo) {
    const std::string tooLarge =
        "The amounts entered are too large to calculate: the figures wait for amounts below "
        "$1,000,000,000,000,000.";
    const std::string notAnAmount =
        "The figures wait for every box to hold an amount, such as 25000.";
    struct Case {
        const char* what;
        std::string taxes, hoa, cash;
        const std::string& note;
    };
    const Case cases[] = {
        {"taxes of the largest amount", "1e15", "", "25000", tooLarge},
        {"HOA dues beyond the double range", "200", "1e400", "25000", tooLarge},
        {"cash of 400 nines", "200", "", std::string(400, '9'), tooLarge},
        {"cash of the largest amount", "200", "", "1000000000000000", tooLarge},
        {"too large taxes before an empty cash box", "1e15", "", "", tooLarge},
        {"a text that is no amount comes first", "1e15", "", "abc", notAnAmount},
        {"a number with letters after it", "1e400x", "", "25000", notAnAmount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoanProgramsRequest request = Request(c.cash);
        request.choices.taxes = c.taxes;
        request.hoa = c.hoa;
        const LoanProgramsResult result = CompareLoanPrograms(request);
        EXPECT_TRUE(result.rows.empty());
        EXPECT_EQ(LoanProgramsStatusText(result.status), c.note);
    }
}

TEST(LoanPrograms, RowsWithoutAPriceSayWhy) {
    struct Case {
        const char* what;
        Worksheet sheet;
        int years;
        std::string taxes;
        CreditScore score;
        Texts prices;
    };
    const std::string term = "these programs lend for at most 30 years";
    const std::string costs = "taxes, insurance and HOA dues exceed the payment limit";
    const Case cases[] = {
        {"a 40-year term",
         DefaultWorksheet(),
         40,
         "200",
         CreditScore::From580,
         {term, term, term, term, term}},
        {"a score of 500 to 579",
         DefaultWorksheet(),
         30,
         "200",
         CreditScore::From500To579,
         {"$183,573.97", "$255,260.66", "$192,307.70", "needs a score of 580 or more",
          "$234,853.97"}},
        {"taxes above the lower limits",
         DefaultWorksheet(),
         30,
         "1500",
         CreditScore::From580,
         {costs, "$49,921.49", costs, "$86,923.82", costs}},
        {"an income Step 2 refuses", SheetWith("", {}), 30, "200", CreditScore::From580,
         Texts(5, "PLEASE ENTER YOUR MONTHLY INCOME BEFORE CONTINUING!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoanProgramsRequest request = Request("25000", c.sheet);
        request.choices.years = c.years;
        request.choices.taxes = c.taxes;
        request.programs.score = c.score;
        SoundRows(request);
        EXPECT_EQ(Cells(request, "Highest price"), c.prices);
    }
}

TEST(LoanPrograms, SmallestDownPaymentsLimitByCash) {
    // With little cash the cash binds: down = cash - 3% of X must reach the
    // smallest share, so X is near cash / (3% + share); the closing costs'
    // rounding to the cent lets a few cents more fit (FHA: 3% of $76,923.14
    // is $2,307.69 to the cent, leaving $2,692.31, which is 3.5% of
    // $76,923.14 and not of a cent more).
    struct Case {
        bool firstTime;
        CreditScore score;
        Texts prices;
    };
    const Case cases[] = {
        {true,
         CreditScore::From580,
         {"$83,333.33", "$83,333.33", "$76,923.14", "$76,923.14", "$166,666.83"}},
        {false,
         CreditScore::From500To579,
         {"$62,500.00", "$62,500.00", "$38,461.50", "needs a score of 580 or more", "$166,666.83"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstTime ? "first-time" : "not first-time");
        LoanProgramsRequest request = Request("5000");
        request.programs.firstTimeBuyer = c.firstTime;
        request.programs.score = c.score;
        const std::vector<ProgramRow> rows = SoundRows(request);
        EXPECT_EQ(Cells(request, "Highest price"), c.prices);
        EXPECT_EQ(rows[kConventional].limit, PriceLimit::Cash);
    }
}

TEST(LoanPrograms, TheLimitTurnsFromIncomeToCashAsTheCashFalls) {
    const std::string cashes[] = {"200000", "60000", "25000", "12000", "8000", "5000"};
    std::vector<PriceLimit> limits;
    for (const std::string& cash : cashes) {
        limits.push_back(SoundRows(Request(cash))[kFha].limit);
    }
    EXPECT_EQ(limits.front(), PriceLimit::Income);
    EXPECT_EQ(limits.back(), PriceLimit::Cash);
    // Once the cash binds it keeps binding as it falls.
    for (std::size_t i = 1; i < limits.size(); ++i) {
        if (limits[i - 1] != PriceLimit::Income) {
            EXPECT_NE(limits[i], PriceLimit::Income) << "at cash " << cashes[i];
        }
    }
}

TEST(LoanPrograms, TheLeastPriceAtTheClosingCosts) {
    // VA asks no down payment, so $30.00 covers 3% of a $1,000.16 home to
    // the cent ($30.0048), and $29.99 no home of $1,000.00.
    EXPECT_EQ(Cells(Request("30"), "Highest price")[kVa], "$1,000.16");
    EXPECT_EQ(Cells(Request("29.99"), "Highest price")[kVa],
              "no price of $1,000.00 or more fits the cash and the payment limit");
    SoundRows(Request("30"));
}

TEST(LoanPrograms, CashThatBuysTheHomeOutright) {
    // A home that the cash pays for whole fits whenever taxes and insurance
    // do: no loan, no mortgage insurance.
    const LoanProgramsRequest request = Request("103000");
    for (std::size_t row = 0; row < ProgramGuidelines().size(); ++row) {
        const PriceFit fit = FitOfPrice(request, row, 10'000'000);
        EXPECT_TRUE(fit.cash && fit.income) << ProgramGuidelines()[row].name;
    }
    // With taxes and insurance taking the whole limit only a loan whose
    // payment rounds to $.00 is left on top of the cash.
    LoanProgramsRequest whole = request;
    whole.choices.taxes = "1200";
    const ProgramRow row = SoundRows(whole)[kConventional];
    EXPECT_EQ(row.principalAndInterest, 0);
    EXPECT_EQ(row.mortgageInsurance, 0);
    EXPECT_EQ(row.totalMortgageInsurance, 0);
    EXPECT_LT(row.totalLoan, 100);
}

TEST(LoanPrograms, ConventionalPmiAtItsLines) {
    // $50,000 of cash leaves the price at the 80% line: one cent more brings
    // PMI, and with it the cost passes the limit.
    const ProgramRow line = SoundRows(Request("50000"))[kConventional];
    EXPECT_EQ(line.mortgageInsurance, 0);
    EXPECT_LE(line.totalLoan * 5, line.price * 4);
    EXPECT_GT((line.totalLoan + 1) * 5, (line.price + 1) * 4);
    EXPECT_EQ(line.pmiEnd.rule, PmiEndRule::None);

    // A rate of 0: PMI's dates stand, and it costs nothing.
    LoanProgramsRequest free = Request("25000");
    free.programs.conventionalPmiRate = "0";
    const ProgramRow none = SoundRows(free)[kConventional];
    EXPECT_EQ(none.mortgageInsurance, 0);
    EXPECT_EQ(none.totalMortgageInsurance, 0);
    EXPECT_EQ(none.pmiEnd.rule, PmiEndRule::OnRequest);

    // At 22% over 30 years the midpoint comes before 80% and 78%.
    LoanProgramsRequest dear = Request("25000", SheetWith("20000", {}));
    dear.choices.aprEighths = 176;
    const ProgramRow midpoint = SoundRows(dear)[kConventional];
    EXPECT_EQ(midpoint.pmiEnd.rule, PmiEndRule::Midpoint);
    EXPECT_EQ(midpoint.pmiEnd.lastCharged, 180);
    EXPECT_EQ(midpoint.totalMortgageInsurance, midpoint.mortgageInsurance * 180);
}

TEST(LoanPrograms, FhaPremiumYearsFollowTheLtvAtTheStart) {
    // A large down payment starts the FHA loan at 90% or less: 11 years, or
    // the term when it is shorter.
    struct Case {
        int years;
        const char* ends;
        int mipYears;
    };
    const Case cases[] = {{30, "after 11 years", 11}, {10, "for the life of the loan", 10}};
    for (const Case& c : cases) {
        LoanProgramsRequest request = Request("60000");
        request.choices.years = c.years;
        const ProgramRow row = SoundRows(request)[kFha];
        SCOPED_TRACE(std::to_string(c.years) + " years");
        EXPECT_LE(row.baseLoan * 10, row.price * 9);
        EXPECT_EQ(row.mipYears, c.mipYears);
        EXPECT_FALSE(row.mipForLife);
        EXPECT_EQ(Cells(request, "Mortgage insurance ends")[kFha], c.ends);
    }
}

TEST(LoanPrograms, VaFundingFeeByUse) {
    // $5,000 of cash leaves VA below 5% down at any price.
    struct Case {
        VaUse use;
        const char* rate;
    };
    const Case cases[] = {{VaUse::First, "2.15%"}, {VaUse::Later, "3.3%"}, {VaUse::Exempt, "0%"}};
    for (const Case& c : cases) {
        LoanProgramsRequest request = Request("5000", SheetWith("9000", {}));
        request.programs.vaUse = c.use;
        SoundRows(request);
        EXPECT_EQ(Cells(request, "Financed fee rate")[kVa], c.rate);
    }
}

TEST(LoanPrograms, VeryLargeCashKeepsEveryPrice) {
    // Cash C at closing costs of c thousandths of a percent buys outright
    // the price C x 100,000 / (100,000 + c), rounded down: its closing costs
    // leave that price as the down payment, with no loan. Each row's highest
    // price is at least that, and above it by less than $300,000, more than
    // the $1,700 that the highest limit on the built-in worksheet leaves
    // after taxes and insurance pays off at 5.5% over 30 years ($299,406).
    struct Case {
        std::string cash, closing;
        std::int64_t outright;  // cents, worked out as above
    };
    const Case cases[] = {
        {"900000000000", "0.001", 89'999'100'008'999},
        {"1000000000000", "0.001", 99'999'000'009'999},
        {"349565800196796", "0.379", 34'824'594'805'367'258},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash + " at " + c.closing + "%");
        LoanProgramsRequest request = Request(c.cash);
        request.programs.closingPercent = c.closing;
        for (const ProgramRow& row : SoundRows(request)) {
            SCOPED_TRACE(std::string(row.guideline.name));
            ASSERT_EQ(row.noPrice, NoPrice::None);
            EXPECT_GE(row.price, c.outright);
            EXPECT_LT(row.price, c.outright + 30'000'000);
        }
    }
    // Cash just below the largest amount buys a home beyond it: every row
    // says so rather than showing no price of $1,000.00.
    LoanProgramsRequest largest = Request("999999999999999.5");
    largest.programs.closingPercent = "0";
    const LoanProgramsResult result = CompareLoanPrograms(largest);
    ASSERT_EQ(result.rows.size(), ProgramGuidelines().size());
    for (const ProgramRow& row : result.rows) {
        EXPECT_EQ(row.noPrice, NoPrice::TooLarge) << row.guideline.name;
    }
}

}  // namespace
}  // namespace dwellwise
