#include "worksheet/hidden_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

namespace dwellwise::detail {
namespace {

// A new file's hidden name: ".BASE.xxxxxxxx.tmp" beside the target, BASE
// being the target's name cut to 200 bytes so that the additions keep
// within the system's limit.
constexpr std::string_view kEnd = ".tmp";
constexpr std::size_t kSuffixLength = 8;
constexpr std::string_view kSuffixLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace

std::string_view BaseOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return path.substr(slash == std::string_view::npos ? 0 : slash + 1).substr(0, 200);
}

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
int WithHiddenName(const std::string& target, std::string& name,
                   const std::function<int(const std::string&)>& attempt) {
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
void RemoveLeftovers(const std::string& target, const std::string& folderPath) {
    const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

}  // namespace dwellwise::detail
