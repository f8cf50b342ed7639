/*
 * Supplies the fixed lending figures twice over: as constant tables of texts with their dates and
 * sources, and as functions that pick a down payment, premium or fee for a given loan. The two are
 * not linked, so a changed figure has to be edited in the table text, in the function and in any
 * constant of the header that carries it. Nothing here keeps changing state, so calls may come in
 * any order. Percentages are compared by cross-multiplying whole numbers in 128 bits, which puts a
 * loan exactly on a limit in the same band every time.
 */
#include "core/lending/lending_rules.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace dwellwise {
namespace {

constexpr std::string_view kFannieMae = "Fannie Mae Selling Guide B3-6-02";
constexpr std::string_view kHud = "HUD Handbook 4000.1";
// "checked " and the table's day, joined as the program is compiled, so
// that the day is written once.
constexpr std::string_view kCheckedWord = "checked ";
// Sized to the two texts exactly, with no terminating zero, so it can only be read together with
// its length. It has static storage because the table's views keep pointing into it.
constexpr auto kCheckedText = [] {
    std::array<char, kCheckedWord.size() + kRulesChecked.size()> text{};
    std::copy(kCheckedWord.begin(), kCheckedWord.end(), text.begin());
    std::copy(kRulesChecked.begin(), kRulesChecked.end(), text.begin() + kCheckedWord.size());
    return text;
}();
constexpr std::string_view kChecked(kCheckedText.data(), kCheckedText.size());

// The rows must stand in the order of RuleId, since Rule() uses the enum value as the index and
// never looks at `id`. A new rule needs its enum value, its row at the same place and a larger
// array size.
constexpr std::array<LendingRule, 14> kRules{{
    {RuleId::ConventionalRatios,
     "Conventional 28/36: the program's standard housing ratio 28, total 36", kChecked, kFannieMae},
    {RuleId::ConventionalCompensated,
     "Conventional, total 45 with compensating factors (automated underwriting may reach 50)",
     kChecked, kFannieMae},
    {RuleId::FhaRatios, "FHA 31/43", kChecked, kHud},
    {RuleId::FhaCompensated,
     "FHA 40/50 with two compensating factors; a score of 500 to 579 stays at 31/43", kChecked,
     kHud},
    {RuleId::VaRatio, "VA total 41, no housing ratio", kChecked, "38 CFR 36.4340"},
    {RuleId::ConventionalDown, "Conventional down payment: 3% for a first-time buyer, otherwise 5%",
     kChecked, "Fannie Mae / Freddie Mac eligibility matrices"},
    {RuleId::FhaDown, "FHA down payment: 3.5% from a score of 580, 10% from 500 to 579", kChecked,
     kHud},
    {RuleId::VaDown, "VA down payment: 0%", kChecked, "VA"},
    {RuleId::MostYears, "All three programs lend for at most 30 years", kChecked,
     "Fannie Mae / Freddie Mac, HUD Handbook 4000.1, VA"},
    {RuleId::FhaUpfront, "FHA upfront premium: 1.75% of the base loan, financed",
     "from 20 March 2023", "HUD Mortgagee Letter 2023-05"},
    {RuleId::FhaAnnual, "FHA annual premium by term, base loan and LTV at the start",
     "from 20 March 2023", "HUD Mortgagee Letter 2023-05"},
    {RuleId::FhaDuration,
     "FHA premium for 11 years at an LTV of 90% or less, otherwise for the life of the loan",
     kChecked, "HUD Mortgagee Letter 2013-04, still in force"},
    {RuleId::VaFundingFee,
     "VA funding fee: below 5% down 2.15% first use, 3.3% later; 5% down 1.5%; 10% down 1.25%; "
     "exempt none",
     "from 7 April 2023", "VA Circular 26-23-06"},
    {RuleId::PmiEnd,
     "PMI ends on request at 80% of the price, by itself at 78% as scheduled, at the latest at "
     "the midpoint",
     "from 29 July 1999",
     "Homeowners Protection Act of 1998, 12 USC 4901-4910; consumerfinance.gov (Ask CFPB 202)"},
}};

// The names leave out the ratios because ProgramCaption appends them. A housing ratio of 0 means
// there is none, and RatiosCaption then writes only the total.
constexpr std::array<ProgramGuideline, 5> kGuidelines{{
    {LoanProgram::Conventional, "Conventional", 28, 36, RuleId::ConventionalRatios, false},
    {LoanProgram::Conventional, "Conventional with compensating factors", 0, 45,
     RuleId::ConventionalCompensated, false},
    {LoanProgram::Fha, "FHA", 31, 43, RuleId::FhaRatios, false},
    {LoanProgram::Fha, "FHA with two compensating factors", 40, 50, RuleId::FhaCompensated, true},
    {LoanProgram::Va, "VA", 0, 41, RuleId::VaRatio, false},
}};

// 100 x part <= percent x whole, in 128 bits: an LTV of at most `percent`.
bool AtMostPercent(std::int64_t part, std::int64_t whole, int percent) {
    return static_cast<__int128>(part) * 100 <= static_cast<__int128>(whole) * percent;
}

}  // namespace

std::span<const LendingRule> LendingRules() {
    return kRules;
}

const LendingRule& Rule(RuleId id) {
    return kRules[static_cast<std::size_t>(id)];
}

std::span<const ProgramGuideline> ProgramGuidelines() {
    return kGuidelines;
}

std::string RatiosCaption(int housing, int total) {
    if (housing == 0) {
        return "total " + std::to_string(total);
    }
    return std::to_string(housing) + "/" + std::to_string(total);
}

std::string ProgramCaption(const ProgramGuideline& guideline) {
    return std::string(guideline.name) + " " + RatiosCaption(guideline.housing, guideline.total);
}

// The first-time flag counts only for a conventional loan and the score only for FHA. VA leaves
// the switch for the final 0.
int SmallestDownPermille(LoanProgram program, bool firstTimeBuyer, CreditScore score) {
    switch (program) {
        case LoanProgram::Conventional:
            return firstTimeBuyer ? 30 : 50;
        case LoanProgram::Fha:
            return score == CreditScore::From580 ? 35 : 100;
        case LoanProgram::Va:
            break;
    }
    return 0;
}

std::string PermilleAsPercent(int permille) {
    std::string text = std::to_string(permille / 10);
    if (permille % 10 != 0) {
        // Appended in two steps: "." + a temporary string trips g++ 12's
        // false -Wrestrict in optimised builds.
        text += '.';
        text += std::to_string(permille % 10);
    }
    return text + "%";
}

// A term of exactly 15 years takes the short-term rates, and a base loan exactly at the band limit
// still counts as the smaller one. For example, 30 years with $386,000 on a price of $400,000 is
// an LTV of 96.5%, above 95%, so the result is 55.
int FhaAnnualBasisPoints(int years, std::int64_t baseLoanCents, std::int64_t priceCents) {
    const bool largeLoan = baseLoanCents > kFhaBaseLoanBandCents;
    if (years > 15) {
        const bool upTo95 = AtMostPercent(baseLoanCents, priceCents, 95);
        if (!largeLoan) {
            return upTo95 ? 50 : 55;
        }
        return upTo95 ? 70 : 75;
    }
    const bool upTo90 = AtMostPercent(baseLoanCents, priceCents, 90);
    if (!largeLoan) {
        return upTo90 ? 15 : 40;
    }
    // Only larger loans have this extra step at 78%; smaller ones pay 15 all the way to 90%.
    if (AtMostPercent(baseLoanCents, priceCents, 78)) {
        return 15;
    }
    return upTo90 ? 40 : 65;
}

bool FhaPremiumForLife(std::int64_t baseLoanCents, std::int64_t priceCents) {
    return !AtMostPercent(baseLoanCents, priceCents, kFhaShortPremiumLtvPercent);
}

int FhaPremiumYears(int years, std::int64_t baseLoanCents, std::int64_t priceCents) {
    if (FhaPremiumForLife(baseLoanCents, priceCents)) {
        return years;
    }
    // A term shorter than the limit wins: 10 years gives 10, 30 years gives 11.
    return std::min(years, kFhaShortPremiumYears);
}

int VaFundingFeeBasisPoints(std::int64_t downCents, std::int64_t priceCents, VaUse use) {
    if (use == VaUse::Exempt) {
        return 0;
    }
    // Below 5% down: 20 x down < price; below 10%: 10 x down < price.
    const __int128 down = downCents;
    // Strictly less, so exactly 5% down already gets the lower fee: $10,000 on $200,000 makes
    // 200,000 < 200,000, which is false, and the next test returns 150. First or later use matters
    // only below 5%.
    if (down * 20 < priceCents) {
        return use == VaUse::First ? 215 : 330;
    }
    if (down * 10 < priceCents) {
        return 150;
    }
    return 125;
}

// Integer division drops the fraction, so half the denominator is added first. This is done on the
// magnitude and the sign put back afterwards, which makes negative values round like positive
// ones: -5 x 1 / 2 goes 5 + 1 = 6, 6 / 2 = 3, result -3. Only the product is wide; the result
// itself must fit in 64 bits.
std::int64_t RoundedShare(std::int64_t value, std::int64_t numerator, std::int64_t denominator) {
    const __int128 product = static_cast<__int128>(value) * numerator;
    const __int128 magnitude = product < 0 ? -product : product;
    const __int128 rounded = (magnitude + denominator / 2) / denominator;
    return static_cast<std::int64_t>(product < 0 ? -rounded : rounded);
}

}  // namespace dwellwise
