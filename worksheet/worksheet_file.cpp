#include "worksheet/worksheet_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
#include <utility>

#include "worksheet/cp1252.h"

namespace dwellwise {
namespace {

constexpr std::size_t kFieldCount = 1 + 2 * kCreditorLines;

// The box length of field i (0-based): the income, then description and
// payment in turn. Windows-1252 has one byte per character, so the cut is
// made on the bytes before they are converted.
std::size_t FieldMaxLength(std::size_t field) {
    if (field == 0) {
        return kIncomeMaxLength;
    }
    return field % 2 == 1 ? kDescriptionMaxLength : kPaymentMaxLength;
}

// The longest text a field keeps.
constexpr std::size_t kLongestField =
    std::max({kIncomeMaxLength, kDescriptionMaxLength, kPaymentMaxLength});

// The Windows-1252 byte of the character at text[pos], moving pos past it;
// ASCII, the most of any text, is its own byte.
char NextByte(std::string_view text, std::size_t& pos) {
    const char c = text[pos];
    if (static_cast<unsigned char>(c) < 0x80) {
        ++pos;
        return c;
    }
    return NextCp1252Byte(text, pos);
}

// The length of a text written as a quoted field: its Windows-1252 bytes,
// a quotation mark inside doubled, and the two around it.
std::size_t QuotedFieldLength(std::string_view text) {
    std::size_t length = 2;
    for (std::size_t pos = 0; pos < text.size();) {
        length += NextByte(text, pos) == '"' ? 2 : 1;
    }
    return length;
}

// Writes a text as a quoted field at out; returns the end of what it wrote.
char* PutQuotedField(char* out, std::string_view text) {
    *out++ = '"';
    for (std::size_t pos = 0; pos < text.size();) {
        const char c = NextByte(text, pos);
        if (c == '"') {
            *out++ = '"';
        }
        *out++ = c;
    }
    *out++ = '"';
    return out;
}

// The bytes a field keeps, at most kLongestField of them.
class FieldBytes {
  public:
    std::string_view view() const { return {bytes_.data(), size_}; }
    void Clear() { size_ = 0; }
    // Keeps c while the field holds fewer than maxLength bytes.
    void Keep(int c, std::size_t maxLength) {
        if (size_ < std::min(maxLength, kLongestField)) {
            bytes_[size_++] = static_cast<char>(c);
        }
    }

  private:
    std::array<char, kLongestField> bytes_;
    std::size_t size_ = 0;
};

// Takes the fields out of a byte source through a buffer of fixed size.
class FieldReader {
  public:
    explicit FieldReader(const ByteSource& source) : source_(source) {}

    bool failed() const { return error_; }

    // Reads the next field, keeping at most maxLength bytes of its text.
    // False when the file ends before the field begins. The last field
    // consumes nothing beyond its own end.
    bool ReadField(std::size_t maxLength, bool last, FieldBytes& text) {
        text.Clear();
        auto keep = [&](int c) { text.Keep(c, maxLength); };
        int c = Get();
        if (c == kEnd) {
            return false;
        }
        if (c == '"') {
            while ((c = Get()) != kEnd) {
                if (c == '"') {
                    if (Peek() != '"') {
                        if (!last) {
                            SkipRestOfField();
                        }
                        return true;
                    }
                    Get();
                }
                keep(c);
            }
            return true;
        }
        while (c != kEnd && c != ',' && !IsLineEnd(c)) {
            keep(c);
            c = Get();
        }
        if (c == '\r' && !last && Peek() == '\n') {
            Get();
        }
        return true;
    }

  private:
    static constexpr int kEnd = -1;

    static bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

    int Peek() {
        if (pos_ == end_ && !Fill()) {
            return kEnd;
        }
        return static_cast<unsigned char>(buffer_[pos_]);
    }

    int Get() {
        const int c = Peek();
        if (c != kEnd) {
            ++pos_;
        }
        return c;
    }

    bool Fill() {
        if (atEnd_) {
            return false;
        }
        const std::ptrdiff_t n = source_(buffer_.data(), buffer_.size());
        if (n <= 0) {
            atEnd_ = true;
            error_ = n < 0;
            return false;
        }
        pos_ = 0;
        end_ = std::min(static_cast<std::size_t>(n), buffer_.size());
        return true;
    }

    // Skips up to and including the next comma or line end.
    void SkipRestOfField() {
        int c = Get();
        while (c != kEnd && c != ',' && !IsLineEnd(c)) {
            c = Get();
        }
        if (c == '\r' && Peek() == '\n') {
            Get();
        }
    }

    const ByteSource& source_;
    std::array<char, kReadBufferSize> buffer_{};
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool error_ = false;
};

// The folder a file is saved in: "." for a bare name.
std::string FolderOf(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The steps of a save, for the words of a failure.
enum class SaveStep { Create, Write, Flush, Replace };

// A short sentence for the user about why a save failed: errno at the step
// that failed, in plain words where there are clear ones, otherwise the step
// and the system's own words.
std::string SaveFailureReason(SaveStep step, int error, const std::string& target) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "You do not have permission to write in that folder.";
        case ENOENT:
            if (!IsFolder(FolderOf(target))) {
                return "The folder does not exist.";
            }
            if (step == SaveStep::Create) {
                // Such as /proc: there, but it makes no new files.
                return "That folder does not accept new files.";
            }
            break;
        case ENOTDIR:
            return "The folder does not exist.";
        case EROFS:
            return "The disk is read-only.";
        case ENOSPC:
            return "The disk is full.";
        case EDQUOT:
            return "Your disk quota is used up.";
        case EFBIG:
            return "The file is larger than allowed.";
        case EISDIR:
            return "A folder has that name.";
        case ENAMETOOLONG:
            return "The file name is too long.";
        default:
            break;
    }
    const char* doing = "";
    switch (step) {
        case SaveStep::Create:
            doing = "Creating the file failed";
            break;
        case SaveStep::Write:
            doing = "Writing the file failed";
            break;
        case SaveStep::Flush:
            doing = "Saving the file to the disk failed";
            break;
        case SaveStep::Replace:
            doing = "Replacing the old file failed";
            break;
    }
    return std::string(doing) + ": " + std::strerror(error) + ".";
}

// Creates a new, empty file next to target under a name no other file has:
// "folder/.base.xxxxxxxx.tmp". Returns its descriptor and sets name, or -1
// with errno set.
int CreateTemporaryFile(const SaveCalls& calls, const std::string& target, std::string& name) {
    const std::string_view path = target;
    const std::size_t slash = path.rfind('/');
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
    // Cut long names so that the additions keep within the system's limit.
    const std::string_view base =
        path.substr(slash == std::string_view::npos ? 0 : slash + 1).substr(0, 200);
    constexpr std::string_view kEnd = ".tmp";
    constexpr std::size_t kSuffixLength = 8;
    // Made once at its full length; each attempt writes only the suffix.
    name = std::string(folder.size() + 1 + base.size() + 1 + kSuffixLength + kEnd.size(), '.');
    char* at = std::copy(folder.begin(), folder.end(), name.data()) + 1;
    at = std::copy(base.begin(), base.end(), at) + 1;
    char* const suffix = at;
    std::copy(kEnd.begin(), kEnd.end(), suffix + kSuffixLength);
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::mt19937 random(device());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (char* c = suffix; c < suffix + kSuffixLength; ++c) {
            *c = kLetters[pick(random)];
        }
        const int fd = calls.create(name);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Writes all of bytes, as many calls as it takes; false with errno set when
// a call fails or makes no progress.
bool WriteAll(const SaveCalls& calls, int fd, const std::string& bytes) {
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

// Makes the rename itself last through a power cut; a failure here leaves
// the new file in place, so it is not reported.
void SyncFolderOf(const std::string& target) {
    const int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::string WorksheetFileText(const Worksheet& sheet) {
    // Measured first, so that the text is made once at its exact size: the
    // fields, a comma between each two, and CR LF.
    std::size_t length = QuotedFieldLength(sheet.income) + 2;
    for (const CreditorLine& line : sheet.lines) {
        length += 2 + QuotedFieldLength(line.description) + QuotedFieldLength(line.payment);
    }
    std::string out(length, ',');
    char* at = PutQuotedField(out.data(), sheet.income);
    for (const CreditorLine& line : sheet.lines) {
        at = PutQuotedField(at + 1, line.description);
        at = PutQuotedField(at + 1, line.payment);
    }
    at[0] = '\r';
    at[1] = '\n';
    return out;
}

int SaveCalls::Posix::Create(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

SaveResult WriteWorksheetFile(const Worksheet& sheet, const std::string& path) {
    return WriteWorksheetFile(sheet, path, SaveCalls{});
}

SaveResult WriteWorksheetFile(const Worksheet& sheet, const std::string& path,
                              const SaveCalls& calls) {
    if (path.empty()) {
        return {false, "No file name was given."};
    }
    // Saving through a link replaces the file it points to, not the link.
    std::string resolvedLink;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            resolvedLink = std::string(resolved);
            std::free(resolved);
        }
    }
    const std::string& target = resolvedLink.empty() ? path : resolvedLink;
    const bool replacing = ::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode);

    std::string temporary;
    const int fd = CreateTemporaryFile(calls, target, temporary);
    if (fd < 0) {
        return {false, SaveFailureReason(SaveStep::Create, errno, target)};
    }
    if (replacing) {
        ::fchmod(fd, info.st_mode & 07777);  // best effort: the contents matter more
    }
    // The first step that fails and its errno, kept from what cleaning up
    // does to errno afterwards.
    std::optional<std::pair<SaveStep, int>> failure;
    if (!WriteAll(calls, fd, WorksheetFileText(sheet))) {
        failure.emplace(SaveStep::Write, errno);
    } else if (calls.fsync(fd) != 0) {
        failure.emplace(SaveStep::Flush, errno);
    }
    if (calls.close(fd) != 0 && !failure) {
        failure.emplace(SaveStep::Flush, errno);
    }
    if (!failure && calls.rename(temporary, target) != 0) {
        failure.emplace(SaveStep::Replace, errno);
    }
    if (failure) {
        calls.unlink(temporary);
        return {false, SaveFailureReason(failure->first, failure->second, target)};
    }
    SyncFolderOf(target);
    return {true, ""};
}

std::optional<Worksheet> ReadWorksheetFields(const ByteSource& source) {
    FieldReader reader(source);
    std::array<FieldBytes, kFieldCount> fields;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (!reader.ReadField(FieldMaxLength(i), i + 1 == kFieldCount, fields[i]) ||
            reader.failed()) {
            return std::nullopt;
        }
    }
    std::optional<Worksheet> sheet(std::in_place);
    sheet->income = Cp1252ToUtf8(fields[0].view());
    for (std::size_t k = 0; k < kCreditorLines; ++k) {
        sheet->lines[k].description = Cp1252ToUtf8(fields[1 + 2 * k].view());
        sheet->lines[k].payment = Cp1252ToUtf8(fields[2 + 2 * k].view());
    }
    return sheet;
}

std::optional<Worksheet> ReadWorksheetText(std::string_view bytes) {
    return ReadWorksheetFields([&bytes](char* buffer, std::size_t size) {
        const std::size_t n = std::min(size, bytes.size());
        std::memcpy(buffer, bytes.data(), n);
        bytes.remove_prefix(n);
        return static_cast<std::ptrdiff_t>(n);
    });
}

std::optional<Worksheet> ReadWorksheetFile(const std::string& path) {
    // Non-blocking, so that a named pipe cannot hold the program up before
    // it is turned away as not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::optional<Worksheet> sheet;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        sheet = ReadWorksheetFields([fd](char* buffer, std::size_t size) {
            ssize_t n;
            do {
                n = ::read(fd, buffer, size);
            } while (n < 0 && errno == EINTR);
            return static_cast<std::ptrdiff_t>(n);
        });
    }
    ::close(fd);
    return sheet;
}

}  // namespace dwellwise
