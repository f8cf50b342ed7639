/*
 * Checks the rules for amount boxes from the single keystroke up to the whole worksheet: which
 * keys and pastes get in, what happens when a box is left, how the payments add up, and how the
 * total reacts. Each test walks a table of rows through functions that take text or a worksheet
 * and return a verdict, a message or a replacement, so no window is needed. The rules build on one
 * another: text a paste lets through is judged on leaving the box, and worksheet text that skipped
 * both is read again for the total.
 */
#include "worksheet/entry_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "numbers/amount.h"

namespace dwellwise {
namespace {

TEST(FilterAmountKey, DropsOnlyDollarCommaAndAmpersand) {
    for (const char* refused : {"$", ",", "&"}) {
        EXPECT_FALSE(FilterAmountKey(refused)) << refused;
    }
    // Letters, a lone minus, the backspace character and multi-byte characters pass here, because
    // judging the text as a number is left to the check on leaving the box.
    for (const char* passed : {"0", "9", ".", "-", "a", "E", " ", "\b", "é", "€"}) {
        EXPECT_TRUE(FilterAmountKey(passed)) << passed;
    }
}

TEST(PasteFits, OnlyAWholePasteThatFitsIsTaken) {
    struct Case {
        std::size_t text, replaced, pasted, maxLength;
        bool fits;
    };
    // The length after a paste is text minus replaced plus pasted: 4 - 1 + 7 = 10 fits a limit of
    // 10, while 4 - 0 + 7 = 11 does not. With 3 characters and 5 selected the lengths are
    // unsigned, so a plain 3 - 5 would wrap round; the row expects 0 + 8 = 8 to fit.
    const Case cases[] = {
        {0, 0, 8, 8, true},           // fills an empty payment box exactly
        {0, 0, 9, 8, false},          // 123456789 into a payment box
        {4, 4, 10, 10, true},         // replaces the whole income
        {4, 0, 7, 10, false},         // added to "5000": 11 characters
        {4, 1, 7, 10, true},          // replacing one of them
        {8, 8, 0, 8, true},           // an empty paste over a selection
        {3, 5, 8, 8, true},           // a selection can be no longer than the text
        {0, 0, 10000, 0, true},       // no limit (the down payment)
        {0, 0, SIZE_MAX, 12, false},  // no overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " - " << c.replaced << " + " << c.pasted
                                        << " in " << c.maxLength);
        EXPECT_EQ(PasteFits(c.text, c.replaced, c.pasted, c.maxLength), c.fits);
    }
    EXPECT_EQ(RefusedPasteTip(8), "Not pasted: this box takes at most 8 characters.");
}

TEST(LeavingAnAmountBox, RejectsWhatIsNotAPositiveNumber) {
    struct Case {
        const char* text;
        AmountEntryVerdict verdict;
        std::optional<UserMessage> message;
        const char* afterwards;  // on the Step 1 window, where rejected boxes are emptied
    };
    // Brackets and a trailing minus count as negative just like a leading one. "1e400" is beyond
    // the range of a double and is called not numeric here, whereas the figure boxes tested below
    // call it too large.
    const Case cases[] = {
        {"", AmountEntryVerdict::Accepted, std::nullopt, ""},
        {"0", AmountEntryVerdict::Accepted, std::nullopt, "0"},
        {"300", AmountEntryVerdict::Accepted, std::nullopt, "300"},
        {"1e3", AmountEntryVerdict::Accepted, std::nullopt, "1e3"},
        {"$1,000", AmountEntryVerdict::Accepted, std::nullopt, "$1,000"},
        {" 12 ", AmountEntryVerdict::Accepted, std::nullopt, " 12 "},
        {"-5", AmountEntryVerdict::Negative, kNegativeMessage, ""},
        {"(5)", AmountEntryVerdict::Negative, kNegativeMessage, ""},
        {"5-", AmountEntryVerdict::Negative, kNegativeMessage, ""},
        {"12abc", AmountEntryVerdict::NotNumeric, kNotNumericMessage, ""},
        {".", AmountEntryVerdict::NotNumeric, kNotNumericMessage, ""},
        {"1 2", AmountEntryVerdict::NotNumeric, kNotNumericMessage, ""},
        {"1e400", AmountEntryVerdict::NotNumeric, kNotNumericMessage, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CheckAmountEntry(c.text), c.verdict);
        // The second argument is what goes into a box whose text is rejected; accepted text comes
        // back exactly as typed, spaces and separators included.
        const LeaveFieldReaction reaction = ReactToLeaving(c.text, "");
        EXPECT_EQ(reaction.message, c.message);
        EXPECT_EQ(reaction.replacement, c.afterwards);
    }
    // Step 3 and the payment calculator put ".00" in a rejected box.
    EXPECT_EQ(ReactToLeaving("-5", ".00").replacement, ".00");
    EXPECT_EQ(ReactToLeaving("7", ".00").replacement, "7");
}

// The boxes of the windows of figures put ".00" in a rejected box, tell a
// number too large to calculate with as such, and check a range only once
// the entry rules take the text.
TEST(ReactToLeavingFigureBox, RefusesWhatTheEntryRulesOrTheRangeRefuse) {
    constexpr UserMessage outOfRange{kErrorTitle, "FROM 0 TO 5!"};
    // The check parses the text itself, so it makes sense only for text the entry rules have
    // accepted.
    const auto upToFive = [](const std::string& text) { return ReadAmount(text) <= 5; };
    struct Case {
        const char* text;
        bool ranged;
        std::optional<UserMessage> message;
        const char* afterwards;
    };
    // The limit itself passes: 5 is taken and 5.001 is not. "-1" would satisfy the range check, so
    // its message shows that the entry rules come first.
    const Case cases[] = {
        {"", false, std::nullopt, ""},
        {"12", false, std::nullopt, "12"},
        {"12abc", false, kNotNumericMessage, ".00"},
        {"-5", false, kNegativeMessage, ".00"},
        {"1e400", false, kTooLargeMessage, ".00"},
        {"5", true, std::nullopt, "5"},
        {"5.001", true, outOfRange, ".00"},
        {"abc", true, kNotNumericMessage, ".00"},
        {"-1", true, kNegativeMessage, ".00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LeaveFieldReaction reaction =
            c.ranged ? ReactToLeavingFigureBox(c.text, upToFive, &outOfRange)
                     : ReactToLeavingFigureBox(c.text);
        EXPECT_EQ(reaction.message, c.message);
        EXPECT_EQ(reaction.replacement, c.afterwards);
    }
}

TEST(TotalDebts, ReadsEveryPaymentAsAnAmount) {
    Worksheet sheet = DefaultWorksheet();
    EXPECT_EQ(TotalDebts(sheet), 500);
    // The sum shows how each text is read: 500 + 1000 + 12 + 0 + 0.5 = 1512.5, so "12abc" counts
    // for its leading number and "abc" for nothing.
    sheet.lines[5].payment = "$1,000";  // pasted
    sheet.lines[6].payment = "12abc";   // from a file
    sheet.lines[7].payment = "abc";
    sheet.lines[15].payment = "0.5";
    sheet.lines[15].description = "";  // a payment without a description still counts
    EXPECT_EQ(TotalDebts(sheet), 1512.5);

    // Sixteen lines of 99,999,999 give 1,599,999,984, to the last digit.
    Worksheet largest;
    for (CreditorLine& line : largest.lines) {
        line.payment = "99999999";
    }
    EXPECT_EQ(TotalDebts(largest), 1599999984);
}

// There must be no more payments than the worksheet has lines, since the loop indexes the lines
// unchecked.
Worksheet WithIncome(std::string income, std::vector<std::string> payments = {}) {
    Worksheet sheet;
    sheet.income = std::move(income);
    for (std::size_t i = 0; i < payments.size(); ++i) {
        sheet.lines[i].payment = payments[i];
    }
    return sheet;
}

TEST(CalculateTotal, ShowsTheTotalAndWarnsAsNeeded) {
    struct Case {
        const char* name;
        Worksheet sheet;
        std::optional<std::string> debtsText;
        std::optional<UserMessage> message;
        std::optional<AmountBox> focus;
        bool emptyIncome;
    };
    // A shortfall of one cent still shows the total beside its warning, while unreadable or
    // oversized input shows no total at all. Income of letters is to be emptied; a missing income
    // has nothing to empty, and one that is too large stays for correction. PaymentBox counts from
    // 1, so "1e300" at index 1 gives box 2.
    const std::vector<Case> cases = {
        {"built-in worksheet", DefaultWorksheet(), "$500.00", std::nullopt, std::nullopt, false},
        {"income equal to the total", WithIncome("500", {"300", "200"}), "$500.00", std::nullopt,
         std::nullopt, false},
        {"income one cent below", WithIncome("499.99", {"300", "200"}), "$500.00",
         kDebtsExceedIncomeMessage, kIncomeBox, false},
        {"income 0 and no payments", WithIncome("0"), "$.00", std::nullopt, std::nullopt, false},
        {"empty income", WithIncome("", {}), std::nullopt, kIncomeMissingMessage, kIncomeBox,
         false},
        {"income of letters from a file", WithIncome("abc", {"5"}), std::nullopt,
         kNotNumericMessage, kIncomeBox, true},
        {"pasted income with a separator", WithIncome("5,000", {"4999"}), "$4,999.00", std::nullopt,
         std::nullopt, false},
        {"payment too large", WithIncome("5000", {"5", "1e300"}), std::nullopt, kTooLargeMessage,
         PaymentBox(2), false},
        {"income too large", WithIncome("1e300", {"5"}), std::nullopt, kTooLargeMessage, kIncomeBox,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorksheetReaction d = DecideCalculateTotal(c.sheet);
        EXPECT_EQ(d.debtsText, c.debtsText);
        EXPECT_EQ(d.message, c.message);
        EXPECT_EQ(d.focus, c.focus);
        EXPECT_EQ(d.emptyIncome, c.emptyIncome);
    }
}

}  // namespace
}  // namespace dwellwise
