// What a save finds at its path before it writes: whether it may write
// there at all and, if not, why, in a sentence for the user.
#pragma once

#include <sys/stat.h>

#include <string>

namespace dwellwise::detail {

/// The folder a file is saved in: "." for a bare name.
std::string FolderOf(const std::string& path);

/// "doing: the system's words for error."
std::string SystemWords(const char* doing, int error);

/// Why a name whose file has `mode` is not a file that can be written or
/// read as one ("A folder has that name.", "The name belongs to a pipe, not
/// a file."); empty for a regular file. `throughLink`: the name is a link to
/// it.
std::string KindRefusal(mode_t mode, bool throughLink);

/// What is at a save's path.
struct Found {
    std::string refusal;  // non-empty: nothing may be written, and why
    bool exists = false;  // the name is taken
    bool isLink = false;
    int fd = -1;          // the existing file, open for reading and writing; the caller closes it
    struct stat file {};  // the existing file, through a link if there is one
};

/// Looks at the path without changing anything. Refused: an empty name, a
/// name ending in a slash, a missing folder or one that cannot be reached,
/// a folder, pipe, socket or device or a link to one, a link to nothing or
/// a loop, a file that cannot be opened for reading and writing (with the
/// cause: read-only, no permission, immutable, append-only, read-only
/// disk, in use, a link the kernel will not follow), and a file with no
/// write permission for anyone. Links are followed by the kernel's rules
/// only.
Found Inspect(const std::string& path);

}  // namespace dwellwise::detail
