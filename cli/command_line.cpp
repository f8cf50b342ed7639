#include "cli/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/argument_text.h"
#include "cli/compare_command.h"
#include "cli/schedule_command.h"
#include "cli/usage.h"

namespace dwellwise {
namespace {

// The program's own options, after the commands' in the help.
constexpr std::string_view kOptionsEnd = "--";
constexpr std::string_view kShortHelp = "-h";
constexpr std::string_view kHelp = "--help";
constexpr std::string_view kVersion = "--version";
constexpr CommandOption kProgramOptions[] = {
    {kOptionsEnd, "", "", "end of the options"},
    {kShortHelp, "", "", ""},
    {kHelp, "", "", "show this help and exit"},
    {kVersion, "", "", "show the version and exit"},
};

constexpr std::string_view kWithoutArguments = R"(
Without arguments, opens the windows that find out how much home you can
afford.

)";

constexpr std::string_view kNotes = R"(
Amounts, rates and percentages are written without "$", "," or "&", such
as 1234.50; YEARS, N and MONTH are whole numbers in digits. With --schedule,
taxes, insurance, HOA dues and mortgage insurance add a Total payment
column.

Exit status: 0 when done, 1 when the output could not be written, 2 when
the arguments are wrong or the worksheet cannot be read.
)";

// The commands that open no window, in the order of the help.
struct Command {
    const CommandForm& form;
    CommandResult (*run)(const std::vector<std::string>& arguments);
    std::string_view outputName;  // for a failure to write it
};
const Command kCommands[] = {
    {kScheduleCommand, RunScheduleCommand, "the schedule"},
    {kCompareCommand, RunCompareCommand, "the comparison"},
};

// The help: the usage forms, then each command and its options, then the
// program's own.
std::string Help() {
    // The usage forms line up under the first line's "dwellwise".
    constexpr std::size_t kFormIndent = std::string_view("Usage: ").size();
    std::string help = "Usage: dwellwise\n";
    for (const Command& command : kCommands) {
        AppendUsageLines(command.form, kFormIndent, help);
    }
    help.append(kFormIndent, ' ');
    help += "dwellwise " + std::string(kHelp) + " | " + std::string(kVersion) + "\n";
    help += kWithoutArguments;
    for (const Command& command : kCommands) {
        AppendCommandHelp(command.form, help);
    }
    AppendOptionLines(kProgramOptions, help);
    help += kNotes;
    return help;
}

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
    const std::string_view name = argument.substr(0, argument.find('='));
    inlineValue = name.size() < argument.size();
    for (const WindowSystemOption& option : kWindowSystemOptions) {
        if (option.name == name && (option.takesValue || !inlineValue)) {
            return &option;
        }
    }
    return nullptr;
}

CommandLine Done(std::string output, std::string outputName) {
    return {false, std::move(output), std::move(outputName), "", 0};
}

CommandLine Refused(std::string line) {
    return {false, "", "", std::move(line) + "\n", kStatusBadArguments};
}

// Writes all of the text; false with errno set when it cannot.
bool WriteAll(std::string_view text, std::FILE* out) {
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

CommandLine RunCommandLine(const std::vector<std::string>& arguments, std::string_view version) {
    const auto optionsEnd = std::find(arguments.begin(), arguments.end(), kOptionsEnd);
    for (auto it = arguments.begin(); it != optionsEnd; ++it) {
        if (*it == kHelp || *it == kShortHelp) {
            return Done(Help(), "the help");
        }
    }
    for (auto it = arguments.begin(); it != optionsEnd; ++it) {
        if (*it == kVersion) {
            return Done("dwellwise " + std::string(version) + "\n", "the version");
        }
    }
    if (arguments.empty()) {
        return {true, "", "", "", 0};
    }
    for (const Command& known : kCommands) {
        if (arguments.front() != known.form.name) {
            continue;
        }
        CommandResult result =
            known.run(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
        if (!result.ok) {
            return Refused(result.text);
        }
        CommandLine command = Done(std::move(result.text), std::string(known.outputName));
        for (const std::string& note : result.notes) {
            command.errors += note + "\n";
        }
        return command;
    }
    // Decided here, before the window system is loaded: without a display it
    // would stop the program before any argument could be refused.
    for (auto it = arguments.begin(); it != arguments.end(); ++it) {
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
        if (option->takesValue && !inlineValue) {
            if (it + 1 == optionsEnd || it + 1 == arguments.end()) {
                return Refused("dwellwise: " + std::string(option->name) +
                               " needs a value; see dwellwise --help");
            }
            ++it;
        }
    }
    return {true, "", "", "", 0};
}

std::string UnexpectedArgumentLine(std::string_view argument) {
    return "dwellwise: unexpected argument " + QuotedArgument(argument) + "; see dwellwise --help";
}

int FinishCommandLine(const CommandLine& command, std::FILE* out, std::FILE* err) {
    if (!command.output.empty()) {
        // A full disk often shows only when the buffer is flushed, and some
        // file systems report a failed write only at the close.
        if (!WriteAll(command.output, out) || std::fflush(out) != 0 || std::fclose(out) != 0) {
            const int error = errno != 0 ? errno : EIO;
            std::fprintf(err, "dwellwise: cannot write %s: %s\n", command.outputName.c_str(),
                         std::strerror(error));
            return kStatusNotWritten;
        }
    }
    std::fputs(command.errors.c_str(), err);
    return command.status;
}

std::optional<std::string> MissingDisplayLine(const std::vector<std::string>& arguments,
                                              const char* qtPlatform, const char* display,
                                              const char* waylandDisplay) {
    const auto given = [](const char* value) { return value != nullptr && *value != '\0'; };
    const bool platformNamed =
        given(qtPlatform) || std::any_of(arguments.begin(), arguments.end(), [](const auto& a) {
            return a == "-platform" || a.starts_with("-platform=");
        });
    if (platformNamed || given(display) || given(waylandDisplay)) {
        return std::nullopt;
    }
    return std::string(
        "dwellwise: no display to open the windows on (DISPLAY is not set); "
        "--schedule and --compare need none, see dwellwise --help");
}

}  // namespace dwellwise
