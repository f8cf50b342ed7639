// How the commands that open no window read their arguments, and how an
// argument is repeated in a message: on one line, with nothing that could
// reorder or hide the text around it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/usage.h"

namespace dwellwise {

/// The most characters of an argument a message repeats.
inline constexpr std::size_t kLongestArgumentShown = 80;

/// The argument in double quotes, each character that is not plainly
/// visible shown as "?", as VisibleText shows it (numbers/utf8.h): control
/// characters (C0, DEL, C1, line and paragraph separators), the
/// bidirectional marks, embeddings, overrides and isolates, zero-width and
/// other invisible formatting characters, and bytes that are not UTF-8. A longer argument is cut
/// after its first kLongestArgumentShown characters, with "..." after the closing quote.
std::string QuotedArgument(std::string_view text);

/// What a command that opens no window gives the command line.
struct CommandResult {
    bool ok = false;
    // ok: what to write to standard output. Otherwise one line for standard
    // error, without its line feed, saying what is wrong; the program then
    // exits with status 2.
    std::string text;
    // With ok: lines for standard error, each without its line feed.
    std::vector<std::string> notes;
};

/// A command's words sorted out: the other words in order and each
/// option's value by its place in the options, or the line that says what
/// is wrong.
struct CommandWords {
    std::string wrong;  // non-empty: the line, without "dwellwise: " and its line feed
    std::vector<std::string_view> words;
    std::vector<std::optional<std::string_view>> values;  // one per option
};

/// Sorts the arguments after a command's name: "--" ends the options; each
/// option at most once, a switch alone (its value is then the empty text),
/// any other followed by its value, which is missing where the
/// arguments end or the next one starts with "--"; any other argument of
/// more than two characters that starts with "--" is an unknown option; at
/// most `mostWords` other words. A wrong unknown option or word ends in
/// "; usage: " and `usage`. The views are into `arguments`.
CommandWords SortCommandWords(const std::vector<std::string>& arguments,
                              std::span<const CommandOption> options, std::size_t mostWords,
                              std::string_view usage);

/// Whether the text is one or more of the digits 0 to 9 alone.
bool AllDigits(std::string_view text);

/// The value of a text of digits, held at `cap` so that no length of text
/// overflows.
std::int64_t DigitsValue(std::string_view digits, std::int64_t cap);

/// A whole number written in digits alone, from `lowest` to `highest`: a
/// text such as "40.000000000000000000001", which reads as the double 40, is
/// not one.
std::optional<int> WholeNumber(std::string_view text, int lowest, int highest);

/// An APR written as digits with an optional "." and fraction digits, taken
/// as the exact decimal it is written as, in eighths of a percent within the
/// APR slider's range (kAprSlider): "6" is 48, "6.125" 49, "6.1" nothing.
std::optional<int> AprEighths(std::string_view text);

/// Why an amount text is refused before it is read as a number, or nothing:
/// it is empty, or holds a "$", "," or "&", which the amount boxes drop when
/// typed (so that "1,5" is refused, not read as grouping). `what` names it
/// in the line: "the amount", "the --taxes amount".
std::optional<std::string> AmountRefusal(const std::string& what, std::string_view text);

}  // namespace dwellwise
