// The ends of a range in the What If tables and CSV are named for what they
// are. Step 2's first payment (the standard one, lblmq) is the lower end at
// the usual ratios, but from a mortgage ratio of 30 it can be the higher:
// a column must then not call it the lowest.
#include "core/what_if/what_if_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/what_if/what_if_csv.h"
#include "numbers/amount.h"
#include "sheet_with.h"

namespace dwellwise {
namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Names that say which end is the lower or the higher one.
bool NamesAnOrder(const std::string& heading) {
    const std::string lower = Lower(heading);
    for (const char* word : {"lowest", "highest", "lower", "upper"}) {
        if (lower.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int Column(const TextTable& table, const std::string& name) {
    const auto at = std::find(table.header.begin(), table.header.end(), name);
    EXPECT_NE(at, table.header.end()) << name;
    return static_cast<int>(at - table.header.begin());
}

const std::vector<std::string>* Row(const TextTable& table, const std::string& name) {
    for (const std::vector<std::string>& row : table.rows) {
        if (row.front() == name) {
            return &row;
        }
    }
    ADD_FAILURE() << "no row " << name;
    return nullptr;
}

// Dollars as the CSV writes them: "$1,450.00" -> "1450.00".
std::string PlainDollars(std::string text) {
    std::erase(text, '$');
    std::erase(text, ',');
    return text.front() == '.' ? "0" + text : text;
}

// Every mortgage ratio, on worksheets where the standard payment is below,
// equal to and above the flexible one: each column shows the end its name
// says, as Step 2 and Step 3 show it by hand.
TEST(WhatIfEnds, NamedForWhatTheyAreAtEveryRatio) {
    const std::vector<Worksheet> sheets = {
        DefaultWorksheet(),     // 1,300.00 and 1,450.00 at 28/36
        SheetWith("5000", {}),  // no debts: 28% to 33% against 29%
        SheetWith("7321.45", {"410.10", "99.99", "12.01"}),
        SheetWith("5000", {"1500"}),  // the debts bind both guidelines alike
    };
    int flipped = 0;
    for (const Worksheet& sheet : sheets) {
        for (int mortgage = kMortgageRatios.minimum; mortgage <= kMortgageRatios.maximum;
             ++mortgage) {
            const DebtRatios ratios{mortgage, mortgage + 8};
            SCOPED_TRACE(sheet.income + " at " + std::to_string(ratios.mortgage) + "/" +
                         std::to_string(ratios.mortgageAndDebts));
            const QualificationResult step2 = QualifyPayment(sheet, ratios);
            ASSERT_EQ(step2.outcome, QualificationOutcome::Qualified);
            const LoanChoices choices;
            const HomePriceResult step3 =
                CalculateHomePrices(HomePriceInputsFor(step2.lblmq, step2.lblmq2, choices));
            ASSERT_EQ(step3.status, HomePriceStatus::Calculated);
            flipped += ReadAmount(step2.lblmq) > ReadAmount(step2.lblmq2) ? 1 : 0;

            WhatIfRequest request;
            request.sheet = sheet;
            request.ratios = ratios;
            const WhatIfComparison comparison = CompareWhatIf(request);
            const std::vector<TextTable> tables = {
                DebtsTable(comparison.debts), GridTable(comparison.grid),
                GuidelinesTable(comparison.guidelines), FullCostTable(comparison.fullCost)};
            for (const TextTable& table : tables) {
                for (const std::string& heading : table.header) {
                    EXPECT_FALSE(NamesAnOrder(heading)) << heading;
                }
            }

            // The full cost without HOA and PMI: each column is Step 3's end.
            const TextTable& full = tables[3];
            const std::vector<std::string>* payment = Row(full, "Payment");
            const std::vector<std::string>* price = Row(full, "Home price");
            ASSERT_TRUE(payment && price);
            const int standard = Column(full, "At the standard payment");
            const int flexible = Column(full, "At the flexible payment");
            EXPECT_EQ((*payment)[standard], step2.lblmq);
            EXPECT_EQ((*payment)[flexible], step2.lblmq2);
            EXPECT_EQ((*price)[standard], step3.lowerPrice);
            EXPECT_EQ((*price)[flexible], step3.upperPrice);

            // The grid's current cell reads in Step 3's order, as its window.
            const TextTable& grid = tables[1];
            EXPECT_EQ(grid.rows[grid.markedRow][grid.markedColumn],
                      step3.lowerPrice + " to " + step3.upperPrice);

            // The CSV: its header records name no order either, and the
            // full-cost rows are Step 3's ends by their source.
            const std::string csv = WhatIfCsv(request, comparison);
            for (const char* heading : {"Lowest", "Highest", "Lower", "Upper"}) {
                EXPECT_EQ(csv.find(heading), std::string::npos) << heading;
            }
            const std::string standardRow = "\r\nStandard payment," + PlainDollars(step2.lblmq) +
                                            "," + PlainDollars(step3.lowerPrice) + "," +
                                            PlainDollars(step3.lowerPrice) + ",";
            const std::string flexibleRow = "\r\nFlexible payment," + PlainDollars(step2.lblmq2) +
                                            "," + PlainDollars(step3.upperPrice) + "," +
                                            PlainDollars(step3.upperPrice) + ",";
            EXPECT_NE(csv.find(standardRow), std::string::npos) << standardRow;
            EXPECT_NE(csv.find(flexibleRow), std::string::npos) << flexibleRow;
        }
    }
    // The worksheets tell the two namings apart.
    EXPECT_GE(flipped, 4);
}

// Money, changes, percents and ratios stand right; words, counts and names
// stand left, whatever character they begin with.
TEST(WhatIfTables, WhichCellsAreFigures) {
    struct Case {
        const char* cell;
        bool figure;
    };
    const Case cases[] = {
        {"$1,400.00", true},
        {"$.00", true},
        {"$1,300.00 to $1,550.00", true},
        {"$.00 (20% down)", true},
        {"+$100.00", true},
        {"-$5.00", true},
        {"3.5%", true},
        {"10.62%", true},
        {"0.5% a year", true},
        {"28/36", true},
        {"40/50", true},
        {"", false},
        {"income", false},
        {"total 41", false},
        {"none", false},
        {"payment 80", false},
        {"1", false},
        {"30 years", false},
        {"41 (back-end only)", true},
        {"2020 Honda", false},
        {"1st Bank", false},
        {"3M Credit", false},
        {"-", false},
        {"$", false},
        {"$ Store", false},
        {"28/", false},
        {"%", false},
        {"-Visa", false},
        {"Taxes and insurance exceed the payment", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsFigureCell(c.cell), c.figure) << '"' << c.cell << '"';
    }
}

}  // namespace
}  // namespace dwellwise
