/*
 * Turns a solved comparison of loan programs into the words and numbers a reader sees. One ordered
 * list of specs pairs each figure's name with a function for its cell and another for its source;
 * LoanProgramFigures runs the rows through that list, and LoanProgramsTable sets the cells under a
 * header. A Writer carries the chosen style into the cell functions, so one list serves both
 * styles. Prices, loans and limits arrive already worked out in each ProgramRow, and a row's
 * noPrice decides which of its cells are filled. The list is built once and then only read, so
 * calls share no changing state. The remaining functions write the sentences that stand around the
 * table.
 */
#include "core/what_if/loan_program_table.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/lending/mortgage_insurance.h"
#include "core/what_if/loan_program_table_testing.h"
#include "numbers/amount.h"
#include "numbers/number_format.h"

namespace dwellwise {
namespace {

// A rule with its date and source, as a tooltip or a CSV field shows it.
std::string Cited(RuleId id) {
    const LendingRule& rule = Rule(id);
    return std::string(rule.rule) + " (" + std::string(rule.source) + ", " +
           std::string(rule.dated) + ")";
}

// Tenths of a unit -> "3.5", hundredths -> "1.75", thousandths -> "0.5".
std::string Decimal(std::int64_t value, int scale) {
    // The cast comes before the division, so 35 with scale 10 gives 3.5; dividing the integers
    // first would drop the fraction and give 3.
    return FormatPlain(static_cast<double>(value) / scale);
}

// Plain style leaves out the dollar sign, the percent sign and the word "payment", so that a cell
// holds a bare number.
class Writer {
  public:
    explicit Writer(FigureStyle style) : style_(style) {}

    std::string Money(std::int64_t cents) const {
        return style_ == FigureStyle::Shown ? FormatCentsAsDollars(cents) : FormatCentsPlain(cents);
    }
    // `scale` is how many units of `value` make one percent, and it must match the field passed
    // in: 10 for downPermille, 100 for feeBasisPoints.
    std::string Percent(std::int64_t value, int scale) const {
        return Decimal(value, scale) + (style_ == FigureStyle::Shown ? "%" : "");
    }
    // A share in hundredths of a percent, always with two decimals: "3.00%".
    std::string Share(std::int64_t part, std::int64_t whole) const {
        // Worked in whole hundredths: $7,500 down on $250,000 is 300, which splits into "3." and
        // "00". A whole of zero or less gives 0.00 instead of a division by zero.
        const std::int64_t hundredths = whole > 0 ? RoundedShare(part, 10'000, whole) : 0;
        std::string text = std::to_string(hundredths / 100) + ".";
        const std::int64_t rest = hundredths % 100;
        // Without this zero, 305 hundredths would read "3.5" instead of "3.05".
        if (rest < 10) {
            text += '0';
        }
        text += std::to_string(rest);
        return text + (style_ == FigureStyle::Shown ? "%" : "");
    }
    bool Shown() const { return style_ == FigureStyle::Shown; }
    // A number of zero or less stands for no such payment and leaves the cell empty in both
    // styles.
    std::string Payment(int number) const {
        if (number <= 0) {
            return "";
        }
        return style_ == FigureStyle::Shown ? "payment " + std::to_string(number)
                                            : std::to_string(number);
    }

  private:
    FigureStyle style_;
};

// Va leaves the switch for the return below it, and so would a program added to the enum without a
// case here: it would be cited under the VA rule. With no default, a compiler can warn about the
// enumerator that was left out.
RuleId DownRule(LoanProgram program) {
    switch (program) {
        case LoanProgram::Conventional:
            return RuleId::ConventionalDown;
        case LoanProgram::Fha:
            return RuleId::FhaDown;
        case LoanProgram::Va:
            break;
    }
    return RuleId::VaDown;
}

// The rules behind a row's mortgage insurance.
std::string InsuranceSource(const ProgramRow& row) {
    switch (row.guideline.program) {
        case LoanProgram::Conventional:
            // The rate comes from the request's own conventionalPmiRate, so only the rule for its
            // end has a source to cite.
            return Cited(RuleId::PmiEnd) + "; the PMI rate is yours";
        case LoanProgram::Fha:
            // Two rules stand behind an FHA premium, one for its rate and one for how long it is
            // charged, so both are cited.
            return Cited(RuleId::FhaAnnual) + "; " + Cited(RuleId::FhaDuration);
        case LoanProgram::Va:
            break;
    }
    return Cited(RuleId::VaFundingFee);
}

// A conventional row finances no fee, so its source stays empty.
std::string FeeSource(const ProgramRow& row) {
    switch (row.guideline.program) {
        case LoanProgram::Fha:
            return Cited(RuleId::FhaUpfront);
        case LoanProgram::Va:
            return Cited(RuleId::VaFundingFee);
        case LoanProgram::Conventional:
            break;
    }
    return "";
}

// miRate counts in different units by program: hundredths of a percent for FHA, where 55 reads
// "0.55%", and thousandths for conventional, where 500 reads "0.5%". Swapping the scales would put
// the rate out by a factor of ten. A conventional row whose PMI has no end rule says "none",
// whatever rate was typed.
std::string InsuranceRate(const ProgramRow& row, const Writer& w) {
    const std::string year = w.Shown() ? " a year" : "";
    if (row.guideline.program == LoanProgram::Fha) {
        return w.Percent(row.miRate, 100) + year;
    }
    if (row.guideline.program == LoanProgram::Conventional && row.pmiEnd.rule != PmiEndRule::None) {
        return w.Percent(row.miRate, 1000) + year;
    }
    return "none";
}

// In words in the CSV too, as it names the rule that ends it.
std::string InsuranceEnd(const ProgramRow& row, const Writer&) {
    if (row.guideline.program == LoanProgram::Fha) {
        // Fewer premium years than kFhaShortPremiumYears also read as "for the life of the loan";
        // the fixed number of years is named only when the premium is charged for at least that
        // long.
        return row.mipForLife || row.mipYears < kFhaShortPremiumYears
                   ? std::string("for the life of the loan")
                   : "after " + std::to_string(kFhaShortPremiumYears) + " years";
    }
    // A VA row comes this way too, and reads "none" only while its end rule is None. The text
    // built here is then dropped.
    const std::string after = "after payment " + std::to_string(row.pmiEnd.lastCharged);
    switch (row.pmiEnd.rule) {
        case PmiEndRule::OnRequest:
            return after + ", on request at 80%";
        case PmiEndRule::Automatic:
            return after + ", by itself at 78%";
        case PmiEndRule::Midpoint:
            return after + ", at the midpoint";
        case PmiEndRule::None:
            break;
    }
    return "none";
}

// What limits a price: "income", "cash" or "both".
std::string PriceLimitText(PriceLimit limit) {
    // SolveRow sets the limit only on a row that has a price; on others the field keeps its
    // default of Income, so this belongs in a priced figure.
    switch (limit) {
        case PriceLimit::Cash:
            return "cash";
        case PriceLimit::Both:
            return "both";
        case PriceLimit::Income:
            break;
    }
    return "income";
}

std::string RowNote(const ProgramRow& row) {
    // The missing price is tested first, as it can befall a row of any program and the notes below
    // describe a loan that was worked out.
    if (row.noPrice != NoPrice::None) {
        return NoPriceText(row);
    }
    // Tested by the ratios' rule because rows can share a program: the switch below sees only the
    // program and could not tell this row from another conventional one.
    if (row.guideline.ratios == RuleId::ConventionalCompensated) {
        return "automated underwriting may reach a total of " +
               std::to_string(kConventionalAutomatedTotal);
    }
    switch (row.guideline.program) {
        case LoanProgram::Fha:
            return "the upfront premium is financed";
        case LoanProgram::Va:
            return "the funding fee is financed; no monthly mortgage insurance";
        case LoanProgram::Conventional:
            break;
    }
    return "";
}

// One figure: its name, and per row the cell and its source. `priced`
// figures are left empty for a row without a price.
struct FigureSpec {
    const char* name;
    bool priced;
    // Takes the Writer, so the same function writes both styles; the source below does not, and
    // reads the same in each.
    std::function<std::string(const ProgramRow&, const Writer&)> cell;
    std::function<std::string(const ProgramRow&)> source;
};

// Fills the source of figures that cite no rule. Leaving `source` empty instead would make the
// call in LoanProgramFigures throw std::bad_function_call.
std::string NoSource(const ProgramRow&) {
    return "";
}

std::string RatioSource(const ProgramRow& row) {
    return Cited(row.guideline.ratios);
}

// The list is a function's static: it is built on the first call, and the reference stays good for
// later ones.
const std::vector<FigureSpec>& Specs() {
    using W = const Writer&;
    using R = const ProgramRow&;
    // The order here is the order of the figures everywhere they are shown. An entry marked false
    // is called for rows without a price as well, so its functions must check noPrice themselves
    // before they read a field that SolveRow may not have set.
    static const std::vector<FigureSpec> specs = {
        {"Ratios", false,
         [](R r, W) { return RatiosCaption(r.guideline.housing, r.guideline.total); }, RatioSource},
        {"Payment limit", false,
         [](R r, W w) {
             // SolveRow returns before it sets paymentLimit for these two reasons, and the 0 left
             // there would read as a real limit. A row refused later, such as for its score, still
             // shows its limit.
             return r.noPrice == NoPrice::Step2Refuses || r.noPrice == NoPrice::TermTooLong
                        ? std::string()
                        : w.Money(r.paymentLimit);
         },
         RatioSource},
        {"Highest price", false,
         [](R r, W w) { return r.noPrice == NoPrice::None ? w.Money(r.price) : NoPriceText(r); },
         [](R r) { return r.noPrice == NoPrice::TermTooLong ? Cited(RuleId::MostYears) : ""; }},
        {"What limits it", true, [](R r, W) { return PriceLimitText(r.limit); }, NoSource},
        {"Smallest down payment", true, [](R r, W w) { return w.Percent(r.downPermille, 10); },
         [](R r) { return Cited(DownRule(r.guideline.program)); }},
        {"Down payment", true, [](R r, W w) { return w.Money(r.down); }, NoSource},
        {"Down payment, % of price", true, [](R r, W w) { return w.Share(r.down, r.price); },
         NoSource},
        {"Closing costs", true, [](R r, W w) { return w.Money(r.closingCosts); }, NoSource},
        {"Cash to close", true, [](R r, W w) { return w.Money(r.cashToClose); }, NoSource},
        {"Base loan", true, [](R r, W w) { return w.Money(r.baseLoan); }, NoSource},
        {"Financed fee rate", true,
         [](R r, W w) {
             // Conventional loans say "none" rather than a rate of 0%. For the others the rate is
             // in hundredths of a percent, so 175 reads "1.75%".
             return r.guideline.program == LoanProgram::Conventional
                        ? std::string("none")
                        : w.Percent(r.feeBasisPoints, 100);
         },
         FeeSource},
        {"Financed fee", true, [](R r, W w) { return w.Money(r.financedFee); }, FeeSource},
        {"Total loan", true, [](R r, W w) { return w.Money(r.totalLoan); }, NoSource},
        {"Principal and interest", true, [](R r, W w) { return w.Money(r.principalAndInterest); },
         NoSource},
        {"Taxes", true, [](R r, W w) { return w.Money(r.taxes); }, NoSource},
        {"Insurance", true, [](R r, W w) { return w.Money(r.insurance); }, NoSource},
        {"HOA dues", true, [](R r, W w) { return w.Money(r.hoa); }, NoSource},
        {"Mortgage insurance", true, [](R r, W w) { return w.Money(r.mortgageInsurance); },
         InsuranceSource},
        {"Total monthly cost", true, [](R r, W w) { return w.Money(r.totalMonthly); }, NoSource},
        {"Mortgage insurance rate", true, InsuranceRate, InsuranceSource},
        {"Mortgage insurance ends", true, InsuranceEnd, InsuranceSource},
        {"PMI at 80%, on request", true, [](R r, W w) { return w.Payment(r.pmiEnd.onRequest); },
         InsuranceSource},
        {"PMI at 78%, by itself", true, [](R r, W w) { return w.Payment(r.pmiEnd.automatic); },
         InsuranceSource},
        {"PMI at the midpoint", true, [](R r, W w) { return w.Payment(r.pmiEnd.midpoint); },
         InsuranceSource},
        {"Mortgage insurance in all", true,
         [](R r, W w) { return w.Money(r.totalMortgageInsurance); }, InsuranceSource},
        {"Note", false, [](R r, W) { return RowNote(r); }, NoSource},
    };
    return specs;
}

}  // namespace

std::vector<ProgramFigure> LoanProgramFigures(const LoanProgramsResult& result, FigureStyle style) {
    std::vector<ProgramFigure> figures;
    // CompareLoanPrograms adds rows only once the status is Calculated, so there is nothing to
    // write before that.
    if (result.status != LoanProgramsStatus::Calculated) {
        return figures;
    }
    const Writer writer(style);
    // Figures are the outer loop and programs the inner one, which turns the result's one record
    // per program into one line per figure.
    for (const FigureSpec& spec : Specs()) {
        ProgramFigure figure;
        figure.name = spec.name;
        for (const ProgramRow& row : result.rows) {
            // A priced figure of a row without a price still gets an empty cell and an empty
            // source. Skipping the row instead would shift later programs one column to the left.
            const bool shown = !spec.priced || row.noPrice == NoPrice::None;
            figure.cells.push_back(shown ? spec.cell(row, writer) : std::string());
            figure.sources.push_back(shown ? spec.source(row) : std::string());
        }
        figures.push_back(std::move(figure));
    }
    return figures;
}

TextTable LoanProgramsTable(const LoanProgramsResult& result) {
    TextTable table;
    table.header.push_back("Figure");
    // The captions come from ProgramGuidelines and the cells from result.rows. They line up
    // because CompareLoanPrograms adds one row per guideline in that same order. Without a
    // calculated result the table has this header and no rows.
    for (const ProgramGuideline& guideline : ProgramGuidelines()) {
        table.header.push_back(ProgramCaption(guideline));
    }
    for (ProgramFigure& figure : LoanProgramFigures(result, FigureStyle::Shown)) {
        std::vector<std::string> row{figure.name};
        row.insert(row.end(), figure.cells.begin(), figure.cells.end());
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::string LoanProgramsStatusText(LoanProgramsStatus status) {
    switch (status) {
        case LoanProgramsStatus::NeedsCash:
            return "Type the cash you have for the down payment and closing costs: each "
                   "program's highest price follows from it.";
        case LoanProgramsStatus::NotAnAmount:
            return "The figures wait for every box to hold an amount, such as 25000.";
        case LoanProgramsStatus::TooLarge:
            return "The amounts entered are too large to calculate: the figures wait for amounts "
                   "below $1,000,000,000,000,000.";
        case LoanProgramsStatus::ClosingOutOfRange:
            // The 20 is written out, while ReadTerms checks against kMostClosingPercent; a change
            // to one needs the other.
            return "The figures wait for closing costs from 0 to 20 percent of the price, such "
                   "as 3.";
        case LoanProgramsStatus::PmiRateOutOfRange:
            return "The figures wait for a conventional PMI rate from 0 to 5 percent, such as "
                   "0.5.";
        case LoanProgramsStatus::Calculated:
            break;
    }
    return "";
}

// Fills both the "Highest price" cell and the note, so the two give the same reason. It stands
// outside the unnamed namespace because the testing header declares it.
std::string NoPriceText(const ProgramRow& row) {
    switch (row.noPrice) {
        case NoPrice::Step2Refuses:
            // SolveRow copies Step 2's message only when there is one, so the fixed sentence keeps
            // the reason from being blank.
            return row.step2Message.empty() ? "Step 2 cannot calculate this worksheet"
                                            : row.step2Message;
        case NoPrice::TermTooLong:
            return "these programs lend for at most " + std::to_string(kMostProgramYears) +
                   " years";
        case NoPrice::NeedsScore580:
            return "needs a score of 580 or more";
        case NoPrice::CostsExceedLimit:
            return "taxes, insurance and HOA dues exceed the payment limit";
        case NoPrice::BelowLeastPrice:
            // The amount repeats kLeastProgramPrice, 100,000 cents, and has to change with it.
            return "no price of $1,000.00 or more fits the cash and the payment limit";
        case NoPrice::TooLarge:
            return "too large to calculate";
        case NoPrice::None:
            break;
    }
    return "";
}

std::string LoanProgramsDisclaimer() {
    // The date is read from kRulesChecked, so the sentence follows that constant.
    return "These are general rules, as published and checked on " + std::string(kRulesChecked) +
           ", each figure with its source and date, and not a lender's offer: a lender's own "
           "limits, your credit score and the property decide the real answer. County loan "
           "limits are not checked.";
}

std::string MortgageInsuranceRulesText() {
    // The 80% and 78% are written out here and again in InsuranceEnd, so they must be changed
    // together. The FHA years come from kFhaShortPremiumYears, which InsuranceEnd uses too.
    return "Conventional PMI is charged while the loan is above 80% of the price, at the first "
           "month's amount, up to the earliest of the payment after which the balance reaches "
           "80% (it can be cancelled on request), the payment after which it is scheduled to "
           "reach 78% (it ends by itself) and the midpoint of the term. FHA's annual premium is "
           "charged monthly by HUD's periodic calculation: on the average of each year's "
           "balances by the loan's original schedule, which extra payments do not change, "
           "without the part on the financed upfront premium, for " +
           std::to_string(kFhaShortPremiumYears) + " years when the loan starts at " +
           std::to_string(kFhaShortPremiumLtvPercent) +
           "% of the price or less, otherwise for the life of the loan. VA "
           "loans have no monthly mortgage insurance. The FHA upfront premium and the VA "
           "funding fee are added to the loan.";
}

std::string LoanProgramInputsText(const LoanProgramsRequest& request) {
    const LoanProgramChoices& p = request.programs;
    const auto dollars = [](const std::string& text) {
        // An amount that cannot be held in cents gives no value, and the words take its place, in
        // line with the TooLarge status ReadBox gives it.
        const std::optional<std::int64_t> cents = AmountCents(text);
        return cents ? FormatCentsAsDollars(*cents) : std::string("too large");
    };
    // An empty cash box is told apart from an amount of zero, as ReadTerms does with NeedsCash. An
    // empty HOA box needs no such case, because it counts as 0.
    std::string text = p.cash.empty() ? "Cash not given yet" : "Cash " + dollars(p.cash);
    // Written from the number as ReadTerms reads it, not from the typed text, so the line shows
    // what the calculation used.
    text += "; closing costs " + FormatPlain(ReadAmount(p.closingPercent)) + "% of the price";
    text += p.score == CreditScore::From580 ? "; credit score 580 or more"
                                            : "; credit score 500 to 579";
    text += p.firstTimeBuyer ? "; first-time buyer" : "; not a first-time buyer";
    switch (p.vaUse) {
        case VaUse::First:
            text += "; VA funding fee for first use";
            break;
        case VaUse::Later:
            text += "; VA funding fee for later use";
            break;
        case VaUse::Exempt:
            text += "; exempt from the VA funding fee";
            break;
    }
    text += "; conventional PMI " + PmiRateText(p.conventionalPmiRate) + "% a year (an example)";
    text += "; HOA dues " + dollars(request.hoa) + " a month.";
    return text;
}

}  // namespace dwellwise
