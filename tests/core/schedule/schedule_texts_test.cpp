// The texts made from a loan schedule: the summary, the CSV file and the
// command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/loan_schedule.h"
#include "core/schedule/schedule_command.h"
#include "core/schedule/schedule_csv.h"
#include "core/schedule/schedule_csv_testing.h"
#include "core/schedule/schedule_summary.h"
#include "numbers/number_parse.h"

namespace dwellwise {
namespace {

LoanSchedule Computed(const char* amount, int years, int aprEighths, DatedExtra once = {},
                      const char* monthly = "", DatedExtra yearly = {}) {
    ScheduleRequest request;
    request.amount = amount;
    request.years = years;
    request.aprEighths = aprEighths;
    request.extraOnce = std::move(once);
    request.extraMonthly = monthly;
    request.extraYearly = std::move(yearly);
    const ScheduleResult result = ComputeSchedule(request);
    EXPECT_EQ(result.status, ScheduleStatus::Computed) << amount;
    return result.schedule;
}

// 1,000 at 12% for a year, with 100 extra in month 6: the loan ends a month
// early with a smaller last payment.
constexpr const char* kSmallLoanCsv =
    "Month,Payment,Principal,Interest,Extra,Balance\r\n"
    "1,88.85,78.85,10.00,0.00,921.15\r\n"
    "2,88.85,79.64,9.21,0.00,841.51\r\n"
    "3,88.85,80.43,8.42,0.00,761.08\r\n"
    "4,88.85,81.24,7.61,0.00,679.84\r\n"
    "5,88.85,82.05,6.80,0.00,597.79\r\n"
    "6,88.85,82.87,5.98,100.00,414.92\r\n"
    "7,88.85,84.70,4.15,0.00,330.22\r\n"
    "8,88.85,85.55,3.30,0.00,244.67\r\n"
    "9,88.85,86.40,2.45,0.00,158.27\r\n"
    "10,88.85,87.27,1.58,0.00,71.00\r\n"
    "11,71.71,71.00,0.71,0.00,0.00\r\n";

TEST(ScheduleCsv, WritesOneRowPerMonthInPlainDecimals) {
    EXPECT_EQ(ScheduleCsv(Computed("1000", 1, 96, {6, "100"})), kSmallLoanCsv);
}

TEST(ScheduleCsv, ColumnsAddUpToTheTotalsAtAnySize) {
    // Read back as a spreadsheet would, in cents, for a loan beyond the
    // 15 digits a double keeps.
    for (const char* amount : {"200000", "999999999999", "1.13e14"}) {
        SCOPED_TRACE(amount);
        const LoanSchedule s = Computed(amount, 40, 176, {7, "12345.67"});
        const std::string csv = ScheduleCsv(s);
        std::vector<std::int64_t> sums(5, 0);
        std::size_t lines = 0;
        std::size_t at = csv.find("\r\n") + 2;
        for (; at < csv.size(); ++lines) {
            const std::size_t end = csv.find("\r\n", at);
            ASSERT_NE(end, std::string::npos);
            const std::string line = csv.substr(at, end - at);
            std::size_t field = line.find(',') + 1;
            for (std::int64_t& sum : sums) {
                const std::size_t comma = std::min(line.find(',', field), line.size());
                std::string cents = line.substr(field, comma - field);
                ASSERT_EQ(cents[cents.size() - 3], '.') << line;
                cents.erase(cents.size() - 3, 1);
                // Whole cents below 2^53 read exactly as a double.
                sum += static_cast<std::int64_t>(ParseNumber(cents).value_or(-1));
                field = comma + 1;
            }
            at = end + 2;
        }
        EXPECT_EQ(lines, s.rows.size());
        EXPECT_EQ(sums[0] + sums[3], s.totalPaid);           // payment + extra
        EXPECT_EQ(sums[1] + sums[3], s.loan);                // principal + extra
        EXPECT_EQ(sums[2], s.totalInterest);                 // interest
        EXPECT_EQ(sums[3], s.totalExtra);                    // extra
        EXPECT_EQ(csv.substr(csv.size() - 7), ",0.00\r\n");  // the last balance
    }
}

struct SummaryCase {
    const char* name;
    LoanSchedule schedule;
    // The lines as the window shows them and the report prints them.
    std::vector<std::string> lines;
    std::string totalNote;
    std::string unusedNote;
};

std::vector<std::string> Shown(const ScheduleSummary& summary) {
    std::vector<std::string> lines;
    for (const SummaryLine& line : SummaryLines(summary)) {
        lines.push_back(line.name + ": " + line.value);
    }
    return lines;
}

// The lines from "Total paid" on: those the extras change.
std::vector<std::string> Lines(const char* loan, const char* apr, const char* term,
                               const char* payment, const char* payments, const char* interest,
                               std::vector<std::string> rest) {
    std::vector<std::string> lines = {std::string("Loan: ") + loan,
                                      std::string("APR: ") + apr,
                                      std::string("Term: ") + term,
                                      std::string("Monthly principal and interest: ") + payment,
                                      std::string("Number of payments: ") + payments,
                                      std::string("Total interest: ") + interest};
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

TEST(SummarizeSchedule, ShowsTheFiguresAndWhyTheTotalsDiffer) {
    const std::vector<SummaryCase> cases = {
        {"the last payment adjusted up", Computed("200000", 30, 48),
         Lines("$200,000.00", "6%", "30 years", "$1,199.10", "360", "$231,677.04",
               {"Total paid: $431,677.04", "Paid off after: 30 years",
                "Payment × months: $431,676.00", "Extra payments: $.00",
                "Months saved by the extras: 0 months", "Interest saved by the extras: $.00"}),
         "The total paid is $1.04 more than payment × months: the last payment, $1,200.14, pays "
         "off what rounding the payment to the cent left.",
         ""},
        {"the last payment adjusted down", Computed("150000", 3, 80),
         Lines("$150,000.00", "10%", "3 years", "$4,840.08", "36", "$24,242.79",
               {"Total paid: $174,242.79", "Paid off after: 3 years",
                "Payment × months: $174,242.88", "Extra payments: $.00",
                "Months saved by the extras: 0 months", "Interest saved by the extras: $.00"}),
         "The total paid is $.09 less than payment × months: the last payment, $4,839.99, pays "
         "off what rounding the payment to the cent left.",
         ""},
        {"no adjustment", Computed("1137", 1, 96),
         Lines("$1,137.00", "12%", "1 year", "$101.02", "12", "$75.24",
               {"Total paid: $1,212.24", "Paid off after: 1 year", "Payment × months: $1,212.24",
                "Extra payments: $.00", "Months saved by the extras: 0 months",
                "Interest saved by the extras: $.00"}),
         "The total paid is payment × months: the last payment is the same as the others.", ""},
        // With extras, the total paid is less than the total without them by
        // exactly the interest saved; against payment × months it would be
        // a cent off ($5.99), as the last payment's rounding differs.
        {"an extra payment", Computed("1000", 1, 96, {6, "100"}),
         Lines("$1,000.00", "12%", "1 year", "$88.85", "11", "$60.21",
               {"Total paid: $1,060.21", "Paid off after: 11 months",
                "Total paid without the extras: $1,066.19", "Extra payments: $100.00",
                "Months saved by the extras: 1 month", "Interest saved by the extras: $5.98"}),
         "The extra payments save $5.98 of interest: the total paid is that much less than "
         "without them. The last payment, $71.71, pays off what is left.",
         ""},
        {"eighths of a percent and a large extra", Computed("250000", 25, 49, {100, "50000"}),
         Lines("$250,000.00", "6.125%", "25 years", "$1,629.91", "230", "$173,693.81",
               {"Total paid: $423,693.81", "Paid off after: 19 years 2 months",
                "Total paid without the extras: $488,973.19", "Extra payments: $50,000.00",
                "Months saved by the extras: 5 years 10 months",
                "Interest saved by the extras: $65,279.38"}),
         "The extra payments save $65,279.38 of interest: the total paid is that much less than "
         "without them. The last payment, $444.42, pays off what is left.",
         ""},
        // Extras asked for and never paid: the one-time extra comes with the
        // last payment, which pays off the balance; the yearly one falls
        // after the extras every month have paid the loan off.
        {"a one-time extra with the last payment", Computed("1137", 1, 96, {12, "100"}),
         Lines("$1,137.00", "12%", "1 year", "$101.02", "12", "$75.24",
               {"Total paid: $1,212.24", "Paid off after: 1 year", "Payment × months: $1,212.24",
                "Extra payments: $.00", "Months saved by the extras: 0 months",
                "Interest saved by the extras: $.00"}),
         "The total paid is payment × months: the last payment is the same as the others.",
         "The one-time extra with payment 12 is not paid: the loan is paid off with payment 12."},
        {"extras after the payoff", Computed("1000", 1, 96, {11, "50"}, "500", {4, "10"}),
         // Month 2 pays $84.64 of principal and the $336.51 still owed.
         Lines("$1,000.00", "12%", "1 year", "$88.85", "2", "$14.21",
               {"Total paid: $1,014.21", "Paid off after: 2 months",
                "Total paid without the extras: $1,066.19", "Extra payments: $836.51",
                "Months saved by the extras: 10 months", "Interest saved by the extras: $51.98"}),
         "The extra payments save $51.98 of interest: the total paid is that much less than "
         "without them. The last payment, $88.85 with an extra of $336.51, pays off what is "
         "left.",
         "The one-time extra with payment 11 is not paid: the loan is paid off with payment 2. "
         "The yearly extra in month 4 is never paid: the loan is paid off with payment 2."},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScheduleSummary s = SummarizeSchedule(c.schedule);
        EXPECT_EQ(Shown(s), c.lines);
        EXPECT_EQ(s.totalNote, c.totalNote);
        EXPECT_EQ(s.unusedNote, c.unusedNote);
    }
}

TEST(SummarizeSchedule, WritesMonthsAsYearsAndMonths) {
    const std::pair<int, const char*> cases[] = {
        {0, "0 months"},        {1, "1 month"},  {11, "11 months"},          {12, "1 year"},
        {13, "1 year 1 month"}, {24, "2 years"}, {307, "25 years 7 months"}, {480, "40 years"},
    };
    for (const auto& [months, text] : cases) {
        EXPECT_EQ(YearsAndMonthsText(months), text);
    }
}

TEST(RunScheduleCommand, WritesTheCsvOfTheArguments) {
    const ScheduleCommandResult small =
        RunScheduleCommand({"1000", "1", "12", "--extra-once", "6:100"});
    EXPECT_TRUE(small.ok);
    EXPECT_EQ(small.text, kSmallLoanCsv);

    // Amounts as the calculator reads them, APRs in eighths, options in any
    // order after the three numbers, "--" before them or among them.
    ScheduleRequest request;
    request.amount = "2e5";
    request.years = 30;
    request.aprEighths = 49;
    request.extraMonthly = "100";
    request.extraYearly = {12, "1000"};
    const std::string csv = ScheduleCsv(ComputeSchedule(request).schedule);
    const std::vector<std::string> spellings[] = {
        {"2e5", "30", "6.125", "--extra-yearly", "12:1000", "--extra-monthly", "100"},
        {"--extra-monthly", "100.00", "--extra-yearly", "12:1000", "--", "2e5", "030", "6.1250"},
    };
    for (const auto& arguments : spellings) {
        SCOPED_TRACE(arguments[2]);
        const ScheduleCommandResult full = RunScheduleCommand(arguments);
        EXPECT_TRUE(full.ok) << full.text;
        EXPECT_EQ(full.text, csv);
        EXPECT_EQ(full.notes, std::vector<std::string>{});
    }
}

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
        SCOPED_TRACE(arguments.back());
        const ScheduleCommandResult result = RunScheduleCommand(arguments);
        EXPECT_TRUE(result.ok) << result.text;
        EXPECT_EQ(result.notes, notes);
    }
}

TEST(RunScheduleCommand, SaysInOneLineWhatIsWrong) {
    const std::string usage = "; usage: " + std::string(kScheduleUsage);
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
    for (const auto& [arguments, line] : cases) {
        SCOPED_TRACE(line);
        const ScheduleCommandResult result = RunScheduleCommand(arguments);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.text, line);
    }
}

}  // namespace
}  // namespace dwellwise
