#include "core/what_if/what_if_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace dwellwise {
namespace {

using Record = std::vector<std::string>;

// Reads RFC 4180 text: quoted fields may hold commas, quotes (doubled) and
// line breaks; every record ends in CR LF.
std::vector<Record> ParseCsv(const std::string& text) {
    std::vector<Record> records(1, Record(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = records.back().back();
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            records.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            records.emplace_back(1);
            ++i;
        } else {
            field += c;
        }
    }
    EXPECT_FALSE(quoted) << "a quoted field is not closed";
    EXPECT_EQ(records.back(), Record(1)) << "the last record does not end in CR LF";
    records.pop_back();
    return records;
}

std::string CsvOf(const WhatIfRequest& request) {
    return WhatIfCsv(request, CompareWhatIf(request));
}

// The built-in worksheet from Step 2 with HOA dues of 150 and PMI at 0.5%:
// clearing the car payment alone brings the full standard payment.
TEST(WhatIfCsv, BuiltInWorksheetFromStep2) {
    WhatIfRequest request;
    request.sheet = DefaultWorksheet();
    request.hoa = "150";
    request.pmiRate = "0.5";
    const std::string expected =
        "Values used,,,,,,,,,,,\r\n"
        "Source,Term years,APR,Taxes,Insurance,Down payment,Mortgage ratio,Mortgage and "
        "debts ratio,HOA dues,PMI rate,,\r\n"
        "Step 3 starting values,30,5.5,200.00,100.00,0.00,28,36,150.00,0.5,,\r\n"
        ",,,,,,,,,,,\r\n"
        "Debts to clear,,,,,,,,,,,\r\n"
        "Line,Creditor,Payment,Standard payment,Price at standard payment,Price at "
        "flexible payment,Standard payment change,Price change at standard payment,Price "
        "change at flexible payment,Note,,\r\n"
        ",As entered,,1300.00,176121.76,202540.03,,,,,,\r\n"
        "1,Car Payment,300.00,1400.00,193733.94,202540.03,100.00,17612.18,0.00,,,\r\n"
        "2,Visa,50.00,1350.00,184927.85,202540.03,50.00,8806.09,0.00,,,\r\n"
        "3,Student Loan,50.00,1350.00,184927.85,202540.03,50.00,8806.09,0.00,,,\r\n"
        "4,Mastercard,25.00,1325.00,180524.81,202540.03,25.00,4403.05,0.00,,,\r\n"
        "5,Store Credit Card,75.00,1375.00,189330.90,202540.03,75.00,13209.14,0.00,,,\r\n"
        ",,,,,,,,,,,\r\n"
        "Clearing plan,,,,,,,,,,,\r\n"
        "Status,Lines,Creditors,Total payment,Debts to drop by,Price at standard "
        "payment,Price at flexible payment,Note,,,,\r\n"
        "Clear these lines,1,Car Payment,300.00,100.00,193733.94,202540.03,,,,,\r\n"
        ",,,,,,,,,,,\r\n"
        "Home prices by term and APR,,,,,,,,,,,\r\n"
        "Term years,APR,Current,Price at standard payment,Price at flexible "
        "payment,Note,,,,,,\r\n"
        "15,4.5,,130720.10,150328.12,,,,,,,\r\n"
        "15,5,,126455.24,145423.53,,,,,,,\r\n"
        "15,5.5,,122386.52,140744.50,,,,,,,\r\n"
        "15,6,,118503.51,136279.04,,,,,,,\r\n"
        "15,6.5,,114796.41,132015.87,,,,,,,\r\n"
        "20,4.5,,158065.44,181775.25,,,,,,,\r\n"
        "20,5,,151525.31,174254.11,,,,,,,\r\n"
        "20,5.5,,145372.65,167178.55,,,,,,,\r\n"
        "20,6,,139580.77,160517.89,,,,,,,\r\n"
        "20,6.5,,134125.00,154243.75,,,,,,,\r\n"
        "30,4.5,,197361.16,226965.33,,,,,,,\r\n"
        "30,5,,186281.62,214223.86,,,,,,,\r\n"
        "30,5.5,yes,176121.76,202540.03,,,,,,,\r\n"
        "30,6,,166791.61,191810.36,,,,,,,\r\n"
        "30,6.5,,158210.82,181942.44,,,,,,,\r\n"
        ",,,,,,,,,,,\r\n"
        "Guidelines,,,,,,,,,,,\r\n"
        "Guideline,Ratios,For comparison,Payment with debts,Payment with no debts,Price "
        "with debts,Price with no debts,Note,,,,\r\n"
        "Standard,28/36,,1300.00,1400.00,176121.76,193733.94,,,,,\r\n"
        "Flexible,29/41,,1450.00,1450.00,202540.03,202540.03,,,,,\r\n"
        "Lender guideline,31/43,yes,1550.00,1550.00,220152.20,220152.20,,,,,\r\n"
        "Lender guideline,41 (back-end only),yes,1550.00,2050.00,220152.20,308213.09,,,,,\r\n"
        ",,,,,,,,,,,\r\n"
        "Full monthly cost,,,,,,,,,,,\r\n"
        "End,Payment,Price without HOA and PMI,Price with the full cost,PMI "
        "applies,Principal and interest,Taxes,Insurance,HOA dues,PMI,Total,Note\r\n"
        "Standard "
        "payment,1300.00,176121.76,139468.72,yes,791.89,200.00,100.00,150.00,58.11,1300.00,\r\n"
        "Flexible "
        "payment,1450.00,202540.03,164080.84,yes,931.63,200.00,100.00,150.00,68.37,1450.00,\r\n"
        ",,,,,,,,,,,\r\n"
        "Loan programs,,,,,,,,,,,\r\n"
        "Inputs,Cash not given yet; closing costs 3% of the price; credit score 580 or more; "
        "first-time buyer; VA funding fee for first use; conventional PMI 0.5% a year (an "
        "example); HOA dues $150.00 a month.,,,,,,,,,,\r\n"
        "Figure,Conventional,Conventional with compensating factors,FHA,FHA with two "
        "compensating factors,VA,Source,,,,,\r\n"
        "Note,Type the cash you have for the down payment and closing costs: each program's "
        "highest price follows from it.,,,,,,,,,,\r\n";

    EXPECT_EQ(CsvOf(request), expected);
}

// The records of the loan programs section, from its title to the end.
std::vector<Record> LoanProgramRecords(const WhatIfRequest& request) {
    std::vector<Record> records = ParseCsv(CsvOf(request));
    const auto title = std::find_if(records.begin(), records.end(),
                                    [](const Record& r) { return r[0] == "Loan programs"; });
    EXPECT_NE(title, records.end());
    return {title, records.end()};
}

// With the cash, a record per figure follows the header: the figure, a
// field for each program in the header's order and the sources behind the
// cells, each rule once however many programs it stands behind.
TEST(WhatIfCsv, LoanProgramsFiguresDownProgramsAcross) {
    WhatIfRequest request;
    request.sheet = DefaultWorksheet();
    request.programs.cash = "25000";
    const std::vector<Record> records = LoanProgramRecords(request);
    ASSERT_GE(records.size(), 5U);
    EXPECT_EQ(records[1][1].substr(0, 22), "Cash $25,000.00; closi");
    EXPECT_EQ(records[2],
              (Record{"Figure", "Conventional", "Conventional with compensating factors", "FHA",
                      "FHA with two compensating factors", "VA", "Source", "", "", "", "", ""}));
    const auto find = [&records](const std::string& name) {
        const auto it = std::find_if(records.begin(), records.end(),
                                     [&name](const Record& r) { return r[0] == name; });
        return it == records.end() ? Record(kWhatIfCsvFields) : *it;
    };
    // The built-in worksheet at 28/36 with $25,000, checked by hand for
    // conventional: 3% closing is 5507.22, the loan 164081.19 pays 931.63
    // and PMI 68.37, with taxes and insurance 1300.00, the payment limit.
    EXPECT_EQ(find("Highest price"), (Record{"Highest price", "183573.97", "255260.66", "220285.82",
                                             "290850.48", "234853.97", "", "", "", "", "", ""}));
    EXPECT_EQ(find("Cash to close"), (Record{"Cash to close", "25000.00", "25000.00", "25000.00",
                                             "25000.00", "25000.00", "", "", "", "", "", ""}));
    const Record fee = find("Financed fee");
    EXPECT_EQ(fee[1], "0.00");
    EXPECT_EQ(fee[3], "3533.15");
    EXPECT_EQ(fee[6],
              "FHA upfront premium: 1.75% of the base loan, financed (HUD Mortgagee Letter "
              "2023-05, from 20 March 2023); VA funding fee: below 5% down 2.15% first use, 3.3% "
              "later; 5% down 1.5%; 10% down 1.25%; exempt none (VA Circular 26-23-06, from 7 "
              "April 2023)");
    const Record& note = records.back();
    EXPECT_EQ(note[0], "About these rules");
    EXPECT_EQ(note[1].substr(0, 26), "These are general rules, a");
    EXPECT_EQ(note[2].substr(0, 32), "Conventional PMI is charged whil");
    for (const Record& record : records) {
        EXPECT_EQ(record.size(), static_cast<std::size_t>(kWhatIfCsvFields));
    }
}

// Until the section can compute, its note says what it waits for and no
// figure follows the header.
TEST(WhatIfCsv, LoanProgramsNoteWhatTheyNeed) {
    const struct {
        const char* cash;
        const char* closing;
        const char* pmi;
        const char* note;
    } cases[] = {
        {"", "3", "0.5",
         "Type the cash you have for the down payment and closing costs: each program's highest "
         "price follows from it."},
        {"abc", "3", "0.5", "The figures wait for every box to hold an amount, such as 25000."},
        {"25000", "21", "0.5",
         "The figures wait for closing costs from 0 to 20 percent of the price, such as 3."},
        {"25000", "3", "5.1",
         "The figures wait for a conventional PMI rate from 0 to 5 percent, such as 0.5."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        WhatIfRequest request;
        request.sheet = DefaultWorksheet();
        request.programs.cash = c.cash;
        request.programs.closingPercent = c.closing;
        request.programs.conventionalPmiRate = c.pmi;
        const std::vector<Record> records = LoanProgramRecords(request);
        ASSERT_EQ(records.size(), 4U);
        EXPECT_EQ(records[2][0], "Figure");
        EXPECT_EQ(records[3][0], "Note");
        EXPECT_EQ(records[3][1], c.note);
    }
}

// Names are the user's: whatever they hold, each stays one field and reads
// back as typed, less any NUL, and none starts a formula, even behind
// characters a spreadsheet skips.
TEST(WhatIfCsv, CreditorNamesStayOneFieldAndNeverAFormula) {
    using namespace std::string_literals;
    struct NameCase {
        std::string typed;
        std::string read;
    };
    const std::vector<NameCase> cases = {
        {"Car, truck", "Car, truck"},
        {"The \"Big\" Card", "The \"Big\" Card"},
        {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
        {"+1 Bank", "'+1 Bank"},
        {"-Store", "'-Store"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tTab", "'\tTab"},
        {"\r=1+1", "'\r=1+1"},
        {"\n=1+1", "'\n=1+1"},
        {"\0=1+1"s, "'=1+1"},
        {"Car\0Loan"s, "CarLoan"},
        {"\xE2\x80\x8F=1+1", "'\xE2\x80\x8F=1+1"},        // right-to-left mark
        {"\xEF\xBB\xBF+1 Bank", "'\xEF\xBB\xBF+1 Bank"},  // byte order mark
        {"\xE2\x81\xA6\xE2\x80\x8B@SUM(A1)",
         "'\xE2\x81\xA6\xE2\x80\x8B@SUM(A1)"},  // an isolate and a zero-width space
        // Every character the terminal's messages show as "?" is skipped here
        // too.
        {"\xC2\xAD=1+1", "'\xC2\xAD=1+1"},                          // soft hyphen
        {"\xE2\x80\xA8-Store", "'\xE2\x80\xA8-Store"},              // line separator
        {"\x01+1 Bank", "'\x01+1 Bank"},                            // a C0 control
        {"\xF3\xA0\x80\x81@SUM(A1)", "'\xF3\xA0\x80\x81@SUM(A1)"},  // a tag character
        {" -Store", "' -Store"},
        {"Bank -1", "Bank -1"},
        {"Line\nbreak", "Line\nbreak"},
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA Bank",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA Bank"},
        {"", ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.read);
        WhatIfRequest request;
        request.sheet = DefaultWorksheet();
        request.sheet.lines[0].description = c.typed;
        const std::string csv = CsvOf(request);
        EXPECT_EQ(csv.find('\0'), std::string::npos);
        const std::vector<Record> records = ParseCsv(csv);
        bool found = false;
        for (const Record& record : records) {
            EXPECT_EQ(record.size(), static_cast<std::size_t>(kWhatIfCsvFields));
            if (record.size() > 1 && record[0] == "1" && record[2] == "300.00") {
                EXPECT_EQ(record[1], c.read);
                found = true;
            }
        }
        EXPECT_TRUE(found);
    }
}

// Every figure is the program's own text: a PMI rate is written as the
// calculation reads it, never as a 302-digit number.
TEST(WhatIfCsv, ThePmiRateAsTheCalculationReadsIt) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"1e-300", "0"}, {"0.0005", "0.001"}, {"", "0"}, {"2.5", "2.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        WhatIfRequest request;
        request.sheet = DefaultWorksheet();
        request.pmiRate = c.typed;
        const std::vector<Record> records = ParseCsv(CsvOf(request));
        ASSERT_GE(records.size(), 3U);
        ASSERT_EQ(records[1][9], "PMI rate");
        EXPECT_EQ(records[2][9], c.written);
    }
}

// A value too large to calculate with says so, where an empty field would
// read as a box left empty.
TEST(WhatIfCsv, ValuesUsedSayWhatIsTooLarge) {
    const struct {
        std::string WhatIfRequest::*box;  // nullptr: the taxes, in the choices
        const char* typed;
        std::size_t field;
        const char* written;
    } cases[] = {
        {nullptr, "1e15", 3, "too large"},
        {nullptr, "1e400", 3, "too large"},
        {nullptr, "99999999999999.5", 3, "99999999999999.50"},
        {&WhatIfRequest::hoa, "1e15", 8, "too large"},
        {&WhatIfRequest::pmiRate, "1e400", 9, "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        WhatIfRequest request;
        request.sheet = DefaultWorksheet();
        (c.box == nullptr ? request.choices.taxes : request.*c.box) = c.typed;
        const std::vector<Record> records = ParseCsv(CsvOf(request));
        ASSERT_GE(records.size(), 3U);
        EXPECT_EQ(records[2][c.field], c.written);
    }
}

// Where a figure cannot be had the field is empty and the note says why;
// every record keeps its width.
TEST(WhatIfCsv, MissingFiguresAreEmptyWithTheReason) {
    WhatIfRequest request;
    request.sheet = DefaultWorksheet();
    request.choices.taxes = "1400";  // above the lower end of the payment range
    const std::vector<Record> records = ParseCsv(CsvOf(request));
    bool sawAsEntered = false, sawFullCost = false;
    for (const Record& record : records) {
        ASSERT_EQ(record.size(), static_cast<std::size_t>(kWhatIfCsvFields));
        if (record[1] == "As entered") {
            sawAsEntered = true;
            EXPECT_EQ(record[3], "1300.00");
            EXPECT_EQ(record[4], "");
            EXPECT_EQ(record[9], "Taxes and insurance exceed the payment");
        }
        if (record[0] == "Standard payment") {
            sawFullCost = true;
            EXPECT_EQ(record[1], "1300.00");
            EXPECT_EQ(record[3], "");
            EXPECT_EQ(record[11], "Taxes, insurance and HOA dues exceed the payment");
        }
    }
    EXPECT_TRUE(sawAsEntered);
    EXPECT_TRUE(sawFullCost);
}

}  // namespace
}  // namespace dwellwise
