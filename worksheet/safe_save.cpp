#include "worksheet/safe_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

namespace dwellwise {
namespace {

// --- Names and folders -------------------------------------------------------

// The folder a file is saved in: "." for a bare name.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// A new file's hidden name: ".BASE.xxxxxxxx.tmp" beside the target, BASE
// being the target's name cut to 200 bytes so that the additions keep
// within the system's limit.
constexpr std::string_view kEnd = ".tmp";
constexpr std::size_t kSuffixLength = 8;
constexpr std::string_view kSuffixLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string_view BaseOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return path.substr(slash == std::string_view::npos ? 0 : slash + 1).substr(0, 200);
}

// Whether name is a hidden name of a new file for the target.
bool IsHiddenNameOf(std::string_view name, std::string_view base) {
    if (name.size() != 1 + base.size() + 1 + kSuffixLength + kEnd.size() || name[0] != '.' ||
        name.substr(1, base.size()) != base || name[1 + base.size()] != '.' ||
        name.substr(name.size() - kEnd.size()) != kEnd) {
        return false;
    }
    const std::string_view suffix = name.substr(base.size() + 2, kSuffixLength);
    return suffix.find_first_not_of(kSuffixLetters) == std::string_view::npos;
}

// Tries hidden names until attempt(name) gives something other than -1 with
// EEXIST; sets name to the last one tried.
template <class Attempt>
int WithHiddenName(const std::string& target, std::string& name, Attempt attempt) {
    const std::string_view path = target;
    const std::size_t slash = path.rfind('/');
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
    const std::string_view base = BaseOf(path);
    // Made once at its full length; each attempt writes only the suffix.
    name = std::string(folder.size() + 1 + base.size() + 1 + kSuffixLength + kEnd.size(), '.');
    char* at = std::copy(folder.begin(), folder.end(), name.data()) + 1;
    at = std::copy(base.begin(), base.end(), at) + 1;
    char* const suffix = at;
    std::copy(kEnd.begin(), kEnd.end(), suffix + kSuffixLength);
    std::random_device device;
    std::mt19937 random(device());
    std::uniform_int_distribution<std::size_t> pick(0, kSuffixLetters.size() - 1);
    for (int tries = 0; tries < 100; ++tries) {
        for (char* c = suffix; c < suffix + kSuffixLength; ++c) {
            *c = kSuffixLetters[pick(random)];
        }
        const int result = attempt(name);
        if (result >= 0 || errno != EEXIST) {
            return result;
        }
    }
    return -1;
}

// Removes the new files that saves to the target left when they were
// killed. A save holds a lock on its new file for as long as it runs, so a
// hidden name of the target's that nobody holds is a leftover; the lock
// goes with the process that held it.
void RemoveLeftovers(const std::string& target) {
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return;
    }
    DIR* entries = ::fdopendir(folder);
    if (entries == nullptr) {
        ::close(folder);
        return;
    }
    const std::string_view base = BaseOf(target);
    while (const dirent* entry = ::readdir(entries)) {
        if (!IsHiddenNameOf(entry->d_name, base)) {
            continue;
        }
        const int fd =
            ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat opened {};
        struct stat named {};
        // Only the user's own regular file, still under that name, unheld.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_ino == opened.st_ino && named.st_dev == opened.st_dev) {
            ::unlinkat(folder, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(entries);
}

// The umask, read without changing it where the system tells it.
mode_t CurrentUmask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status) != nullptr) {
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        }
        std::fclose(status);
        if (found) {
            return static_cast<mode_t>(mask);
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// --- Sentences ---------------------------------------------------------------

// The steps of a save, for the words of a failure.
enum class Step { Create, Write, Flush, Replace, Read };

std::string SystemWords(const char* doing, int error) {
    return std::string(doing) + ": " + std::strerror(error) + ".";
}

// Out of space, told apart from out of room for new files: a file system
// can have free blocks and no free inodes.
std::string NoSpaceReason(Step step, const std::string& folder) {
    struct statvfs disk {};
    if (step == Step::Create && ::statvfs(folder.c_str(), &disk) == 0 && disk.f_files > 0 &&
        disk.f_favail == 0) {
        return "The disk has no room for new files, though it may have free space.";
    }
    return "The disk is full.";
}

// A short sentence for the user about why a writing step failed: errno in
// plain words where there are clear ones, otherwise the step and the
// system's own words.
std::string StepFailure(Step step, int error, const std::string& path) {
    switch (error) {
        case EACCES:
        case EPERM:
            if (step == Step::Create) {
                return "You do not have permission to write in that folder.";
            }
            break;
        case ENOENT:
            if (step == Step::Create) {
                // Such as /proc: there, but it makes no new files.
                return "That folder does not accept new files.";
            }
            break;
        case EROFS:
            return "The disk is read-only.";
        case ENOSPC:
            return NoSpaceReason(step, FolderOf(path));
        case EDQUOT:
            return "Your disk quota is used up.";
        case EFBIG:
            return "The file is larger than allowed.";
        case ENAMETOOLONG:
            return "The file name is too long.";
        default:
            break;
    }
    switch (step) {
        case Step::Create:
            return SystemWords("Creating the file failed", error);
        case Step::Write:
            return SystemWords("Writing the file failed", error);
        case Step::Flush:
            return SystemWords("Saving the file to the disk failed", error);
        case Step::Replace:
            return SystemWords("Replacing the old file failed", error);
        case Step::Read:
            return SystemWords("Reading the old file failed", error);
    }
    return SystemWords("Saving failed", error);
}

// Why a path cannot be reached when looking up its folder failed.
std::string FolderFailure(int error) {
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

// Why a name that is not a regular file cannot be saved to; empty for a
// regular file.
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
    return std::string(throughLink ? "The name is a link to " : "The name belongs to ") + kind +
           (S_ISFIFO(mode) || S_ISSOCK(mode) || S_ISCHR(mode) || S_ISBLK(mode) ? ", not a file."
                                                                               : ".");
}

constexpr const char* kLinkOfAnotherRefusal =
    "The system does not let that link be followed: it was left in a shared folder by another "
    "user.";

// The kernel refuses to follow a link that another user left in a shared
// sticky folder (fs.protected_symlinks).
bool LinkInSharedFolderOfAnother(const std::string& path, const struct stat& link) {
    struct stat folder {};
    return ::stat(FolderOf(path).c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
           (folder.st_mode & S_IWOTH) != 0 && link.st_uid != ::geteuid() &&
           link.st_uid != folder.st_uid;
}

// The immutable and append-only marks of a file, where the system has them.
std::string MarkRefusal(const std::string& path) {
#ifdef FS_IOC_GETFLAGS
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
    return {};
}

// Why the existing file at path could not be opened for reading and writing.
std::string OpenRefusal(int error, const std::string& path, bool isLink, const struct stat& link,
                        const struct stat& file) {
    switch (error) {
        case EACCES:
            if (isLink && LinkInSharedFolderOfAnother(path, link)) {
                return kLinkOfAnotherRefusal;
            }
            if ((file.st_mode & 0222) == 0) {
                return "The file is read-only.";
            }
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

// --- Looking at the target ---------------------------------------------------

// What a save finds at its path before it writes.
struct Found {
    std::string refusal;  // non-empty: nothing may be written
    bool exists = false;
    bool isLink = false;
    int fd = -1;          // the existing file, open for reading and writing
    struct stat file {};  // the existing file, through a link if there is one
};

Found Inspect(const std::string& path) {
    Found found;
    if (path.empty()) {
        found.refusal = "No file name was given.";
        return found;
    }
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
        struct stat folder {};
        if (::stat(FolderOf(path).c_str(), &folder) != 0) {
            found.refusal = FolderFailure(errno);
        } else if (!S_ISDIR(folder.st_mode)) {
            found.refusal = FolderFailure(ENOTDIR);
        }
        return found;
    }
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
    if (found.refusal = KindRefusal(found.file.st_mode, found.isLink); !found.refusal.empty()) {
        return found;
    }
    // Non-blocking, so that a pipe put in the file's place since cannot hold
    // the save up; the open follows a link by the kernel's rules.
    found.fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (found.fd < 0) {
        found.refusal = OpenRefusal(errno, path, found.isLink, link, found.file);
        return found;
    }
    if (::fstat(found.fd, &found.file) != 0) {
        found.refusal = SystemWords("Looking at the file failed", errno);
    } else if (found.refusal = KindRefusal(found.file.st_mode, found.isLink);
               found.refusal.empty() && (found.file.st_mode & 0222) == 0) {
        // Root may write anything; a file nobody may write is still kept.
        found.refusal = "The file is read-only.";
    }
    if (!found.refusal.empty()) {
        ::close(found.fd);
        found.fd = -1;
    }
    return found;
}

// --- Writing -----------------------------------------------------------------

// Writes all of bytes at the descriptor's offset, as many calls as it takes;
// false with errno set when a call fails or makes no progress.
bool WriteAll(const SaveCalls& calls, int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::ptrdiff_t n = calls.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename or a new name last through a power cut; a failure here
// leaves the saved file in place, so it is not reported.
void SyncFolderOf(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The first step that failed and its errno, kept from what cleaning up
// does to errno afterwards.
struct StepError {
    Step step;
    int error;
};

// A new file in the target's folder: unnamed while name is empty.
class NewFile {
  public:
    NewFile(const SaveCalls& calls, std::string target)
        : calls_(calls), target_(std::move(target)) {}
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    // Removes what a save that did not finish left.
    ~NewFile() {
        if (fd_ >= 0) {
            calls_.close(fd_);
        }
        if (!name_.empty()) {
            calls_.unlink(name_);
        }
    }

    int fd() const { return fd_; }

    // Creates it, without a name where the system can give the name later.
    bool Create() {
        // Naming an unnamed file goes through /proc/self/fd.
        if (::access("/proc/self/fd", X_OK) == 0) {
            fd_ = calls_.createUnnamed(FolderOf(target_));
            if (fd_ >= 0) {
                Hold();
                return true;
            }
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                return false;
            }
        }
        fd_ = WithHiddenName(target_, name_,
                             [this](const std::string& name) { return calls_.create(name); });
        if (fd_ < 0) {
            name_.clear();
            return false;
        }
        Hold();
        return true;
    }

    // Gives an unnamed file a hidden name beside the target.
    bool NameHidden() {
        if (!name_.empty()) {
            return true;
        }
        std::string name;
        const int linked = WithHiddenName(
            target_, name, [this](const std::string& hidden) { return LinkTo(hidden); });
        if (linked == 0) {
            name_ = name;
        }
        return linked == 0;
    }

    // Gives an unnamed file the target's name, which must still be free.
    bool NameAsTarget() {
        if (name_.empty()) {
            return LinkTo(target_) == 0;
        }
        if (::renameat2(AT_FDCWD, name_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) ==
                0 ||
            ((errno == EINVAL || errno == ENOSYS) && calls_.rename(name_, target_) == 0)) {
            name_.clear();
            return true;
        }
        return false;
    }

    // Moves the hidden name over the target.
    bool RenameOverTarget() {
        if (calls_.rename(name_, target_) != 0) {
            return false;
        }
        name_.clear();
        return true;
    }

    // Closes it; false with errno set when the close reports an error.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return calls_.close(fd) == 0;
    }

  private:
    // Marks the file as in use, so that no other save takes it for a
    // leftover; the mark goes when the descriptor closes or the process dies.
    void Hold() { ::flock(fd_, LOCK_EX | LOCK_NB); }

    int LinkTo(const std::string& name) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
    }

    const SaveCalls& calls_;
    std::string target_;
    std::string name_;
    int fd_ = -1;
};

// The names of a file's extended attributes; nothing when it has none or
// the file system keeps none, and no value when they cannot be listed.
std::optional<std::vector<std::string>> AttributeNames(int fd) {
    std::vector<std::string> names;
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) {
        if (errno == ENOTSUP) {
            return names;
        }
        return std::nullopt;
    }
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    if (got < 0) {
        return std::nullopt;
    }
    for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
        const std::size_t end = list.find('\0', at);
        names.push_back(list.substr(at, end - at));
        at = end == std::string::npos ? list.size() : end + 1;
    }
    return names;
}

// Gives the new file the extended attributes of the old one, access list
// included, and no others (such as one inherited from the folder).
bool CopyAttributes(int from, int to) {
    const auto wanted = AttributeNames(from);
    const auto present = AttributeNames(to);
    if (!wanted || !present) {
        return false;
    }
    for (const std::string& name : *present) {
        if (std::find(wanted->begin(), wanted->end(), name) == wanted->end() &&
            ::fremovexattr(to, name.c_str()) != 0) {
            return false;
        }
    }
    for (const std::string& name : *wanted) {
        const ssize_t size = ::fgetxattr(from, name.c_str(), nullptr, 0);
        if (size < 0) {
            return false;
        }
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::fgetxattr(from, name.c_str(), value.data(), value.size());
        if (got < 0 ||
            ::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(got), 0) != 0) {
            return false;
        }
    }
    return true;
}

// Gives the new file everything of the old one's that a rename would lose;
// false when any of it cannot be given.
bool GiveMetadata(int newFd, int oldFd, const struct stat& old) {
    struct stat made {};
    if (::fstat(newFd, &made) != 0) {
        return false;
    }
    // Owner first: a change of owner clears the set-id bits.
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(newFd, old.st_uid, old.st_gid) != 0) {
        return false;
    }
    if (::fchmod(newFd, old.st_mode & 07777) != 0 || !CopyAttributes(oldFd, newFd)) {
        return false;
    }
    // The system may drop what it does not allow, such as the set-group-id
    // bit of a group the user is not in.
    return ::fstat(newFd, &made) == 0 && made.st_uid == old.st_uid && made.st_gid == old.st_gid &&
           (made.st_mode & 07777) == (old.st_mode & 07777);
}

// Whether errno from making the new file, or from renaming it over the
// old one, is the folder's refusal, which writing the file in place gets
// around: a sticky folder, one without create permission, no free inode,
// a file mounted over.
bool FolderRefuses(Step step, int error) {
    if (error == EACCES || error == EPERM) {
        return true;
    }
    if (step == Step::Replace) {
        return error == EBUSY || error == EXDEV;
    }
    return error == EROFS || error == ENOSPC || error == EDQUOT;
}

SaveResult Failed(SaveWay way, const std::string& reason) {
    return {false, reason, way};
}

SaveResult Saved(SaveWay way, const std::string& path) {
    SyncFolderOf(path);
    return {true, "", way};
}

// A new file under a name nothing has.
SaveResult WriteNew(const std::string& path, std::string_view bytes, const SaveCalls& calls) {
    NewFile file(calls, path);
    if (!file.Create()) {
        return Failed(SaveWay::Replace, StepFailure(Step::Create, errno, path));
    }
    std::optional<StepError> failure;
    if (::fchmod(file.fd(), 0666 & ~CurrentUmask()) != 0) {
        failure = {Step::Create, errno};
    } else if (!WriteAll(calls, file.fd(), bytes)) {
        failure = {Step::Write, errno};
    } else if (calls.fsync(file.fd()) != 0) {
        failure = {Step::Flush, errno};
    }
    if (failure) {
        return Failed(SaveWay::Replace, StepFailure(failure->step, failure->error, path));
    }
    // Named while still open: an unnamed file is named through its
    // descriptor. Its contents are on the disk by now, so what closing it
    // says no longer matters.
    if (!file.NameAsTarget()) {
        if (errno == EEXIST) {
            return Failed(SaveWay::Replace,
                          "Another file took that name while saving; it was left as it is.");
        }
        return Failed(SaveWay::Replace, StepFailure(Step::Replace, errno, path));
    }
    return Saved(SaveWay::Replace, path);
}

// The outcome of trying to replace an existing file: a result, or a reason
// to write in place instead.
struct ReplaceOutcome {
    std::optional<SaveResult> result;
    bool folderRefused = false;  // the folder, not the file, stood in the way
};

ReplaceOutcome ReplaceExisting(const std::string& path, std::string_view bytes,
                               const SaveCalls& calls, const Found& found) {
    NewFile file(calls, path);
    if (!file.Create()) {
        if (FolderRefuses(Step::Create, errno)) {
            return {std::nullopt, true};
        }
        return {Failed(SaveWay::Replace, StepFailure(Step::Create, errno, path))};
    }
    if (!GiveMetadata(file.fd(), found.fd, found.file)) {
        return {};
    }
    std::optional<StepError> failure;
    if (!WriteAll(calls, file.fd(), bytes)) {
        failure = {Step::Write, errno};
    } else if (calls.fsync(file.fd()) != 0) {
        failure = {Step::Flush, errno};
    } else if (!file.NameHidden()) {
        if (FolderRefuses(Step::Create, errno)) {
            return {std::nullopt, true};
        }
        failure = {Step::Replace, errno};
    } else if (!file.Close()) {
        failure = {Step::Flush, errno};
    }
    if (failure) {
        return {Failed(SaveWay::Replace, StepFailure(failure->step, failure->error, path))};
    }
    if (!file.RenameOverTarget()) {
        if (FolderRefuses(Step::Replace, errno)) {
            return {std::nullopt, true};
        }
        return {Failed(SaveWay::Replace, StepFailure(Step::Replace, errno, path))};
    }
    return {Saved(SaveWay::Replace, path)};
}

// Reads the whole file at fd from its start; false with errno set on error.
bool ReadWhole(int fd, std::string& bytes) {
    bytes.clear();
    char buffer[16384];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            return true;
        }
        if (at + n > kLargestFileWrittenInPlace) {
            errno = EFBIG;
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
}

// Makes the file at fd hold exactly bytes; false with errno set.
bool Rewrite(const SaveCalls& calls, int fd, std::string_view bytes,
             std::optional<StepError>& failure) {
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        failure = {Step::Write, errno};
    } else if (!WriteAll(calls, fd, bytes)) {
        failure = {Step::Write, errno};
    } else if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
        failure = {Step::Write, errno};
    } else if (calls.fsync(fd) != 0) {
        failure = {Step::Flush, errno};
    }
    return !failure;
}

SaveResult WriteInPlace(const std::string& path, std::string_view bytes, const SaveCalls& calls,
                        int fd) {
    std::string old;
    if (!ReadWhole(fd, old)) {
        const int error = errno;
        calls.close(fd);
        if (error == EFBIG) {
            return Failed(SaveWay::InPlace,
                          "The file is too large to be rewritten safely; choose another name.");
        }
        return Failed(SaveWay::InPlace, StepFailure(Step::Read, error, path));
    }
    std::optional<StepError> failure;
    if (Rewrite(calls, fd, bytes, failure)) {
        if (calls.close(fd) != 0) {
            return Failed(SaveWay::InPlace, StepFailure(Step::Flush, errno, path));
        }
        return Saved(SaveWay::InPlace, path);
    }
    std::optional<StepError> restoreFailure;
    const bool restored = Rewrite(calls, fd, old, restoreFailure);
    calls.close(fd);
    std::string reason = StepFailure(failure->step, failure->error, path);
    if (!restored) {
        reason += " The old contents could not be put back.";
    }
    return Failed(SaveWay::InPlace, reason);
}

}  // namespace

int SaveCalls::Posix::CreateUnnamed(const std::string& folder) {
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

int SaveCalls::Posix::Create(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

std::ptrdiff_t SaveCalls::Posix::Write(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}

int SaveCalls::Posix::Fsync(int fd) {
    return ::fsync(fd);
}

int SaveCalls::Posix::Close(int fd) {
    return ::close(fd);
}

int SaveCalls::Posix::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}

int SaveCalls::Posix::Unlink(const std::string& path) {
    return ::unlink(path.c_str());
}

SaveTarget InspectSaveTarget(const std::string& path) {
    Found found = Inspect(path);
    if (found.fd >= 0) {
        ::close(found.fd);
    }
    return {found.exists, found.refusal};
}

SaveResult SaveFile(const std::string& path, std::string_view bytes) {
    return SaveFile(path, bytes, SaveCalls{});
}

SaveResult SaveFile(const std::string& path, std::string_view bytes, const SaveCalls& calls) {
    Found found = Inspect(path);
    if (!found.refusal.empty()) {
        return {false, found.refusal, SaveWay::Refused};
    }
    RemoveLeftovers(path);
    if (!found.exists) {
        return WriteNew(path, bytes, calls);
    }
    // A rename would cut a link or a second name off from the new contents.
    bool folderRefused = false;
    if (!found.isLink && found.file.st_nlink == 1) {
        ReplaceOutcome replaced = ReplaceExisting(path, bytes, calls, found);
        if (replaced.result) {
            ::close(found.fd);
            return *replaced.result;
        }
        folderRefused = replaced.folderRefused;
    }
    SaveResult result = WriteInPlace(path, bytes, calls, found.fd);
    if (!result.ok && folderRefused) {
        result.reason =
            "The folder does not take new files, so the file was rewritten where it "
            "is, and that failed. " +
            result.reason;
    }
    return result;
}

}  // namespace dwellwise
