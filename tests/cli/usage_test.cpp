// The usage forms and the help built from a command's table of options.
#include "cli/usage.h"

#include <gtest/gtest.h>

#include <string>

namespace dwellwise {
namespace {

// Every way an option can stand: with a value and two lines of help, a
// switch sharing the next option's help, two alternatives that each come
// with a third option, and a name too long for the help's column.
constexpr CommandOption kOptions[] = {
    {"--a", "N", "a number", "first line\nsecond line"},
    {"--b", "", "", ""},
    {"--c", "X", "an X", "b and c"},
    {"--d", "", "", "d alone", "--e", true},
    {"--f", "", "", "f", "--e"},
    {"--e", "E", "an E", "e's help"},
    {"--a-very-long-option-name", "VALUE", "a value", "long"},
};
constexpr CommandForm kCommand = {"--run", "WORDS", "does it\nand more", kOptions};

TEST(Usage, WritesEachOptionOnceInTheFormAndTheHelp) {
    EXPECT_EQ(UsageForm(kCommand),
              "dwellwise --run WORDS [--a N] [--b] [--c X] [--d --e E | --f --e E] "
              "[--a-very-long-option-name VALUE]");

    // Broken between brackets where the next would pass the 78th column,
    // the next line under "--run".
    std::string lines;
    AppendUsageLines(kCommand, 7, lines);
    EXPECT_EQ(lines,
              "       dwellwise --run WORDS [--a N] [--b] [--c X] [--d --e E | --f --e E]\n"
              "                 [--a-very-long-option-name VALUE]\n");

    std::string help;
    AppendCommandHelp(kCommand, help);
    EXPECT_EQ(help,
              "  --run WORDS\n"
              "        does it\n"
              "        and more\n"
              "  --a N                        first line\n"
              "                               second line\n"
              "  --b, --c X                   b and c\n"
              "  --d                          d alone\n"
              "  --f                          f\n"
              "  --e E                        e's help\n"
              "  --a-very-long-option-name VALUE  long\n");
}

}  // namespace
}  // namespace dwellwise
