// The published lending rules of the loan programs: their debt-to-income
// ratios, smallest down payments, FHA mortgage insurance premiums, VA
// funding fees and the longest term, each with the date from which it holds
// (or the day it was checked) and its public source. One table, in this
// header and its .cpp: the texts of the loan programs that state one of
// these figures (their table, notes and tooltips) are built from it, so that
// a changed rule changes these two files alone. Two kinds of figure stand
// elsewhere: conventional PMI's 80% and 78%, which are the law's and belong
// to the mortgage insurance (core/lending/mortgage_insurance.h), and the credit
// score's bands, which name CreditScore's values and the window's choices.
// The help text, the manual page and the README tell of some of these
// figures in words, and change with them. A figure that is not here (a PMI
// rate, closing costs) comes from the user.
//
// Every comparison of a ratio is made in whole numbers, never in doubles:
// an LTV of at most 95% is 100 x base <= 95 x price. In the FHA bands "up to
// 78%" includes 78%, and "78% to 90%" is above 78% up to 90%.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dwellwise {

/// Each published rule the program uses.
enum class RuleId {
    ConventionalRatios,       // 28/36: 28 is the program's own standard guideline
    ConventionalCompensated,  // total 45 with compensating factors; 50 automated
    FhaRatios,                // 31/43
    FhaCompensated,           // 40/50 with two compensating factors, a score of 580 or more
    VaRatio,                  // total 41, no housing ratio
    ConventionalDown,         // 3% for a first-time buyer, otherwise 5%
    FhaDown,                  // 3.5% from a score of 580, 10% from 500 to 579
    VaDown,                   // 0%
    MostYears,                // all three lend for at most 30 years
    FhaUpfront,               // 1.75% of the base loan, financed
    FhaAnnual,                // the annual premium by term, base loan and LTV
    FhaDuration,              // 11 years at an LTV of 90% or less, else the life of the loan
    VaFundingFee,             // by down payment and use; exempt pays none
    PmiEnd,                   // on request at 80%, by itself at 78%, at the midpoint
};

/// A rule as the program names it beside its figures.
struct LendingRule {
    RuleId id;
    std::string_view rule;    // "FHA 31/43"
    std::string_view dated;   // "checked 15 December 2026", "from 20 March 2023"
    std::string_view source;  // "HUD Handbook 4000.1"
};

/// Every rule, in the order of RuleId.
std::span<const LendingRule> LendingRules();

/// One rule of the table.
const LendingRule& Rule(RuleId id);

/// The day the whole table was checked against its sources: a rule with no
/// date of its own is "checked 15 December 2026".
inline constexpr std::string_view kRulesChecked = "15 December 2026";

enum class LoanProgram { Conventional, Fha, Va };

enum class CreditScore { From580, From500To579 };

enum class VaUse { First, Later, Exempt };

/// A program and one pair of its ratios: a row of the loan-program
/// comparison. `housing` is 0 where the program sets only the total.
struct ProgramGuideline {
    LoanProgram program;
    std::string_view name;  // "FHA with two compensating factors"
    int housing;            // percent of the income for the housing payment; 0: none
    int total;              // percent of the income for housing and debts together
    RuleId ratios;
    bool needsScoreFrom580;  // refused with a score of 500 to 579
};

/// The five rows: conventional 28/36, conventional total 45, FHA 31/43,
/// FHA 40/50, VA total 41.
std::span<const ProgramGuideline> ProgramGuidelines();

/// A pair of debt ratios as the program names it: "28/36", or "total 41"
/// where `housing` is 0 (the rule sets only the total).
std::string RatiosCaption(int housing, int total);

/// A program row's name with its ratios, as its column is headed:
/// "Conventional 28/36", "VA total 41".
std::string ProgramCaption(const ProgramGuideline& guideline);

/// The highest total that automated underwriting may reach on a
/// conventional loan, in percent of the income; the row itself keeps to the
/// manual 45.
inline constexpr int kConventionalAutomatedTotal = 50;

/// The longest term the programs lend for, in years.
inline constexpr int kMostProgramYears = 30;

/// The smallest down payment in tenths of a percent of the price (30 is
/// 3%, 35 is 3.5%).
int SmallestDownPermille(LoanProgram program, bool firstTimeBuyer, CreditScore score);

/// Tenths of a percent as a percent, with a tenth only where there is one:
/// 35 -> "3.5%", 100 -> "10%", 0 -> "0%". permille must be 0 or more.
std::string PermilleAsPercent(int permille);

/// The FHA upfront premium, in basis points of the base loan.
inline constexpr int kFhaUpfrontBasisPoints = 175;

/// The FHA base loan above which the dearer annual premiums apply, in cents.
inline constexpr std::int64_t kFhaBaseLoanBandCents = 72'620'000;

/// The FHA annual premium in basis points a year, for the term in years,
/// the base loan and the price (the LTV at the start is base / price).
int FhaAnnualBasisPoints(int years, std::int64_t baseLoanCents, std::int64_t priceCents);

/// The FHA annual premium stops after this many years (or the term, if
/// shorter) where the LTV at the start is at most kFhaShortPremiumLtvPercent.
inline constexpr int kFhaShortPremiumYears = 11;
inline constexpr int kFhaShortPremiumLtvPercent = 90;

/// How many years the FHA annual premium is charged: 11, or the term if
/// shorter, when the LTV at the start is 90% or less; otherwise the term.
int FhaPremiumYears(int years, std::int64_t baseLoanCents, std::int64_t priceCents);

/// Whether the FHA premium runs for the life of the loan: an LTV at the
/// start above 90%.
bool FhaPremiumForLife(std::int64_t baseLoanCents, std::int64_t priceCents);

/// The VA funding fee in basis points of the base loan, by the down
/// payment's share of the price and the use; 0 for an exempt buyer.
int VaFundingFeeBasisPoints(std::int64_t downCents, std::int64_t priceCents, VaUse use);

/// value x numerator / denominator, rounded half away from zero, exact at
/// any size the program calculates with (the product is taken in 128 bits):
/// 175 basis points of 10,000,001 cents is RoundedShare(10'000'001, 175,
/// 10'000) = 175,000. denominator must be above 0.
std::int64_t RoundedShare(std::int64_t value, std::int64_t numerator, std::int64_t denominator);

}  // namespace dwellwise
