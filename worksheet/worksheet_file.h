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

#include "worksheet/worksheet.h"

namespace dwellwise {

/// The reader's buffer: the most it holds of a file at any time.
inline constexpr std::size_t kReadBufferSize = 4096;

/// The file's bytes for a worksheet. A quotation mark inside a text is
/// written as two; a character Windows-1252 cannot hold is written as "?".
/// The texts are written as they stand, not cut to their boxes' lengths.
std::string WorksheetFileText(const Worksheet& sheet);

/// Outcome of a save; reason says why it failed, in words for the user.
struct SaveResult {
    bool ok = false;
    std::string reason;
};

/// The system calls a save makes, one for each step, so that a test can make
/// any step fail. Each reports a failure as its POSIX namesake does, with -1
/// and errno. By default they are the real calls.
struct SaveCalls {
    struct Posix {
        static int Create(const std::string& path);
        static std::ptrdiff_t Write(int fd, const char* data, std::size_t size);
        static int Fsync(int fd);
        static int Close(int fd);
        static int Rename(const std::string& from, const std::string& to);
        static int Unlink(const std::string& path);
    };
    /// Creates a file that does not exist yet and opens it for writing, with
    /// the permissions the umask allows; gives its descriptor.
    std::function<int(const std::string& path)> create = Posix::Create;
    /// Writes up to size bytes; gives how many were written.
    std::function<std::ptrdiff_t(int fd, const char* data, std::size_t size)> write = Posix::Write;
    std::function<int(int fd)> fsync = Posix::Fsync;
    std::function<int(int fd)> close = Posix::Close;
    std::function<int(const std::string& from, const std::string& to)> rename = Posix::Rename;
    std::function<int(const std::string& path)> unlink = Posix::Unlink;
};

/// Writes the file. The contents go to a new file in the same folder, which
/// replaces the old file at path only once it is completely written and
/// flushed to the disk; on failure the new file is removed and the old one
/// is untouched. A replaced file keeps its permissions. A failure's reason
/// names what went wrong at the step that failed: "The disk is full.",
/// "You do not have permission to write in that folder.", or the step and
/// the system's words for the error.
SaveResult WriteWorksheetFile(const Worksheet& sheet, const std::string& path);
SaveResult WriteWorksheetFile(const Worksheet& sheet, const std::string& path,
                              const SaveCalls& calls);

/// Reads the first 33 fields of the file at path into a new record, each
/// text cut to its box's maximum length. Nothing when the file is not a
/// regular file that can be opened, cannot be read, or ends before the 33rd
/// field. Reads only as far as it needs, through a buffer of fixed size.
std::optional<Worksheet> ReadWorksheetFile(const std::string& path);

/// A supply of file bytes: fills up to size bytes of buffer and returns how
/// many, 0 at the end of the file, or a negative number on a read error.
using ByteSource = std::function<std::ptrdiff_t(char* buffer, std::size_t size)>;

/// ReadWorksheetFile on the bytes a source gives. It asks for at most
/// kReadBufferSize bytes at a time and stops asking after the 33rd field.
std::optional<Worksheet> ReadWorksheetFields(const ByteSource& source);

/// ReadWorksheetFile on bytes held in memory.
std::optional<Worksheet> ReadWorksheetText(std::string_view bytes);

}  // namespace dwellwise
