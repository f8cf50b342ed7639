#include "core/what_if/loan_programs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/payment_calculator.h"
#include "core/what_if/loan_program_table.h"
#include "core/what_if/loan_program_table_testing.h"
#include "price_fit.h"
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

// An evaluator of the seven rules of core/what_if/loan_programs.h, written
// from them and from the published figures alone, in integer arithmetic of
// its own: a price shown is checked against the rules, not against the
// solver's code. Only the monthly principal and interest is taken from the
// payment calculator, as rule 4 says.

// value x numerator / denominator, halves up: the rules' "half away from
// zero" for the amounts of 0 or more it is used on.
std::int64_t Rounded(std::int64_t value, std::int64_t numerator, std::int64_t denominator) {
    const __int128 product = static_cast<__int128>(value) * numerator;
    return static_cast<std::int64_t>((product + denominator / 2) / denominator);
}

// 100 x part <= percent x whole.
bool AtMostPercent(std::int64_t part, std::int64_t whole, int percent) {
    return static_cast<__int128>(part) * 100 <= static_cast<__int128>(whole) * percent;
}

// A plain decimal text as the tests type it ("25000", "29.99", "0.5") in
// units of a 10^places-th: Scaled("29.99", 2) is 2999. Empty is 0.
std::int64_t Scaled(const std::string& text, int places) {
    std::int64_t value = 0;
    int decimals = -1;
    for (char c : text) {
        if (c == '.') {
            decimals = 0;
            continue;
        }
        value = value * 10 + (c - '0');
        decimals += decimals >= 0 ? 1 : 0;
    }
    for (int d = decimals < 0 ? 0 : decimals; d < places; ++d) {
        value *= 10;
    }
    return value;
}

// The request in cents a month and thousandths of a percent.
struct RuleInputs {
    std::int64_t income = 0, debts = 0, cash = 0, taxes = 0, insurance = 0, hoa = 0;
    int closingThousandths = 0, pmiThousandths = 0;
    int years = 0, aprEighths = 0;
    LoanProgramChoices choices;
};

RuleInputs InputsOf(const LoanProgramsRequest& request) {
    RuleInputs in;
    in.income = Scaled(request.sheet.income, 2);
    for (const CreditorLine& line : request.sheet.lines) {
        in.debts += Scaled(line.payment, 2);
    }
    in.cash = Scaled(request.programs.cash, 2);
    in.taxes = Scaled(request.choices.taxes, 2);
    in.insurance = Scaled(request.choices.insurance, 2);
    in.hoa = Scaled(request.hoa, 2);
    in.closingThousandths = static_cast<int>(Scaled(request.programs.closingPercent, 3));
    in.pmiThousandths = static_cast<int>(Scaled(request.programs.conventionalPmiRate, 3));
    in.years = request.choices.years;
    in.aprEighths = request.choices.aprEighths;
    in.choices = request.programs;
    return in;
}

// The five rows as the rules publish them: housing 0 where only the total
// is set.
struct PublishedRow {
    LoanProgram program;
    int housing, total;
};
constexpr PublishedRow kPublished[] = {{LoanProgram::Conventional, 28, 36},
                                       {LoanProgram::Conventional, 0, 45},
                                       {LoanProgram::Fha, 31, 43},
                                       {LoanProgram::Fha, 40, 50},
                                       {LoanProgram::Va, 0, 41}};

// Step 2's lower payment at the row's ratios: the housing share of the
// income or the total share less the debts, whichever is less, and never
// below 0; a row with only a total uses it for both.
std::int64_t PaymentLimit(const RuleInputs& in, const PublishedRow& row) {
    const int housing = row.housing == 0 ? row.total : row.housing;
    return std::max<std::int64_t>(
        0, std::min(in.income * housing / 100, in.income * row.total / 100 - in.debts));
}

// Rule 2's smallest down payment, in tenths of a percent.
int SmallestDown(LoanProgram program, const LoanProgramChoices& choices) {
    switch (program) {
        case LoanProgram::Conventional:
            return choices.firstTimeBuyer ? 30 : 50;
        case LoanProgram::Fha:
            return choices.score == CreditScore::From580 ? 35 : 100;
        case LoanProgram::Va:
            break;
    }
    return 0;
}

// Rule 3's financed fee, in basis points of the base loan: FHA's upfront
// premium, VA's funding fee by the down payment's share and the use.
int FeeBasisPoints(LoanProgram program, const LoanProgramChoices& choices, std::int64_t down,
                   std::int64_t price) {
    if (program == LoanProgram::Fha) {
        return 175;
    }
    if (program == LoanProgram::Conventional || choices.vaUse == VaUse::Exempt) {
        return 0;
    }
    if (static_cast<__int128>(down) * 20 < price) {
        return choices.vaUse == VaUse::First ? 215 : 330;
    }
    return static_cast<__int128>(down) * 10 < price ? 150 : 125;
}

// The FHA annual premium in basis points, from the published table: by the
// term, the base loan against $726,200 and the LTV at the start.
int FhaAnnualBasisPointsByTable(int years, std::int64_t base, std::int64_t price) {
    const bool large = base > 72'620'000;
    if (years > 15) {
        const bool upTo95 = AtMostPercent(base, price, 95);
        return large ? (upTo95 ? 70 : 75) : (upTo95 ? 50 : 55);
    }
    if (!large) {
        return AtMostPercent(base, price, 90) ? 15 : 40;
    }
    return AtMostPercent(base, price, 78) ? 15 : AtMostPercent(base, price, 90) ? 40 : 65;
}

// The first year's monthly FHA premium on the total loan, the one part of
// rule 4 that says how the premium is charged, by HUD's periodic premium
// calculation as published: the balances of the loan's original schedule,
// each month's interest rounded twice (balance x rate in percent, then
// / 1200); the sum of the balance before the first payment and after each
// of the next 11 (never below 0); the annual premium = that average x bp,
// rounded; divided by 1.0175 (the financed 1.75% upfront premium), rounded;
// and its twelfth, rounded.
std::int64_t FhaFirstYearPremium(std::int64_t totalLoan, int aprEighths, std::int64_t payment,
                                 int basisPoints) {
    std::int64_t balance = totalLoan;
    std::int64_t sum = 0;
    for (int month = 1; month <= 12; ++month) {
        sum += balance;
        const std::int64_t interest = Rounded(Rounded(balance, aprEighths, 8), 1, 1'200);
        balance = std::max<std::int64_t>(0, balance + interest - payment);
    }
    const std::int64_t annual = Rounded(sum, basisPoints, 120'000);
    const std::int64_t withoutUpfront = Rounded(annual, 10'000, 10'175);
    return Rounded(withoutUpfront, 1, 12);
}

// "1234.56" for 123456 cents, as the payment calculator's box takes it.
std::string AmountText(std::int64_t cents) {
    const std::string rest = std::to_string(cents % 100);
    return std::to_string(cents / 100) + "." + (rest.size() < 2 ? "0" : "") + rest;
}

// "5.5" for 44 eighths, as the APR label shows it.
std::string AprText(int eighths) {
    static const char* const kEighths[] = {"", ".125", ".25", ".375", ".5", ".625", ".75", ".875"};
    return std::to_string(eighths / 8) + kEighths[eighths % 8];
}

// What the rules make of a price X for a row.
struct Evaluated {
    bool cash = false;    // rule 2 holds
    bool income = false;  // rule 4's total is within the payment limit
    int permille = 0, feeBasisPoints = 0;
    int miRate = 0;  // FHA's basis points, conventional PMI's thousandths while it is charged
    std::int64_t closing = 0, down = 0, base = 0, fee = 0, totalLoan = 0;
    std::int64_t principalAndInterest = 0, mortgageInsurance = 0, total = 0, paymentLimit = 0;
};

Evaluated Evaluate(const RuleInputs& in, std::size_t row, std::int64_t price) {
    const PublishedRow& published = kPublished[row];
    const LoanProgram program = published.program;
    Evaluated e;
    // Rule 1.
    e.closing = Rounded(price, in.closingThousandths, 100'000);
    e.down = std::min(in.cash - e.closing, price);
    // Rule 2.
    e.permille = SmallestDown(program, in.choices);
    e.cash = e.down >= 0 &&
             static_cast<__int128>(e.down) * 1000 >= static_cast<__int128>(e.permille) * price;
    // Rule 3, on the cash there is where it falls short of the closing
    // costs: the loan is then X.
    const std::int64_t down = std::max<std::int64_t>(e.down, 0);
    e.base = price - down;
    e.feeBasisPoints = FeeBasisPoints(program, in.choices, down, price);
    e.fee = Rounded(e.base, e.feeBasisPoints, 10'000);
    e.totalLoan = e.base + e.fee;
    // Rule 4.
    e.paymentLimit = PaymentLimit(in, published);
    const std::optional<std::int64_t> payment = MonthlyPaymentCents(
        AmountText(e.totalLoan), std::to_string(in.years), AprText(in.aprEighths));
    if (!payment) {
        return e;
    }
    e.principalAndInterest = *payment;
    if (program == LoanProgram::Fha) {
        e.miRate = FhaAnnualBasisPointsByTable(in.years, e.base, price);
        e.mortgageInsurance = FhaFirstYearPremium(e.totalLoan, in.aprEighths, *payment, e.miRate);
    } else if (program == LoanProgram::Conventional &&
               static_cast<__int128>(e.totalLoan) * 5 > static_cast<__int128>(price) * 4) {
        e.miRate = in.pmiThousandths;
        e.mortgageInsurance = Rounded(e.totalLoan, in.pmiThousandths, 1'200'000);
    }
    e.total = e.principalAndInterest + in.taxes + in.insurance + in.hoa + e.mortgageInsurance;
    e.income = e.total <= e.paymentLimit;
    return e;
}

// What must hold of every row with a price, by the evaluator: it fits, one
// cent more does not (rule 5), what limits it is what breaks at that cent
// (rule 6), and every figure of the row is the rules' at its price.
void ExpectSoundRow(const LoanProgramsRequest& request, std::size_t index, const ProgramRow& row) {
    SCOPED_TRACE(std::string(row.guideline.name) + " at " + std::to_string(row.price) + " cents");
    const RuleInputs in = InputsOf(request);
    const Evaluated at = Evaluate(in, index, row.price);
    EXPECT_TRUE(at.cash) << "the price shown breaks rule 2";
    EXPECT_TRUE(at.income) << "the price shown costs " << at.total << " of " << at.paymentLimit;
    const Evaluated above = Evaluate(in, index, row.price + 1);
    EXPECT_FALSE(above.cash && above.income) << "one cent more fits too";
    const PriceLimit limit = above.cash     ? PriceLimit::Income
                             : above.income ? PriceLimit::Cash
                                            : PriceLimit::Both;
    EXPECT_EQ(row.limit, limit);
    EXPECT_EQ(row.paymentLimit, at.paymentLimit);
    EXPECT_EQ(row.downPermille, at.permille);
    EXPECT_EQ(row.closingCosts, at.closing);
    EXPECT_EQ(row.down, at.down);
    EXPECT_EQ(row.cashToClose, at.down + at.closing);
    EXPECT_EQ(row.baseLoan, at.base);
    EXPECT_EQ(row.feeBasisPoints, at.feeBasisPoints);
    EXPECT_EQ(row.financedFee, at.fee);
    EXPECT_EQ(row.totalLoan, at.totalLoan);
    EXPECT_EQ(row.principalAndInterest, at.principalAndInterest);
    EXPECT_EQ(row.miRate, at.miRate);
    EXPECT_EQ(row.mortgageInsurance, at.mortgageInsurance);
    EXPECT_EQ(row.totalMonthly, at.total);
    EXPECT_GE(row.price, 100'000) << "below the least price of $1,000.00";
    // The solver's own test of a price, offered for such checks, agrees.
    for (const Evaluated* e : {&at, &above}) {
        const PriceFit fit = FitOfPrice(request, index, row.price + (e == &at ? 0 : 1));
        EXPECT_EQ(fit.cash, e->cash);
        EXPECT_EQ(fit.income, e->income);
    }
}

std::vector<ProgramRow> SoundRows(const LoanProgramsRequest& request) {
    const LoanProgramsResult result = CompareLoanPrograms(request);
    EXPECT_EQ(result.status, LoanProgramsStatus::Calculated);
    const RuleInputs in = InputsOf(request);
    for (std::size_t i = 0; i < result.rows.size(); ++i) {
        const ProgramRow& row = result.rows[i];
        switch (row.noPrice) {
            case NoPrice::None:
                ExpectSoundRow(request, i, row);
                break;
            case NoPrice::CostsExceedLimit:
                EXPECT_GT(in.taxes + in.insurance + in.hoa, PaymentLimit(in, kPublished[i]));
                break;
            case NoPrice::BelowLeastPrice: {
                const Evaluated least = Evaluate(in, i, 100'000);
                EXPECT_FALSE(least.cash && least.income) << "$1,000.00 fits";
                break;
            }
            default:
                break;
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
// FHA 31/43 was worked the same way with HUD's premium calculation, in
// exact fractions: closing 3% of $220,285.82 is $6,608.57, the base loan
// $201,894.39 with its 1.75% ($3,533.15) is $205,427.54, which pays
// $1,166.39; HUD's first-year premium on it is $83.61, and with taxes and
// insurance that is the $1,550.00 limit, while no price up to $1.99 more
// fits.
TEST(LoanPrograms, TheWorkedExample) {
    const LoanProgramsRequest request = Request("25000");
    SoundRows(request);
    EXPECT_EQ(Cells(request, "Payment limit"),
              (Texts{"$1,300.00", "$1,750.00", "$1,550.00", "$2,000.00", "$1,550.00"}));
    EXPECT_EQ(Cells(request, "Highest price"),
              (Texts{"$183,573.97", "$255,260.66", "$220,285.82", "$290,850.48", "$234,853.97"}));
    EXPECT_EQ(Cells(request, "What limits it"),
              (Texts{"income", "income", "income", "income", "income"}));
    EXPECT_EQ(Cells(request, "Down payment"),
              (Texts{"$19,492.78", "$17,342.18", "$18,391.43", "$16,274.49", "$17,954.38"}));
    EXPECT_EQ(Cells(request, "Financed fee"),
              (Texts{"$.00", "$.00", "$3,533.15", "$4,805.08", "$3,253.49"}));
    EXPECT_EQ(Cells(request, "Mortgage insurance"),
              (Texts{"$68.37", "$99.13", "$83.61", "$113.71", "$.00"}));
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
         {costs, "$49,921.49", costs, "$86,996.37", costs}},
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

// A sweep across the rules' bands: FHA's premiums by term, base loan and
// LTV, VA's fees by down payment and use, conventional PMI on both sides of
// 80%, and the cash and the income each limiting. Every price of every row
// fits the rules, and one cent more does not.
TEST(LoanPrograms, EveryPriceFitsTheRulesAndOneCentMoreDoesNot) {
    struct Buyer {
        bool firstTime;
        CreditScore score;
        VaUse use;
    };
    const Buyer buyers[] = {{true, CreditScore::From580, VaUse::First},
                            {false, CreditScore::From500To579, VaUse::Later},
                            {true, CreditScore::From580, VaUse::Exempt}};
    std::set<int> fhaRates, vaFees;
    std::set<PriceLimit> limits;
    for (const char* income : {"3000", "9000", "45000"}) {
        for (const char* cash : {"8000", "40000", "150000", "300000", "700000"}) {
            for (int years : {15, 30}) {
                for (int aprEighths : {24, 44, 120}) {
                    for (const Buyer& buyer : buyers) {
                        LoanProgramsRequest request = Request(cash, SheetWith(income, {"400"}));
                        request.choices.years = years;
                        request.choices.aprEighths = aprEighths;
                        request.programs.firstTimeBuyer = buyer.firstTime;
                        request.programs.score = buyer.score;
                        request.programs.vaUse = buyer.use;
                        SCOPED_TRACE(std::string(income) + " income, " + cash + " cash, " +
                                     std::to_string(years) + " years, " +
                                     std::to_string(aprEighths) + " eighths");
                        for (const ProgramRow& row : SoundRows(request)) {
                            if (row.noPrice != NoPrice::None) {
                                continue;
                            }
                            limits.insert(row.limit);
                            if (row.guideline.program == LoanProgram::Fha) {
                                fhaRates.insert(row.miRate);
                            } else if (row.guideline.program == LoanProgram::Va) {
                                vaFees.insert(row.feeBasisPoints);
                            }
                        }
                    }
                }
            }
        }
    }
    // The sweep reaches every band it is meant to.
    EXPECT_EQ(fhaRates, (std::set<int>{15, 40, 50, 55, 65, 70, 75}));
    EXPECT_EQ(vaFees, (std::set<int>{0, 125, 150, 215, 330}));
    EXPECT_TRUE(limits.count(PriceLimit::Cash) == 1 && limits.count(PriceLimit::Income) == 1);
}

// The sentences and captions that state a rule's figure, word for word as
// the window, the report and the CSV show them.
TEST(LoanPrograms, TextsThatStateARuleFigure) {
    ProgramRow tooLong;
    tooLong.noPrice = NoPrice::TermTooLong;
    const LoanProgramsRequest request = Request("25000");
    struct Case {
        const char* what;
        std::string shown;
        std::string expected;
    };
    const Case cases[] = {
        {"a term above the longest", NoPriceText(tooLong),
         "these programs lend for at most 30 years"},
        {"the conventional total 45's note", Cells(request, "Note")[kConventional45],
         "automated underwriting may reach a total of 50"},
        {"the programs' headings",
         [] {
             std::string joined;
             for (const std::string& heading : LoanProgramsTable({}).header) {
                 joined += heading + "|";
             }
             return joined;
         }(),
         "Figure|Conventional 28/36|Conventional with compensating factors total 45|FHA 31/43|"
         "FHA with two compensating factors 40/50|VA total 41|"},
        {"the dated disclaimer", LoanProgramsDisclaimer(),
         "These are general rules, as published and checked on 15 December 2026, each figure "
         "with its source and date, and not a lender's offer: a lender's own limits, your credit "
         "score and the property decide the real answer. County loan limits are not checked."},
        {"how mortgage insurance is charged", MortgageInsuranceRulesText(),
         "Conventional PMI is charged while the loan is above 80% of the price, at the first "
         "month's amount, up to the earliest of the payment after which the balance reaches 80% "
         "(it can be cancelled on request), the payment after which it is scheduled to reach 78% "
         "(it ends by itself) and the midpoint of the term. FHA's annual premium is charged "
         "monthly by HUD's periodic calculation: on the average of each year's balances by the "
         "loan's original schedule, which extra payments do not change, without the part on the "
         "financed upfront premium, for 11 years when the loan "
         "starts at 90% of the price or less, otherwise for the life of the loan. VA loans have "
         "no monthly mortgage insurance. The FHA upfront premium and the VA funding fee are "
         "added to the loan."},
        {"a rule checked on the table's day",
         LoanProgramFigures(CompareLoanPrograms(request), FigureStyle::Shown)[0].sources[kFha],
         "FHA 31/43 (HUD Handbook 4000.1, checked 15 December 2026)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shown, c.expected) << c.what;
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
