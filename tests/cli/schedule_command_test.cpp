// `dwellwise --schedule`: its words read, the CSV and notes it writes, and
// the one line that says what is wrong.
#include "cli/schedule_command.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/loan_schedule.h"
#include "core/schedule/schedule_csv_testing.h"
#include "tests/core/schedule/small_loan.h"

namespace dwellwise {
namespace {

// The first half compares a small loan with a CSV written out in full. The second half compares
// the command with the schedule functions called directly, so it tests how the words are read and
// not the arithmetic.
TEST(RunScheduleCommand, WritesTheCsvOfTheArguments) {
    const ScheduleCommandResult small =
        RunScheduleCommand({"1000", "1", "12", "--extra-once", "6:100"});
    EXPECT_TRUE(small.ok);
    // The same member carries the CSV when ok is true and the one line of refusal when it is
    // false, so ok must be looked at first.
    EXPECT_EQ(small.text, kSmallLoanCsv);

    // Amounts as the calculator reads them, APRs in eighths, options in any
    // order after the three numbers, "--" before them or among them.
    ScheduleRequest request;
    // Kept as the text typed, not as a number; "2e5" is 200000 in exponent form.
    request.amount = "2e5";
    request.years = 30;
    // 6.125% is 6.125 x 8 = 49 eighths.
    request.aprEighths = 49;
    request.extraMonthly = "100";
    // The calendar-like month from 1 to 12 and the amount, which the command line writes together
    // as "12:1000".
    request.extraYearly = {12, "1000"};
    const std::string csv = ScheduleCsv(ComputeSchedule(request).schedule);
    // Both spellings must give the same bytes. In the second, "100.00", "030" and "6.1250" are the
    // same values with extra zeros, the options come before the numbers, and "--" ends the options
    // without being counted as one of the three numbers.
    const std::vector<std::string> spellings[] = {
        {"2e5", "30", "6.125", "--extra-yearly", "12:1000", "--extra-monthly", "100"},
        {"--extra-monthly", "100.00", "--extra-yearly", "12:1000", "--", "2e5", "030", "6.1250"},
    };
    for (const auto& arguments : spellings) {
        // Both spellings have more than three words, so this index exists; it yields "6.125" for
        // the first and "--extra-yearly" for the second, which tells them apart.
        SCOPED_TRACE(arguments[2]);
        const ScheduleCommandResult full = RunScheduleCommand(arguments);
        // On failure the text is the refusal, so it is printed to say why the words were not
        // accepted.
        EXPECT_TRUE(full.ok) << full.text;
        EXPECT_EQ(full.text, csv);
        // Both extras are paid during the 30 years, so there is nothing to note.
        EXPECT_EQ(full.notes, std::vector<std::string>{});
    }
}

// At 1% a month the payment is about 88.85. With 500 extra a month, the first month takes 10.00 of
// interest and 78.85 of principal, leaving 1000 - 78.85 - 500 = 421.15. Payment 2 and its extra
// clear that, so an extra in month 3 comes too late. An extra of 0, or of 0.001, which is less
// than a cent, gets no note although its month is not reached. When both extras go unused, the
// --extra-once note stands first.
TEST(RunScheduleCommand, NotesAnExtraTheLoanNeverPays) {
    // The small loan is paid off with payment 11; the CSV is written all
    // the same, and the extras it could not use are named. The payment that
    // pays off the loan pays no extra, unless the extra is what pays it off.
    const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
        {{"1000", "1", "12", "--extra-once", "11:100"}, {}},
        {{"1000", "1", "12", "--extra-once", "6:5000"}, {}},
        {{"1000", "1", "12", "--extra-once", "12:100"},
         {"dwellwise: note: the --extra-once extra of month 12 is never paid: payment 12 pays off "
          "the loan"}},
        {{"1000", "1", "12", "--extra-once", "6:100", "--extra-yearly", "11:5"},
         {"dwellwise: note: the --extra-yearly extra of month 11 is never paid: payment 11 pays "
          "off the loan"}},
        {{"1000", "1", "12", "--extra-once", "6:100", "--extra-yearly", "11:0"}, {}},
        {{"1000", "1", "12", "--extra-once", "6:100", "--extra-yearly", "12:0.001"}, {}},
        {{"1000", "1", "12", "--extra-once", "6:100", "--extra-yearly", "12:5"},
         {"dwellwise: note: the --extra-yearly extra of month 12 is never paid: payment 11 pays "
          "off the loan"}},
        {{"1000", "1", "12", "--extra-monthly", "500", "--extra-once", "3:1"},
         {"dwellwise: note: the --extra-once extra of month 3 is never paid: payment 2 pays off "
          "the loan"}},
        {{"1000", "1", "12", "--extra-monthly", "500", "--extra-once", "3:1", "--extra-yearly",
          "12:1"},
         {"dwellwise: note: the --extra-once extra of month 3 is never paid: payment 2 pays off "
          "the loan",
          "dwellwise: note: the --extra-yearly extra of month 12 is never paid: payment 2 pays off "
          "the loan"}},
    };
    for (const auto& [arguments, notes] : cases) {
        // The last word is the value of the last option, and each case here has arguments, so
        // back() is valid.
        SCOPED_TRACE(arguments.back());
        const ScheduleCommandResult result = RunScheduleCommand(arguments);
        // An unused extra does not turn the run into a failure; the schedule is still the result.
        EXPECT_TRUE(result.ok) << result.text;
        // Compares number, order and wording of the notes together.
        EXPECT_EQ(result.notes, notes);
    }
}

// The cases run from the shape of the command, through the three numbers and the extras, to the
// options for taxes, insurance, PMI and FHA. Each gives exactly one line, even where more could be
// said: "13:0" is refused for its month although the amount of zero would pay nothing, and
// "--extra-monthly --extra-once 5:100" is reported only for the first option's missing value.
TEST(RunScheduleCommand, SaysInOneLineWhatIsWrong) {
    // Only refusals about the words as a whole end with the usage: too few numbers, one too many,
    // or an unknown option. A value that cannot be used is answered with what that value must be.
    const std::string usage = "; usage: " + std::string(kScheduleUsage);
    // Numbers are judged by all their digits. "40.000000000000000000001" would round to 40 in a
    // double and is still refused, and a month of twenty nines, more than 64 bits hold, is still
    // reported as beyond the 30 x 12 = 360 months. A size limit applies to the loan as it is
    // carried: 1.14e14 is too large by itself, while 1.13e14 is refused with --fha, whose upfront
    // premium of 1.75% brings it to 1.149775e14. A price one cent below the amount is already too
    // low.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "dwellwise: --schedule needs AMOUNT YEARS APR" + usage},
        {{"200000", "30"}, "dwellwise: --schedule needs AMOUNT YEARS APR" + usage},
        {{"200000", "30", "6", "7"}, "dwellwise: unexpected argument \"7\"" + usage},
        {{"200000", "30", "6", "--extra"}, "dwellwise: unknown option \"--extra\"" + usage},
        {{"200000", "30", "6", "--extra-monthly"}, "dwellwise: --extra-monthly needs an AMOUNT"},
        {{"200000", "30", "6", "--extra-yearly"}, "dwellwise: --extra-yearly needs MONTH:AMOUNT"},
        {{"200000", "30", "6", "--extra-once", "1:1", "--extra-once", "2:2"},
         "dwellwise: --extra-once is given twice"},
        {{"200000", "41", "6"}, "dwellwise: YEARS must be a whole number from 1 to 40, not \"41\""},
        {{"200000", "30.5", "6"},
         "dwellwise: YEARS must be a whole number from 1 to 40, not \"30.5\""},
        {{"200000", "30", "6.1"},
         "dwellwise: APR must be a percentage from 1 to 22 in eighths (such as 6.125), not "
         "\"6.1\""},
        {{"200000", "30", "0.875"},
         "dwellwise: APR must be a percentage from 1 to 22 in eighths (such as 6.125), not "
         "\"0.875\""},
        {{"200000", "30", "22.125"},
         "dwellwise: APR must be a percentage from 1 to 22 in eighths (such as 6.125), not "
         "\"22.125\""},
        {{"abc", "30", "6"}, "dwellwise: the amount \"abc\" is not a number"},
        {{"0", "30", "6"},
         "dwellwise: the amount \"0\" is zero: there is no loan to make a schedule for"},
        {{"-5", "30", "6"}, "dwellwise: the amount \"-5\" is below zero"},
        {{"1.14e14", "40", "22"},
         "dwellwise: the amount \"1.14e14\" is too large to calculate at this term and APR"},
        {{"200000", "30", "6", "--extra-monthly", "x\ny"},
         "dwellwise: the --extra-monthly amount \"x?y\" is not a number"},
        {{"200000", "30", "6", "--extra-once", "361:100"},
         "dwellwise: --extra-once month \"361\" is beyond the loan's 360 months"},
        {{"200000", "30", "6", "--extra-once", "100"},
         "dwellwise: --extra-once wants MONTH:AMOUNT with a whole MONTH from 1, not \"100\""},
        {{"200000", "30", "6", "--extra-once", "0:100"},
         "dwellwise: --extra-once wants MONTH:AMOUNT with a whole MONTH from 1, not \"0:100\""},
        {{"200000", "30", "6", "--extra-once", "1e9:100"},
         "dwellwise: --extra-once wants MONTH:AMOUNT with a whole MONTH from 1, not \"1e9:100\""},
        {{"200000", "30", "6", "--extra-yearly", "13:100"},
         "dwellwise: --extra-yearly month \"13\" is not 1 to 12"},
        {{"200000", "30", "6", "--extra-yearly", "12:1e400"},
         "dwellwise: the --extra-yearly amount \"1e400\" is too large to calculate"},
        // A comma is refused, not read as grouping, as are "$" and "&", which
        // the amount boxes do not take either.
        {{"250000,50", "30", "6"},
         "dwellwise: the amount \"250000,50\" has a \",\": write amounts without \"$\", \",\" "
         "or \"&\", such as 1234.50"},
        {{"1,,000", "30", "6"},
         "dwellwise: the amount \"1,,000\" has a \",\": write amounts without \"$\", \",\" or "
         "\"&\", such as 1234.50"},
        {{"$200000", "30", "6"},
         "dwellwise: the amount \"$200000\" has a \"$\": write amounts without \"$\", \",\" or "
         "\"&\", such as 1234.50"},
        {{"&H7FFF", "30", "6"},
         "dwellwise: the amount \"&H7FFF\" has a \"&\": write amounts without \"$\", \",\" or "
         "\"&\", such as 1234.50"},
        {{"250000", "30", "1,5"},
         "dwellwise: APR must be a percentage from 1 to 22 in eighths (such as 6.125), not "
         "\"1,5\""},
        {{"200000", "30", "6", "--extra-monthly", "1,000"},
         "dwellwise: the --extra-monthly amount \"1,000\" has a \",\": write amounts without "
         "\"$\", \",\" or \"&\", such as 1234.50"},
        {{"200000", "30", "6", "--extra-yearly", "12:1,0"},
         "dwellwise: the --extra-yearly amount \"1,0\" has a \",\": write amounts without "
         "\"$\", \",\" or \"&\", such as 1234.50"},
        // Nothing read as something else, or left unused without a word.
        {{"200000", "40.000000000000000000001", "6"},
         "dwellwise: YEARS must be a whole number from 1 to 40, not "
         "\"40.000000000000000000001\""},
        {{"200000", "3e1", "6"},
         "dwellwise: YEARS must be a whole number from 1 to 40, not \"3e1\""},
        {{"200000", "99999999999999999999999", "6"},
         "dwellwise: YEARS must be a whole number from 1 to 40, not \"99999999999999999999999\""},
        {{"200000", "30", "6.1250000000000000001"},
         "dwellwise: APR must be a percentage from 1 to 22 in eighths (such as 6.125), not "
         "\"6.1250000000000000001\""},
        {{"200000", "30", "6e0"},
         "dwellwise: APR must be a percentage from 1 to 22 in eighths (such as 6.125), not "
         "\"6e0\""},
        {{"", "30", "6"}, "dwellwise: the amount is empty"},
        {{"200000", "30", "6", "--extra-once", "5:"},
         "dwellwise: the --extra-once amount is empty"},
        {{"200000", "30", "6", "--extra-yearly", "13:0"},
         "dwellwise: --extra-yearly month \"13\" is not 1 to 12"},
        {{"200000", "30", "6", "--extra-once", "361:0"},
         "dwellwise: --extra-once month \"361\" is beyond the loan's 360 months"},
        {{"200000", "30", "6", "--extra-once", "99999999999999999999:1"},
         "dwellwise: --extra-once month \"99999999999999999999\" is beyond the loan's 360 "
         "months"},
        // The schedule as it will be paid: each input that cannot be used.
        {{"200000", "30", "6", "--pmi", "0.5"},
         "dwellwise: --pmi needs --price PRICE, the home's price"},
        {{"200000", "30", "6", "--fha"}, "dwellwise: --fha needs --price PRICE, the home's price"},
        {{"200000", "30", "6", "--price", "250000"},
         "dwellwise: --price is the home's price for --pmi or --fha, and neither is given"},
        {{"200000", "30", "6", "--pmi", "0.5", "--fha", "--price", "250000"},
         "dwellwise: --pmi and --fha cannot both be given: the loan has PMI or FHA MIP"},
        {{"200000", "30", "6", "--pmi", "0.5", "--price", "199999.99"},
         "dwellwise: the --price \"199999.99\" is below the amount \"200000\""},
        {{"200000", "30", "6", "--fha", "--price", "150000"},
         "dwellwise: the --price \"150000\" is below the amount \"200000\""},
        {{"200000", "30", "6", "--fha", "--price", "2,5"},
         "dwellwise: the --price \"2,5\" has a \",\": write amounts without \"$\", \",\" or "
         "\"&\", such as 1234.50"},
        {{"200000", "30", "6", "--pmi", "5.5", "--price", "250000"},
         "dwellwise: --pmi RATE must be a percentage a year from 0 to 5 (such as 0.5), not "
         "\"5.5\""},
        {{"200000", "30", "6", "--pmi", "0,5", "--price", "250000"},
         "dwellwise: --pmi RATE must be a percentage a year from 0 to 5 (such as 0.5), not "
         "\"0,5\""},
        {{"200000", "30", "6", "--pmi", "", "--price", "250000"},
         "dwellwise: the --pmi rate is empty"},
        {{"200000", "30", "6", "--first-payment", "1989-12"},
         "dwellwise: the first payment \"1989-12\" must be from 1990-01 to 2100-12"},
        {{"200000", "30", "6", "--first-payment", "2101-01"},
         "dwellwise: the first payment \"2101-01\" must be from 1990-01 to 2100-12"},
        {{"200000", "30", "6", "--first-payment", "2027-3"},
         "dwellwise: --first-payment wants YYYY-MM, such as 2027-03, not \"2027-3\""},
        {{"200000", "30", "6", "--first-payment", "2027-13"},
         "dwellwise: --first-payment wants YYYY-MM, such as 2027-03, not \"2027-13\""},
        {{"200000", "30", "6", "--first-payment"}, "dwellwise: --first-payment needs YYYY-MM"},
        {{"200000", "30", "6", "--taxes", "abc"},
         "dwellwise: the --taxes amount \"abc\" is not a number"},
        {{"200000", "30", "6", "--insurance", "-1"},
         "dwellwise: the --insurance amount \"-1\" is below zero"},
        {{"200000", "30", "6", "--hoa", ""}, "dwellwise: the --hoa amount is empty"},
        {{"200000", "30", "6", "--biweekly", "--biweekly"}, "dwellwise: --biweekly is given twice"},
        {{"1.13e14", "40", "22", "--fha", "--price", "2e14"},
         "dwellwise: the amount \"1.13e14\" with the FHA upfront premium is too large to "
         "calculate at this term and APR"},
        // An option without its value is named as such, even when another
        // option follows it.
        {{"200000", "30", "6", "--extra-monthly", "--extra-once", "5:100"},
         "dwellwise: --extra-monthly needs an AMOUNT"},
        {{"200000", "30", "6", "--extra-once", "--", "5:100"},
         "dwellwise: --extra-once needs MONTH:AMOUNT"},
        // After "--" nothing is an option.
        {{"200000", "30", "6", "--", "--extra-monthly", "100"},
         "dwellwise: unexpected argument \"--extra-monthly\"" + usage},
        {{"--", "--extra-monthly", "30", "6"},
         "dwellwise: the amount \"--extra-monthly\" is not a number"},
        // The argument is repeated without what would break the line, hide
        // or reorder text, and at most 80 characters of it.
        {{"200000", "30", "6", "--extra-monthly", "\u202E001\u200F\u2066\u00AD\u2028\x85\xff"},
         "dwellwise: the --extra-monthly amount \"?001??????\" is not a number"},
        {{"200000", "30", "6", "--extra-monthly", "\xe2\x80\xae\xed\xa0\x80\xc0\xaf\xe2\x82"},
         "dwellwise: the --extra-monthly amount \"????????\" is not a number"},
        {{std::string(79, 'x') + "\u00e9\u00e9", "30", "6"},
         "dwellwise: the amount \"" + std::string(79, 'x') + "\u00e9\"... is not a number"},
        {{std::string(80, 'x'), "30", "6"},
         "dwellwise: the amount \"" + std::string(80, 'x') + "\" is not a number"},
    };
    // The last cases concern how an argument is repeated. A well-formed character that could hide
    // or reorder text becomes one "?", whatever its number of bytes, but each byte that is not
    // valid UTF-8 gets its own: "\xe2\x80\xae" gives 1, "\xed\xa0\x80" 3, "\xc0\xaf" 2 and the
    // unfinished "\xe2\x82" 2, which makes the 8 expected. The limit of 80 counts characters and
    // not bytes: 79 letters and one two-byte "é" are kept and the second "é" is dropped, while
    // exactly 80 letters are repeated without "...".
    for (const auto& [arguments, line] : cases) {
        // The expected line names the case, since the first one has no arguments to take a name
        // from.
        SCOPED_TRACE(line);
        const ScheduleCommandResult result = RunScheduleCommand(arguments);
        EXPECT_FALSE(result.ok);
        // Compared whole and without a closing newline, so the text must be a single line that its
        // caller can end as it needs.
        EXPECT_EQ(result.text, line);
    }
}

}  // namespace
}  // namespace dwellwise
