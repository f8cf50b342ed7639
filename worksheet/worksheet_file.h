// The worksheet file: one line of 33 quoted, comma-separated fields (the
// income, then description and payment of each of the sixteen lines), in
// the Windows-1252 code page, ending in CR LF.
//
// Reading takes each field in turn:
// - A field that begins with a quotation mark runs to the next quotation
//   mark; commas and line ends inside belong to the text. Two quotation
//   marks in a row inside it stand for one and the field goes on. What
//   follows the closing mark up to the next comma or line end is skipped,
//   together with that comma or line end.
// - Any other field runs up to the next comma or line end, which ends it and
//   is consumed. Blanks and tabs are text like any other character, also in
//   front of a field (so a blank before a quotation mark makes the field
//   unquoted) and at its end.
// - A line end is CR, LF, or CR LF taken together.
// - The end of the file ends a field that has begun; a file that ends before
//   a field begins yields nothing. Nothing after the 33rd field is read.
//
// A file without quotation marks inside its texts is the same byte for byte
// as one written without doubling them. A reader that knows no doubling still
// finds every field in its place as long as no quotation mark inside a text
// is followed by a comma of the same text: it stops the text at the first
// quotation mark and skips the rest of the field.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "worksheet/safe_save.h"
#include "worksheet/worksheet.h"

namespace dwellwise {

/// The reader's buffer: the most it holds of a file at any time.
inline constexpr std::size_t kReadBufferSize = 4096;

/// The file's bytes for a worksheet. A quotation mark inside a text is
/// written as two; a character Windows-1252 cannot hold is written as "?".
/// The texts are written as they stand, not cut to their boxes' lengths.
std::string WorksheetFileText(const Worksheet& sheet);

/// Writes the file by the rules of SaveFile (worksheet/safe_save.h).
SaveResult WriteWorksheetFile(const Worksheet& sheet, const std::string& path);
SaveResult WriteWorksheetFile(const Worksheet& sheet, const std::string& path,
                              const SaveCalls& calls);

/// The most of a file the reader looks at: far beyond any worksheet (33
/// fields of the longest boxes are a few kilobytes), so that no file,
/// however large, holds the program up.
inline constexpr std::size_t kLongestWorksheetFile = std::size_t{1} << 20;

/// The characters of the sheet's texts that Windows-1252 cannot hold, each
/// once, in the order they first appear; the file would hold "?" for them.
std::vector<std::string> CharactersTheFileCannotKeep(const Worksheet& sheet);

/// Reads the first 33 fields of the file at path into a new record, each
/// text cut to its box's maximum length. Nothing when the file is not a
/// regular file that can be opened, cannot be read, or ends before the 33rd
/// field. Reads only as far as it needs, through a buffer of fixed size, and
/// gives nothing when the 33rd field has not ended within the first
/// kLongestWorksheetFile bytes.
std::optional<Worksheet> ReadWorksheetFile(const std::string& path);

/// A worksheet read from a file, or why none was.
struct WorksheetRead {
    std::optional<Worksheet> sheet;
    // Without a sheet: why, in a sentence for the user ("The file does not
    // exist.", "A folder has that name.", "It is not a worksheet file: ...").
    std::string reason;
    // With a sheet: the fields whose text was longer than its box and was
    // cut to the box's length, in the file's order; 0 is the income, 2k - 1
    // the description and 2k the payment of line k.
    std::vector<std::size_t> cutFields;
};

/// ReadWorksheetFile, saying why when it gives nothing.
WorksheetRead ReadWorksheetFileWithReason(const std::string& path);

/// A supply of file bytes: fills up to size bytes of buffer and returns how
/// many, 0 at the end of the file, or a negative number on a read error.
using ByteSource = std::function<std::ptrdiff_t(char* buffer, std::size_t size)>;

/// ReadWorksheetFile on the bytes a source gives. It asks for at most
/// kReadBufferSize bytes at a time, stops asking after the 33rd field, and
/// gives up once it has been given kLongestWorksheetFile bytes.
std::optional<Worksheet> ReadWorksheetFields(const ByteSource& source);

/// ReadWorksheetFile on bytes held in memory.
std::optional<Worksheet> ReadWorksheetText(std::string_view bytes);

}  // namespace dwellwise
