// Saving a small file so that nothing the user had is lost: not the old
// contents, not the file's owner, group, mode, access list or other names,
// and not the file a link leads to.
//
// The rules, in the order they are applied:
// - Links are never resolved here. Whatever a name reaches is decided by the
//   kernel's own open rules, link protection included.
// - Refused before anything is written, with a sentence that names the
//   cause: an empty name; a name ending in a slash; a missing folder or a
//   path through something that is not a folder; a name that is a folder,
//   a pipe, a socket or a device, or a link to one; a link to nothing or a
//   link loop; a file the user may not write (no write permission, a file
//   with no write bit at all even for root, an immutable or append-only
//   file, a read-only disk).
// - Replace: the bytes go to a new file in the target's folder, which takes
//   the target's name by a rename only once it is written whole and flushed.
//   Used for a new name, and for a regular file with one name whose owner,
//   group, mode and extended attributes (the access list among them) the
//   new file can be given. The new file is private from its first moment:
//   created with mode 0600, unnamed where the file system allows (so that a
//   killed save leaves nothing behind), otherwise under an exclusive hidden
//   name ".NAME.xxxxxxxx.tmp" that every failure removes; it is given its
//   final mode, owner and group before it takes the target's name. A new
//   file gets 0666 less the umask. A save holds a lock on its new file
//   until the file has the target's name, closing it only then; a hidden
//   name of the target's that no save holds is what a killed save left, and
//   the next save to the target removes it.
// - Write in place: the old bytes are kept in memory, the new ones written
//   over them, the file cut to length and flushed; on any failure the old
//   bytes are written back. An old file above 64 MiB is refused as too
//   large rather than held in memory. Used for a link, a file with more than one
//   name, a file whose owner, group or attributes a new file could not
//   keep, and when the folder refuses the new file or the rename while the
//   file itself can be written (a sticky folder, a folder without create
//   permission, a full inode table, a file mounted over).
// - After a successful save the folder is flushed too, so that the new name
//   outlasts a power cut.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace dwellwise {

/// Outcome of a save; reason says why it failed, in words for the user.
struct SaveResult {
    bool ok = false;
    std::string reason;
};

/// The system calls of the writing steps, so that a test can make any of
/// them fail. Each reports a failure as its POSIX namesake does, with -1
/// and errno. By default they are the real calls.
struct SaveCalls {
    struct Posix {
        static int CreateUnnamed(const std::string& folder);
        static int Create(const std::string& path);
        static std::ptrdiff_t Write(int fd, const char* data, std::size_t size);
        static int Fsync(int fd);
        static int Close(int fd);
        static int Rename(const std::string& from, const std::string& to);
        static int Unlink(const std::string& path);
    };
    /// Creates a file without a name in the folder (O_TMPFILE), mode 0600.
    std::function<int(const std::string& folder)> createUnnamed = Posix::CreateUnnamed;
    /// Creates a file that does not exist yet, mode 0600, for writing.
    std::function<int(const std::string& path)> create = Posix::Create;
    /// Writes up to size bytes; gives how many were written. Used for the new
    /// file and for writing in place, the old bytes put back included.
    std::function<std::ptrdiff_t(int fd, const char* data, std::size_t size)> write = Posix::Write;
    std::function<int(int fd)> fsync = Posix::Fsync;
    std::function<int(int fd)> close = Posix::Close;
    std::function<int(const std::string& from, const std::string& to)> rename = Posix::Rename;
    std::function<int(const std::string& path)> unlink = Posix::Unlink;
};

/// Writes bytes to the file at path by the rules above.
SaveResult SaveFile(const std::string& path, std::string_view bytes);
SaveResult SaveFile(const std::string& path, std::string_view bytes, const SaveCalls& calls);

/// What a save to path would meet, found without writing anything, so that
/// a dialog asks "replace?" only for a file the save can write.
struct SaveTarget {
    bool exists = false;  // a file (or a link to one) has the name
    std::string refusal;  // why a save would be refused; empty when it would not
};
SaveTarget InspectSaveTarget(const std::string& path);

}  // namespace dwellwise
