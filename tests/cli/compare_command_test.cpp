// The words of `dwellwise --compare`, read into a What If request.
#include "cli/compare_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace dwellwise {
namespace {

// The request's values in one line, in the words of the options, so that a
// case reads as what was typed.
std::string Described(const CompareArguments& read) {
    const WhatIfRequest& r = read.request;
    const LoanProgramChoices& p = r.programs;
    // Any value other than First and Later reads as "exempt" here, just as any score other than
    // From580 reads as "500" below.
    const char* va = p.vaUse == VaUse::First   ? "first"
                     : p.vaUse == VaUse::Later ? "later"
                                               : "exempt";
    // The boxes' texts go in exactly as the request holds them, so an empty one leaves two spaces
    // in a row, as in "hoa  pmi  cash  ", and " 5 " keeps its own blanks. The APR is shown in
    // eighths of a percent: 6.125 gives 49. The closing words come from fromStep3.
    return read.worksheet + " " + std::to_string(r.ratios.mortgage) + "/" +
           std::to_string(r.ratios.mortgageAndDebts) + " years " + std::to_string(r.choices.years) +
           " apr/8 " + std::to_string(r.choices.aprEighths) + " taxes " + r.choices.taxes +
           " insurance " + r.choices.insurance + " down " + r.choices.downPayment + " hoa " +
           r.hoa + " pmi " + r.pmiRate + " cash " + p.cash + " closing " + p.closingPercent +
           " credit " + (p.score == CreditScore::From580 ? "580" : "500") + " first-time " +
           (p.firstTimeBuyer ? "yes" : "no") + " va " + va + " conventional-pmi " +
           p.conventionalPmiRate + (r.fromStep3 ? " Step 3" : " Step 3 starting values");
}

// The end of each line shows which options count as Step 3 values. "--down .00" leaves every value
// at its default and still turns fromStep3 on, so it is the option being given that counts, not a
// change of value. "--hoa", "--cash", "--pmi" and "--conventional-pmi" leave it off.
TEST(ReadCompareArguments, TakesEachOptionAndStartsWhereTheWindowStarts) {
    // Begins with a space because the worksheet's name goes in front, and leaves out the Step 3
    // words because they differ between cases. The starting APR of 44 eighths is 5.5%.
    const std::string defaults =
        " 28/36 years 30 apr/8 44 taxes 200.00 insurance 100.00 down .00 hoa  pmi  cash  "
        "closing 3 credit 580 first-time yes va first conventional-pmi 0.5";
    // The file may stand before or after the options, and "-" is accepted as its name. The APR's
    // ends come out as 1 x 8 = 8 and 22 x 8 = 176 eighths. The rate 5.0004 is taken because it is
    // 5.000 to the thousandth, yet the request keeps the text as typed; 5.0006 would be 5.001 and
    // is refused in the next test.
    const struct {
        std::vector<std::string> arguments;
        std::string described;
    } cases[] = {
        {{"ws.txt"}, "ws.txt" + defaults + " Step 3 starting values"},
        // clang-format off
        {{"--ratios", "30/38", "--years", "15", "--apr", "6.125", "--taxes", "250",
          "--insurance", "80.5", "--down", "20000", "--hoa", "150", "--pmi", "0.5",
          "--cash", "25000", "--closing", "2.5", "--credit", "500", "--first-time", "no",
          "--va", "later", "--conventional-pmi", "1", "my sheet.txt"},
         // clang-format on
         "my sheet.txt 30/38 years 15 apr/8 49 taxes 250 insurance 80.5 down 20000 hoa 150 pmi "
         "0.5 cash 25000 closing 2.5 credit 500 first-time no va later conventional-pmi 1 "
         "Step 3"},
        // The ends of each range.
        {{"ws.txt", "--ratios", "33/41", "--years", "1", "--apr", "22", "--pmi", "5", "--closing",
          "20", "--conventional-pmi", "0", "--va", "exempt"},
         "ws.txt 33/41 years 1 apr/8 176 taxes 200.00 insurance 100.00 down .00 hoa  pmi 5 cash  "
         "closing 20 credit 580 first-time yes va exempt conventional-pmi 0 Step 3"},
        {{"ws.txt", "--years", "40", "--apr", "1.000"},
         "ws.txt 28/36 years 40 apr/8 8 taxes 200.00 insurance 100.00 down .00 hoa  pmi  cash  "
         "closing 3 credit 580 first-time yes va first conventional-pmi 0.5 Step 3"},
        // A rate is read to the thousandth of a percent, as its box is.
        {{"ws.txt", "--pmi", "5.0004", "--conventional-pmi", "5.0004"},
         "ws.txt 28/36 years 30 apr/8 44 taxes 200.00 insurance 100.00 down .00 hoa  pmi 5.0004 "
         "cash  closing 3 credit 580 first-time yes va first conventional-pmi 5.0004 Step 3 "
         "starting values"},
        // The full cost's and the programs' boxes are no Step 3 values.
        {{"ws.txt", "--hoa", "0", "--cash", "0"},
         "ws.txt 28/36 years 30 apr/8 44 taxes 200.00 insurance 100.00 down .00 hoa 0 pmi  cash 0 "
         "closing 3 credit 580 first-time yes va first conventional-pmi 0.5 Step 3 starting "
         "values"},
        {{"ws.txt", "--down", ".00"}, "ws.txt" + defaults + " Step 3"},
        // After "--" a word that looks like an option is the file.
        {{"--cash", "1", "--", "--sheet.txt"},
         "--sheet.txt 28/36 years 30 apr/8 44 taxes 200.00 insurance 100.00 down .00 hoa  pmi  "
         "cash 1 closing 3 credit 580 first-time yes va first conventional-pmi 0.5 Step 3 "
         "starting values"},
        {{"-", "--taxes", " 5 "},
         "- 28/36 years 30 apr/8 44 taxes  5  insurance 100.00 down .00 hoa  pmi  cash  closing 3 "
         "credit 580 first-time yes va first conventional-pmi 0.5 Step 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.described);
        const CompareArguments read = ReadCompareArguments(c.arguments);
        // On failure the refusal's own line is printed, which tells more than the description of a
        // request that was not accepted.
        EXPECT_TRUE(read.ok) << read.wrong;
        EXPECT_EQ(Described(read), c.described);
    }
}

// An option is missing its value when the words end or when another option or "--" follows, so
// "--years --apr 6" is reported for --years. A single dash is different: "-5" after --cash is read
// as the amount and refused as below zero. Giving an option twice is refused even when both values
// are equal.
TEST(ReadCompareArguments, RefusesWithOneLine) {
    // Added only where the words themselves do not fit the command: no worksheet, an argument too
    // many, or an unknown option. A bad value gets a line saying what that option takes instead.
    const std::string usage = "; usage: " + std::string(kCompareUsage);
    // Added when an amount holds one of these marks, which are refused rather than skipped, so
    // that "1,5" is taken neither as 15 nor as 1.5.
    const std::string noMarks = ": write amounts without \"$\", \",\" or \"&\", such as 1234.50";
    // Several cases settle which fault is named. "1e400" lies beyond the range of a double and is
    // too large, but "1e400x" is not a number at all. "(1)" counts as a negative number. Of 400
    // nines only 80 are repeated, with "..." after the quote. The three bytes "\xe2\x80\xae" are
    // one character and become one "?", and a newline becomes "?" as well, which keeps the refusal
    // on one line.
    const struct {
        std::vector<std::string> arguments;
        std::string line;
    } cases[] = {
        {{}, "--compare needs a WORKSHEET file" + usage},
        {{"--cash", "5"}, "--compare needs a WORKSHEET file" + usage},
        {{"a.txt", "b.txt"}, "unexpected argument \"b.txt\"" + usage},
        {{"a.txt", "--bogus"}, "unknown option \"--bogus\"" + usage},
        {{"a.txt", "--cash\xe2\x80\xae"}, "unknown option \"--cash?\"" + usage},
        {{"a.txt", "--hoa", "1", "--hoa", "1"}, "--hoa is given twice"},
        {{"a.txt", "--cash"}, "--cash needs an amount"},
        {{"a.txt", "--years", "--apr", "6"}, "--years needs a number of years"},
        {{"a.txt", "--ratios", "--"}, "--ratios needs M/T, such as 28/36"},
        {{"a.txt", "--va"}, "--va needs first, later or exempt"},
        {{"a.txt", "--ratios", "28"},
         "--ratios must be M/T with M from 28 to 33 and T from 36 to 41, such as 28/36, not "
         "\"28\""},
        {{"a.txt", "--ratios", "27/36"},
         "--ratios must be M/T with M from 28 to 33 and T from 36 to 41, such as 28/36, not "
         "\"27/36\""},
        {{"a.txt", "--ratios", "28/42"},
         "--ratios must be M/T with M from 28 to 33 and T from 36 to 41, such as 28/36, not "
         "\"28/42\""},
        {{"a.txt", "--ratios", "28.0/36"},
         "--ratios must be M/T with M from 28 to 33 and T from 36 to 41, such as 28/36, not "
         "\"28.0/36\""},
        {{"a.txt", "--ratios", "28/36/1"},
         "--ratios must be M/T with M from 28 to 33 and T from 36 to 41, such as 28/36, not "
         "\"28/36/1\""},
        {{"a.txt", "--years", "0"}, "--years must be a whole number from 1 to 40, not \"0\""},
        {{"a.txt", "--years", "41"}, "--years must be a whole number from 1 to 40, not \"41\""},
        {{"a.txt", "--years", "15.0"}, "--years must be a whole number from 1 to 40, not \"15.0\""},
        {{"a.txt", "--apr", "5.1"},
         "--apr must be a percentage from 1 to 22 in eighths (such as 6.125), not \"5.1\""},
        {{"a.txt", "--apr", "22.125"},
         "--apr must be a percentage from 1 to 22 in eighths (such as 6.125), not \"22.125\""},
        {{"a.txt", "--taxes", "1,5"}, "the --taxes amount \"1,5\" has a \",\"" + noMarks},
        {{"a.txt", "--cash", "$25000"}, "the --cash amount \"$25000\" has a \"$\"" + noMarks},
        {{"a.txt", "--hoa", "&H10"}, "the --hoa amount \"&H10\" has a \"&\"" + noMarks},
        {{"a.txt", "--down", ""}, "the --down amount is empty"},
        {{"a.txt", "--insurance", "abc"}, "the --insurance amount \"abc\" is not a number"},
        {{"a.txt", "--insurance", "1e400"},
         "the --insurance amount \"1e400\" is too large to calculate"},
        {{"a.txt", "--cash", std::string(400, '9')},
         "the --cash amount \"" + std::string(80, '9') + "\"... is too large to calculate"},
        {{"a.txt", "--hoa", "1e400x"}, "the --hoa amount \"1e400x\" is not a number"},
        {{"a.txt", "--cash", "-5"}, "the --cash amount \"-5\" is below zero"},
        {{"a.txt", "--pmi", "5.0006"}, "the --pmi rate \"5.0006\" is not from 0 to 5"},
        {{"a.txt", "--pmi", "(1)"}, "the --pmi rate \"(1)\" is below zero"},
        {{"a.txt", "--conventional-pmi", "6"},
         "the --conventional-pmi rate \"6\" is not from 0 to 5"},
        {{"a.txt", "--closing", "20.5"}, "the --closing percentage \"20.5\" is not from 0 to 20"},
        {{"a.txt", "--closing", "3%"}, "the --closing percentage \"3%\" is not a number"},
        {{"a.txt", "--credit", "600"},
         "--credit must be 580 (a score of 580 or more) or 500 (500 to 579), not \"600\""},
        {{"a.txt", "--first-time", "Yes"}, "--first-time must be yes or no, not \"Yes\""},
        {{"a.txt", "--va", "second"}, "--va must be first, later or exempt, not \"second\""},
        {{"a.txt", "--taxes", "1\n2"}, "the --taxes amount \"1?2\" is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const CompareArguments read = ReadCompareArguments(c.arguments);
        EXPECT_FALSE(read.ok);
        // The program's name is put in front here, so the cases above hold only the words after
        // it.
        EXPECT_EQ(read.wrong, "dwellwise: " + c.line);
    }
}

// A worksheet file of the income and the first line's creditor and
// payment, the other lines empty, as SaveAs writes it.
std::string SheetFile(const std::string& income, const std::string& creditor,
                      const std::string& payment) {
    // The texts are placed between the quotes as they are, so a caller must not pass one that
    // contains a quote itself.
    std::string text = "\"" + income + "\",\"" + creditor + "\",\"" + payment + "\"";
    // The line above wrote fields 0 to 2; these are the other 30, two for each of 15 further
    // lines, making 33 with the income.
    for (int field = 3; field < 33; ++field) {
        text += ",\"\"";
    }
    return text + "\r\n";
}

// The command on a file of the given bytes.
CompareCommandResult CompareFile(const std::string& bytes, std::vector<std::string> options = {}) {
    // A file of each test's own, as the tests may run at the same time.
    const std::string path =
        testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the command opens it. Binary mode keeps the CRLF, the NULs and the other
    // raw bytes of the cases unchanged on every platform.
    std::ofstream(path, std::ios::binary) << bytes;
    // The file goes in front of the case's options. The vector was taken by value, so the caller's
    // own is not changed.
    options.insert(options.begin(), path);
    CompareCommandResult result = RunCompareCommand(options);
    // The path is the test's own: the lines name it as "PATH".
    const auto named = [&path](std::string& line) {
        // The condition sets at before the body uses it, and the search starts again from the
        // beginning after each replacement. It comes to an end because the path ends in the test's
        // name and ".txt", so the inserted "PATH" cannot contain it.
        for (std::size_t at; (at = line.find(path)) != std::string::npos;) {
            line.replace(at, path.size(), "PATH");
        }
    };
    // On success the text is the comparison itself and is left untouched; on failure it is the
    // refusal, which names the file.
    if (!result.ok) {
        named(result.text);
    }
    for (std::string& note : result.notes) {
        named(note);
    }
    return result;
}

// What Step 1's entry rules would not take is refused, naming the box, the
// income first, where the window would show the box as it stands.
TEST(RunCompareCommand, RefusesAWorksheetStep1WouldNotTake) {
    using namespace std::string_literals;
    // Each expected line is compared with the whole text, so a second complaint about the same
    // worksheet would fail the case.
    const std::string in = "dwellwise: in the worksheet \"PATH\", ";
    // The s suffix keeps NUL bytes, at which a string made from a plain literal would end. "3\0"
    // and "00" are separate literals because "\000" would be read as a single octal escape. The
    // income is quoted at no more than the 10 characters of its box: "Name:", the tab as "?" and
    // "dwel" make 10. In the UTF-16 case the first two bytes appear as one character each and
    // every NUL as "?", again 10 in all.
    const struct {
        const char* what;
        std::string bytes;
        std::string line;
    } cases[] = {
        {"a payment cancelling another", SheetFile("5000", "Refund", "-300"),
         in + "the payment of line 1 \"-300\" is below zero"},
        {"a hexadecimal -1", SheetFile("5000", "Car", "&HFFFF"),
         in + "the payment of line 1 \"&HFFFF\" is below zero"},
        {"a NUL inside a payment",
         SheetFile("5000", "Car",
                   "3\0"s
                   "00"),
         in + "the payment of line 1 \"3?00\" is not a number"},
        {"a payment beyond the double range", SheetFile("5000", "Car", "1e400"),
         in + "the payment of line 1 \"1e400\" is too large to calculate"},
        {"an empty income", SheetFile("", "Car", "300"), in + "the income is empty"},
        {"an income of letters", SheetFile("abc", "Car", "300"),
         in + "the income \"abc\" is not a number"},
        {"an income in parentheses", SheetFile("(5000)", "Car", "300"),
         in + "the income \"(5000)\" is below zero"},
        {"the income before a payment", SheetFile("abc", "Car", "-300"),
         in + "the income \"abc\" is not a number"},
        {"a file in UTF-16",
         "\xff\xfe\"\0"s
         "5\0"s
         "0\0"s
         "0\0"s
         "0\0"s
         "\"\0"s +
             std::string(200, ','),
         in + "the income \"\xc3\xbf\xc3\xbe\"?5?0?0?\" is not a number"},
        {"lines of another kind", "Name:\tdwellwise\n" + std::string(40, '\n'),
         in + "the income \"Name:?dwel\" is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The option is one the command accepts, as the next test shows with the same value, so
        // the refusal comes from the worksheet.
        const CompareCommandResult result = CompareFile(c.bytes, {"--cash", "25000"});
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.text, c.line);
    }
}

// A text longer than its box is cut to it, as the window reads it, with a
// note naming the box; the comparison still runs. The creditors' names go
// out with each control character as "?".
TEST(RunCompareCommand, NotesEachTextCutToItsBox) {
    // Differs from a refusal's opening by the word "note:", since the comparison is still made.
    const std::string in = "dwellwise: note: in the worksheet \"PATH\", ";
    // Cutting can change a value, and the record shows the one used: "1.00e+003" is 1000, but its
    // first 8 characters, "1.00e+00", are 1.00. The income loses its eleventh digit and the
    // creditor its last 5 letters. Replacing control characters is not a cut, so that case expects
    // no note.
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> notes;
        std::string record;  // the first line's record in "Debts to clear", as it starts
    } cases[] = {
        {"a payment with an exponent",
         SheetFile("5000", "Car", "1.00e+003"),
         {in + "the payment of line 1 is cut to the 8 characters its box holds: \"1.00e+00\""},
         "1,Car,1.00,"},
        {"an income of eleven digits",
         SheetFile("12345678901", "Car", "300"),
         {in + "the income is cut to the 10 characters its box holds: \"1234567890\""},
         "1,Car,300.00,"},
        {"a long creditor",
         SheetFile("5000", std::string(30, 'C'), "300"),
         {in + "the creditor of line 1 is cut to the 25 characters its box holds: \"" +
          std::string(25, 'C') + "\""},
         "1," + std::string(25, 'C') + ",300.00,"},
        {"control characters in a creditor",
         SheetFile("5000", "Car\x1b[2J\x07", "300"),
         {},
         "1,Car?[2J?,300.00,"},
        {"a creditor as the window keeps it",
         SheetFile("5000", "Car Payment", "300"),
         {},
         "1,Car Payment,300.00,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CompareCommandResult result = CompareFile(c.bytes, {"--cash", "25000"});
        // Stops the test on a refusal, whose text would hold no records to look for.
        ASSERT_TRUE(result.ok) << result.text;
        // The whole list is compared, so a case with an empty list also requires that nothing was
        // noted.
        EXPECT_EQ(result.notes, c.notes);
        // The line break in front ties the record to the start of a line, and the comma that ends
        // it closes the payment's field, so "1.00," cannot match the beginning of a longer figure.
        EXPECT_NE(result.text.find("\r\n" + c.record), std::string::npos) << result.text;
    }
}

}  // namespace
}  // namespace dwellwise
