/*
 * Checks that saving a worksheet file either puts the whole new contents in place or leaves the
 * old file as it was, with the right message. A save goes one of two ways: it writes a new file
 * beside the target and renames it over, or it rewrites the target where it is when a rename would
 * lose something or is refused. The first tests build real targets, some needing root, and compare
 * the file before and after; later ones kill saves at random moments or swap single system calls
 * through SaveCalls to make chosen steps fail. Nearly all of them also check that no temporary
 * file stays behind.
 */
#include "worksheet/safe_save.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "worksheet/save_way.h"

namespace dwellwise {
namespace {

using namespace dwellwise::testing;
using detail::SaveFileReporting;
using detail::SaveReport;
using detail::SaveWay;

// kOld is 13 + 30 + 2 = 45 bytes and kNew is 18 + 30 + 2 = 50. Both are longer than the 20 bytes
// at which some tests cut a write, and their differing lengths show up a file that mixes the two.
const std::string kOld = "\"1\",\"old\",\"2\"" + std::string(30, ',') + "\r\n";
const std::string kNew = "\"5000\",\"new\",\"300\"" + std::string(30, ',') + "\r\n";

// A second and a third user, and a group of theirs, for the cases of files
// that belong to someone else; only root can make them.
constexpr uid_t kOtherUser = 65533;
constexpr gid_t kSharedGroup = 65532;

bool IsRoot() {
    return ::geteuid() == 0;
}

// Every name in the folder's tree that a save's new file would have had.
std::vector<std::string> LeftoverFiles(const fs::path& folder) {
    std::vector<std::string> found;
    std::error_code error;
    // Errors go into the error code instead of being thrown, and a failed step ends the walk, so a
    // folder that cannot be read simply yields no more names.
    for (auto it = fs::recursive_directory_iterator(folder, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Judges by shape alone, a leading dot and the ending, whichever target the file was for.
        // The length test keeps out a file called just ".tmp".
        if (name.size() > 4 && name[0] == '.' && name.ends_with(".tmp")) {
            found.push_back(it->path().string());
        }
    }
    return found;
}

// The access list of a file, as its extended attribute holds it.
std::string AccessList(const fs::path& path) {
    char value[512];
    // A file without a list gives an empty string, and so does a file system without such lists,
    // so two files that both lack one compare equal.
    const ssize_t size = ::getxattr(path.c_str(), "system.posix_acl_access", value, sizeof value);
    return size < 0 ? std::string() : std::string(value, static_cast<std::size_t>(size));
}

// An access list of the owner, one more user, the group and others: the
// bytes of system.posix_acl_access (version 2, then tag, permissions, id).
std::string AccessListWithUser(uid_t user) {
    // Two 16-bit fields and one 32-bit field make 8 bytes without padding, which is what lets the
    // array be copied raw: 4 + 5 * 8 = 44 bytes in all.
    struct Entry {
        std::uint16_t tag;
        std::uint16_t perm;
        std::uint32_t id;
    };
    const std::uint32_t version = 2;
    // The kernel wants the entries in this tag order, and a mask as soon as a user is named. With
    // a list set, the group bits of the file's mode show the mask: the mode reads 0660 though the
    // group has no access. A save that copied the mode and not the list would therefore open the
    // file to the group.
    const Entry entries[] = {
        {0x01, 6, ~0u},   // owner: rw
        {0x02, 6, user},  // named user: rw
        {0x04, 0, ~0u},   // group: none
        {0x10, 6, ~0u},   // mask: rw
        {0x20, 0, ~0u},   // others: none
    };
    std::string bytes(reinterpret_cast<const char*>(&version), sizeof version);
    bytes.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return bytes;
}

// What a save's result says, carried out of a child process.
SaveReport SaveAsUser(uid_t user, gid_t group, const std::vector<gid_t>& groups,
                      const fs::path& path, const std::string& bytes) {
    // Giving up root cannot be undone within a process, so the save runs in a forked child and its
    // result comes back through a pipe.
    int channel[2];
    if (::pipe(channel) != 0) {
        return {{false, "no pipe"}, SaveWay::Refused};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The order matters: after setuid the process may no longer change its groups. Leaving by
        // _exit keeps the child from running the test program's exit handlers or flushing output
        // buffers it inherited.
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(group) != 0 ||
            ::setuid(user) != 0) {
            ::_exit(2);
        }
        const SaveReport result = SaveFileReporting(path, bytes);
        // One character for success, one digit for the way, then the reason. The parent undoes
        // this with message[0], message[1] and substr(2), so the numeric values of SaveWay must
        // stay within 0 to 9.
        const std::string message =
            std::string(1, result.ok ? '1' : '0') +
            std::string(1, static_cast<char>('0' + static_cast<int>(result.way))) + result.reason;
        const ssize_t written = ::write(channel[1], message.data(), message.size());
        ::_exit(written == static_cast<ssize_t>(message.size()) ? 0 : 3);
    }
    ::close(channel[1]);
    std::string message;
    char buffer[512];
    ssize_t n;
    // The read returns 0 once the child is gone, which can happen only because the parent has
    // closed its own writing end. Reading to the end before waiting also means a child can't get
    // stuck on a full pipe.
    while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0) {
        message.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that stopped before reporting leaves fewer than the two leading characters. The
    // reason given here matches no expected one, so the case fails visibly.
    if (message.size() < 2) {
        return {{false, "the child process failed"}, SaveWay::Refused};
    }
    return {{message[0] == '1', message.substr(2)}, static_cast<SaveWay>(message[1] - '0')};
}

// --- Every kind of target ---------------------------------------------------

// Who saves: the test's own user, or (root only) user nobody, alone or with
// the shared group among their groups.
enum class Saver { Self, User, UserInSharedGroup };

// What a case made in its folder.
struct Made {
    fs::path target{};                  // the name saved to
    std::vector<fs::path> sameFile{};   // other names that must show what target shows
    std::vector<fs::path> untouched{};  // files that must keep their bytes
    std::function<void()> undo{};       // what must be undone before the folder goes
    std::string skip{};                 // why this case cannot be made here
};

struct TargetCase {
    const char* name;
    bool needsRoot;
    Saver saver;
    std::function<Made(const fs::path& folder)> make;
    // The way is reported for failed saves too: a full disk with a new name expects Replace
    // together with a reason, while a read-only file expects Refused.
    SaveWay way;
    const char* reason;  // empty: saved
};

void Own(const fs::path& path, uid_t user, gid_t group, mode_t mode) {
    // Changes the link itself, not the file it points to. The mode is set afterwards because a
    // change of owner can clear the set-id bits, which the case with mode 06750 needs.
    ASSERT_EQ(::lchown(path.c_str(), user, group), 0) << path;
    // chmod follows links, so for a link it would change the file behind it; the mode passed for a
    // link is ignored.
    if (!fs::is_symlink(path)) {
        ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
    }
}

fs::path FileIn(const fs::path& folder, const char* name, uid_t user, gid_t group, mode_t mode) {
    const fs::path path = folder / name;
    // The contents are written before the mode is set, so even a file that ends up as 0444 can be
    // made by an ordinary user.
    WriteBytes(path, kOld);
    Own(path, user, group, mode);
    return path;
}

// A folder of user nobody's, where nobody may create files.
fs::path UsersFolder(const fs::path& folder) {
    Own(folder, kNobody, kNogroup, 0755);
    return folder;
}

// A tmpfs mounted on the folder, with the given options.
std::string MountSmallDisk(const fs::path& folder, const char* options) {
    // The text returned is the reason to skip the case; an empty one means the disk is mounted and
    // has to be unmounted by the case's undo.
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options) != 0) {
        return std::string("tmpfs cannot be mounted here: ") + std::strerror(errno);
    }
    return {};
}

// Fills a small disk: with empty files until it has room for no more, or
// with one file until it has no space.
void Fill(const fs::path& folder, bool inodes) {
    for (int i = 0; i < 1000; ++i) {
        const fs::path path = folder / ("filler" + std::to_string(i));
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        // With empty files, this failure is the goal: the disk has no inode left, though its space
        // is still free. The bound of 1000 ends the loop if the disk is larger than expected.
        if (fd < 0) {
            return;
        }
        if (!inodes) {
            const std::string block(4096, 'f');
            // Writes until one fails or takes nothing; a short last write just leads to another
            // try. One file is enough to use up the space, so the function returns after it.
            while (::write(fd, block.data(), block.size()) > 0) {
            }
            ::close(fd);
            return;
        }
        ::close(fd);
    }
}

std::vector<TargetCase> TargetCases() {
    // The functions in the table run later, one by one, each with a folder of its own, so building
    // the table touches no file.
    return {
        {"a new name", false, Saver::Self, [](const fs::path& f) { return Made{f / "new.txt"}; },
         SaveWay::Replace, ""},
        {"a file with one name", false, Saver::Self,
         [](const fs::path& f) {
             // The caller's own ids are used so that Own succeeds without root.
             return Made{FileIn(f, "one.txt", ::geteuid(), ::getegid(), 0640)};
         },
         SaveWay::Replace, ""},
        {"a file with a second name", false, Saver::Self,
         [](const fs::path& f) {
             const fs::path file = FileIn(f, "first.txt", ::geteuid(), ::getegid(), 0644);
             // A rename would give one name the new file and leave the other with the old
             // contents. That is why a file with two names is expected to be rewritten in place,
             // and why the second name is listed as one that must show the same bytes.
             fs::create_hard_link(file, f / "second.txt");
             return Made{file, {f / "second.txt"}};
         },
         SaveWay::InPlace, ""},
        {"a link to a file", false, Saver::Self,
         [](const fs::path& f) {
             const fs::path file = FileIn(f, "real.txt", ::geteuid(), ::getegid(), 0644);
             // The link is relative and so resolved from its own folder. A rename onto it would
             // turn the link into a plain file and leave real.txt with the old bytes.
             fs::create_symlink("real.txt", f / "link.txt");
             return Made{f / "link.txt", {file}};
         },
         SaveWay::InPlace, ""},
        {"a read-only file", false, Saver::Self,
         [](const fs::path& f) {
             // This case also runs as root, for whom opening a 0444 file to write succeeds, so the
             // refusal cannot depend on the open failing.
             return Made{FileIn(f, "ro.txt", ::geteuid(), ::getegid(), 0444)};
         },
         SaveWay::Refused, "The file is read-only."},
        {"a link to nothing", false, Saver::Self,
         [](const fs::path& f) {
             // The save must not create missing.txt through the link; the name counts as taken
             // although nothing is behind it.
             fs::create_symlink("missing.txt", f / "link.txt");
             return Made{f / "link.txt"};
         },
         SaveWay::Refused, "The name is a link to a file that does not exist."},
        {"a link into a missing folder", false, Saver::Self,
         [](const fs::path& f) {
             // The message is about the link, not about a missing folder, since the folder the
             // user named does exist.
             fs::create_symlink("nowhere/wsheet1.txt", f / "link.txt");
             return Made{f / "link.txt"};
         },
         SaveWay::Refused, "The name is a link to a file that does not exist."},
        {"a link loop", false, Saver::Self,
         [](const fs::path& f) {
             fs::create_symlink("b.txt", f / "a.txt");
             fs::create_symlink("a.txt", f / "b.txt");
             return Made{f / "a.txt"};
         },
         SaveWay::Refused, "The name is a link that goes round a loop of links."},
        {"a pipe", false, Saver::Self,
         [](const fs::path& f) {
             ::mkfifo((f / "pipe.txt").c_str(), 0644);
             // Opening a pipe to write waits for a reader, and here none comes, so a save has to
             // learn the type before any such open or the test would hang.
             return Made{f / "pipe.txt"};
         },
         SaveWay::Refused, "The name belongs to a pipe, not a file."},
        {"a socket", false, Saver::Self,
         [](const fs::path& f) {
             // Binding creates the name in the folder, and closing the descriptor does not remove
             // it, so a socket nobody listens on remains.
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string path = (f / "socket.txt").string();
             std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
             ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
             ::close(fd);
             return Made{f / "socket.txt"};
         },
         SaveWay::Refused, "The name belongs to a socket, not a file."},
        {"a folder", false, Saver::Self,
         [](const fs::path& f) {
             fs::create_directory(f / "taken.txt");
             return Made{f / "taken.txt"};
         },
         SaveWay::Refused, "A folder has that name."},
        {"a link to a folder", false, Saver::Self,
         [](const fs::path& f) {
             fs::create_directory(f / "sub");
             fs::create_symlink("sub", f / "link.txt");
             return Made{f / "link.txt"};
         },
         SaveWay::Refused, "The name is a link to a folder, not a file."},
        {"a name ending in a slash", false, Saver::Self,
         [](const fs::path& f) { return Made{(f / "dir.txt").string() + "/"}; }, SaveWay::Refused,
         "The name ends in a slash, so it names a folder, not a file."},
        {"a missing folder", false, Saver::Self,
         [](const fs::path& f) { return Made{f / "no-such-folder" / "wsheet1.txt"}; },
         SaveWay::Refused, "The folder does not exist."},
        {"a file where a folder should be", false, Saver::Self,
         [](const fs::path& f) {
             const fs::path file = FileIn(f, "file.txt", ::geteuid(), ::getegid(), 0644);
             // The file standing where a folder should be is listed as untouched, so its bytes are
             // compared after the refusal.
             return Made{file / "wsheet1.txt", {}, {file}};
         },
         SaveWay::Refused, "Part of the path is a file, not a folder."},

        // Files of other users, and folders that refuse new files.
        {"root saves a user's file", true, Saver::Self,
         [](const fs::path& f) { return Made{FileIn(f, "users.txt", kNobody, kNogroup, 0640)}; },
         SaveWay::Replace, ""},
        {"set-id bits", true, Saver::Self,
         [](const fs::path& f) { return Made{FileIn(f, "setid.txt", kNobody, kNogroup, 06750)}; },
         SaveWay::Replace, ""},
        {"a group-shared file of the user's group", true, Saver::UserInSharedGroup,
         [](const fs::path& f) {
             // An owner may hand a file to a group they belong to. The saver is in this group, so
             // a new file can take over the old one's group and a replace loses nothing.
             return Made{FileIn(UsersFolder(f), "shared.txt", kNobody, kSharedGroup, 0660)};
         },
         SaveWay::Replace, ""},
        {"a group file of a group the user is not in", true, Saver::User,
         [](const fs::path& f) {
             // Here the saver is outside the group and could not give it to a new file. The mode
             // 0666 still lets them write, so the old file is rewritten and keeps its group.
             return Made{FileIn(UsersFolder(f), "group.txt", kNobody, kSharedGroup, 0666)};
         },
         SaveWay::InPlace, ""},
        {"a private file with an access list", true, Saver::User,
         [](const fs::path& f) {
             const fs::path file = FileIn(UsersFolder(f), "acl.txt", kNobody, kNogroup, 0600);
             const std::string acl = AccessListWithUser(kOtherUser);
             if (::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) !=
                 0) {
                 // The empty braces stand for sameFile, untouched and undo, which puts the text in
                 // skip.
                 return Made{file, {}, {}, {}, "no access lists on this file system"};
             }
             return Made{file};
         },
         SaveWay::Replace, ""},
        {"another user's file in a sticky folder", true, Saver::User,
         [](const fs::path& f) {
             // In a sticky folder a user may not rename over a file of someone else's unless the
             // folder is theirs. Mode 0666 allows writing to the file itself, which leaves
             // rewriting it in place.
             Own(f, 0, 0, 01777);
             return Made{FileIn(f, "theirs.txt", kOtherUser, kSharedGroup, 0666)};
         },
         SaveWay::InPlace, ""},
        {"the user's file in a folder they cannot add to", true, Saver::User,
         [](const fs::path& f) {
             // The folder is root's with mode 0755, so user nobody can change their own file but
             // cannot create one beside it.
             Own(f, 0, 0, 0755);
             return Made{FileIn(f, "mine.txt", kNobody, kNogroup, 0644)};
         },
         SaveWay::InPlace, ""},
        {"another user's file the user may not write", true, Saver::User,
         [](const fs::path& f) {
             // The folder belongs to the saver, who could therefore rename a new file over this
             // one. The refusal shows that the right to write the file itself is what counts.
             return Made{FileIn(UsersFolder(f), "theirs.txt", kOtherUser, kNogroup, 0644)};
         },
         SaveWay::Refused, "You do not have permission to change that file."},
        {"a link planted in a shared folder", true, Saver::Self,
         [](const fs::path& f) {
             // Another user's link in a sticky folder, to a private file of
             // root's: the kernel's link protection stops root following it.
             const fs::path setting = "/proc/sys/fs/protected_symlinks";
             // The setting holds for the whole machine, so its old value is kept and written back
             // by the undo below.
             const std::string was = ReadBytes(setting);
             WriteBytes(setting, "1");
             // Reading the setting back shows whether the write took effect; it may be refused,
             // for example inside a container.
             if (ReadBytes(setting).substr(0, 1) != "1") {
                 return Made{{}, {}, {}, {}, "the kernel's link protection cannot be turned on"};
             }
             fs::create_directory(f / "private");
             Own(f / "private", 0, 0, 0700);
             const fs::path secret = FileIn(f / "private", "secret.txt", 0, 0, 0600);
             fs::create_directory(f / "shared");
             Own(f / "shared", 0, 0, 01777);
             fs::create_symlink(secret, f / "shared" / "wsheet1.txt");
             // The protection applies when the link's owner is neither the one following it nor
             // the owner of the sticky folder. Both of those are root here, so the link is given
             // to another user.
             Own(f / "shared" / "wsheet1.txt", kOtherUser, kSharedGroup, 0);
             // The private file is listed as untouched, to prove that nothing was written through
             // the link. The undo holds copies of the path and the old value, because it runs
             // after this function has returned.
             return Made{f / "shared" / "wsheet1.txt", {}, {secret}, [setting, was] {
                             WriteBytes(setting, was);
                         }};
         },
         SaveWay::Refused,
         "The system does not let that link be followed: it was left in a shared folder by "
         "another user."},
        {"an immutable file", true, Saver::Self,
         [](const fs::path& f) {
             const fs::path file = FileIn(f, "fixed.txt", 0, 0, 0644);
             const int fd = ::open(file.c_str(), O_RDONLY);
             int flags = 0;
             // The current flags are read first so that setting the immutable one keeps the
             // others; if the read fails, the second half is skipped and nothing is set.
             const bool marked =
                 ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                 (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
             ::close(fd);
             if (!marked) {
                 return Made{file, {}, {}, {}, "files cannot be marked immutable here"};
             }
             // An immutable file cannot be deleted, so without this undo the test's folder could
             // not be cleared away. The file is opened afresh because the descriptor used for
             // marking is already closed.
             return Made{file, {}, {}, [file] {
                             const int fd = ::open(file.c_str(), O_RDONLY);
                             int flags = 0;
                             ::ioctl(fd, FS_IOC_GETFLAGS, &flags);
                             flags &= ~FS_IMMUTABLE_FL;
                             ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
                             ::close(fd);
                         }};
         },
         SaveWay::Refused, "The file is marked immutable, so nothing can change it."},
        {"a device", true, Saver::Self,
         [](const fs::path& f) {
             ::mknod((f / "null.txt").c_str(), S_IFCHR | 0666, ::makedev(1, 3));
             // Writes to a null device succeed and store nothing, so a save that went by its write
             // results alone would report success with the contents lost.
             return Made{f / "null.txt"};
         },
         SaveWay::Refused, "The name belongs to a device, not a file."},
        {"a file mounted over", true, Saver::Self,
         [](const fs::path& f) {
             const fs::path file = FileIn(f, "mounted.txt", 0, 0, 0644);
             const fs::path over = FileIn(f, "over.txt", 0, 0, 0644);
             // The kernel refuses a rename onto a mount point, so the save has to write in place.
             // What it reaches is the file mounted on top, which is why over.txt must show the
             // same bytes afterwards.
             if (::mount(over.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0) {
                 return Made{file, {}, {}, {}, "files cannot be mounted here"};
             }
             return Made{file, {over}, {}, [file] { ::umount2(file.c_str(), MNT_DETACH); }};
         },
         SaveWay::InPlace, ""},
        {"no room for new files, an existing file", true, Saver::Self,
         [](const fs::path& f) {
             if (std::string why = MountSmallDisk(f, "size=1m,nr_inodes=8"); !why.empty()) {
                 return Made{{}, {}, {}, {}, why};
             }
             // Made before the disk is filled, since afterwards there would be no inode for it.
             const fs::path file = FileIn(f, "wsheet1.txt", 0, 0, 0644);
             Fill(f, true);
             return Made{file, {}, {}, [f] { ::umount2(f.c_str(), MNT_DETACH); }};
         },
         SaveWay::InPlace, ""},
        {"no room for new files, a new name", true, Saver::Self,
         [](const fs::path& f) {
             if (std::string why = MountSmallDisk(f, "size=1m,nr_inodes=8"); !why.empty()) {
                 return Made{{}, {}, {}, {}, why};
             }
             // With no existing file to rewrite, the same lack of inodes that the case above gets
             // around is a failure here.
             Fill(f, true);
             return Made{f / "wsheet1.txt", {}, {}, [f] { ::umount2(f.c_str(), MNT_DETACH); }};
         },
         SaveWay::Replace, "The disk has no room for new files, though it may have free space."},
        {"a full disk, a new name", true, Saver::Self,
         [](const fs::path& f) {
             if (std::string why = MountSmallDisk(f, "size=256k"); !why.empty()) {
                 return Made{{}, {}, {}, {}, why};
             }
             // Uses up the space and not the inodes, the reverse of the two cases above, and the
             // expected message differs accordingly.
             Fill(f, false);
             return Made{f / "wsheet1.txt", {}, {}, [f] { ::umount2(f.c_str(), MNT_DETACH); }};
         },
         SaveWay::Replace, "The disk is full."},
    };
}

// What a file was before a save: what the save must keep of it.
struct Kept {
    // Tells whether the name itself is there, so a link to nothing counts as existing.
    bool existed = false;
    mode_t type = 0;  // of the name itself, a link being a link
    // Describes the file behind any links. It stays zeroed when there is none, and a zero mode is
    // not a regular file, so the comparisons of contents and owner are then skipped.
    struct stat file {};
    std::string bytes;
    std::string accessList;
};

Kept Look(const fs::path& path) {
    Kept kept;
    struct stat name {};
    if (::lstat(path.c_str(), &name) != 0) {
        return kept;
    }
    kept.existed = true;
    kept.type = name.st_mode & S_IFMT;
    // Contents are read for regular files alone: reading a pipe could wait for ever, and a device
    // need not have an end.
    if (::stat(path.c_str(), &kept.file) == 0 && S_ISREG(kept.file.st_mode)) {
        kept.bytes = ReadBytes(path);
        kept.accessList = AccessList(path);
    }
    return kept;
}

class SafeSaveTest : public TempFolderTest {};

TEST_F(SafeSaveTest, EveryKindOfTargetIsSavedOrRefusedAndKeepsWhatItHad) {
    // The umask can be read only by setting it, so it is set to some value and put back at once.
    const mode_t umask = ::umask(022);
    ::umask(umask);
    int caseNumber = 0;
    for (const TargetCase& c : TargetCases()) {
        SCOPED_TRACE(c.name);
        // A printed line and a continue skip just this case; GTEST_SKIP would leave the test and
        // drop the cases after it.
        if (c.needsRoot && !IsRoot()) {
            std::printf("[ SKIPPED  ] %s: needs root (other users, mounts, kernel settings)\n",
                        c.name);
            continue;
        }
        const fs::path folder = folder_ / ("case" + std::to_string(++caseNumber));
        fs::create_directory(folder);
        Made made = c.make(folder);
        if (!made.skip.empty()) {
            std::printf("[ SKIPPED  ] %s: %s\n", c.name, made.skip.c_str());
            if (made.undo) {
                made.undo();
            }
            continue;
        }
        // Must come after the case is set up and before the save, as everything checked below is a
        // comparison with this state.
        const Kept before = Look(made.target);
        std::vector<std::string> untouched;
        for (const fs::path& path : made.untouched) {
            untouched.push_back(ReadBytes(path));
        }

        const SaveReport result =
            c.saver == Saver::Self ? SaveFileReporting(made.target, kNew)
            : c.saver == Saver::User
                ? SaveAsUser(kNobody, kNogroup, {}, made.target, kNew)
                : SaveAsUser(kNobody, kNogroup, {kSharedGroup}, made.target, kNew);

        const bool saved = c.reason[0] == '\0';
        EXPECT_EQ(result.ok, saved);
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(result.way, c.way);

        const Kept after = Look(made.target);
        // A failed save to a new name must leave no file under it, not even an empty one.
        EXPECT_EQ(after.existed, before.existed || saved);
        if (before.existed) {
            EXPECT_EQ(after.type, before.type) << "the name changed kind";
        }
        // Compares contents where there is a regular file to speak of: one that was there before,
        // perhaps behind a link, or one the save has just created.
        if (S_ISREG(before.file.st_mode) || (!before.existed && saved)) {
            EXPECT_EQ(after.bytes, saved ? kNew : before.bytes);
        }
        if (S_ISREG(before.file.st_mode)) {
            // Owner, group, mode, link count and access list must survive either way of saving. A
            // replace has to give them to the new file itself; the full mode is compared, so the
            // set-id bits count too.
            EXPECT_EQ(after.file.st_mode, before.file.st_mode);
            EXPECT_EQ(after.file.st_uid, before.file.st_uid);
            EXPECT_EQ(after.file.st_gid, before.file.st_gid);
            EXPECT_EQ(after.file.st_nlink, before.file.st_nlink);
            EXPECT_EQ(after.accessList, before.accessList);
            // Only a replace gives the name a new file.
            EXPECT_EQ(after.file.st_ino == before.file.st_ino, result.way != SaveWay::Replace);
        }
        // A new file gets the rights any program's new file would have: with a umask of 022, 0666
        // becomes 0644. The save may keep its file stricter while writing, but has to widen it by
        // the end.
        if (!before.existed && saved) {
            EXPECT_EQ(after.file.st_mode & 07777, 0666 & ~umask);
        }
        for (const fs::path& other : made.sameFile) {
            EXPECT_EQ(ReadBytes(other), after.bytes) << other;
        }
        for (std::size_t i = 0; i < made.untouched.size(); ++i) {
            EXPECT_EQ(ReadBytes(made.untouched[i]), untouched[i]) << made.untouched[i];
        }
        // Looked for before the undo, because unmounting a small disk takes the files on it out of
        // sight.
        EXPECT_EQ(LeftoverFiles(folder), std::vector<std::string>{});
        if (made.undo) {
            made.undo();
        }
    }
}

TEST_F(SafeSaveTest, InspectingTellsWhetherAReplaceQuestionIsDue) {
    const fs::path file = folder_ / "wsheet1.txt";
    WriteBytes(file, kOld);
    const fs::path readOnly = folder_ / "ro.txt";
    WriteBytes(readOnly, kOld);
    fs::permissions(readOnly, fs::perms::owner_read);
    fs::create_symlink("missing.txt", folder_ / "dangling.txt");

    // A link to nothing and a folder both count as existing, because the name is taken, yet each
    // comes with a refusal. A caller therefore has to look at the refusal as well as at exists.
    const struct {
        fs::path path;
        bool exists;
        const char* refusal;
    } cases[] = {
        {folder_ / "new.txt", false, ""},
        {file, true, ""},
        {readOnly, true, "The file is read-only."},
        {folder_ / "dangling.txt", true, "The name is a link to a file that does not exist."},
        {folder_, true, "A folder has that name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const SaveTarget target = InspectSaveTarget(c.path);
        EXPECT_EQ(target.exists, c.exists);
        EXPECT_EQ(target.refusal, c.refusal);
    }
    // Looking writes nothing.
    EXPECT_EQ(ReadBytes(file), kOld);
    // The exact list of names shows that inspecting left no trial file behind and did not create
    // the missing target of the link.
    EXPECT_EQ(Entries(), (std::set<std::string>{"dangling.txt", "ro.txt", "wsheet1.txt"}));
}

// --- Kills ------------------------------------------------------------------

TEST_F(SafeSaveTest, AKilledSaveLeavesTheOldOrTheNewBytesAndTheNextSaveClearsUp) {
    // Saves in a loop in a child process, killed at random moments: the
    // file always holds one whole version, and whatever a kill left beside
    // it is gone after the next save.
    const struct {
        const char* name;
        bool unnamed;
    } cases[] = {{"new files without a name", true}, {"new files under a hidden name", false}};
    // The fixed seed repeats the same delays in every run, though the step a kill hits still
    // depends on how the system schedules the two processes.
    std::mt19937 random(20261215);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder_ / "wsheet1.txt";
        WriteBytes(path, kOld);
        SaveCalls calls;
        if (!c.unnamed) {
            // Reports that the file system has no unnamed files, which sends the save to its other
            // method, a new file under a hidden name.
            calls.createUnnamed = [](const std::string&) {
                errno = EOPNOTSUPP;
                return -1;
            };
        }
        int leftAfterKills = 0;
        for (int kill = 0; kill < 100; ++kill) {
            // The parent waits between 0 and 4 milliseconds, kills the child and then waits for
            // its end, so nothing is still writing when the file is read.
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Never returns, so the child cannot run on into the parent's part of the test.
                // Switching between the two contents means a kill can land on a change in either
                // direction.
                for (bool next = true;; next = !next) {
                    SaveFile(path, next ? kNew : kOld, calls);
                }
            }
            ::usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(random));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            const std::string bytes = ReadBytes(path);
            ASSERT_TRUE(bytes == kOld || bytes == kNew) << "after kill " << kill << ": " << bytes;
            // Reported but not checked, since whether a kill leaves a file behind is a matter of
            // timing.
            leftAfterKills =
                std::max(leftAfterKills, static_cast<int>(LeftoverFiles(folder_).size()));
        }
        std::printf("[   INFO   ] %s: at most %d new files left beside it between kills\n", c.name,
                    leftAfterKills);
        ASSERT_TRUE(SaveFile(path, kNew, calls).ok);
        EXPECT_EQ(Entries(), std::set<std::string>{"wsheet1.txt"});
    }
}

TEST_F(SafeSaveTest, ANewFileOfAnotherSaveStillRunningIsNotTakenForALeftover) {
    // A hidden name that a live save holds is left alone.
    const fs::path path = folder_ / "wsheet1.txt";
    // Has the shape of a save's own hidden name: a dot, the target's name, a dot, eight lowercase
    // letters or digits, and ".tmp".
    const fs::path other = folder_ / ".wsheet1.txt.abcd1234.tmp";
    WriteBytes(other, kOld);
    const int held = ::open(other.c_str(), O_RDONLY);
    // The lock is what marks the file as in use. It belongs to this open file, so closing the
    // descriptor further down releases it.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(SaveFile(path, kNew).ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A status of 0 means the child ended normally with exit code 0, so its save succeeded beside
    // the locked file.
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(fs::exists(other));
    ::close(held);
    // Once nobody holds it, the next save clears it up; other hidden files
    // of the folder are not its business.
    WriteBytes(folder_ / ".other.txt.abcd1234.tmp", kOld);
    // Capitals do not occur in the names a save makes, so this file is not one of its leftovers
    // although the rest of the name fits.
    WriteBytes(folder_ / ".wsheet1.txt.ABCD1234.tmp", kOld);
    ASSERT_TRUE(SaveFile(path, kNew).ok);
    // Of the hidden files, just the one with this target's name and a fitting suffix is gone, now
    // that its lock is released.
    EXPECT_EQ(Entries(), (std::set<std::string>{".other.txt.abcd1234.tmp",
                                                ".wsheet1.txt.ABCD1234.tmp", "wsheet1.txt"}));
}

TEST_F(SafeSaveTest, ANewFileIsHeldUntilItHasTheTargetsName) {
    // A second save to the same file starts just before the first renames
    // its new file over the target; its clean-up must not take that file
    // for a leftover. The first save, the later one, has the last word.
    const fs::path path = folder_ / "wsheet1.txt";
    WriteBytes(path, kOld);
    SaveCalls calls;
    std::optional<SaveResult> second;
    // Runs a complete second save at the most delicate moment, when the first one's new file is
    // finished but does not yet have the target's name.
    calls.rename = [&](const std::string& from, const std::string& to) {
        // Makes the second save happen once, however often the first calls rename. The second uses
        // the plain system calls and so does not come back through here.
        if (!second) {
            // Doubled contents differ from both kOld and kNew, so the final check can tell which
            // save came last.
            second = SaveFile(path.string(), kOld + kOld);
        }
        return SaveCalls::Posix::Rename(from, to);
    };
    const SaveReport first = SaveFileReporting(path.string(), kNew, calls);
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(second->ok) << second->reason;
    EXPECT_TRUE(first.ok) << first.reason;
    EXPECT_EQ(first.way, SaveWay::Replace);
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(Entries(), std::set<std::string>{"wsheet1.txt"});
}

// --- Failing steps ----------------------------------------------------------

// A call that fails with errno set to error.
template <int error, class... Args>
auto Failing() {
    // The error is a template argument, so the function needs no capture. Args has to match the
    // parameters of the call it stands in for.
    return [](Args...) {
        errno = error;
        return -1;
    };
}

// Both ways of making a new file fail with error.
template <int error>
void CreateFails(SaveCalls& calls) {
    // Unnamed files are reported as unsupported, so the save moves on to a named one, and that
    // attempt fails with the error under test.
    calls.createUnnamed = Failing<EOPNOTSUPP, const std::string&>();
    calls.create = Failing<error, const std::string&>();
}

// Writes that take the first 20 bytes, then fail with error; from the
// failing one on, writes succeed again when heal is set, so that the old
// bytes can be put back.
template <int error, bool heal = true>
void WriteThatFailsPartWay(SaveCalls& calls) {
    // The count lives on the heap because the function stored in calls outlives this one, and
    // copies of it have to share the same count.
    auto written = std::make_shared<int>(0);
    calls.write = [written](int fd, const char* data, std::size_t size) -> std::ptrdiff_t {
        ++*written;
        // The first call takes 20 of the 50 new bytes and the second fails. With heal set, later
        // calls work again in pieces of 20, so putting the 45 old bytes back takes three: 20, 20
        // and 5.
        if (*written == 2 || (!heal && *written > 2)) {
            errno = error;
            return -1;
        }
        return SaveCalls::Posix::Write(fd, data, std::min<std::size_t>(size, 20));
    };
}

struct FaultCase {
    const char* name;
    const char* target;  // "new", "one name" (replaced) or "two names" (written in place)
    // A plain function pointer, so an injection cannot capture anything; those that need a count
    // keep it in shared memory of their own.
    void (*inject)(SaveCalls& calls);
    SaveWay way;
    const char* reason;  // empty: saved all the same
};

TEST_F(SafeSaveTest, EveryFailingStepLeavesTheOldFileAndSaysWhy) {
    const FaultCase cases[] = {
        {"write fails part way", "one name", WriteThatFailsPartWay<EIO>, SaveWay::Replace,
         "Writing the file failed: Input/output error."},
        {"disk full part way", "one name", WriteThatFailsPartWay<ENOSPC>, SaveWay::Replace,
         "The disk is full."},
        {"quota used up", "one name", WriteThatFailsPartWay<EDQUOT>, SaveWay::Replace,
         "Your disk quota is used up."},
        {"write makes no progress", "one name",
         [](SaveCalls& calls) {
             // A write that takes nothing and reports no error must end the save; simply trying
             // again would loop for ever.
             calls.write = [](int, const char*, std::size_t) -> std::ptrdiff_t { return 0; };
         },
         SaveWay::Replace, "The disk is full."},
        {"flush fails", "one name", [](SaveCalls& calls) { calls.fsync = Failing<EIO, int>(); },
         SaveWay::Replace, "Saving the file to the disk failed: Input/output error."},
        {"flush finds the disk full", "one name",
         [](SaveCalls& calls) { calls.fsync = Failing<ENOSPC, int>(); }, SaveWay::Replace,
         "The disk is full."},
        // Closed only once it has the target's name, its bytes flushed.
        {"close fails", "one name",
         [](SaveCalls& calls) {
             // Really closes the file before reporting the failure, so the test leaks no
             // descriptor.
             calls.close = [](int fd) {
                 SaveCalls::Posix::Close(fd);
                 errno = EIO;
                 return -1;
             };
         },
         SaveWay::Replace, ""},
        {"rename fails", "one name",
         [](SaveCalls& calls) {
             // EIO says nothing about the folder's rules, so the save fails here instead of
             // falling back to rewriting, as it does for EPERM and EBUSY below.
             calls.rename = Failing<EIO, const std::string&, const std::string&>();
         },
         SaveWay::Replace, "Replacing the old file failed: Input/output error."},
        // The folder's refusals, which writing in place gets around.
        {"rename refused by a sticky folder", "one name",
         [](SaveCalls& calls) {
             calls.rename = Failing<EPERM, const std::string&, const std::string&>();
         },
         SaveWay::InPlace, ""},
        {"rename onto a file mounted over", "one name",
         [](SaveCalls& calls) {
             calls.rename = Failing<EBUSY, const std::string&, const std::string&>();
         },
         SaveWay::InPlace, ""},
        {"folder refuses new files", "one name", CreateFails<EACCES>, SaveWay::InPlace, ""},
        // A new name has nothing to fall back on.
        {"folder refuses new files, a new name", "new", CreateFails<EACCES>, SaveWay::Replace,
         "You do not have permission to write in that folder."},
        {"read-only disk", "new", CreateFails<EROFS>, SaveWay::Replace, "The disk is read-only."},
        {"name too long", "new", CreateFails<ENAMETOOLONG>, SaveWay::Replace,
         "The file name is too long."},
        {"no file left to open", "new", CreateFails<EMFILE>, SaveWay::Replace,
         "Creating the file failed: Too many open files."},
        {"folder takes no new files", "new", CreateFails<ENOENT>, SaveWay::Replace,
         "That folder does not accept new files."},
        // Writing in place: the old bytes go back.
        {"in place, write fails part way", "two names", WriteThatFailsPartWay<EIO>,
         SaveWay::InPlace, "Writing the file failed: Input/output error."},
        {"in place, flush fails", "two names",
         [](SaveCalls& calls) {
             // Fails the first flush, that of the new bytes, and lets later ones through so that
             // the restored old bytes can be flushed.
             auto flushes = std::make_shared<int>(0);
             calls.fsync = [flushes](int fd) {
                 if (++*flushes == 1) {
                     errno = EIO;
                     return -1;
                 }
                 return SaveCalls::Posix::Fsync(fd);
             };
         },
         SaveWay::InPlace, "Saving the file to the disk failed: Input/output error."},
        {"in place, folder refused and the write failed", "one name",
         [](SaveCalls& calls) {
             // Two faults in a row: no new file can be made, so the save turns to rewriting, and
             // then that breaks off after 20 bytes. The message has to explain both, and the old
             // bytes must be back.
             CreateFails<EACCES>(calls);
             WriteThatFailsPartWay<EIO>(calls);
         },
         SaveWay::InPlace,
         "The folder does not take new files, so the file was rewritten where it is, and that "
         "failed. Writing the file failed: Input/output error."},
    };
    const fs::path path = folder_ / "wsheet1.txt";
    const fs::path second = folder_ / "second.txt";
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty folder; removing a name that is not there is no error.
        fs::remove(path);
        fs::remove(second);
        const std::string target = c.target;
        if (target != "new") {
            WriteBytes(path, kOld);
        }
        if (target == "two names") {
            fs::create_hard_link(path, second);
        }
        // New for each case, so that no fault carries over into the next.
        SaveCalls calls;
        c.inject(calls);
        const SaveReport result = SaveFileReporting(path.string(), kNew, calls);
        const bool saved = c.reason[0] == '\0';
        EXPECT_EQ(result.ok, saved);
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(result.way, c.way);
        EXPECT_EQ(fs::exists(path), target != "new" || saved);
        if (target != "new") {
            // Without success the old bytes must be there in full, whether they were never touched
            // or were put back.
            EXPECT_EQ(ReadBytes(path), saved ? kNew : kOld);
        }
        if (target == "two names") {
            EXPECT_EQ(ReadBytes(second), ReadBytes(path));
        }
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.insert(entry.path().filename().string());
        }
        // The whole folder is compared, so a stray file under any name is caught, not just one
        // shaped like a leftover.
        std::set<std::string> expected;
        if (fs::exists(path)) {
            expected.insert("wsheet1.txt");
        }
        if (target == "two names") {
            expected.insert("second.txt");
        }
        EXPECT_EQ(names, expected);
    }
}

TEST_F(SafeSaveTest, WhenTheOldBytesCannotBePutBackTheMessageSaysSo) {
    const fs::path path = folder_ / "wsheet1.txt";
    WriteBytes(path, kOld);
    fs::create_hard_link(path, folder_ / "second.txt");
    SaveCalls calls;
    // Writes stay broken after the second call, so 20 new bytes are already in the file when
    // putting the old ones back fails as well. The file may now hold a mixture, so this test
    // checks the message and makes no claim about the contents.
    WriteThatFailsPartWay<EIO, /*heal=*/false>(calls);
    const SaveResult result = SaveFile(path.string(), kNew, calls);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason,
              "Writing the file failed: Input/output error. The old contents could not be put "
              "back.");
}

TEST_F(SafeSaveTest, SaveThatFailsPartWayLeavesTheOldFile) {
    const fs::path path = folder_ / "wsheet1.txt";
    WriteBytes(path, kOld);

    // The new contents hit a 20-byte file size limit.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The limit would bind the whole test program, and an unprivileged process cannot raise a
    // lowered hard limit again, so it is set in a child. Ignoring SIGXFSZ makes the oversized
    // write return an error; by default the signal would end the process.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // 20 bytes is less than the 50 of kNew, so the save stops in the middle of the new
        // contents.
        const rlimit limit{20, 20};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const SaveResult result = SaveFile(path, kNew);
        ::_exit(result.ok ? 1 : result.reason == "The file is larger than allowed." ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so this is checked before the code is looked
    // at.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: wrong reason";
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(Entries(), std::set<std::string>{"wsheet1.txt"});
}

TEST_F(SafeSaveTest, AFolderThatTakesNoNewFilesIsNamedAsSuch) {
    // /proc is there, but creating a file in it fails with "no such file"
    // for root; others are refused before that.
    if (!fs::is_directory("/proc/self") || !IsRoot()) {
        GTEST_SKIP() << "needs /proc and root";
    }
    // Uses the plain system calls: here /proc itself gives the ENOENT that the table of failing
    // steps injects, and the message must be the same.
    const SaveResult result = SaveFile("/proc/wsheet1.txt", kNew);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "That folder does not accept new files.");
}

TEST_F(SafeSaveTest, ReasonIsTheFailingStepsNotTheCleanUps) {
    // The rename fails, and so does removing the new file: the reason is
    // still the rename's, and the old file is still whole.
    const fs::path path = folder_ / "wsheet1.txt";
    WriteBytes(path, kOld);
    SaveCalls calls;
    calls.rename = Failing<EROFS, const std::string&, const std::string&>();
    std::string leftOver;
    // Sets errno to an error with a message of its own, so a save that looked at errno after
    // cleaning up would blame permissions instead of the read-only disk.
    calls.unlink = [&leftOver](const std::string& name) {
        leftOver = name;
        errno = EACCES;
        return -1;
    };
    const SaveResult result = SaveFile(path.string(), kNew, calls);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "The disk is read-only.");
    EXPECT_EQ(ReadBytes(path), kOld);
    // The new file it tried to remove sits beside the old one, complete.
    ASSERT_EQ(fs::path(leftOver).parent_path(), folder_);
    // The failed rename came after all the writing, so the file left behind holds the complete new
    // contents.
    EXPECT_EQ(ReadBytes(leftOver), kNew);
}

TEST_F(SafeSaveTest, NamedNewFileIsAPrivateHiddenNeighbourWithAFreshNameEachTry) {
    // Without unnamed files, the first two names are taken: each try has its
    // own name, built on the file's name (cut to 200 characters) in the
    // file's own folder, and the file is private from the start.
    const std::string longName(240, 'n');
    const struct {
        std::string path;
        std::string prefix;
    } cases[] = {
        {(folder_ / "wsheet1.txt").string(), (folder_ / ".wsheet1.txt.").string()},
        // Built by appending: GCC 12 warns falsely of an overlap for "." + text + ".".
        {(folder_ / longName).string(),
         (folder_ / std::string(1, '.').append(longName, 0, 200).append(1, '.')).string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<std::string> tried;
        SaveCalls calls;
        calls.createUnnamed = Failing<EOPNOTSUPP, const std::string&>();
        // The first two names count as taken and the third is really created, so the save has to
        // draw a new name twice and then carry on as usual.
        calls.create = [&tried](const std::string& name) {
            tried.push_back(name);
            if (tried.size() < 3) {
                errno = EEXIST;
                return -1;
            }
            return SaveCalls::Posix::Create(name);
        };
        ASSERT_TRUE(SaveFile(c.path, kNew, calls).ok);
        EXPECT_EQ(ReadBytes(c.path), kNew);
        ASSERT_EQ(tried.size(), 3u);
        for (const std::string& name : tried) {
            SCOPED_TRACE(name);
            // Eight random characters and the four of ".tmp" follow the prefix. For wsheet1.txt
            // the file name has 13 + 12 = 25 characters; for the long name it is 1 + 200 + 1 + 12
            // = 214, shorter than the target's own 240.
            ASSERT_EQ(name.size(), c.prefix.size() + 8 + 4);
            EXPECT_EQ(name.substr(0, c.prefix.size()), c.prefix);
            EXPECT_EQ(name.substr(c.prefix.size() + 8), ".tmp");
            const std::string suffix = name.substr(c.prefix.size(), 8);
            EXPECT_EQ(suffix.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"),
                      std::string::npos);
        }
        // A set drops duplicates, so equal sizes mean that no name was tried twice.
        EXPECT_EQ(std::set<std::string>(tried.begin(), tried.end()).size(), tried.size());
        fs::remove(c.path);
    }
}

TEST_F(SafeSaveTest, NewContentsOfAPrivateFileAreNeverReadableByOthers) {
    // Each write into the new file finds it as private as the file it
    // replaces, and no more open than 0600 before that.
    const fs::path path = folder_ / "private.txt";
    WriteBytes(path, kOld);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    for (bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        std::vector<mode_t> modes;
        SaveCalls calls;
        if (!unnamed) {
            calls.createUnnamed = Failing<EOPNOTSUPP, const std::string&>();
        }
        // Looks at the mode through the descriptor just before each write, which also works for a
        // file that has no name yet.
        calls.write = [&modes](int fd, const char* data, std::size_t size) {
            struct stat info {};
            ::fstat(fd, &info);
            modes.push_back(info.st_mode & 07777);
            return SaveCalls::Posix::Write(fd, data, size);
        };
        ASSERT_TRUE(SaveFile(path, kNew, calls).ok);
        // Without this the loop below would pass on an empty list if the save never went through
        // the replaced write call.
        ASSERT_FALSE(modes.empty());
        for (mode_t mode : modes) {
            EXPECT_EQ(mode, 0600u);
        }
    }
}

TEST_F(SafeSaveTest, BareFileNameIsSavedInTheWorkingFolder) {
    // The working folder belongs to the whole process. It is restored before the first ASSERT,
    // because a failing ASSERT leaves the test at once and later tests would start in the wrong
    // folder.
    const fs::path before = fs::current_path();
    fs::current_path(folder_);
    std::string tried;
    SaveCalls calls;
    calls.createUnnamed = Failing<EOPNOTSUPP, const std::string&>();
    calls.create = [&tried](const std::string& name) {
        tried = name;
        return SaveCalls::Posix::Create(name);
    };
    const SaveResult result = SaveFile("wsheet1.txt", kNew, calls);
    // Saves once more with the plain calls, so a bare name is also tried without forcing the
    // hidden one, and over a file that already exists.
    const SaveResult again = SaveFile("wsheet1.txt", kOld);
    fs::current_path(before);
    ASSERT_TRUE(result.ok) << result.reason;
    ASSERT_TRUE(again.ok) << again.reason;
    // A find at position 0 means the name starts with the hidden prefix, with no folder or slash
    // put before it.
    EXPECT_EQ(tried.rfind(".wsheet1.txt.", 0), 0u) << tried;
    EXPECT_EQ(ReadBytes(folder_ / "wsheet1.txt"), kOld);
    EXPECT_EQ(Entries(), std::set<std::string>{"wsheet1.txt"});
}

TEST_F(SafeSaveTest, InterruptedAndShortWritesAreCarriedOn) {
    // A write cut short by a signal, then writes of a few bytes at a time:
    // the file is still written whole, new or in place.
    for (bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "replaced");
        const fs::path path = folder_ / "wsheet1.txt";
        WriteBytes(path, kOld);
        if (inPlace) {
            fs::create_hard_link(path, folder_ / "second.txt");
        }
        SaveCalls calls;
        auto callsMade = std::make_shared<int>(0);
        calls.write = [callsMade](int fd, const char* data, std::size_t size) -> std::ptrdiff_t {
            // An interrupted write has taken nothing and is no failure: the save has to repeat it
            // with the same bytes.
            if ((*callsMade)++ == 0) {
                errno = EINTR;
                return -1;
            }
            // At 7 bytes a call, the 50 bytes of kNew need eight writes, and with the interrupted
            // one that makes nine. The save must move on by what each call took, not by what it
            // asked for.
            return SaveCalls::Posix::Write(fd, data, std::min<std::size_t>(size, 7));
        };
        const SaveReport result = SaveFileReporting(path.string(), kNew, calls);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.way, inPlace ? SaveWay::InPlace : SaveWay::Replace);
        EXPECT_EQ(ReadBytes(path), kNew);
        EXPECT_GT(*callsMade, 5);
        // Does nothing in the first round, where there is no second name; after the round in place
        // it leaves the target with a single name again.
        fs::remove(folder_ / "second.txt");
    }
}

TEST_F(SafeSaveTest, AShorterSaveInPlaceCutsTheFileToLength) {
    const fs::path path = folder_ / "wsheet1.txt";
    // 5050 bytes are to shrink to 45. If the file were written from the start and not cut, the end
    // of the old contents would still follow the new.
    WriteBytes(path, kNew + std::string(5000, 'x'));
    fs::create_hard_link(path, folder_ / "second.txt");
    const SaveReport result = SaveFileReporting(path, kOld);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.way, SaveWay::InPlace);
    // Read through the other name, which shows both the new length and that the two names still
    // share one file.
    EXPECT_EQ(ReadBytes(folder_ / "second.txt"), kOld);
}

}  // namespace
}  // namespace dwellwise
