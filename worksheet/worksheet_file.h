// The worksheet file: one line of 33 quoted, comma-separated fields (the
// income, then description and payment of each of the sixteen lines), in
// the Windows-1252 code page, ending in CR LF.
#pragma once

#include <optional>
#include <string>

#include "worksheet/worksheet.h"

namespace dwellwise {

/// The file's bytes for a worksheet. A quotation mark inside a text is
/// written as two; a character Windows-1252 cannot hold is written as "?".
std::string WorksheetFileText(const Worksheet& sheet);

/// Outcome of a save; reason says why it failed, in words for the user.
struct SaveResult {
    bool ok = false;
    std::string reason;
};

/// Writes the file. The old file at path is replaced only once the new
/// contents are completely written and flushed; on failure it is untouched.
SaveResult WriteWorksheetFile(const Worksheet& sheet, const std::string& path);

/// Reads the first 33 fields of the file at path into a new record, each
/// text cut to its box's maximum length. Nothing when the file cannot be
/// opened or ends before the 33rd field. Reads only as far as it needs.
std::optional<Worksheet> ReadWorksheetFile(const std::string& path);

}  // namespace dwellwise
