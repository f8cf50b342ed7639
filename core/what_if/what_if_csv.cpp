#include "core/what_if/what_if_csv.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/lending/lending_rules.h"
#include "core/loan_terms.h"
#include "core/what_if/loan_program_table.h"
#include "core/what_if/what_if_texts.h"
#include "numbers/amount.h"
#include "numbers/number_format.h"
#include "numbers/utf8.h"

namespace dwellwise {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A cent text the program wrote ("$1,400.00", "0", "-$5.00") as plain
// dollars; empty when there is no figure.
std::string Plain(const std::string& text) {
    const std::optional<std::int64_t> cents = CentsOfFigure(text);
    return cents ? FormatCentsPlain(*cents) : std::string();
}

// An amount box's text as the calculations read it, as plain dollars;
// "too large" where it is too large to calculate with, as the window says.
std::string PlainAmount(const std::string& text) {
    const std::optional<std::int64_t> cents = AmountCents(text);
    return cents ? FormatCentsPlain(*cents) : std::string("too large");
}

// The length of a hidden character at the start of `text` (a control, a
// line break, a byte order mark, a bidirectional mark, embedding, override
// or isolate, a zero-width or other invisible formatting character, as
// IsHiddenCharacter lists them), or 0. A spreadsheet may skip them and still
// read what follows as a formula.
std::size_t InvisibleAt(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const Utf8Character c = DecodeUtf8(text);
    return c.length > 0 && IsHiddenCharacter(c.point) ? c.length : 0;
}

// The PMI rate box as the calculation reads it ("0.5"); "too large" when
// it cannot be calculated with.
std::string PmiRatePlain(const std::string& text) {
    const double rate = ReadPmiRate(text);
    return IsCalculable(rate) ? FormatPlain(rate) : std::string("too large");
}

// A text the user typed: a spreadsheet must show it, not run it. It is
// guarded when it begins with a tab or a carriage return, or when its first
// visible character (past blanks and the invisible ones above) begins a
// formula.
std::string UserText(const std::string& text) {
    std::string_view rest = text;
    if (!rest.empty() && (rest.front() == '\t' || rest.front() == '\r')) {
        return "'" + text;
    }
    for (;;) {
        if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) {
            rest.remove_prefix(1);
        } else if (const std::size_t skip = InvisibleAt(rest); skip > 0) {
            rest.remove_prefix(skip);
        } else {
            break;
        }
    }
    if (!rest.empty() && std::string_view("=+-@").find(rest.front()) != std::string_view::npos) {
        return "'" + text;
    }
    return text;
}

class CsvWriter {
  public:
    void record(std::initializer_list<std::string> fields) {
        record(std::span<const std::string>(fields.begin(), fields.size()));
    }

    void record(const std::vector<std::string>& fields) {
        record(std::span<const std::string>(fields));
    }

    void record(std::span<const std::string> fields) {
        int count = 0;
        for (const std::string& field : fields) {
            if (count++ > 0) {
                text_ += ',';
            }
            put(field);
        }
        for (; count < kWhatIfCsvFields; ++count) {
            text_ += ',';
        }
        // The commas above leave one field fewer than their count plus one;
        // an empty record is one empty field followed by the rest.
        if (fields.size() == 0) {
            text_.pop_back();
        }
        text_ += kLineEnd;
    }

    void section(const std::string& title, std::initializer_list<std::string> header) {
        record({title});
        record(header);
    }

    void end() { record(std::span<const std::string>()); }

    std::string take() { return std::move(text_); }

  private:
    // A NUL never reaches the file: many readers end the text there.
    void put(const std::string& field) {
        const bool quoted = field.find_first_of(",\"\r\n") != std::string::npos;
        if (quoted) {
            text_ += '"';
        }
        for (char c : field) {
            if (c == '\0') {
                continue;
            }
            if (c == '"') {
                text_ += '"';
            }
            text_ += c;
        }
        if (quoted) {
            text_ += '"';
        }
    }

    std::string text_;
};

// The figures of a run and the reason when there are none.
struct RangeFields {
    std::string standardPayment, standardPrice, flexiblePrice, note;
};

RangeFields FieldsOf(const PriceRange& range) {
    RangeFields fields;
    if (range.outcome == QualificationOutcome::Qualified) {
        fields.standardPayment = Plain(range.standardPayment);
    }
    if (range.HasPrices()) {
        fields.standardPrice = Plain(range.standardPrice);
        fields.flexiblePrice = Plain(range.flexiblePrice);
    } else {
        fields.note = PriceRangeText(range);
    }
    return fields;
}

std::string LinesText(const std::vector<std::size_t>& lines) {
    std::string text;
    for (std::size_t line : lines) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(line);
    }
    return text;
}

void WriteChoices(CsvWriter& csv, const WhatIfRequest& request) {
    const LoanChoices& c = request.choices;
    csv.section("Values used",
                {"Source", "Term years", "APR", "Taxes", "Insurance", "Down payment",
                 "Mortgage ratio", "Mortgage and debts ratio", "HOA dues", "PMI rate"});
    csv.record({request.fromStep3 ? "Step 3" : "Step 3 starting values", YearsText(c.years),
                AprText(c.aprEighths), PlainAmount(c.taxes), PlainAmount(c.insurance),
                PlainAmount(c.downPayment), std::to_string(request.ratios.mortgage),
                std::to_string(request.ratios.mortgageAndDebts), PlainAmount(request.hoa),
                PmiRatePlain(request.pmiRate)});
    csv.end();
}

void WriteDebts(CsvWriter& csv, const DebtsToClear& debts) {
    csv.section("Debts to clear",
                {"Line", "Creditor", "Payment", "Standard payment", "Price at standard payment",
                 "Price at flexible payment", "Standard payment change",
                 "Price change at standard payment", "Price change at flexible payment", "Note"});
    const RangeFields before = FieldsOf(debts.before);
    csv.record({"", "As entered", "", before.standardPayment, before.standardPrice,
                before.flexiblePrice, "", "", "", before.note});
    for (const ClearedLine& line : debts.lines) {
        const RangeFields after = FieldsOf(line.after);
        csv.record({std::to_string(line.line), UserText(line.creditor), Plain(line.payment),
                    after.standardPayment, after.standardPrice, after.flexiblePrice,
                    Plain(line.standardPaymentGain), Plain(line.standardPriceGain),
                    Plain(line.flexiblePriceGain), after.note});
    }
    csv.end();

    const ClearingPlan& plan = debts.plan;
    csv.section("Clearing plan",
                {"Status", "Lines", "Creditors", "Total payment", "Debts to drop by",
                 "Price at standard payment", "Price at flexible payment", "Note"});
    if (debts.before.outcome != QualificationOutcome::Qualified) {
        csv.record({"Not calculated", "", "", "", "", "", "", PriceRangeText(debts.before)});
    } else if (plan.status == ClearingPlanStatus::NotNeeded) {
        csv.record({"Not needed"});
    } else {
        std::string creditors;
        for (const std::string& name : PlanLineNames(debts)) {
            creditors += (creditors.empty() ? "" : "; ") + name;
        }
        const RangeFields after = FieldsOf(plan.after);
        csv.record({"Clear these lines", LinesText(plan.lines), UserText(creditors),
                    Plain(plan.totalPayment), Plain(plan.amount), after.standardPrice,
                    after.flexiblePrice, after.note});
    }
    csv.end();
}

void WriteGrid(CsvWriter& csv, const ScenarioGrid& grid) {
    csv.section("Home prices by term and APR",
                {"Term years", "APR", "Current", "Price at standard payment",
                 "Price at flexible payment", "Note"});
    for (const ScenarioCell& cell : grid.cells) {
        const bool priced = cell.status == HomePriceStatus::Calculated;
        csv.record({YearsText(cell.years), AprText(cell.aprEighths), cell.current ? "yes" : "",
                    priced ? Plain(cell.standardPrice) : "",
                    priced ? Plain(cell.flexiblePrice) : "",
                    priced ? "" : PriceRangeText(cell.status, {}, {})});
    }
    csv.end();
}

void WriteGuidelines(CsvWriter& csv, const std::vector<GuidelineRow>& rows) {
    csv.section("Guidelines",
                {"Guideline", "Ratios", "For comparison", "Payment with debts",
                 "Payment with no debts", "Price with debts", "Price with no debts", "Note"});
    for (const GuidelineRow& row : rows) {
        const GuidelineRange& range = row.range;
        const bool priced = range.HasPrices();
        csv.record({row.name, row.ratios, row.lender ? "yes" : "", Plain(range.paymentWithDebts),
                    Plain(range.paymentWithoutDebts), priced ? Plain(range.priceWithDebts) : "",
                    priced ? Plain(range.priceWithoutDebts) : "",
                    priced ? "" : PriceRangeText(range)});
    }
    csv.end();
}

void WriteFullCost(CsvWriter& csv, const WhatIfComparison& comparison) {
    csv.section(
        "Full monthly cost",
        {"End", "Payment", "Price without HOA and PMI", "Price with the full cost", "PMI applies",
         "Principal and interest", "Taxes", "Insurance", "HOA dues", "PMI", "Total", "Note"});
    const PriceRange& plain = comparison.debts.before;
    const FullCostResult& full = comparison.fullCost;
    const bool solved = plain.outcome == QualificationOutcome::Qualified &&
                        full.status == FullCostStatus::Calculated;
    // The ends by their source: the standard payment (lblmq) can be above
    // the flexible one (lblmq2).
    const struct {
        const char* name;
        const char* source;
        const std::string& payment;
        const std::string& plainPrice;
        const FullCostEnd& full;
    } ends[] = {
        {"Standard payment", "standard", plain.standardPayment, plain.standardPrice, full.standard},
        {"Flexible payment", "flexible", plain.flexiblePayment, plain.flexiblePrice, full.flexible},
    };
    const std::string note = plain.outcome != QualificationOutcome::Qualified
                                 ? PriceRangeText(plain)
                                 : FullCostStatusText(full.status);
    for (const auto& end : ends) {
        const std::string plainPrice = plain.HasPrices() ? Plain(end.plainPrice) : "";
        if (!solved) {
            csv.record(
                {end.name, Plain(end.payment), plainPrice, "", "", "", "", "", "", "", "", note});
            continue;
        }
        const FullCostEnd& f = end.full;
        csv.record({end.name, Plain(end.payment), plainPrice, FormatCentsPlain(f.priceCents),
                    f.pmiApplies ? "yes" : "no", Plain(f.principalAndInterest), Plain(f.taxes),
                    Plain(f.insurance), Plain(f.hoa), Plain(f.pmi), Plain(f.total),
                    TwentyPercentNote(end.source, f)});
    }
}

// The loan programs stand transposed, figures down and programs across, as
// the window shows them: five programs and a figure's name and sources fit
// the record's width, where a row per program would need some twenty fields.
void WriteLoanPrograms(CsvWriter& csv, const WhatIfRequest& request,
                       const LoanProgramsResult& result) {
    csv.record({"Loan programs"});
    csv.record({"Inputs", LoanProgramInputsText(
                              {request.sheet, request.choices, request.hoa, request.programs})});
    std::vector<std::string> header = {"Figure"};
    for (const ProgramGuideline& program : ProgramGuidelines()) {
        header.emplace_back(program.name);
    }
    header.emplace_back("Source");
    csv.record(header);
    if (result.status != LoanProgramsStatus::Calculated) {
        csv.record({"Note", LoanProgramsStatusText(result.status)});
        return;
    }
    for (const ProgramFigure& figure : LoanProgramFigures(result, FigureStyle::Plain)) {
        std::vector<std::string> fields = {figure.name};
        fields.insert(fields.end(), figure.cells.begin(), figure.cells.end());
        // The same rule often stands behind every program's cell.
        std::vector<std::string> sources;
        for (const std::string& source : figure.sources) {
            if (!source.empty() &&
                std::find(sources.begin(), sources.end(), source) == sources.end()) {
                sources.push_back(source);
            }
        }
        std::string joined;
        for (const std::string& source : sources) {
            joined += (joined.empty() ? "" : "; ") + source;
        }
        fields.push_back(std::move(joined));
        csv.record(fields);
    }
    // Not "Note": the figures' own last record is the programs' notes.
    csv.record({"About these rules", LoanProgramsDisclaimer(), MortgageInsuranceRulesText()});
}

}  // namespace

std::string WhatIfCsv(const WhatIfRequest& request, const WhatIfComparison& comparison) {
    CsvWriter csv;
    WriteChoices(csv, request);
    WriteDebts(csv, comparison.debts);
    WriteGrid(csv, comparison.grid);
    WriteGuidelines(csv, comparison.guidelines);
    WriteFullCost(csv, comparison);
    csv.end();
    WriteLoanPrograms(csv, request, comparison.programs);
    return csv.take();
}

}  // namespace dwellwise
