// Fuzz target for the worksheet file reader and writer. The input's first
// byte gives how many chunk sizes follow (0 to 7); those bytes give the sizes
// in which a byte source hands out the rest of the input, the file's
// contents (a chunk byte of 0 is a read error). On any contents:
// - reading them through that source gives what ReadWorksheetText gives on
//   the whole, and nothing after a read error;
// - the record holds what a straightforward reading of the documented rules
//   finds, each text cut to its box (income 10, description 25, payment 8
//   characters), never longer;
// - the reader asks for at most kReadBufferSize bytes at a time, never asks
//   again after the end of the file, and stops asking once it has what the
//   33rd field needs;
// and for a record built from the contents (texts of any Windows-1252
// characters, of lengths around their boxes'):
// - WorksheetFileText writes a file that reads back as the record, each
//   text cut to its box.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cp1252_bytes.h"
#include "fuzz/fuzz_checks.h"
#include "worksheet/cp1252.h"
#include "worksheet/worksheet.h"
#include "worksheet/worksheet_file.h"

namespace dwellwise::fuzz {
namespace {

using dwellwise::testing::Utf8ToCp1252;

constexpr std::size_t kFieldCount = 1 + 2 * kCreditorLines;

// Field i of the file: the income, then description and payment in turn.
std::size_t BoxLength(std::size_t field) {
    if (field == 0) {
        return kIncomeMaxLength;
    }
    return field % 2 == 1 ? kDescriptionMaxLength : kPaymentMaxLength;
}

std::string& FieldOf(Worksheet& sheet, std::size_t field) {
    if (field == 0) {
        return sheet.income;
    }
    CreditorLine& line = sheet.lines[(field - 1) / 2];
    return field % 2 == 1 ? line.description : line.payment;
}

const std::string& FieldOf(const Worksheet& sheet, std::size_t field) {
    return FieldOf(const_cast<Worksheet&>(sheet), field);
}

// The characters of a UTF-8 text (counting lead bytes), or nothing when it
// is not valid UTF-8.
std::optional<std::size_t> CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80          ? 1
                                   : (lead >> 5) == 0x6 ? 2
                                   : (lead >> 4) == 0xE ? 3
                                                        : 0;
        if (length == 0 || i + length > text.size()) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return std::nullopt;
            }
        }
        i += length;
        ++count;
    }
    return count;
}

std::string Described(const std::optional<Worksheet>& sheet) {
    if (!sheet) {
        return "no record";
    }
    std::string text;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        text += (i == 0 ? "" : ",") + Shown(FieldOf(*sheet, i));
    }
    return text;
}

// ---------------------------------------------------------------------------
// A plain reading of the file rules, over the whole contents at once. It
// also notes the furthest byte it had to look at, and whether it had to see
// the end of the file, which bound how far the real reader may ask.
class ModelReader {
  public:
    explicit ModelReader(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::array<std::string, kFieldCount>> Read() {
        std::array<std::string, kFieldCount> fields;
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            if (!ReadField(i + 1 == kFieldCount, fields[i])) {
                return std::nullopt;
            }
            fields[i].resize(std::min(fields[i].size(), BoxLength(i)));
        }
        return fields;
    }

    // How many bytes from the start the rules looked at.
    std::size_t bytesNeeded() const { return needed_; }
    bool neededEnd() const { return neededEnd_; }

  private:
    static constexpr int kEnd = -1;

    int At(std::size_t i) {
        if (i >= bytes_.size()) {
            neededEnd_ = true;
            return kEnd;
        }
        needed_ = std::max(needed_, i + 1);
        return static_cast<unsigned char>(bytes_[i]);
    }

    static bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

    // After a comma or a line end at pos_ - 1: a CR takes the LF after it.
    void TakeLineFeedAfter(int c) {
        if (c == '\r' && At(pos_) == '\n') {
            ++pos_;
        }
    }

    bool ReadField(bool last, std::string& text) {
        int c = At(pos_);
        if (c == kEnd) {
            return false;
        }
        ++pos_;
        if (c == '"') {
            for (;;) {
                c = At(pos_);
                if (c == kEnd) {
                    return true;
                }
                ++pos_;
                if (c == '"') {
                    if (At(pos_) == '"') {
                        ++pos_;  // a doubled mark stands for one
                    } else {
                        break;
                    }
                }
                text += static_cast<char>(c);
            }
            if (last) {
                return true;
            }
            // Skip the rest of the field with its comma or line end.
            do {
                c = At(pos_);
                if (c != kEnd) {
                    ++pos_;
                }
            } while (c != kEnd && c != ',' && !IsLineEnd(c));
            TakeLineFeedAfter(c);
            return true;
        }
        while (c != kEnd && c != ',' && !IsLineEnd(c)) {
            text += static_cast<char>(c);
            c = At(pos_);
            if (c != kEnd) {
                ++pos_;
            }
        }
        if (!last) {
            TakeLineFeedAfter(c);
        }
        return true;
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::size_t needed_ = 0;
    bool neededEnd_ = false;
};

// ---------------------------------------------------------------------------
// A byte source that hands out the contents in the chunk sizes of the input.

class ChunkedSource {
  public:
    ChunkedSource(std::string_view bytes, std::vector<int> chunks)
        : bytes_(bytes), chunks_(std::move(chunks)) {}

    std::ptrdiff_t operator()(char* buffer, std::size_t size) {
        Require(size > 0 && size <= kReadBufferSize,
                "the reader asks for 1 to kReadBufferSize bytes at a time",
                [&] { return "asked for " + std::to_string(size); });
        Require(buffer != nullptr, "the reader gives a buffer", [] { return std::string(); });
        Require(!ended_, "the reader does not ask again after the end of the file or an error",
                [&] { return "after " + std::to_string(delivered_) + " bytes"; });
        callsAt_.push_back(delivered_);
        int chunk = chunks_.empty() ? static_cast<int>(size) : chunks_[next_++ % chunks_.size()];
        if (chunk < 0) {
            ended_ = true;
            failed_ = true;
            return -1;
        }
        const std::size_t n = std::min({size, static_cast<std::size_t>(chunk), bytes_.size()});
        if (n == 0) {
            ended_ = true;
            return 0;
        }
        // Write only what is handed out: a reader that looks further sees
        // bytes that are not the file's.
        std::memcpy(buffer, bytes_.data(), n);
        bytes_.remove_prefix(n);
        delivered_ += n;
        return static_cast<std::ptrdiff_t>(n);
    }

    bool failed() const { return failed_; }
    const std::vector<std::size_t>& callsAt() const { return callsAt_; }

  private:
    std::string_view bytes_;
    std::vector<int> chunks_;
    std::size_t next_ = 0;
    std::size_t delivered_ = 0;
    std::vector<std::size_t> callsAt_;  // bytes handed out before each call
    bool ended_ = false;
    bool failed_ = false;
};

// A chunk byte: 0 a read error, up to 239 that many bytes, above it
// multiples of 300 bytes up to 4800 (beyond the reader's buffer).
int ChunkSize(std::uint8_t byte) {
    if (byte == 0) {
        return -1;
    }
    return byte < 240 ? byte : (byte - 239) * 300;
}

void CheckReading(std::string_view contents, const std::vector<int>& chunks) {
    ChunkedSource source(contents, chunks);
    const std::optional<Worksheet> chunked = ReadWorksheetFields(std::ref(source));
    const std::optional<Worksheet> whole = ReadWorksheetText(contents);
    auto details = [&] {
        std::string sizes;
        for (const int chunk : chunks) {
            sizes += " " + std::to_string(chunk);
        }
        return "contents " + Shown(contents) + "\nchunks" + sizes +
               "\nchunked: " + Described(chunked) + "\nwhole: " + Described(whole);
    };

    ModelReader model(contents);
    const auto fields = model.Read();
    Require(whole.has_value() == fields.has_value(),
            "the reader finds 33 fields exactly when the file holds them", details);
    if (fields) {
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            const std::string& text = FieldOf(*whole, i);
            const std::optional<std::size_t> characters = CharacterCount(text);
            Require(characters.has_value() && *characters <= BoxLength(i),
                    "a text read keeps at most its box's length in characters",
                    [&] { return "field " + std::to_string(i + 1) + " " + Shown(text); });
            Require(text == Cp1252ToUtf8((*fields)[i]),
                    "a field read holds the text the file rules give, cut to its box", [&] {
                        return details() + "\nfield " + std::to_string(i + 1) + " expected " +
                               Shown(Cp1252ToUtf8((*fields)[i]));
                    });
        }
    }

    if (source.failed()) {
        Require(!chunked.has_value(), "a read error gives no record", details);
    } else {
        Require(chunked == whole, "reading in chunks gives what reading the whole gives", details);
    }
    // Every request but one that meets the end must be for a byte the rules
    // needed and the reader did not have yet.
    if (!model.neededEnd()) {
        for (const std::size_t before : source.callsAt()) {
            Require(before < model.bytesNeeded(),
                    "the reader stops asking once it has what the 33rd field needs", [&] {
                        return details() + "\nasked after " + std::to_string(before) +
                               " bytes, needed " + std::to_string(model.bytesNeeded());
                    });
        }
    }
}

// A record of texts cut from the contents: each field takes a length byte
// and then up to that many bytes, read as Windows-1252 characters, so every
// character is one the file can hold; lengths run up to three past the box.
void CheckRoundTrip(std::string_view contents) {
    Worksheet sheet;
    Worksheet expected;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        std::size_t length = 0;
        if (!contents.empty()) {
            length = static_cast<unsigned char>(contents.front()) % (BoxLength(i) + 4);
            contents.remove_prefix(1);
        }
        const std::string_view bytes = contents.substr(0, length);
        contents.remove_prefix(bytes.size());
        FieldOf(sheet, i) = Cp1252ToUtf8(bytes);
        FieldOf(expected, i) = Cp1252ToUtf8(bytes.substr(0, BoxLength(i)));
        Require(Utf8ToCp1252(FieldOf(sheet, i)) == bytes,
                "a Windows-1252 text converts to UTF-8 and back unchanged",
                [&] { return "bytes " + Shown(bytes); });
    }
    const std::string file = WorksheetFileText(sheet);
    const std::optional<Worksheet> read = ReadWorksheetText(file);
    Require(read == expected, "a written record reads back as it was, each text cut to its box",
            [&] {
                return "record " + Described(sheet) + "\nfile " + Shown(file) + "\nread " +
                       Described(read);
            });
}

}  // namespace
}  // namespace dwellwise::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dwellwise::fuzz;
    if (size == 0) {
        return 0;
    }
    const std::size_t chunkCount = std::min<std::size_t>(data[0] % 8, size - 1);
    std::vector<int> chunks;
    for (std::size_t i = 0; i < chunkCount; ++i) {
        chunks.push_back(ChunkSize(data[1 + i]));
    }
    const std::string_view contents(reinterpret_cast<const char*>(data) + 1 + chunkCount,
                                    size - 1 - chunkCount);
    CheckReading(contents, chunks);
    CheckRoundTrip(contents);
    return 0;
}
