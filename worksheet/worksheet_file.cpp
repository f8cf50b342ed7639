#include "worksheet/worksheet_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "worksheet/cp1252.h"
#include "worksheet/save_target.h"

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
    // Whether a byte of the field was left out.
    bool cut() const { return cut_; }
    void Clear() {
        size_ = 0;
        cut_ = false;
    }
    // Keeps c while the field holds fewer than maxLength bytes.
    void Keep(int c, std::size_t maxLength) {
        if (size_ < std::min(maxLength, kLongestField)) {
            bytes_[size_++] = static_cast<char>(c);
        } else {
            cut_ = true;
        }
    }

  private:
    std::array<char, kLongestField> bytes_;
    std::size_t size_ = 0;
    bool cut_ = false;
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
        if (given_ >= kLongestWorksheetFile) {
            atEnd_ = true;
            error_ = true;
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
        given_ += end_;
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
    std::size_t given_ = 0;
    bool atEnd_ = false;
    bool error_ = false;
};

constexpr std::string_view kNotAWorksheet =
    "It is not a worksheet file: one line of 33 quoted, comma-separated fields within its first "
    "MiB.";

// Why a worksheet file could not be opened for reading.
std::string OpenFailure(int error) {
    switch (error) {
        case ENOENT:
            return "The file does not exist.";
        case EACCES:
            return "You do not have permission to read that file.";
        case ENOTDIR:
            return "Part of the path is a file, not a folder.";
        case ELOOP:
            return "The name is a link that goes round a loop of links.";
        case ENAMETOOLONG:
            return "The file name is too long.";
        default:
            return detail::SystemWords("Opening the file failed", error);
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

SaveResult WriteWorksheetFile(const Worksheet& sheet, const std::string& path) {
    return WriteWorksheetFile(sheet, path, SaveCalls{});
}

SaveResult WriteWorksheetFile(const Worksheet& sheet, const std::string& path,
                              const SaveCalls& calls) {
    return SaveFile(path, WorksheetFileText(sheet), calls);
}

std::vector<std::string> CharactersTheFileCannotKeep(const Worksheet& sheet) {
    std::vector<std::string> lost;
    auto collect = [&lost](std::string_view text) {
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t start = pos;
            if (NextByte(text, pos) != '?' || text[start] == '?') {
                continue;
            }
            const std::string character(text.substr(start, pos - start));
            if (std::find(lost.begin(), lost.end(), character) == lost.end()) {
                lost.push_back(character);
            }
        }
    };
    collect(sheet.income);
    for (const CreditorLine& line : sheet.lines) {
        collect(line.description);
        collect(line.payment);
    }
    return lost;
}

namespace {

// ReadWorksheetFields, adding to `cut` each field whose text was cut.
std::optional<Worksheet> ReadFields(const ByteSource& source, std::vector<std::size_t>& cut) {
    FieldReader reader(source);
    std::array<FieldBytes, kFieldCount> fields;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (!reader.ReadField(FieldMaxLength(i), i + 1 == kFieldCount, fields[i]) ||
            reader.failed()) {
            return std::nullopt;
        }
    }
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (fields[i].cut()) {
            cut.push_back(i);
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

}  // namespace

std::optional<Worksheet> ReadWorksheetFields(const ByteSource& source) {
    std::vector<std::size_t> cut;
    return ReadFields(source, cut);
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
    return ReadWorksheetFileWithReason(path).sheet;
}

WorksheetRead ReadWorksheetFileWithReason(const std::string& path) {
    // Non-blocking, so that a named pipe cannot hold the program up before
    // it is turned away as not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return {std::nullopt, OpenFailure(errno), {}};
    }
    struct stat info {};
    WorksheetRead read;
    int readError = 0;
    if (::fstat(fd, &info) != 0) {
        read.reason = detail::SystemWords("Looking at the file failed", errno);
    } else if (read.reason = detail::KindRefusal(info.st_mode, false); read.reason.empty()) {
        read.sheet = ReadFields(
            [fd, &readError](char* buffer, std::size_t size) {
                ssize_t n;
                do {
                    n = ::read(fd, buffer, size);
                } while (n < 0 && errno == EINTR);
                if (n < 0) {
                    readError = errno;
                }
                return static_cast<std::ptrdiff_t>(n);
            },
            read.cutFields);
        if (!read.sheet) {
            read.cutFields.clear();
            read.reason = readError != 0 ? detail::SystemWords("Reading the file failed", readError)
                                         : std::string(kNotAWorksheet);
        }
    }
    ::close(fd);
    return read;
}

}  // namespace dwellwise
