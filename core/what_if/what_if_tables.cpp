/*
 * Lays the comparison's results out as text tables, and tells which cells hold figures rather than
 * words. The table builders do no pricing: they pick texts already computed, and where a run has
 * no result they put its reason in a cell that would have held a figure. Rows are padded with
 * empty cells so that they stay as wide as their header.
 */
#include "core/what_if/what_if_tables.h"

#include <string_view>

#include "core/what_if/what_if_texts.h"

namespace dwellwise {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Moves `at` past a number's digits, commas and point; whether it passed a
// digit.
bool SkipNumber(std::string_view word, std::size_t& at) {
    // Tracked apart from `at`, because a lone comma or point moves `at` without being a number.
    bool digits = false;
    while (at < word.size() && (IsDigit(word[at]) || word[at] == ',' || word[at] == '.')) {
        digits = digits || IsDigit(word[at]);
        ++at;
    }
    return digits;
}

}  // namespace

// Judges a cell by its first word, read in a fixed order: sign, dollar sign, number, then a
// percent sign or a second number after a slash. A bare number is not enough: "+$50.00", "6.5%"
// and "28/36" are figures, but "30" alone is not.
bool IsFigureCell(const std::string& cell) {
    // Without a blank, find returns npos and the word is the whole cell. In "$900.00 to $950.00"
    // only "$900.00" is examined.
    const std::string_view word = std::string_view(cell).substr(0, cell.find(' '));
    std::size_t at = 0;
    const bool sign = at < word.size() && (word[at] == '+' || word[at] == '-');
    at += sign ? 1 : 0;
    const bool money = at < word.size() && word[at] == '$';
    at += money ? 1 : 0;
    if (!SkipNumber(word, at)) {
        return false;
    }
    bool unit = false;
    // A dollar amount takes no unit, so the "%" of "$5%" stays unread and fails the whole-word
    // test below.
    if (!money && at < word.size() && word[at] == '%') {
        unit = true;
        ++at;
    } else if (!money && at < word.size() && word[at] == '/') {
        ++at;
        unit = SkipNumber(word, at);
    }
    // The whole word is the figure: "3M" and "1st" are names.
    if (at != word.size()) {
        return false;
    }
    // A number followed by a bracketed note counts as well: in "41 (back-end only)" the word has 2
    // characters and cell[3] is the bracket.
    const bool noted = cell.size() > word.size() + 1 && cell[word.size() + 1] == '(';
    return sign || money || unit || noted;
}

// Every row starts with three cells, and each branch adds six more to match the nine headings. The
// further the run after clearing the line got, the more of the six are filled.
TextTable DebtsTable(const DebtsToClear& debts) {
    TextTable table;
    table.header = {"Line",
                    "Creditor",
                    "Payment",
                    "Standard payment",
                    "Payment change",
                    "Price at standard payment",
                    "Standard price change",
                    "Price at flexible payment",
                    "Flexible price change"};
    for (const ClearedLine& line : debts.lines) {
        std::vector<std::string> row = {std::to_string(line.line), line.creditor, line.payment};
        const PriceRange& after = line.after;
        // Tested before HasPrices because a refused run has no payment to show either; its reason
        // takes the payment's place.
        if (after.outcome != QualificationOutcome::Qualified) {
            row.insert(row.end(), {PaymentRangeText(after), "", "", "", "", ""});
        } else if (!after.HasPrices()) {
            row.insert(row.end(), {after.standardPayment, SignedChange(line.standardPaymentGain),
                                   PriceRangeText(after), "", "", ""});
        } else {
            row.insert(row.end(), {after.standardPayment, SignedChange(line.standardPaymentGain),
                                   after.standardPrice, SignedChange(line.standardPriceGain),
                                   after.flexiblePrice, SignedChange(line.flexiblePriceGain)});
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

TextTable GridTable(const ScenarioGrid& grid) {
    TextTable table;
    table.header.push_back("Term");
    for (int eighths : grid.aprEighths) {
        table.header.push_back(AprCaption(eighths));
    }
    for (std::size_t r = 0; r < grid.years.size(); ++r) {
        std::vector<std::string> row = {TermCaption(grid.years[r])};
        for (std::size_t c = 0; c < grid.aprEighths.size(); ++c) {
            const ScenarioCell& cell = grid.At(r, c);
            row.push_back(PriceRangeText(cell.status, cell.standardPrice, cell.flexiblePrice));
            // At most one cell matches, as the grid holds each term and APR once. If none does,
            // the table's marks keep their initial values.
            if (cell.current) {
                table.markedRow = static_cast<int>(r);
                // Column 0 holds the term, so the APR at index 2 is table column 3; rows need no
                // shift because the header is stored apart.
                table.markedColumn = static_cast<int>(c + 1);
            }
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

TextTable GuidelinesTable(const std::vector<GuidelineRow>& rows) {
    TextTable table;
    table.header = {"Guideline", "Ratios", "Payment with your debts", "Payment with no debts",
                    "Home price with your debts to with none"};
    for (const GuidelineRow& g : rows) {
        const GuidelineRange& range = g.range;
        // When qualified but without prices, the payments still appear and only the last column
        // gives the reason.
        const bool qualified = range.outcome == QualificationOutcome::Qualified;
        // Unqualified, the price range's text is Step 2's refusal.
        table.rows.push_back({g.lender ? g.name + " (for comparison)" : g.name, g.ratios,
                              qualified ? range.paymentWithDebts : PriceRangeText(range),
                              qualified ? range.paymentWithoutDebts : "", PriceRangeText(range)});
    }
    return table;
}

TextTable FullCostTable(const FullCostResult& full) {
    TextTable table;
    table.header = {"", "At the standard payment", "At the flexible payment"};
    // Without a calculated price the table keeps its header and has no rows.
    if (full.status != FullCostStatus::Calculated || full.standard.price.empty()) {
        return table;
    }
    // The note explains a PMI figure at an end where PMI doesn't apply. IsFigureCell still accepts
    // the cell, even for a plain "0", because of the bracket.
    const auto pmi = [](const FullCostEnd& end) {
        return end.pmiApplies ? end.pmi : end.pmi + " (20% down)";
    };
    table.rows = {
        {"Payment", full.standard.payment, full.flexible.payment},
        {"Home price", full.standard.price, full.flexible.price},
        {"Principal and interest", full.standard.principalAndInterest,
         full.flexible.principalAndInterest},
        {"Taxes", full.standard.taxes, full.flexible.taxes},
        {"Insurance", full.standard.insurance, full.flexible.insurance},
        {"HOA dues", full.standard.hoa, full.flexible.hoa},
        {"PMI", pmi(full.standard), pmi(full.flexible)},
        {"Total monthly cost", full.standard.total, full.flexible.total},
    };
    return table;
}

// The worksheet's refusal is checked first, since SolveFullCostFor then returns a default result
// whose status says nothing about the reason.
std::string FullCostRangeText(const PriceRange& plain, const FullCostResult& full) {
    if (plain.outcome != QualificationOutcome::Qualified) {
        return PriceRangeText(plain);
    }
    if (full.status != FullCostStatus::Calculated) {
        return FullCostStatusText(full.status);
    }
    return full.standard.price + " to " + full.flexible.price;
}

}  // namespace dwellwise
