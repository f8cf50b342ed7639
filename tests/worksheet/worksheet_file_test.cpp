#include "worksheet/worksheet_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cp1252_bytes.h"
#include "temp_folder.h"
#include "worksheet/cp1252.h"

namespace dwellwise {
namespace {

namespace fs = std::filesystem;
using namespace dwellwise::testing;

// What a box of maxChars characters keeps of a UTF-8 text: the oracle for
// the reader, which cuts the bytes of the file before converting them.
std::string CutToLength(const std::string& text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A UTF-8 character starts at every byte that is not a continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == maxChars) {
                return text.substr(0, i);
            }
            ++chars;
        }
    }
    return text;
}

Worksheet CutToBoxLengths(Worksheet sheet) {
    sheet.income = CutToLength(sheet.income, kIncomeMaxLength);
    for (CreditorLine& line : sheet.lines) {
        line.description = CutToLength(line.description, kDescriptionMaxLength);
        line.payment = CutToLength(line.payment, kPaymentMaxLength);
    }
    return sheet;
}

const std::string kDefaultLine =
    "\"5000\",\"Car Payment\",\"300\",\"Visa\",\"50\",\"Student Loan\",\"50\",\"Mastercard\","
    "\"25\",\"Store Credit Card\",\"75\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
    "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";

// The 33 texts of a record in file order.
std::vector<std::string> Fields(const Worksheet& sheet) {
    std::vector<std::string> fields{sheet.income};
    for (const CreditorLine& line : sheet.lines) {
        fields.push_back(line.description);
        fields.push_back(line.payment);
    }
    return fields;
}

Worksheet FromFields(const std::vector<std::string>& fields) {
    Worksheet sheet;
    sheet.income = fields.at(0);
    for (std::size_t k = 0; k < kCreditorLines; ++k) {
        sheet.lines[k] = {fields.at(1 + 2 * k), fields.at(2 + 2 * k)};
    }
    return sheet;
}

// The default record with 32 empty fields after the given first field.
std::string WithFirstField(const std::string& first) {
    return first + std::string(32, ',') + "\r\n";
}

// Every field distinct and at its box's maximum length.
Worksheet FullWorksheet() {
    Worksheet sheet;
    sheet.income = "1234567890";
    for (std::size_t k = 0; k < kCreditorLines; ++k) {
        const std::string n = std::to_string(k + 1);
        sheet.lines[k].description = "Creditor " + n + std::string(16 - n.size(), '*');
        sheet.lines[k].payment = "1000." + std::string(3 - n.size(), '0') + n;
    }
    return sheet;
}

// Reads a file by the rules of writers that never doubled quotation marks:
// a quoted field ends at the next quotation mark, whatever follows it.
std::vector<std::string> OldRuleFields(const std::string& bytes) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    auto atSeparator = [&] {
        return bytes[pos] == ',' || bytes[pos] == '\r' || bytes[pos] == '\n';
    };
    auto consumeSeparator = [&] {
        if (pos < bytes.size()) {
            pos += bytes.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
        }
    };
    while (fields.size() < 33 && pos < bytes.size()) {
        std::string text;
        const bool quoted = bytes[pos] == '"';
        if (quoted) {
            const std::size_t close = std::min(bytes.find('"', pos + 1), bytes.size());
            text = bytes.substr(pos + 1, close - pos - 1);
            pos = close + 1;
        }
        for (; pos < bytes.size() && !atSeparator(); ++pos) {
            if (!quoted) {
                text += bytes[pos];
            }
        }
        consumeSeparator();
        fields.push_back(text);
    }
    return fields;
}

using WorksheetFileTest = TempFolderTest;

// --- Writing ---------------------------------------------------------------

TEST_F(WorksheetFileTest, DefaultWorksheetIsTheKnownLine) {
    EXPECT_EQ(WorksheetFileText(DefaultWorksheet()), kDefaultLine);
    EXPECT_EQ(kDefaultLine.size(), 169u);

    const fs::path path = folder_ / "wsheet1.txt";
    ASSERT_TRUE(WriteWorksheetFile(DefaultWorksheet(), path).ok);
    EXPECT_EQ(ReadBytes(path), kDefaultLine);
}

TEST(WorksheetFileText, WritesEachTextQuotedInWindows1252) {
    const struct {
        std::string text;
        std::string field;
    } cases[] = {
        {"", "\"\""},
        {"Sears, Roebuck", "\"Sears, Roebuck\""},
        {"12\" TV", "\"12\"\" TV\""},
        {"\"", "\"\"\"\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {" $1,000 & up ", "\" $1,000 & up \""},
        {"Café ñ €", "\"Caf\xE9 \xF1 \x80\""},
        {"日本 loan", "\"?? loan\""},
        {"bad \xFF byte", "\"bad ? byte\""},
        {"two\r\nlines", "\"two\r\nlines\""},
    };
    std::string emptyRest;  // the 31 empty fields after line 1's description
    for (int i = 0; i < 31; ++i) {
        emptyRest += ",\"\"";
    }
    emptyRest += "\r\n";
    for (const auto& c : cases) {
        Worksheet sheet;
        sheet.lines[0].description = c.text;
        EXPECT_EQ(WorksheetFileText(sheet), "\"\"," + c.field + emptyRest) << c.text;
    }
}

// --- Reading ---------------------------------------------------------------

TEST_F(WorksheetFileTest, EveryFieldRoundTrips) {
    const fs::path path = folder_ / "wsheet1.txt";
    const Worksheet full = FullWorksheet();
    const std::vector<std::string> fields = Fields(full);
    ASSERT_EQ(std::set<std::string>(fields.begin(), fields.end()).size(), 33u);
    ASSERT_TRUE(WriteWorksheetFile(full, path).ok);
    EXPECT_EQ(ReadWorksheetFile(path), full);

    // Texts that need care: commas, quotation marks, blanks at both ends,
    // characters beyond ASCII.
    Worksheet tricky;
    const std::vector<std::string> descriptions = {
        "Sears, Roebuck", "12\" TV, stand", "\"",       "say \"hi\"", "\"\"",  "a\",\"b",
        " blank ends ",   "tab\there",      "Café ñ €", ",",          "\"\",", "Œuvre – “quoted”"};
    for (std::size_t k = 0; k < descriptions.size(); ++k) {
        tricky.lines[k] = {descriptions[k], "1,0\"5"};
    }
    ASSERT_TRUE(WriteWorksheetFile(tricky, path).ok);
    EXPECT_EQ(ReadWorksheetFile(path), tricky);
}

TEST(ReadWorksheetText, LayoutsGiveTheSameRecord) {
    const std::vector<std::string> fields = Fields(FullWorksheet());
    auto joined = [&](const std::string& separator, bool quoted) {
        std::string text;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            text += (i > 0 ? separator : "") + (quoted ? "\"" + fields[i] + "\"" : fields[i]);
        }
        return text;
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"quoted, one line", joined(",", true) + "\r\n"},
        {"quoted, no line end", joined(",", true)},
        {"unquoted, one line", joined(",", false) + "\r\n"},
        {"unquoted, no line end", joined(",", false)},
        {"unquoted, LF", joined("\n", false) + "\n"},
        {"unquoted, CR", joined("\r", false) + "\r"},
        {"unquoted, CR LF", joined("\r\n", false) + "\r\n"},
        {"quoted, CR LF", joined("\r\n", true) + "\r\n"},
        {"quoted, LF", joined("\n", true)},
        {"text after closing marks is skipped", joined("junk,", true)},
        {"fields after the 33rd are ignored", joined(",", true) + ",\"extra\",more\r\nlines\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadWorksheetText(c.bytes), FullWorksheet()) << c.name;
    }
}

TEST(ReadWorksheetText, FieldCorners) {
    const struct {
        std::string first;  // the bytes of field 1, followed by 32 empty fields
        std::string income;
    } cases[] = {
        {"\"\"", ""},
        {"", ""},
        {"\"a,b\"", "a,b"},
        {"\"a\"\"b\"", "a\"b"},                  // doubled mark is one mark
        {"\"\"\"\"", "\""},                      // a lone quotation mark
        {"\"a\"b\"c\"", "a"},                    // a single mark ends the field
        {"\"a\" \"b\"", "a"},                    // the rest up to the comma is skipped
        {" \"x\"", " \"x\""},                    // a blank in front makes it unquoted
        {"\t12", "\t12"},                        // tabs in front are text
        {"12  ", "12  "},                        // so are blanks at the end
        {"a\"b", "a\"b"},                        // marks inside unquoted fields are text
        {"\"a\r\nb\"", "a\r\nb"},                // a line end inside marks is text
        {"\"Caf\xE9\"", "Café"},                 // Windows-1252 becomes UTF-8
        {"\x80\x81\x9F", "€\u0081Ÿ"},            // undefined bytes keep their value
        {"12345678901", "1234567890"},           // cut to the box
        {"\"1\"\"3456789012\"", "1\"34567890"},  // a doubled mark counts once
        {"\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9", "éééééééééé"},
    };
    for (const auto& c : cases) {
        const auto sheet = ReadWorksheetText(WithFirstField(c.first));
        ASSERT_TRUE(sheet.has_value()) << c.first;
        EXPECT_EQ(sheet->income, c.income) << c.first;
        EXPECT_EQ(sheet->lines[15].payment, "") << c.first;
    }
}

TEST(ReadWorksheetText, CutsEveryTextToItsBox) {
    std::vector<std::string> fields(33, std::string(40, 'x'));
    const auto sheet = ReadWorksheetText([&] {
        std::string text;
        for (const auto& f : fields) {
            text += "\"" + f + "\",";
        }
        return text;
    }());
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(*sheet, CutToBoxLengths(FromFields(fields)));
    EXPECT_EQ(sheet->lines[0].description.size(), 25u);
    EXPECT_EQ(sheet->lines[0].payment.size(), 8u);
}

TEST(ReadWorksheetText, FailsWhenTheFileEndsBeforeAField) {
    std::string fields32;
    for (int i = 0; i < 32; ++i) {
        fields32 += (i > 0 ? ",\"" : "\"") + std::to_string(i) + "\"";
    }
    EXPECT_FALSE(ReadWorksheetText(""));
    EXPECT_FALSE(ReadWorksheetText("\r\n"));
    EXPECT_FALSE(ReadWorksheetText(fields32));
    EXPECT_FALSE(ReadWorksheetText(fields32 + "\r\n"));
    EXPECT_FALSE(ReadWorksheetText(fields32 + "junk"));  // skipped after field 32's mark
    EXPECT_FALSE(ReadWorksheetText(fields32 + ","));     // field 33 never begins

    // The end of the file ends the 33rd field once it has begun.
    for (const std::string end : {",\"75", "\n75", ",75", ",\"75\""}) {
        const auto sheet = ReadWorksheetText(fields32 + end);
        ASSERT_TRUE(sheet.has_value()) << end;
        EXPECT_EQ(sheet->lines[15].payment, "75") << end;
    }
}

TEST(ReadWorksheetText, OldFilesReadAsBefore) {
    // Written before quotation marks were doubled: the mark in line 1's
    // description ends it, and its comma shifts every later field by one.
    const std::string old =
        "\"5000\",\"12\" TV, stand\",\"300\",\"Visa\",\"50\"" + std::string(28, ',') + "\r\n";
    const auto sheet = ReadWorksheetText(old);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(Fields(*sheet), OldRuleFields(old));
    EXPECT_EQ(sheet->lines[0].description, "12");
    EXPECT_EQ(sheet->lines[0].payment, " stand\"");
    EXPECT_EQ(sheet->lines[1].description, "300");
    EXPECT_EQ(sheet->lines[2].description, "50");
}

TEST(ReadWorksheetText, ReaderWithoutDoublingKeepsFieldsInPlace) {
    // A reader that knows no doubling cuts each text at its first quotation
    // mark, but finds every field where it belongs, as long as no mark in a
    // text is followed by a comma of the same text.
    Worksheet sheet = FullWorksheet();
    sheet.income = "\"5000\"";
    sheet.lines[0].description = "12\" TV";
    sheet.lines[1].description = "say \"hi\" twice";
    sheet.lines[2].payment = "\"";
    sheet.lines[3].description = "\"\"\"";
    const std::vector<std::string> old = OldRuleFields(WorksheetFileText(sheet));
    const std::vector<std::string> fields = Fields(sheet);
    ASSERT_EQ(old.size(), 33u);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(old[i], fields[i].substr(0, fields[i].find('"'))) << i;
    }
}

TEST(ReadWorksheetFields, ReadsInBoundedStepsAndStopsAfterTheLastField) {
    // A 33-field line followed by a gigabyte that must never be asked for.
    const std::string line = WorksheetFileText(FullWorksheet());
    const std::size_t total = line.size() + (std::size_t{1} << 30);
    std::size_t served = 0;
    std::size_t largestRequest = 0;
    const auto sheet = ReadWorksheetFields([&](char* buffer, std::size_t size) {
        largestRequest = std::max(largestRequest, size);
        const std::size_t n = std::min(size, total - served);
        for (std::size_t i = 0; i < n; ++i, ++served) {
            buffer[i] = served < line.size() ? line[served] : 'x';
        }
        return static_cast<std::ptrdiff_t>(n);
    });
    EXPECT_EQ(sheet, FullWorksheet());
    EXPECT_LE(largestRequest, kReadBufferSize);
    EXPECT_LE(served, line.size() + kReadBufferSize);
}

TEST(ReadWorksheetFields, AReadErrorGivesNothing) {
    const std::string line = kDefaultLine;
    bool first = true;
    EXPECT_FALSE(ReadWorksheetFields([&](char* buffer, std::size_t) -> std::ptrdiff_t {
        if (!first) {
            return -1;
        }
        first = false;
        line.copy(buffer, 20);
        return 20;
    }));
}

TEST_F(WorksheetFileTest, HugeFieldsAreCutAndScanned) {
    const std::string field(300'000, 'x');
    const fs::path path = folder_ / "big.txt";

    // Unquoted as the income, quoted as a description, and a last field
    // running to the end of the file.
    WriteBytes(path, field + ",\"" + field + "\"" + std::string(31, ',') + field);
    auto sheet = ReadWorksheetFile(path);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->income, std::string(10, 'x'));
    EXPECT_EQ(sheet->lines[0].description, std::string(25, 'x'));
    EXPECT_EQ(sheet->lines[15].payment, std::string(8, 'x'));

    // One field with no separator at all: read to the end, then fail.
    WriteBytes(path, field);
    EXPECT_FALSE(ReadWorksheetFile(path));

    // Binary bytes are read as text like any other, within the boxes.
    std::string binary;
    for (int i = 0; i < 1 << 16; ++i) {
        binary += static_cast<char>(i * 7919 % 251);
    }
    WriteBytes(path, binary);
    sheet = ReadWorksheetFile(path);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(CutToBoxLengths(*sheet), *sheet);
}

// ReadWorksheetFile on a thread of its own, so that a read that never
// returns fails the test instead of stopping the run. The limit is far
// beyond any read that works.
std::optional<Worksheet> ReadOrGiveUp(const fs::path& path) {
    auto promise = std::make_shared<std::promise<std::optional<Worksheet>>>();
    std::future<std::optional<Worksheet>> result = promise->get_future();
    std::thread([promise, path] { promise->set_value(ReadWorksheetFile(path)); }).detach();
    if (result.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "reading " << path << " never returned";
        return std::nullopt;
    }
    return result.get();
}

TEST_F(WorksheetFileTest, FilesThatCannotBeReadGiveNothing) {
    EXPECT_FALSE(ReadWorksheetFile((folder_ / "missing.txt").string()));
    EXPECT_FALSE(ReadOrGiveUp(folder_));
    EXPECT_FALSE(ReadWorksheetFile(""));

    const fs::path empty = folder_ / "empty.txt";
    WriteBytes(empty, "");
    EXPECT_FALSE(ReadWorksheetFile(empty));

    // A named pipe with no writer, and devices that never end: turned away,
    // not waited on or read for ever.
    const fs::path pipe = folder_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(ReadOrGiveUp(pipe));
    for (const char* device : {"/dev/zero", "/dev/urandom"}) {
        if (fs::exists(device)) {
            EXPECT_FALSE(ReadOrGiveUp(device)) << device;
        }
    }

    const fs::path locked = folder_ / "locked.txt";
    WriteBytes(locked, kDefaultLine);
    fs::permissions(locked, fs::perms::none);
    EXPECT_TRUE(AsOrdinaryUser([&] { return !ReadWorksheetFile(locked).has_value(); }));
}

// What the command line tells the user when it cannot read a worksheet.
TEST_F(WorksheetFileTest, FilesThatCannotBeReadSayWhy) {
    const fs::path short_ = folder_ / "short.txt";
    WriteBytes(short_, "\"5000\",\"Car\"\r\n");
    const fs::path pipe = folder_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string notAWorksheet =
        "It is not a worksheet file: one line of 33 quoted, comma-separated fields within its "
        "first MiB.";
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {(folder_ / "missing.txt").string(), "The file does not exist."},
        {"", "The file does not exist."},
        {(short_ / "inside.txt").string(), "Part of the path is a file, not a folder."},
        {folder_.string(), "A folder has that name."},
        {pipe.string(), "The name belongs to a pipe, not a file."},
        {"/dev/null", "The name belongs to a device, not a file."},
        {short_.string(), notAWorksheet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const WorksheetRead read = ReadWorksheetFileWithReason(c.path);
        EXPECT_FALSE(read.sheet);
        EXPECT_EQ(read.reason, c.reason);
    }

    const fs::path locked = folder_ / "locked.txt";
    WriteBytes(locked, kDefaultLine);
    fs::permissions(locked, fs::perms::none);
    EXPECT_TRUE(AsOrdinaryUser([&] {
        return ReadWorksheetFileWithReason(locked).reason ==
               "You do not have permission to read that file.";
    }));
    fs::permissions(locked, fs::perms::owner_read);
    const WorksheetRead read = ReadWorksheetFileWithReason(locked.string());
    EXPECT_EQ(read.sheet, DefaultWorksheet());
    EXPECT_EQ(read.reason, "");
}

TEST_F(WorksheetFileTest, ReadingStopsAtTheLargestFile) {
    // The 33rd field ends just inside the bound, or just beyond it; what
    // follows the fields does not count.
    const std::string end = std::string(32, ',') + "\r\n";
    const struct {
        const char* name;
        std::string bytes;
        bool opens;
    } cases[] = {
        {"fields end at the bound", std::string(kLongestWorksheetFile - 33, '1') + end, true},
        {"fields end one byte beyond", std::string(kLongestWorksheetFile - 32, '1') + end, false},
        {"a worksheet and a long tail", kDefaultLine + std::string(3 << 20, 'x'), true},
        {"no separator in sight", std::string(3 << 20, '\0'), false},
    };
    const fs::path path = folder_ / "long.txt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, c.bytes);
        EXPECT_EQ(ReadWorksheetFile(path).has_value(), c.opens);
    }

    // However much a source has, no more than the bound is asked of it.
    std::size_t given = 0;
    const auto endless = [&given](char* buffer, std::size_t size) {
        std::memset(buffer, 'x', size);
        given += size;
        return static_cast<std::ptrdiff_t>(size);
    };
    EXPECT_FALSE(ReadWorksheetFields(endless));
    EXPECT_LE(given, kLongestWorksheetFile);

    // A sparse file of 4 GiB of zero bytes is turned away after its first
    // MiB, not read through.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{4} << 30), 0);
    ::close(fd);
    EXPECT_FALSE(ReadOrGiveUp(path));
}

// --- Windows-1252 ----------------------------------------------------------

TEST(Cp1252, ConvertsBothWays) {
    const struct {
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {"Café ñ €", "Caf\xE9 \xF1 \x80"},
        {"plain ASCII, 0-9 \"&$", "plain ASCII, 0-9 \"&$"},
        {"‚ƒ„…†‡ˆ‰Š‹ŒŽ", "\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E"},
        {"‘’“”•–—˜™š›œžŸ", "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"},
        {"\u00A0¿ÿ", "\xA0\xBF\xFF"},
        {"\u0081\u008D\u008F\u0090\u009D", "\x81\x8D\x8F\x90\x9D"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(Cp1252ToUtf8(c.bytes), c.utf8) << c.utf8;
    }
}

TEST(Cp1252, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, WhatItCannotHoldBecomesAQuestionMark) {
    const struct {
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {"日本", "??"},
        {"Ā", "?"},       // U+0100, just past Latin-1
        {"\u0080", "?"},  // 0x80 is the euro sign, not U+0080
        {"😀!", "?!"},     // four-byte character
        {"a\xFF"
         "b",
         "a?b"},  // not a UTF-8 byte
        {"a\x80"
         "b",
         "a?b"},                       // continuation byte without a lead
        {"a\xC3", "a?"},               // cut off at the end
        {"\xC3(", "?("},               // lead byte without its continuation
        {"\xC0\xAF", "??"},            // overlong form of "/"
        {"\xED\xA0\x80", "???"},       // surrogate half
        {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
    }
}

TEST(Cp1252, NextByteStepsOneCharacterOrOneBadByte) {
    // "é", a lone continuation byte, "€", a cut-off lead byte.
    const std::string utf8 = "\xC3\xA9\x80\xE2\x82\xAC\xE2\x82";
    const struct {
        char byte;
        std::size_t next;
    } steps[] = {{'\xE9', 2}, {'?', 3}, {'\x80', 6}, {'?', 7}, {'?', 8}};
    std::size_t pos = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(pos);
        EXPECT_EQ(NextCp1252Byte(utf8, pos), step.byte);
        EXPECT_EQ(pos, step.next);
    }
}

TEST(CharactersTheFileCannotKeep, ListsEachLostCharacterOnceInOrder) {
    const struct {
        const char* name;
        std::string description1;
        std::string description2;
        std::vector<std::string> lost;
    } cases[] = {
        {"plain text", "Car Payment", "Visa", {}},
        {"Western European letters fit", "Café Crème", "Ærø €", {}},
        {"a question mark is kept", "Who?", "", {}},
        {"Polish letters", "Łódź Bank", "", {"Ł", "ź"}},
        {"each once, across lines", "Łódź", "Ł and 🏠", {"Ł", "ź", "🏠"}},
        {"an emoji", "Home 🏠", "", {"🏠"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Worksheet sheet = DefaultWorksheet();
        sheet.lines[0].description = c.description1;
        sheet.lines[9].description = c.description2;
        EXPECT_EQ(CharactersTheFileCannotKeep(sheet), c.lost);
    }
}

}  // namespace
}  // namespace dwellwise
