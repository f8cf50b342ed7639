/*
 * Decides whether a save may go to a path by looking only, and puts any objection into a sentence.
 * Inspect goes from cheap checks to certain ones: the name itself, lstat, stat through a link, the
 * kind of file, and at last a real open for reading and writing. The helpers turn an errno or a
 * mode into words, and an empty string from the refusal checks means no objection. When an
 * existing file passes, its open descriptor goes to the caller in Found.
 */
#include "worksheet/save_target.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#endif

#include <cerrno>
#include <cstring>

namespace dwellwise::detail {

// The folder a file is saved in: "." for a bare name.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // The root is a case of its own because substr(0, 0) would give an empty folder for "/a";
    // "docs/a" gives "docs".
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

std::string SystemWords(const char* doing, int error) {
    return std::string(doing) + ": " + std::strerror(error) + ".";
}

std::string KindRefusal(mode_t mode, bool throughLink) {
    const char* kind = nullptr;
    if (S_ISREG(mode)) {
        return {};
    }
    if (S_ISDIR(mode)) {
        return throughLink ? "The name is a link to a folder, not a file."
                           : "A folder has that name.";
    }
    if (S_ISFIFO(mode)) {
        kind = "a pipe";
    } else if (S_ISSOCK(mode)) {
        kind = "a socket";
    } else if (S_ISCHR(mode) || S_ISBLK(mode)) {
        kind = "a device";
    } else {
        kind = "something other than a file";
    }
    // The fallback kind already says "other than a file", so only the four named kinds get ", not
    // a file" after them.
    return std::string(throughLink ? "The name is a link to " : "The name belongs to ") + kind +
           (S_ISFIFO(mode) || S_ISSOCK(mode) || S_ISCHR(mode) || S_ISBLK(mode) ? ", not a file."
                                                                               : ".");
}

namespace {

// Why a path cannot be reached when looking up its folder failed.
std::string FolderFailure(int error) {
    // Inspect passes ENOENT here only after looking up the folder itself, so it cannot mean that
    // just the file is absent.
    switch (error) {
        case ENOENT:
            return "The folder does not exist.";
        case ENOTDIR:
            return "Part of the path is a file, not a folder.";
        case EACCES:
            return "You do not have permission to open that folder.";
        case ELOOP:
            return "The path goes round a loop of links.";
        case ENAMETOOLONG:
            return "The file name is too long.";
        default:
            return SystemWords("The folder cannot be reached", error);
    }
}

constexpr const char* kLinkOfAnotherRefusal =
    "The system does not let that link be followed: it was left in a shared folder by another "
    "user.";

// The kernel refuses to follow a link that another user left in a shared
// sticky folder (fs.protected_symlinks).
bool LinkInSharedFolderOfAnother(const std::string& path, const struct stat& link) {
    // Only explains a refusal the kernel has already made. In a folder of mode 1777 owned by root,
    // a link left by user 1001 gives true for user 1000, while root's own link gives false. A
    // folder that cannot be looked up gives false too, and the caller then falls back to a more
    // general sentence.
    struct stat folder {};
    return ::stat(FolderOf(path).c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
           (folder.st_mode & S_IWOTH) != 0 && link.st_uid != ::geteuid() &&
           link.st_uid != folder.st_uid;
}

// The immutable and append-only marks of a file, where the system has them.
std::string MarkRefusal(const std::string& path) {
#ifdef FS_IOC_GETFLAGS
    // Opened for reading only, as the open for writing has just failed, and the marks can be asked
    // for only through a descriptor.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        int flags = 0;
        const bool known = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        ::close(fd);
        if (known && (flags & FS_IMMUTABLE_FL) != 0) {
            return "The file is marked immutable, so nothing can change it.";
        }
        if (known && (flags & FS_APPEND_FL) != 0) {
            return "The file is marked append-only, so it cannot be rewritten.";
        }
    }
#else
    (void)path;
#endif
    // Empty also when the marks could not be read, so the caller needs a general sentence of its
    // own.
    return {};
}

// Why the existing file at path could not be opened for reading and writing.
std::string OpenRefusal(int error, const std::string& path, bool isLink, const struct stat& link,
                        const struct stat& file) {
    switch (error) {
        case EACCES:
            // EACCES has several causes. The link rule is tried first, because the mode of the
            // file behind the link says nothing about it.
            if (isLink && LinkInSharedFolderOfAnother(path, link)) {
                return kLinkOfAnotherRefusal;
            }
            if ((file.st_mode & 0222) == 0) {
                return "The file is read-only.";
            }
            // AT_EACCESS asks with the effective user, as open does, not the real one. If writing
            // is allowed, the reading half of O_RDWR was what failed, as for an owner's file of
            // mode 0200.
            if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
                return "You do not have permission to change that file.";
            }
            return "You do not have permission to read that file, so it cannot be rewritten "
                   "safely.";
        case EPERM:
            if (std::string mark = MarkRefusal(path); !mark.empty()) {
                return mark;
            }
            return "You do not have permission to change that file.";
        case EROFS:
            return "The disk is read-only.";
        case ETXTBSY:
            return "The file is in use by a running program.";
        case ELOOP:
            return "The name is a link that goes round a loop of links.";
        default:
            return SystemWords("Opening the file failed", error);
    }
}

}  // namespace

Found Inspect(const std::string& path) {
    Found found;
    if (path.empty()) {
        found.refusal = "No file name was given.";
        return found;
    }
    // back() needs a non-empty string, so this test must stay after the one for an empty name.
    if (path.back() == '/') {
        found.refusal = "The name ends in a slash, so it names a folder, not a file.";
        return found;
    }
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        const int error = errno;
        if (error != ENOENT) {
            found.refusal = FolderFailure(error);
            return found;
        }
        // ENOENT means either a free name or a missing folder, and the folder's own lookup tells
        // them apart. For a new file in a good folder, refusal stays empty, exists false and fd
        // -1.
        struct stat folder {};
        if (::stat(FolderOf(path).c_str(), &folder) != 0) {
            found.refusal = FolderFailure(errno);
        } else if (!S_ISDIR(folder.st_mode)) {
            found.refusal = FolderFailure(ENOTDIR);
        }
        return found;
    }
    // Set before the link is followed, so a link to nothing still counts as a taken name.
    found.exists = true;
    found.isLink = S_ISLNK(link.st_mode);
    found.file = link;
    if (found.isLink && ::stat(path.c_str(), &found.file) != 0) {
        switch (errno) {
            case ELOOP:
                found.refusal = "The name is a link that goes round a loop of links.";
                break;
            case EACCES:
                found.refusal = LinkInSharedFolderOfAnother(path, link)
                                    ? kLinkOfAnotherRefusal
                                    : "You do not have permission to follow that link.";
                break;
            default:  // ENOENT, ENOTDIR: nothing is where it leads
                found.refusal = "The name is a link to a file that does not exist.";
                break;
        }
        return found;
    }
    // Done before the open, since merely opening a device can act on it.
    if (found.refusal = KindRefusal(found.file.st_mode, found.isLink); !found.refusal.empty()) {
        return found;
    }
    // Non-blocking, so that a pipe put in the file's place since cannot hold
    // the save up; the open follows a link by the kernel's rules.
    found.fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (found.fd < 0) {
        // The errno is handed over by value, because the calls OpenRefusal makes can overwrite it.
        found.refusal = OpenRefusal(errno, path, found.isLink, link, found.file);
        return found;
    }
    // The name may have come to mean another file since the stat, so mode and kind are taken again
    // from the descriptor, which is the file actually opened.
    if (::fstat(found.fd, &found.file) != 0) {
        found.refusal = SystemWords("Looking at the file failed", errno);
    } else if (found.refusal = KindRefusal(found.file.st_mode, found.isLink);
               found.refusal.empty() && (found.file.st_mode & 0222) == 0) {
        // Root may write anything; a file nobody may write is still kept.
        found.refusal = "The file is read-only.";
    }
    // A refused file is closed here, so fd is 0 or more only when refusal is empty, and a refusal
    // leaves the caller nothing to close.
    if (!found.refusal.empty()) {
        ::close(found.fd);
        found.fd = -1;
    }
    return found;
}

}  // namespace dwellwise::detail
