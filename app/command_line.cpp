/*
 * Decides from the arguments whether the program opens its windows or answers on the command line,
 * and writes that answer. ReadCommandLine tries its cases in a fixed order and packs the outcome
 * in a CommandLine: the output, the name a failed write reports it under, lines for standard error
 * and an exit status. The two commands run while the arguments are read, so their output is
 * complete before FinishCommandLine starts to write it.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/argument_text.h"
#include "core/schedule/schedule_command.h"
#include "core/what_if/compare_command.h"

namespace dwellwise {
namespace {

// Starts right after the opening parenthesis and ends with a line break, so it is written as it
// stands. A closing parenthesis followed directly by a double quote must not occur in the text: it
// would end the literal.
constexpr std::string_view kUsage = R"(Usage: dwellwise
       dwellwise --schedule AMOUNT YEARS APR [--extra-monthly AMOUNT]
                 [--extra-once MONTH:AMOUNT] [--extra-yearly MONTH:AMOUNT]
                 [--biweekly] [--first-payment YYYY-MM] [--taxes AMOUNT]
                 [--insurance AMOUNT] [--hoa AMOUNT]
                 [--pmi RATE --price PRICE | --fha --price PRICE] [--summary]
       dwellwise --compare WORKSHEET [--ratios M/T] [--years N] [--apr A]
                 [--taxes T] [--insurance I] [--down D] [--hoa H] [--pmi R]
                 [--cash C] [--closing P] [--credit 580|500]
                 [--first-time yes|no] [--va first|later|exempt]
                 [--conventional-pmi R]
       dwellwise --help | --version

Without arguments, opens the windows that find out how much home you can
afford.

  --schedule AMOUNT YEARS APR
        write the loan schedule of AMOUNT over YEARS (1 to 40) at APR percent
        (1 to 22 in eighths: 6, 5.5, 6.125) to standard output as CSV, one row
        per month, or with --summary its summary, and open no window
  --extra-monthly AMOUNT       an extra payment with every monthly payment
  --extra-once MONTH:AMOUNT    an extra payment with payment number MONTH
  --extra-yearly MONTH:AMOUNT  an extra payment in month MONTH (1 to 12) of
                               every year of the loan
  --biweekly                   half the payment every two weeks, modelled as
                               an extra of a twelfth of it every month
  --first-payment YYYY-MM      the first payment's month (1990-01 to
                               2100-12): a Date column; in the summary, the
                               payoff months and calendar years
  --taxes AMOUNT               taxes a month, in a column of their own
  --insurance AMOUNT           insurance a month, in a column of its own
  --hoa AMOUNT                 HOA dues a month, in a column of their own
  --pmi RATE                   conventional PMI at RATE percent a year (0 to
                               5), until 80% on request, 78% or the midpoint
  --fha                        FHA MIP; AMOUNT is the base loan, and the
                               1.75% upfront premium is added to it
  --price PRICE                the home's price, for --pmi or --fha
  --summary                    write the schedule window's summary as text
                               instead of the CSV: a "Name: value" line for
                               each of its lines, in its order, a "Note:
                               ..." line for each of its notes, then a line
                               for each year of the loan ("Year 1: 12
                               payments; Payment $14,389.20; ...") and, with
                               --first-payment, each calendar year
                               ("Calendar year 2027: ..."), its figures
                               separated by "; ", each after its column's
                               name
  --compare WORKSHEET
        write the What If comparison of the worksheet file WORKSHEET (as
        File > SaveAs writes it) to standard output as CSV, every section,
        and open no window; each option has the value What If starts with
        when opened from Step 2:
  --ratios M/T                 the debt ratios: M 28 to 33, T 36 to 41 (28/36)
  --years N, --apr A           the term (30) and the APR (5.5), as above
  --taxes T, --insurance I     taxes (200.00) and insurance (100.00) a month
  --down D                     the down payment (.00)
  --hoa H, --pmi R             the full cost's HOA dues a month and PMI rate
                               in percent of the loan a year, 0 to 5 (none)
  --cash C                     the loan programs' cash for the down payment
                               and closing costs; without it they say so
  --closing P                  closing costs, 0 to 20 percent of the price (3)
  --credit 580|500             a score of 580 or more, or 500 to 579 (580)
  --first-time yes|no          a first-time buyer (yes)
  --va first|later|exempt      the VA loan's use, for its funding fee (first)
  --conventional-pmi R         the conventional loan's PMI rate, 0 to 5 (0.5)
  --                           end of the options
  -h, --help                   show this help and exit
  --version                    show the version and exit

Amounts, rates and percentages are written without "$", "," or "&", such
as 1234.50; YEARS, N and MONTH are whole numbers in digits. With --schedule,
taxes, insurance, HOA dues and mortgage insurance add a Total payment
column.

Exit status: 0 when done, 1 when the output could not be written, 2 when
the arguments are wrong or the worksheet cannot be read.
)";

// The window system's own options, which it reads and takes out of the
// arguments before the program sees them (Qt's QGuiApplication and
// QApplication options, with those of its X11 platform); any other argument
// that opens the windows would be left for the program, which takes none.
struct WindowSystemOption {
    std::string_view name;
    bool takesValue;  // the next argument, or after a "=" as in -style=fusion
};
constexpr WindowSystemOption kWindowSystemOptions[] = {
    {"-platform", true},        {"-platformpluginpath", true},
    {"-platformtheme", true},   {"-plugin", true},
    {"-qwindowgeometry", true}, {"-qwindowicon", true},
    {"-qwindowtitle", true},    {"-session", true},
    {"-display", true},         {"-geometry", true},
    {"-title", true},           {"-style", true},
    {"-stylesheet", true},      {"-qmljsdebugger", true},
    {"-reverse", false},        {"-widgetcount", false},
    {"-nograb", false},         {"-dograb", false},
    {"-testability", false},
};

// The window system's option that the argument is, or nothing; `inlineValue`
// tells whether it carries its value after a "=".
const WindowSystemOption* WindowSystemOptionOf(std::string_view argument, bool& inlineValue) {
    // Without a "=" find gives npos and substr keeps the whole argument. "-style=fusion" is cut to
    // "-style", 6 of its 13 characters, so inlineValue becomes true; "-style=" counts as carrying
    // a value too, an empty one.
    const std::string_view name = argument.substr(0, argument.find('='));
    inlineValue = name.size() < argument.size();
    for (const WindowSystemOption& option : kWindowSystemOptions) {
        // An option that takes no value does not match with a "=": "-reverse=1" gives nullptr and
        // is refused as unexpected.
        if (option.name == name && (option.takesValue || !inlineValue)) {
            return &option;
        }
    }
    return nullptr;
}

// The name is used only in the message of a failed write.
CommandLine Done(std::string output, std::string outputName) {
    return {false, std::move(output), std::move(outputName), "", 0};
}

// Leaves the output empty, so FinishCommandLine skips the writing and only prints the line.
// Callers pass it without a line break.
CommandLine Refused(std::string line) {
    return {false, "", "", std::move(line) + "\n", kStatusBadArguments};
}

// Writes all of the text; false with errno set when it cannot.
bool WriteAll(std::string_view text, std::FILE* out) {
    // Cleared first, since an earlier call may have left a value that would be reported as the
    // cause. C does not oblige fwrite to set errno, so a short write that leaves it at 0 counts as
    // EIO.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
        if (errno == 0) {
            errno = EIO;
        }
        return false;
    }
    return true;
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& arguments, std::string_view version) {
    // Without a "--" this is end(). What follows a "--" is not searched for the help or the
    // version.
    const auto optionsEnd = std::find(arguments.begin(), arguments.end(), "--");
    // Searched before any command is looked at, so "--schedule --help" gives the help and runs
    // nothing. The version has a later loop of its own, so "--version --help" gives the help too.
    for (auto it = arguments.begin(); it != optionsEnd; ++it) {
        if (*it == "--help" || *it == "-h") {
            return Done(std::string(kUsage), "the help");
        }
    }
    for (auto it = arguments.begin(); it != optionsEnd; ++it) {
        if (*it == "--version") {
            return Done("dwellwise " + std::string(version) + "\n", "the version");
        }
    }
    if (arguments.empty()) {
        return {true, "", "", "", 0};
    }
    // A command counts only as the first argument: in "-reverse --schedule" it reaches the last
    // loop and is refused as an unknown option.
    if (arguments.front() == "--schedule") {
        ScheduleCommandResult result =
            RunScheduleCommand(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
        // The text is the reason when the command refused and the output when it succeeded.
        if (!result.ok) {
            return Refused(result.text);
        }
        CommandLine command = Done(std::move(result.text), "the schedule");
        // Notes go to standard error, so that a redirected output stays free of them; the status
        // remains 0.
        for (const std::string& note : result.notes) {
            command.errors += note + "\n";
        }
        return command;
    }
    if (arguments.front() == "--compare") {
        CompareCommandResult result =
            RunCompareCommand(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
        if (!result.ok) {
            return Refused(result.text);
        }
        CommandLine command = Done(std::move(result.text), "the comparison");
        for (const std::string& note : result.notes) {
            command.errors += note + "\n";
        }
        return command;
    }
    // Decided here, before the window system is loaded: without a display it
    // would stop the program before any argument could be refused.
    for (auto it = arguments.begin(); it != arguments.end(); ++it) {
        // With no "--" in the list optionsEnd is end(), and neither this test nor the next is ever
        // true. After a "--" even "-style" is refused, while a lone "--" opens the windows.
        if (it > optionsEnd) {
            return Refused(UnexpectedArgumentLine(*it));
        }
        if (it == optionsEnd) {
            continue;
        }
        if (it->starts_with("--")) {
            return Refused("dwellwise: unknown option " + QuotedArgument(*it) +
                           "; see dwellwise --help");
        }
        bool inlineValue = false;
        const WindowSystemOption* option = WindowSystemOptionOf(*it, inlineValue);
        if (option == nullptr) {
            return Refused(UnexpectedArgumentLine(*it));
        }
        // Only the presence of a value is checked, not what it is: "-title --x" passes. A "--"
        // straight after the option ends the options instead of being its value, so "-title -- x"
        // is refused here.
        if (option->takesValue && !inlineValue) {
            if (it + 1 == optionsEnd || it + 1 == arguments.end()) {
                return Refused("dwellwise: " + std::string(option->name) +
                               " needs a value; see dwellwise --help");
            }
            // Steps onto the value; the loop's own increment then moves past it, so it is not
            // tested as an option.
            ++it;
        }
    }
    return {true, "", "", "", 0};
}

// Has no line break at its end: Refused adds one, and main prints its own.
std::string UnexpectedArgumentLine(std::string_view argument) {
    return "dwellwise: unexpected argument " + QuotedArgument(argument) + "; see dwellwise --help";
}

int FinishCommandLine(const CommandLine& command, std::FILE* out, std::FILE* err) {
    // A successful write closes the stream, so the caller must not use it afterwards; with an
    // empty output it is neither written nor closed.
    if (!command.output.empty()) {
        // A full disk often shows only when the buffer is flushed, and some
        // file systems report a failed write only at the close.
        if (!WriteAll(command.output, out) || std::fflush(out) != 0 || std::fclose(out) != 0) {
            // The condition stops at the first call that fails, so errno is read before another
            // call can change it. EIO stands in when the flush or the close left it at 0.
            const int error = errno != 0 ? errno : EIO;
            std::fprintf(err, "dwellwise: cannot write %s: %s\n", command.outputName.c_str(),
                         std::strerror(error));
            // Returned in place of the command's own status, and the notes in its errors are not
            // printed.
            return kStatusNotWritten;
        }
    }
    std::fputs(command.errors.c_str(), err);
    return command.status;
}

}  // namespace dwellwise
