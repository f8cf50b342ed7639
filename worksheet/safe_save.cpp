#include "worksheet/safe_save.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "worksheet/hidden_names.h"
#include "worksheet/save_target.h"
#include "worksheet/save_way.h"

namespace dwellwise {
namespace {

using detail::FolderOf;
using detail::Found;
using detail::SaveReport;
using detail::SaveWay;
using detail::SystemWords;

// The largest file a save writes in place: the old bytes are held in memory
// while it does.
constexpr off_t kLargestFileWrittenInPlace = 64 << 20;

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
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    NewFile(const SaveCalls& calls, const std::string& target, const std::string& folder)
        : calls_(calls), target_(target), folder_(folder) {}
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
            fd_ = calls_.createUnnamed(folder_);
            if (fd_ >= 0) {
                Hold();
                return true;
            }
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                return false;
            }
        }
        fd_ = detail::WithHiddenName(
            target_, name_, [this](const std::string& name) { return calls_.create(name); });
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
        const int linked = detail::WithHiddenName(
            target_, name, [this](const std::string& hidden) { return LinkTo(hidden); });
        if (linked == 0) {
            name_ = std::move(name);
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

    // Closes it, which lets go of its lock: only once it has its final name.
    void Close() {
        calls_.close(fd_);
        fd_ = -1;
    }

  private:
    // Marks the file as in use, so that no other save takes it for a
    // leftover; the mark goes when the descriptor closes or the process dies.
    void Hold() { ::flock(fd_, LOCK_EX | LOCK_NB); }

    int LinkTo(const std::string& name) {
        char self[32];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd_);
        return ::linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
    }

    const SaveCalls& calls_;
    const std::string& target_;
    const std::string& folder_;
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

SaveReport Failed(SaveWay way, const std::string& reason) {
    return {{false, reason}, way};
}

// A new name, made to last.
SaveReport Named(const std::string& folder) {
    SyncFolder(folder);
    return {{true, ""}, SaveWay::Replace};
}

// A new file under a name nothing has.
SaveReport WriteNew(const std::string& path, const std::string& folder, std::string_view bytes,
                    const SaveCalls& calls) {
    NewFile file(calls, path, folder);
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
    return Named(folder);
}

// The outcome of trying to replace an existing file: a result, or a reason
// to write in place instead.
struct ReplaceOutcome {
    std::optional<SaveReport> result;
    bool folderRefused = false;  // the folder, not the file, stood in the way
};

ReplaceOutcome ReplaceExisting(const std::string& path, const std::string& folder,
                               std::string_view bytes, const SaveCalls& calls, const Found& found) {
    NewFile file(calls, path, folder);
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
    }
    if (failure) {
        return {Failed(SaveWay::Replace, StepFailure(failure->step, failure->error, path))};
    }
    // Renamed while still open: closing it would let go of its lock, and
    // another save's clean-up could take the hidden name for a leftover and
    // remove it before the rename. Its contents are on the disk by now, so
    // what closing it says afterwards no longer matters.
    if (!file.RenameOverTarget()) {
        if (FolderRefuses(Step::Replace, errno)) {
            return {std::nullopt, true};
        }
        return {Failed(SaveWay::Replace, StepFailure(Step::Replace, errno, path))};
    }
    file.Close();
    return {Named(folder)};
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

SaveReport WriteInPlace(const std::string& path, std::string_view bytes, const SaveCalls& calls,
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
        return {{true, ""}, SaveWay::InPlace};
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
    Found found = detail::Inspect(path);
    if (found.fd >= 0) {
        ::close(found.fd);
    }
    return {found.exists, found.refusal};
}

SaveResult SaveFile(const std::string& path, std::string_view bytes) {
    return detail::SaveFileReporting(path, bytes);
}

SaveResult SaveFile(const std::string& path, std::string_view bytes, const SaveCalls& calls) {
    return detail::SaveFileReporting(path, bytes, calls);
}

SaveReport detail::SaveFileReporting(const std::string& path, std::string_view bytes,
                                     const SaveCalls& calls) {
    Found found = detail::Inspect(path);
    if (!found.refusal.empty()) {
        return {{false, found.refusal}, SaveWay::Refused};
    }
    const std::string folder = FolderOf(path);
    detail::RemoveLeftovers(path, folder);
    if (!found.exists) {
        return WriteNew(path, folder, bytes, calls);
    }
    // A rename would cut a link or a second name off from the new contents.
    bool folderRefused = false;
    if (!found.isLink && found.file.st_nlink == 1) {
        ReplaceOutcome replaced = ReplaceExisting(path, folder, bytes, calls, found);
        if (replaced.result) {
            ::close(found.fd);
            return *replaced.result;
        }
        folderRefused = replaced.folderRefused;
    }
    SaveReport result = WriteInPlace(path, bytes, calls, found.fd);
    if (!result.ok && folderRefused) {
        result.reason =
            "The folder does not take new files, so the file was rewritten where it "
            "is, and that failed. " +
            result.reason;
    }
    return result;
}

}  // namespace dwellwise
