// How the program reads UTF-8, one character at a time, and which
// characters it counts as not plainly visible: the worksheet's code page,
// the messages that repeat an argument, the texts a command writes to a
// terminal and the CSV's guard against formulas all read text the same way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dwellwise {

/// One character at the start of a text: its code point and how many bytes
/// it takes, or a length of 0 when the text does not start with a
/// well-formed UTF-8 character (a stray or missing continuation byte, an
/// overlong form, a surrogate or a code point beyond U+10FFFF), which a
/// reader then takes as that one byte alone.
struct Utf8Character {
    char32_t point = 0;
    std::size_t length = 0;
};

/// The UTF-8 character at the start of `text`, which must not be empty.
Utf8Character DecodeUtf8(std::string_view text);

/// Whether a terminal or a spreadsheet shows the character as nothing, or
/// lets it change how the text around it is laid out or broken into lines:
/// the controls (C0, DEL and C1, with the tab and the line breaks), the soft
/// hyphen, the Arabic letter mark, the Mongolian vowel separator, the
/// zero-width space, joiners and marks, the line and paragraph separators,
/// the bidirectional embeddings, overrides and isolates, the word joiner and
/// the other invisible operators and formatting characters of U+2060 to
/// U+206F, the byte order mark, the interlinear annotation characters and
/// the tag characters.
bool IsHiddenCharacter(char32_t c);

/// Appends the text to `out` with each hidden character (IsHiddenCharacter)
/// and each byte that does not begin a well-formed UTF-8 character shown as
/// "?", at most `most` characters of it; gives what is left of the text.
std::string_view AppendVisible(std::string_view text, std::size_t most, std::string& out);

/// The whole text as AppendVisible shows it, uncut: for a text of the
/// user's that is written to a terminal.
std::string VisibleText(std::string_view text);

}  // namespace dwellwise
