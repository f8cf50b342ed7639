// What the program's arguments ask for, before any window is made.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/schedule_command.h"

namespace dwellwise {
namespace {

// One run of RunCommandLine: the words after the program's name and what must come back for them.
// In the cases below, a run that opens windows has no output, no errors and status 0, and a
// refusal has one error line and status 2. A note, such as the one about an extra that is never
// paid, also arrives in errors, but the CSV is still written and the status stays 0.
struct CommandCase {
    std::vector<std::string> arguments;
    bool opensWindows;
    std::string outputStart;  // the output begins with it; empty: no output
    // Compared whole, unlike the output, so an expected line must carry its closing newline.
    std::string errors;
    int status;
};

TEST(RunCommandLine, AnswersTheHelpTheVersionTheScheduleAndTheComparisonWithoutWindows) {
    // Only the opening line of the help and of the CSV is written out, as the loop below compares
    // no more of the output than the case gives.
    const std::string help = "Usage: dwellwise\n";
    // The CSV ends its lines in CRLF, while the help and the error lines end in a plain newline.
    const std::string csv = "Month,Payment,Principal,Interest,Extra,Balance\r\n";
    // Some cases fix which word wins. "--help" after an unfinished "--schedule 200000", or after a
    // worksheet that does not exist, still gives the help with status 0, and "--version" wins over
    // the unusable "1,5" beside it.
    const CommandCase cases[] = {
        {{}, true, "", "", 0},
        // The window system's own options are its to read.
        {{"-platform", "offscreen"}, true, "", "", 0},
        {{"-style=fusion", "-reverse", "-platform", "xcb", "--"}, true, "", "", 0},
        // Anything else is refused before the window system is loaded.
        {{"schedule", "1", "2", "3"},
         false,
         "",
         "dwellwise: unexpected argument \"schedule\"; see dwellwise --help\n",
         2},
        {{"-platform", "offscreen", "1"},
         false,
         "",
         "dwellwise: unexpected argument \"1\"; see dwellwise --help\n",
         2},
        {{"-x"}, false, "", "dwellwise: unexpected argument \"-x\"; see dwellwise --help\n", 2},
        {{"-reverse=yes"},
         false,
         "",
         "dwellwise: unexpected argument \"-reverse=yes\"; see dwellwise --help\n",
         2},
        {{"-style"}, false, "", "dwellwise: -style needs a value; see dwellwise --help\n", 2},
        {{"-platform", "--"},
         false,
         "",
         "dwellwise: -platform needs a value; see dwellwise --help\n",
         2},
        {{"--"}, true, "", "", 0},
        {{"--help"}, false, help, "", 0},
        {{"-h"}, false, help, "", 0},
        {{"--schedule", "200000", "--help"}, false, help, "", 0},
        {{"--version"}, false, "dwellwise 10.0\n", "", 0},
        {{"--schedule", "--version", "1,5"}, false, "dwellwise 10.0\n", "", 0},
        {{"--schedule", "1000", "1", "12"}, false, csv, "", 0},
        {{"--schedule", "1000", "1", "12", "--extra-monthly", "500", "--extra-once", "3:1"},
         false,
         csv,
         "dwellwise: note: the --extra-once extra of month 3 is never paid: payment 2 pays off the "
         "loan\n",
         0},
        // After "--" nothing is an option, and the program takes no other
        // arguments.
        {{"--", "--help"},
         false,
         "",
         "dwellwise: unexpected argument \"--help\"; see dwellwise --help\n",
         2},
        {{"--schedule", "250000", "30", "1,5"},
         false,
         "",
         "dwellwise: APR must be a percentage from 1 to 22 in eighths (such as 6.125), not "
         "\"1,5\"\n",
         2},
        {{"--compare", "no-such-worksheet.txt", "--help"}, false, help, "", 0},
        {{"--compare", "no-such-worksheet.txt", "--cash", "1"},
         false,
         "",
         "dwellwise: cannot read the worksheet \"no-such-worksheet.txt\": The file does not "
         "exist.\n",
         2},
        {{"--schedul", "1"},
         false,
         "",
         "dwellwise: unknown option \"--schedul\"; see dwellwise --help\n",
         2},
        {{"-platform", "offscreen", "--extra\xe2\x80\xae"},
         false,
         "",
         "dwellwise: unknown option \"--extra?\"; see dwellwise --help\n",
         2},
    };
    for (const CommandCase& c : cases) {
        // The first case has no arguments, and front() on an empty vector is undefined, so that
        // case is named "(none)".
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
        const CommandLine command = RunCommandLine(c.arguments, "10.0");
        EXPECT_EQ(command.opensWindows, c.opensWindows);
        // substr from 0 is valid on an output of any length, so one that is too short fails the
        // comparison instead of throwing. An empty outputStart would match whatever was written,
        // which is why the next check also demands that output and expectation are empty together.
        EXPECT_EQ(command.output.substr(0, c.outputStart.size()), c.outputStart);
        EXPECT_EQ(command.output.empty(), c.outputStart.empty());
        EXPECT_EQ(command.errors, c.errors);
        EXPECT_EQ(command.status, c.status);
    }
}

TEST(RunCommandLine, HelpNamesEveryOption) {
    const std::string help = RunCommandLine({"--help"}, "10.0").output;
    // The words for the values are part of the search because both commands share option names:
    // "--taxes AMOUNT" belongs to --schedule and "--taxes T" to --compare. The bare "--" is sought
    // with two spaces after it, since otherwise the start of any long option would match.
    for (const char* option : {"--schedule AMOUNT YEARS APR",
                               "--extra-monthly AMOUNT",
                               "--extra-once MONTH:AMOUNT",
                               "--extra-yearly MONTH:AMOUNT",
                               "--biweekly",
                               "--first-payment YYYY-MM",
                               "--taxes AMOUNT",
                               "--insurance AMOUNT",
                               "--hoa AMOUNT",
                               "--pmi RATE",
                               "--fha",
                               "--price PRICE",
                               "--summary",
                               "--compare WORKSHEET",
                               "--ratios M/T",
                               "--years N",
                               "--apr A",
                               "--taxes T",
                               "--insurance I",
                               "--down D",
                               "--hoa H",
                               "--pmi R",
                               "--cash C",
                               "--closing P",
                               "--credit 580|500",
                               "--first-time yes|no",
                               "--va first|later|exempt",
                               "--conventional-pmi R",
                               "--  ",
                               "-h, --help",
                               "--version",
                               "Exit status"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    // The help's form of --schedule, over its lines, is the one the
    // command's own refusals give.
    const std::size_t from = help.find("dwellwise --schedule");
    const std::size_t to = help.find("dwellwise --compare");
    // If "dwellwise --schedule" is not found, from is npos, the largest value, and the test stops
    // here before substr could throw on it.
    ASSERT_LT(from, to);
    std::string form;
    // Each run of spaces and newlines is folded into one space, so a usage wrapped over indented
    // lines, such as "A\n    B", becomes "A B" and can be compared with the one-line constant.
    for (const char c : help.substr(from, to - from)) {
        if (c != ' ' && c != '\n') {
            // The empty() test must come first: it drops blanks at the start and keeps back() from
            // being called on an empty string, which is undefined.
            form += c;
        } else if (!form.empty() && form.back() != ' ') {
            form += ' ';
        }
    }
    // The cut ends just before the next "dwellwise", so the line break and indentation ahead of it
    // remain as one space at the end.
    EXPECT_EQ(form, std::string(kScheduleUsage) + " ");
    // Every line fits a terminal of 80 columns.
    for (std::size_t start = 0, end = 0; start < help.size(); start = end + 1) {
        end = help.find('\n', start);
        // The length leaves out the newline, so a line of exactly 80 characters passes.
        EXPECT_LE(end - start, 80U) << help.substr(start, end - start);
    }
}

// The environment's values are handed in as parameters, so the cases need not change the
// environment of the test process.
TEST(MissingDisplayLine, SpeaksOnlyWhereTheWindowsHaveNowhereToOpen) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        // Null is a variable that is not set, as getenv reports it, and "" is one set to nothing.
        // The second case requires both to count as no display.
        const char* qtPlatform;
        const char* display;
        const char* wayland;
        bool refused;
    };
    // One usable value is enough for no line to come back. "-reverse" is a window-system option
    // too, but it names no platform, so that case is still refused.
    const Case cases[] = {
        {"no display at all", {}, nullptr, nullptr, nullptr, true},
        {"empty values are none", {}, "", "", "", true},
        {"an X display", {}, nullptr, ":0", nullptr, false},
        {"a Wayland display", {}, nullptr, nullptr, "wayland-0", false},
        {"a platform in the environment", {}, "offscreen", nullptr, nullptr, false},
        {"a platform among the arguments",
         {"-platform", "offscreen"},
         nullptr,
         nullptr,
         nullptr,
         false},
        {"another window-system option", {"-reverse"}, nullptr, nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> line =
            MissingDisplayLine(c.arguments, c.qtPlatform, c.display, c.wayland);
        EXPECT_EQ(line.has_value(), c.refused) << c.what;
        // EXPECT_EQ above lets the test go on after a failure, so the optional must be checked
        // before it is dereferenced.
        if (line) {
            EXPECT_EQ(*line,
                      "dwellwise: no display to open the windows on (DISPLAY is not set); "
                      "--schedule and --compare need none, see dwellwise --help");
        }
    }
}

}  // namespace
}  // namespace dwellwise
