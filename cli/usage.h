// The options of the commands that open no window, each written once with
// what its value is called and its help, and the usage forms and the help
// built from them.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace dwellwise {

/// An option of a command. `value` is what its value is called in the
/// usage and the help ("--years N"), "" for a switch, which takes none;
/// `needs` the same in the line for a missing one ("--years needs a number
/// of years"). `help` is its help, lines separated by "\n"; an option whose
/// help is "" shares the next option's, on one line of the help ("--years
/// N, --apr A"). In the usage form an option stands in brackets of its own
/// ("[--years N]"), followed by the option named `with` where it is given
/// with that one alone ("[--fha --price PRICE]"); `orNext` puts it and the
/// next option in one bracket as alternatives ("[--pmi RATE --price PRICE |
/// --fha --price PRICE]"). An option named in another's `with` stands
/// there only.
struct CommandOption {
    std::string_view name;
    std::string_view value;
    std::string_view needs;
    std::string_view help;
    std::string_view with = {};
    bool orNext = false;
};

/// A command and its options, in the order of its usage and its help.
/// `words` are what follows its name ("AMOUNT YEARS APR"), `help` what it
/// does, lines separated by "\n".
struct CommandForm {
    std::string_view name;
    std::string_view words;
    std::string_view help;
    std::span<const CommandOption> options;
};

/// The command's usage on one line: "dwellwise --compare WORKSHEET
/// [--ratios M/T] ...", for the lines that refuse its arguments.
std::string UsageForm(const CommandForm& command);

/// Appends the usage form as the help writes it: after `indent` spaces,
/// broken between its parts so that no line is longer than kHelpWidth, the
/// lines after the first under the command's name.
void AppendUsageLines(const CommandForm& command, std::size_t indent, std::string& out);

/// Appends the command's help: its name and words, what it does, then a
/// line for each option (AppendOptionLines).
void AppendCommandHelp(const CommandForm& command, std::string& out);

/// Appends a line for each option, or for each run of options that share
/// one help, with the help beside it: "  --taxes AMOUNT               taxes a
/// month, ...", further lines of the help under the first.
void AppendOptionLines(std::span<const CommandOption> options, std::string& out);

/// The longest line of the help.
inline constexpr std::size_t kHelpWidth = 78;

}  // namespace dwellwise
