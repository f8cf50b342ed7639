// How a command-line argument is repeated in a message: on one line, with
// nothing that could reorder or hide the text around it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dwellwise {

/// The most characters of an argument a message repeats.
inline constexpr std::size_t kLongestArgumentShown = 80;

/// The argument in double quotes, each character that is not plainly
/// visible shown as "?": control characters (C0, DEL, C1, line and
/// paragraph separators), the bidirectional marks, embeddings, overrides and
/// isolates, zero-width and other invisible formatting characters, and
/// bytes that are not UTF-8. A longer argument is cut after its first
/// kLongestArgumentShown characters, with "..." after the closing quote.
std::string QuotedArgument(std::string_view text);

}  // namespace dwellwise
