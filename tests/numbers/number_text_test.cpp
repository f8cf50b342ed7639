// How numbers are written as text and read back.
#include "numbers/number_format.h"
#include "numbers/number_parse.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "numbers/amount.h"

namespace dwellwise {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The two money texts of a value differ only in the "$". The sign goes in front of it, so -5 is
// "-$5.00" in one and "-5.00" in the other.
struct FormatCase {
    double value;
    const char* dollars;
    const char* amount;
};

// Cents are rounded half away from zero on the value's 15-digit decimal, not on its binary value.
// The double nearest 2.675 lies slightly below it and would round to $2.67; its 15 digits are
// exactly 2.675, which gives $2.68. The carry has to come before the grouping: 999.995 becomes
// 1000.00 and only then gets its comma.
TEST(FormatMoneyTest, WritesCentsGroupedWithoutLeadingZero) {
    const FormatCase cases[] = {
        {0, "$.00", ".00"},
        {0.5, "$.50", ".50"},
        {0.004, "$.00", ".00"},
        {0.005, "$.01", ".01"},
        {0.125, "$.13", ".13"},
        {2.675, "$2.68", "2.68"},
        {1.005, "$1.01", "1.01"},
        {100, "$100.00", "100.00"},
        {200, "$200.00", "200.00"},
        {999.99, "$999.99", "999.99"},
        {1234.5, "$1,234.50", "1,234.50"},
        {1199.1010503, "$1,199.10", "1,199.10"},
        {999.995, "$1,000.00", "1,000.00"},
        {99999.995, "$100,000.00", "100,000.00"},
        {1000000, "$1,000,000.00", "1,000,000.00"},
        {123456789, "$123,456,789.00", "123,456,789.00"},
        {1234567890123.456, "$1,234,567,890,123.46", "1,234,567,890,123.46"},
        {-5, "-$5.00", "-5.00"},
        {-1234.5, "-$1,234.50", "-1,234.50"},
        {-0.125, "-$.13", "-.13"},
        {-0.005, "-$.01", "-.01"},
        {-999.995, "-$1,000.00", "-1,000.00"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.dollars);
        EXPECT_EQ(FormatDollars(c.value), c.dollars);
        EXPECT_EQ(FormatAmount(c.value), c.amount);
    }
}

// The sign has to be settled after rounding. -0.0049 comes to zero cents and loses its minus,
// while -0.005 in the table above reaches one cent and keeps it.
TEST(FormatMoneyTest, NegativeThatRoundsToZeroCentsHasNoMinus) {
    for (double value : {-0.0, -0.001, -0.0049, -1e-300}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(FormatDollars(value), "$.00");
        EXPECT_EQ(FormatAmount(value), ".00");
        EXPECT_EQ(FormatWhole(value), "");
    }
}

TEST(FormatMoneyTest, ExtremeValues) {
    EXPECT_EQ(FormatDollars(1e15), "$1,000,000,000,000,000.00");
    // Only 15 significant digits survive; the rest are written as zeros.
    EXPECT_EQ(FormatDollars(12345678901234567.0), "$12,345,678,901,234,600.00");
    EXPECT_EQ(FormatDollars(1e-300), "$.00");
    EXPECT_EQ(FormatDollars(5e-3 * (1 + 1e-15)), "$.01");

    const std::string huge = FormatDollars(1e300);
    // 1e300 has 301 digits: one in front and 100 groups of three, hence 100 commas. The length is
    // asserted because the substr below counts back 7 from the end, and on a shorter text that
    // unsigned subtraction would wrap.
    ASSERT_EQ(huge.size(), 1 + 301 + 100 + 3);  // "$", digits, commas, ".00"
    EXPECT_EQ(huge.substr(0, 6), "$1,000");
    EXPECT_EQ(huge.substr(huge.size() - 7), ",000.00");
    EXPECT_EQ(FormatAmount(-std::numeric_limits<double>::max()).substr(0, 8), "-179,769");
}

// Infinity and NaN have no digits to write. For FormatWhole the empty text is also that of zero,
// so a caller cannot tell the two apart by the text.
TEST(FormatMoneyTest, NonFiniteGivesEmptyText) {
    for (double value : {kInfinity, -kInfinity, std::nan("")}) {
        EXPECT_EQ(FormatDollars(value), "");
        EXPECT_EQ(FormatAmount(value), "");
        EXPECT_EQ(FormatWhole(value), "");
        EXPECT_EQ(FormatPlain(value), "");
    }
}

// Whole numbers get no commas, and a tie goes away from zero: 2.5 gives 3 and -12.5 gives -13,
// where rounding to even would give 2 and -12.
TEST(FormatWholeTest, RoundsHalfAwayAndWritesZeroAsEmpty) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {28, "28"},
        {8, "8"},
        {9.375, "9"},
        {12.5, "13"},
        {0.5, "1"},
        {150, "150"},
        {0.4, ""},
        {0, ""},
        {2.5, "3"},
        {-12.5, "-13"},
        {-0.4, ""},
        {-7, "-7"},
        {1234567, "1234567"},
        {0.49999999999999994, "1"},  // 15 digits make it 0.5
        {99.5, "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatWhole(c.value), c.text);
    }
}

// Here zero is "0" and a fraction keeps its leading zero, unlike in the money texts. No exponent
// appears: 1e20 is written with 21 digits and 1.5e-7 as 0.00000015.
TEST(FormatPlainTest, WritesIntegersAndShortDecimals) {
    EXPECT_EQ(FormatInteger(30), "30");
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(-5), "-5");
    EXPECT_EQ(FormatInteger(-32768), "-32768");

    const struct {
        double value;
        const char* text;
    } cases[] = {
        {5.5, "5.5"},
        {6.125, "6.125"},
        {22, "22"},
        {0.5, "0.5"},
        {0, "0"},
        {-0.0, "0"},
        {-2.25, "-2.25"},
        {176, "176"},
        {0.1, "0.1"},
        {1e20, "100000000000000000000"},
        {1.5e-7, "0.00000015"},
        {0.1 + 0.2, "0.3"},  // 15 significant digits hide the binary error
        {123456789012345678.0, "123456789012346000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatPlain(c.value), c.text);
    }
}

TEST(FormatPlainTest, WritesTheExtremesOfTheDoubleRangeInFull) {
    // The longest texts there are: 309 integer digits, and 323 zeros after
    // the point before the 15 digits of the smallest double.
    const std::string largest = FormatPlain(-std::numeric_limits<double>::max());
    EXPECT_EQ(largest, "-179769313486232" + std::string(294, '0'));
    const std::string smallest = FormatPlain(std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(smallest, "0." + std::string(323, '0') + "494065645841247");
    EXPECT_EQ(FormatWhole(std::numeric_limits<double>::max()), largest.substr(1));
    EXPECT_EQ(FormatAmount(-std::numeric_limits<double>::denorm_min()), ".00");
    // A carry through every digit adds one in front.
    EXPECT_EQ(FormatDollars(999999999999.995), "$1,000,000,000,000.00");
    EXPECT_EQ(FormatWhole(-9.5), "-10");
}

TEST(FormatPlainTest, AprPositionsRoundTripThroughLeadingParse) {
    // Positions count in eighths, so 8 to 176 run from 1 to 22. An eighth is exact in binary and
    // needs at most three decimals, which is why the value read back can be compared for equality.
    for (int position = 8; position <= 176; ++position) {
        const double apr = position / 8.0;
        const std::string text = FormatPlain(apr);
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseLeadingNumber(text), apr);
        EXPECT_EQ(text.find_first_not_of("0123456789."), std::string::npos);
    }
    EXPECT_EQ(FormatPlain(8 / 8.0), "1");
    EXPECT_EQ(FormatPlain(9 / 8.0), "1.125");
    EXPECT_EQ(FormatPlain(10 / 8.0), "1.25");
    EXPECT_EQ(FormatPlain(44 / 8.0), "5.5");
    EXPECT_EQ(FormatPlain(176 / 8.0), "22");
}

// Shared by the tests of both parses and of ReadAmount. For the leading parse a value of 0 can
// mean a zero or that no number was found, since its result has no way to tell them apart.
struct ParseCase {
    const char* text;
    double value;
};

// The leading parse skips blanks, tabs and newlines even inside the number and stops at the first
// character that cannot continue it. So "12 34" gives 1234, but "1,500.00" gives 1 at the comma
// and "$1,234.50" gives 0 at the "$". D serves as an exponent letter like E, and an exponent
// without digits is dropped: "2E+" reads as 2. A minus after the digits is ignored.
TEST(ParseLeadingNumberTest, ReadsTheNumberAtTheStart) {
    const ParseCase cases[] = {
        {"5000", 5000},
        {"12abc", 12},
        {"1,500.00", 1},
        {"$1,234.50", 0},
        {".00", 0},
        {"1.2.3", 1.2},
        {"-7.5", -7.5},
        {"+7.5", 7.5},
        {"1.5e3", 1500},
        {"2D2", 200},
        {"2d-2", 0.02},
        {"2E", 2},
        {"2E+", 2},
        {"2e-x", 2},
        {"5-", 5},
        {"1.", 1},
        {"-.5", -0.5},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {".", 0},
        {".e5", 0},
        {"e5", 0},
        {"12 34", 1234},
        {" 1\t2\n3 . 5 ", 123.5},
        {"1 e 2", 100},
        {"- 5", -5},
        {"0.1", 0.1},
        {"2.675", 2.675},
        {"(5)", 0},
        {"1 e - 2", 0.01},
        {"0 0 1 . 5", 1.5},
        {"\t.\n5", 0.5},
        {"1.5 e\t+ 3 x", 1500},
        {"2 e x", 2},
        {" \t\n", 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseLeadingNumber(c.text), c.value);
    }
}

// A value that fits 16 bits is read as a signed 16-bit number: &HFFFF is 65535 - 65536 = -1. A
// larger one is read as a signed 32-bit number, so &H10000 is 65536 and &H80000000 is negative
// again. The size of the value decides, not the count of digits: &H0000000000FF is 255.
TEST(ParseLeadingNumberTest, ReadsHexAndOctal) {
    // A digit that would take the value past 32 bits ends the reading. &O40000000000 would be
    // 2^32, so its last zero is left out and 4 * 8^9 = 536870912 remains.
    const ParseCase cases[] = {
        {"&H10", 16},
        {"&h10", 16},
        {"&HfF", 255},
        {"&HFFFF", -1},
        {"&H8000", -32768},
        {"&H7FFF", 32767},
        {"&H10000", 65536},
        {"&H7FFFFFFF", 2147483647},
        {"&H80000000", -2147483648.0},
        {"&HFFFFFFFF", -1},
        {"&H0000000000FF", 255},      // leading zeros never overflow
        {"&H123456789", 0x12345678},  // reading stops before 32 bits are exceeded
        {"&HFFFFFFFFF", -1},
        {"&H", 0},
        {"&Hxyz", 0},
        {"&H1G", 1},
        {"& H 1 0", 16},
        {"&O17", 15},
        {"&o777", 511},
        {"&O177777", -1},
        {"&O200000", 65536},
        {"&O37777777777", -1},
        {"&O377777777777", -1},
        {"&O40000000000", 536870912},
        {"&O18", 1},
        {"&O", 0},
        {"-&H10", 0},
        {"&X10", 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseLeadingNumber(c.text), c.value);
    }
}

TEST(ParseLeadingNumberTest, GivesTheNearestDoubleOfLongAndExtremeTexts) {
    // Decimal digits are converted as a whole, never summed in a double.
    EXPECT_EQ(ParseLeadingNumber("0.1000000000000000055511151231257827"), 0.1);
    // 2^53 is 9007199254740992, and from there on doubles are 2 apart. This text lies exactly
    // halfway between two of them and the tie goes to the even one, ending in 992. On the next
    // line one digit far behind the point tips it up to 994.
    EXPECT_EQ(ParseLeadingNumber("9007199254740993"), 9007199254740992.0);
    EXPECT_EQ(ParseLeadingNumber("9007199254740993.0000000000000000000001"), 9007199254740994.0);
    EXPECT_EQ(ParseLeadingNumber("1.7976931348623157e308"), std::numeric_limits<double>::max());
    EXPECT_EQ(ParseLeadingNumber("4.9406564584124654e-324"),
              std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(ParseLeadingNumber("1e400"), kInfinity);
    EXPECT_EQ(ParseLeadingNumber("-1e400"), -kInfinity);
    EXPECT_EQ(ParseLeadingNumber("1.8e308"), kInfinity);
    EXPECT_EQ(ParseLeadingNumber("1e-400"), 0);
    // The exponent is too long for a 64-bit integer, so it has to be capped; if it wrapped round,
    // a huge number could come out tiny.
    EXPECT_EQ(ParseLeadingNumber("1e99999999999999999999999"), kInfinity);
    EXPECT_EQ(ParseLeadingNumber("1e-99999999999999999999999"), 0);
    EXPECT_EQ(ParseLeadingNumber("0e99999"), 0);

    // A halfway case decided by a digit far beyond the 800th.
    const std::string halfway = "9007199254740993";
    // Zeros alone keep the tie. The "1" after 2000 zeros on the next line breaks it, so digits may
    // be left out of the conversion only if it is remembered that one of them was not zero.
    EXPECT_EQ(ParseLeadingNumber(halfway + "." + std::string(2000, '0')), 9007199254740992.0);
    EXPECT_EQ(ParseLeadingNumber(halfway + "." + std::string(2000, '0') + "1"), 9007199254740994.0);
    // The same with blanks between the digits, before and after the 800th.
    std::string spaced = "9 007 199 254 740 993 . ";
    for (int i = 0; i < 200; ++i) {
        spaced += "0000 ";
    }
    EXPECT_EQ(ParseLeadingNumber(spaced), 9007199254740992.0);
    EXPECT_EQ(ParseLeadingNumber(spaced + " 1"), 9007199254740994.0);
    EXPECT_EQ(ParseLeadingNumber(" 0 0 0 " + spaced + "e 0"), 9007199254740992.0);

    // A million digits read quickly and exactly. (Strings on both sides of
    // the first "+": with a literal first, GCC 12 at -O3 warns falsely of
    // overlapping copies.)
    EXPECT_EQ(ParseLeadingNumber(std::string("1") + std::string(1'000'000, '0') + "e-1000000"), 1);
    // The 5 stands at place 1000001 after the point, and the exponent moves it back to the units.
    // An exponent judged without the position of the digits would give infinity here.
    EXPECT_EQ(ParseLeadingNumber(std::string("0.") + std::string(1'000'000, '0') + "5e1000001"), 5);
    EXPECT_EQ(ParseLeadingNumber(std::string(1'000'000, '9')), kInfinity);
    EXPECT_EQ(ParseNumber(std::string(1'000'000, '9')), std::nullopt);
    EXPECT_EQ(ParseNumber(std::string("1") + std::string(500'000, ',') + "5"), 15);
}

// ParseNumber takes the text as a whole. A minus may stand before or after the "$" or behind the
// digits, or be given by parentheses. Commas between digits count for nothing, so "1,2,3" is 123,
// and blanks and tabs are allowed only around the text.
TEST(ParseNumberTest, ReadsMoneyText) {
    const ParseCase cases[] = {
        {"$1,234.50", 1234.5},
        {"1,500.00", 1500},
        {"-$5.00", -5},
        {"$-5.00", -5},
        {"+$5.00", 5},
        {"($5.00)", -5},
        {"(5)", -5},
        {"5-", -5},
        {"$5-", -5},
        {"5+", 5},
        {"200.00", 200},
        {".00", 0},
        {"$.00", 0},
        {"30", 30},
        {" 12 ", 12},
        {"\t12\t", 12},
        {" ($1,234.50) ", -1234.5},
        {"1,2,3", 123},
        {"1,,234", 1234},
        {"1e3", 1000},
        {"1E3", 1000},
        {"2D2", 200},
        {"2d-2", 0.02},
        {"1.5e+3", 1500},
        {"1e3-", -1000},
        {"5.", 5},
        {"-.5", -0.5},
        {"007", 7},
        {"1e-400", 0},
        {"&H10", 16},
        {"&hFFFF", -1},
        {"&H10000", 65536},
        {"&O17", 15},
        {"-&H10", -16},
        {"$&H10", 16},
        {"2.675", 2.675},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> value = ParseNumber(c.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.value);
        EXPECT_TRUE(ParseNumber(c.text).has_value());
    }
}

// One sign is allowed at most, and parentheses count as one, so "-5-" and "(-5)" fail. Commas
// belong between the digits of the integer part: ",5", "5,.5" and "1.2,3" fail. Newlines and the
// no-break space fail even at the ends. Hex past 32 bits is refused, where the leading parse stops
// early and keeps what it has.
TEST(ParseNumberTest, RejectsEverythingElse) {
    const char* const cases[] = {
        "",     " ",     "$",   "-",     ".",      "$.",      "()",          "12abc",
        "1 2",  "1.2.3", "abc", "1e400", "-1e400", "1.8e308", "$ 5",         "- 5",
        "5 -",  "( 5)",  "(5",  "5)",    "(-5)",   "(5-)",    "--5",         "-5-",
        "-$-5", "+-5",   "5$",  "$$5",   "5-$",    "1e",      "1e+",         "1e-",
        "e3",   "1e3.5", ",5",  "5,",    "5,.5",   "1.2,3",   "$,5",         ",",
        "\n5",  "5\n",   "&H",  "&O",    "&H1G",   "&O8",     "&H123456789", "&",
        "&X1",  "1&H1",  "5%",  "1,5e",  "0x10",   "inf",     "nan",         "1\xc2\xa0",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseNumber(text), std::nullopt);
        EXPECT_FALSE(ParseNumber(text).has_value());
    }
}

TEST(ParseNumberTest, TellsANumberBeyondTheDoubleRangeFromText) {
    // Refused by ParseNumber only for its size: too large, not "not a number".
    const struct {
        // A std::string, since one row builds its 400 nines at run time and a plain pointer into
        // that temporary would dangle.
        std::string text;
        // True only where size is the sole obstacle. "1e400x" is no number, "1e-400" reads as
        // zero, and "&H123456789" counts as text although it passes 32 bits.
        bool beyond;
    } cases[] = {
        {"1e400", true},
        {"-1e400", true},
        {"(1e400)", true},
        {" $1,000e999 ", true},
        {"1.8e308", true},
        {std::string(400, '9'), true},
        {"1.7976931348623157e308", false},
        {"1e15", false},
        {"1e-400", false},
        {"1e400x", false},
        {"abc", false},
        {"", false},
        {"&H123456789", false},
        {"1e", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsNumberBeyondRange(c.text), c.beyond);
    }
}

TEST(ParseNumberTest, AgreesWithLeadingParseOnPlainNonNegativeText) {
    // Texts without "$", "," or "&" that read as zero or more.
    for (const char* text :
         {"0", ".00", "5000", "2.675", "1.5e3", "2D2", "1e-5", "7.", "+3", "0.1", "22", "1e-400"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(ParseNumber(text).has_value());
        EXPECT_EQ(ParseLeadingNumber(text), *ParseNumber(text));
    }
}

TEST(ParseNumberTest, CompanionTextsReadDifferentlyByTheTwoParses) {
    EXPECT_EQ(ParseLeadingNumber("1,500.00"), 1);
    EXPECT_EQ(ParseNumber("1,500.00"), 1500);
    EXPECT_EQ(ParseLeadingNumber("$1,234.50"), 0);
    EXPECT_EQ(ParseNumber("$1,234.50"), 1234.5);
    EXPECT_EQ(ParseLeadingNumber("12 34"), 1234);
    EXPECT_EQ(ParseNumber("12 34"), std::nullopt);
}

// The nearest double of a decimal text, read independently of the parses
// under test.
double NearestDouble(const std::string& text) {
    // from_chars leaves the value untouched on failure and its error is not looked at, so a text
    // it cannot read comes back as 0. It takes a leading "-" but no "+".
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Property: for every finite v, ParseNumber reads FormatDollars(v) and
// FormatAmount(v) back as v rounded to cents. Each v is made as the nearest
// double of a random decimal text of at most 15 significant digits (up to
// twelve integer digits, signs, tiny fractions), so v's own 15-digit decimal
// is that text. The expected value is the text rounded half away from zero to
// cents in integer arithmetic, then read as the nearest double; the parse of
// each formatted text must equal it exactly.
TEST(FormatMoneyTest, ParseNumberReadsFormattedValuesBackAsCents) {
    std::mt19937_64 random(20240601);
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 20000; ++round) {
        const int integerDigits = pick(0, 12);
        // Keeps both parts together within 15 digits; with more, the value's 15-digit decimal
        // would no longer be the text. Both counts can be 0, which gives zero.
        const int fractionDigits = pick(0, 15 - integerDigits);
        std::string integer;
        for (int i = 0; i < integerDigits; ++i) {
            integer.push_back(static_cast<char>('0' + pick(i == 0 ? 1 : 0, 9)));
        }
        std::string fraction;
        // Fractions often start with zeros, down to values far below a cent.
        const int leadingZeros = pick(0, 3) == 0 ? pick(0, fractionDigits) : 0;
        for (int i = 0; i < fractionDigits; ++i) {
            fraction.push_back(static_cast<char>('0' + (i < leadingZeros ? 0 : pick(0, 9))));
        }
        const bool negative = pick(0, 2) == 0;

        // Round half away from zero to cents, on the digits.
        std::string cents = integer + (fraction + "00").substr(0, 2);
        // The third decimal alone decides. With "12" and "995", cents is "1299" and the 5 rounds
        // it up: both nines turn to 0, the 2 becomes 3, and "1300" stands for 13.00.
        if (fraction.size() > 2 && fraction[2] >= '5') {
            int at = static_cast<int>(cents.size()) - 1;
            while (at >= 0 && cents[at] == '9') {
                cents[at--] = '0';
            }
            // There were only nines: 999.995 has turned "99999" into "00000", and the 1 put in
            // front makes 1000.00.
            if (at < 0) {
                cents.insert(cents.begin(), '1');
            } else {
                ++cents[at];
            }
        }
        const std::string sign = negative ? "-" : "";
        // The added zeros give the point a digit on both sides when a part is empty, and do not
        // change the value.
        const double value = NearestDouble(sign + "0" + integer + "." + fraction + "0");
        // The "00" padding above leaves at least two characters, so the last two can be split off.
        // A negative that rounds to nothing gives -0.0 here, which still equals the 0 read back.
        const double expected = NearestDouble(sign + "0" + cents.substr(0, cents.size() - 2) + "." +
                                              cents.substr(cents.size() - 2));

        const std::string dollars = FormatDollars(value);
        const std::string amount = FormatAmount(value);
        SCOPED_TRACE(sign + integer + "." + fraction + " -> " + dollars);
        const std::optional<double> fromDollars = ParseNumber(dollars);
        const std::optional<double> fromAmount = ParseNumber(amount);
        ASSERT_TRUE(fromDollars.has_value());
        ASSERT_TRUE(fromAmount.has_value());
        EXPECT_EQ(*fromDollars, expected);
        EXPECT_EQ(*fromAmount, expected);
        EXPECT_EQ(dollars.substr(dollars.find('$') + 1),
                  amount.substr(amount.find_first_not_of('-')));
    }
}

// Property over arbitrary doubles, whose binary value has more digits than
// the text keeps: the text must still parse, and land within half a cent
// (plus the 15-digit rounding) of the value.
TEST(FormatMoneyTest, ParseNumberReadsArbitraryDoublesBackNearTheValue) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-12, 14);
    for (int round = 0; round < 20000; ++round) {
        const double magnitude = std::pow(10.0, exponent(random));
        const double value = (random() & 1) ? -magnitude : magnitude;
        const std::optional<double> back = ParseNumber(FormatDollars(value));
        ASSERT_TRUE(back.has_value()) << FormatDollars(value);
        // Keeping 15 digits is off by at most 5e-15 of the value, so 1e-14 leaves room. Near 1e14
        // that part allows about 1, far more than the half cent.
        EXPECT_LE(std::fabs(*back - value), 0.005 + std::fabs(value) * 1e-14)
            << FormatDollars(value);
    }
}

struct CentsCase {
    std::int64_t cents;
    const char* dollars;
    const char* plain;
};

// The larger rows would lose cents in a double. 119910 splits into 1199 and 10, and single cents
// are padded to "05". The smallest 64-bit value has no positive counterpart, so plain negation to
// get at its digits would overflow.
TEST(FormatCentsTest, WritesWholeCentsExactlyAtAnySize) {
    const CentsCase cases[] = {
        {0, "$.00", "0.00"},
        {5, "$.05", "0.05"},
        {50, "$.50", "0.50"},
        {100, "$1.00", "1.00"},
        {119910, "$1,199.10", "1199.10"},
        {23167704, "$231,677.04", "231677.04"},
        {100000000000, "$1,000,000,000.00", "1000000000.00"},
        // 17 digits: beyond what a double holds to the cent.
        {99999999999999999, "$999,999,999,999,999.99", "999999999999999.99"},
        {-5, "-$.05", "-0.05"},
        {-123456, "-$1,234.56", "-1234.56"},
        {std::numeric_limits<std::int64_t>::max(), "$92,233,720,368,547,758.07",
         "92233720368547758.07"},
        {std::numeric_limits<std::int64_t>::min(), "-$92,233,720,368,547,758.08",
         "-92233720368547758.08"},
    };
    for (const CentsCase& c : cases) {
        SCOPED_TRACE(c.dollars);
        EXPECT_EQ(FormatCentsAsDollars(c.cents), c.dollars);
        EXPECT_EQ(FormatCentsPlain(c.cents), c.plain);
    }
}

// RoundToCents has to round on the same 15 digits as the money texts: 6.7256736655079801e13 keeps
// 67256736655079.8, so its cents end in 80.
TEST(RoundToCentsTest, GivesTheCentsFormatDollarsWrites) {
    const std::pair<double, std::int64_t> cases[] = {
        {0, 0},
        {0.004, 0},
        {0.005, 1},
        {2.675, 268},
        {1.005, 101},
        {-0.125, -13},
        {-0.001, 0},
        {1199.1010503, 119910},
        {999.995, 100000},
        {6.7256736655079801e13, 6725673665507980},
        {999999999999999.0, 99999999999999900},
    };
    for (const auto& [value, cents] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(RoundToCents(value), cents);
    }
    for (double value : {kLargestAmount, -kLargestAmount, kInfinity, std::nan("")}) {
        EXPECT_EQ(RoundToCents(value), std::nullopt);
    }
    // Over the whole calculable range, the cents written back are the text.
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> exponent(-4, 15);
    for (int round = 0; round < 20000; ++round) {
        // One step towards zero keeps a power that comes out as exactly 1e15 below that amount.
        const double magnitude = std::nextafter(std::pow(10.0, exponent(random)), 0);
        const double value = (random() & 1) ? -magnitude : magnitude;
        const std::optional<std::int64_t> cents = RoundToCents(value);
        ASSERT_TRUE(cents.has_value()) << value;
        EXPECT_EQ(FormatCentsAsDollars(*cents), FormatDollars(value));
    }
}

// A plain decimal is taken from its digits. Through a double, "12345678901234.56" would be cut to
// 15 digits and end in .60, and "0.004999999999999999999" would become 0.005 and give 1 cent
// instead of 0.
TEST(AmountCentsTest, ReadsEveryCentOfAPlainDecimalExactly) {
    // "999999999999999.995" is refused because its third decimal rounds it up to 1e15, which is
    // already too large. The long row of nines fits no 64-bit integer and still has to be refused,
    // not wrapped.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        // Beyond a double's 15 digits: each cent as typed.
        {"12345678901234.56", 1234567890123456},
        {"99999999999999.99", 9999999999999999},
        {"999999999999999.99", 99999999999999999},
        {"-999999999999999.99", -99999999999999999},
        // At the largest amount and beyond, whatever the length.
        {"999999999999999.995", std::nullopt},
        {"1000000000000000", std::nullopt},
        {"99999999999999999999999999999999999999", std::nullopt},
        // Half a cent away from zero, the third decimal deciding.
        {"0.125", 13},
        {"-0.125", -13},
        {"2.675", 268},
        {"0.004999999999999999999", 0},
        {"0.005", 1},
        {".5", 50},
        {"5.", 500},
        {"000000000000000000001.50", 150},
        {"0", 0},
        // Any other text as the double reading takes it.
        {"1e3", 100000},
        {"1.00e+003", 100000},
        {"1e400", std::nullopt},
    };
    for (const auto& [text, cents] : cases) {
        EXPECT_EQ(AmountCents(text), cents) << text;
    }
}

// Text that ParseNumber accepts gets that value, and the rest gets what the leading parse finds.
// "5,000" is therefore 5000 and not 5, and "(5)" is -5 and not 0, while "1 2" gives 12.
TEST(ReadAmountTest, ReadsWholeNumberTextElseTheLeadingNumber) {
    const ParseCase cases[] = {
        {"5,000", 5000}, {"$1,000", 1000}, {"12abc", 12}, {"abc", 0},  {"", 0},
        {"(5)", -5},     {"5-", -5},       {" 7 ", 7},    {"1 2", 12}, {"1.2.3", 1.2},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadAmount(c.text), c.value);
    }
    // ParseNumber refuses this text, so the leading parse's infinity comes through, and
    // IsCalculable has to be asked before such an amount is used.
    EXPECT_EQ(ReadAmount("1e400"), kInfinity);
    EXPECT_FALSE(IsCalculable(ReadAmount("1e400")));
}

TEST(ReadAmountTest, CalculableBelowTheLargestAmount) {
    EXPECT_TRUE(IsCalculable(0));
    EXPECT_TRUE(IsCalculable(-999999999999999.0));
    EXPECT_TRUE(IsCalculable(std::nextafter(kLargestAmount, 0)));
    EXPECT_FALSE(IsCalculable(kLargestAmount));
    EXPECT_FALSE(IsCalculable(-kLargestAmount));
    EXPECT_FALSE(IsCalculable(kInfinity));
    // NaN compares false with any number, so a check for "too large" alone would let it through.
    EXPECT_FALSE(IsCalculable(std::nan("")));
}

}  // namespace
}  // namespace dwellwise
