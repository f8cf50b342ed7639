// UTF-8 as the program reads it, and the characters it shows as "?".
#include "numbers/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

namespace dwellwise {
namespace {

TEST(DecodeUtf8, ReadsOnlyWellFormedCharacters) {
    const struct {
        std::string_view text;
        char32_t point;
        std::size_t length;  // 0: not a character, read as its first byte alone
    } cases[] = {
        {"A", U'A', 1},
        {"\xC3\xA9t\xC3\xA9", 0xE9, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"\xC0\xAF", 0, 0},          // "/" in an overlong form
        {"\xE0\x80\xAF", 0, 0},      // the same in three bytes
        {"\xED\xA0\x80", 0, 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0, 0},  // beyond U+10FFFF
        {"\xF5\x80\x80\x80", 0, 0},  // no lead byte at all
        {"\xE2\x82", 0, 0},          // cut short
        {"\xC3"
         "A",
         0, 0},          // a continuation missing
        {"\x80", 0, 0},  // a continuation alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const Utf8Character read = DecodeUtf8(c.text);
        EXPECT_EQ(read.length, c.length);
        if (c.length > 0) {
            EXPECT_EQ(read.point, c.point);
        }
    }
}

TEST(VisibleText, ShowsWhatATerminalWouldHideAsAQuestionMark) {
    const std::pair<std::string, std::string> cases[] = {
        {"Payment × months: $1,066.20", "Payment × months: $1,066.20"},
        {"two\nlines\r", "two?lines?"},
        {"tab\there", "tab?here"},
        {"\u202Eright to left\u2066", "?right to left?"},
        {"soft\u00ADhyphen, zero\u200Bwidth", "soft?hyphen, zero?width"},
        {"not UTF-8: \xff\xc0\xaf", "not UTF-8: ???"},
        {std::string(100, 'x'), std::string(100, 'x')},
        {"", ""},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(VisibleText(text), shown);
    }
}

}  // namespace
}  // namespace dwellwise
