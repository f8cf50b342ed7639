// Conversion between the UTF-8 texts of the program and the Windows-1252
// bytes of the worksheet file, one byte per character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dwellwise {

/// The Windows-1252 byte of the UTF-8 character at utf8[pos]; moves pos
/// past that character (or past the one byte that does not begin a valid
/// one). pos must be below utf8.size(). A character the code page cannot
/// hold gives "?", and so does each byte that does not begin a valid UTF-8
/// character. U+0081, U+008D, U+008F, U+0090 and U+009D give the bytes of
/// the same value, so that a text read by Cp1252ToUtf8 is written back as it
/// was.
char NextCp1252Byte(std::string_view utf8, std::size_t& pos);

/// The UTF-8 text of Windows-1252 bytes. The five bytes the code page leaves
/// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of
/// the same value, as Windows itself reads them.
std::string Cp1252ToUtf8(std::string_view bytes);

}  // namespace dwellwise
