#include "cli/usage.h"

#include <vector>

namespace dwellwise {
namespace {

// Where the options' help begins on their lines.
constexpr std::size_t kHelpColumn = 31;
// How far a command's own help is indented.
constexpr std::size_t kCommandHelpIndent = 8;

// The option with its value, as the usage and the help write it.
std::string Spelled(const CommandOption& option) {
    std::string text(option.name);
    if (!option.value.empty()) {
        text += ' ';
        text += option.value;
    }
    return text;
}

const CommandOption* Named(std::span<const CommandOption> options, std::string_view name) {
    for (const CommandOption& option : options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// The option followed by the one it is given with, if any.
std::string SpelledWith(std::span<const CommandOption> options, const CommandOption& option) {
    std::string text = Spelled(option);
    if (const CommandOption* with = Named(options, option.with)) {
        text += ' ' + Spelled(*with);
    }
    return text;
}

// The usage form's parts, which a line is never broken within: the
// command's name with its words, then each bracket.
std::vector<std::string> UsageParts(const CommandForm& command) {
    std::vector<std::string> parts{"dwellwise " + std::string(command.name) + " " +
                                   std::string(command.words)};
    const std::span<const CommandOption> options = command.options;
    std::string bracket;
    for (const CommandOption& option : options) {
        bool isWith = false;
        for (const CommandOption& other : options) {
            isWith = isWith || other.with == option.name;
        }
        if (isWith) {
            continue;
        }
        bracket += bracket.empty() ? "[" : " | ";
        bracket += SpelledWith(options, option);
        if (!option.orNext) {
            parts.push_back(bracket + "]");
            bracket.clear();
        }
    }
    return parts;
}

// Appends the lines of a text with "\n" between them, each after `indent`
// spaces but the first, which goes on as `out` stands.
void AppendIndented(std::string_view text, std::size_t indent, std::string& out) {
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        out += text.substr(start, end - start);
        out += '\n';
        if (end == std::string_view::npos) {
            return;
        }
        out.append(indent, ' ');
        start = end + 1;
    }
}

}  // namespace

std::string UsageForm(const CommandForm& command) {
    std::string form;
    for (const std::string& part : UsageParts(command)) {
        form += form.empty() ? "" : " ";
        form += part;
    }
    return form;
}

void AppendUsageLines(const CommandForm& command, std::size_t indent, std::string& out) {
    const std::size_t under = indent + std::string_view("dwellwise ").size();
    std::size_t column = 0;
    for (const std::string& part : UsageParts(command)) {
        if (column == 0) {
            out.append(indent, ' ');
            out += part;
            column = indent + part.size();
        } else if (column + 1 + part.size() > kHelpWidth) {
            out += '\n';
            out.append(under, ' ');
            out += part;
            column = under + part.size();
        } else {
            out += ' ';
            out += part;
            column += 1 + part.size();
        }
    }
    out += '\n';
}

void AppendCommandHelp(const CommandForm& command, std::string& out) {
    out += "  " + std::string(command.name) + " " + std::string(command.words) + "\n";
    out.append(kCommandHelpIndent, ' ');
    AppendIndented(command.help, kCommandHelpIndent, out);
    AppendOptionLines(command.options, out);
}

void AppendOptionLines(std::span<const CommandOption> options, std::string& out) {
    std::string spelled;
    for (const CommandOption& option : options) {
        spelled += spelled.empty() ? "" : ", ";
        spelled += Spelled(option);
        if (option.help.empty()) {
            continue;
        }
        out += "  " + spelled;
        const std::size_t column = 2 + spelled.size();
        out.append(column + 2 > kHelpColumn ? 2 : kHelpColumn - column, ' ');
        AppendIndented(option.help, kHelpColumn, out);
        spelled.clear();
    }
}

}  // namespace dwellwise
