#include "worksheet/worksheet_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "worksheet/cp1252.h"

namespace dwellwise {
namespace {

namespace fs = std::filesystem;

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

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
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

// Runs check without the rights of root, which passes every permission
// check: as root, in a child process that first becomes user nobody.
template <class Check>
bool AsOrdinaryUser(Check check) {
    if (::geteuid() != 0) {
        return check();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(2);
        }
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

class WorksheetFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() /
                  ("dwellwise-file-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }

    // The names in the test folder, to show that no temporary file is left.
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    fs::path folder_;
};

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
    const std::string megabyte(1 << 20, 'x');
    const fs::path path = folder_ / "big.txt";

    // Unquoted as the income, quoted as a description, and a last field
    // running to the end of the file.
    WriteBytes(path, megabyte + ",\"" + megabyte + "\"" + std::string(31, ',') + megabyte);
    auto sheet = ReadWorksheetFile(path);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->income, std::string(10, 'x'));
    EXPECT_EQ(sheet->lines[0].description, std::string(25, 'x'));
    EXPECT_EQ(sheet->lines[15].payment, std::string(8, 'x'));

    // One field with no separator at all: read to the end, then fail.
    WriteBytes(path, megabyte);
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

// --- Saving ----------------------------------------------------------------

TEST_F(WorksheetFileTest, SaveReplacesAnExistingFileAndKeepsItsPermissions) {
    const fs::path path = folder_ / "wsheet1.txt";
    WriteBytes(path, "older contents that are longer than the new line will be ... " +
                         std::string(1000, '.'));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);

    const SaveResult result = WriteWorksheetFile(DefaultWorksheet(), path);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.reason, "");
    EXPECT_EQ(ReadBytes(path), kDefaultLine);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Entries(), std::set<std::string>{"wsheet1.txt"});
}

TEST_F(WorksheetFileTest, NewFileHonoursTheUmask) {
    const fs::path path = folder_ / "new.txt";
    const mode_t old = ::umask(027);
    const SaveResult result = WriteWorksheetFile(DefaultWorksheet(), path);
    ::umask(old);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(WorksheetFileTest, SaveThroughALinkReplacesTheLinkedFile) {
    const fs::path file = folder_ / "real.txt";
    const fs::path link = folder_ / "link.txt";
    WriteBytes(file, "old");
    fs::create_symlink(file, link);
    ASSERT_TRUE(WriteWorksheetFile(DefaultWorksheet(), link).ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(file), kDefaultLine);
}

TEST_F(WorksheetFileTest, SaveThatFailsPartWayLeavesTheOldFile) {
    const fs::path path = folder_ / "wsheet1.txt";
    const std::string old = "\"1\",\"old\",\"2\"" + std::string(30, ',') + "\r\n";
    WriteBytes(path, old);

    // The new contents (169 bytes) hit a 50-byte file size limit.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{50, 50};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const SaveResult result = WriteWorksheetFile(DefaultWorksheet(), path);
        ::_exit(result.ok ? 1 : result.reason == "The file is larger than allowed." ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: wrong reason";
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(Entries(), std::set<std::string>{"wsheet1.txt"});
}

TEST_F(WorksheetFileTest, SaveFailuresGiveAReason) {
    const SaveResult noFolder =
        WriteWorksheetFile(DefaultWorksheet(), folder_ / "no-such-folder" / "wsheet1.txt");
    EXPECT_FALSE(noFolder.ok);
    EXPECT_EQ(noFolder.reason, "The folder does not exist.");

    fs::create_directory(folder_ / "taken");
    const SaveResult ontoFolder = WriteWorksheetFile(DefaultWorksheet(), folder_ / "taken");
    EXPECT_FALSE(ontoFolder.ok);
    EXPECT_EQ(ontoFolder.reason, "A folder has that name.");
    EXPECT_EQ(Entries(), std::set<std::string>{"taken"});

    const SaveResult noName = WriteWorksheetFile(DefaultWorksheet(), "");
    EXPECT_FALSE(noName.ok);
    EXPECT_FALSE(noName.reason.empty());

    // A folder where the user may not create files.
    const fs::path path = folder_ / "wsheet1.txt";
    WriteBytes(path, "old");
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    EXPECT_TRUE(AsOrdinaryUser([&] {
        const SaveResult locked = WriteWorksheetFile(DefaultWorksheet(), path);
        return !locked.ok && locked.reason == "You do not have permission to write in that folder.";
    }));
    fs::permissions(folder_, fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(path), "old");
}

TEST_F(WorksheetFileTest, AFolderThatTakesNoNewFilesIsNamedAsSuch) {
    // /proc is there, but creating a file in it fails with "no such file".
    if (!fs::is_directory("/proc/self")) {
        GTEST_SKIP() << "no /proc here";
    }
    const SaveResult result = WriteWorksheetFile(DefaultWorksheet(), "/proc/wsheet1.txt");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "That folder does not accept new files.");
}

// Save calls that fail at one step: each member replaces one real call.
struct FaultCase {
    const char* name;
    void (*inject)(SaveCalls& calls);
    const char* reason;
};

// A call that fails with errno set to error.
template <int error, class... Args>
auto Failing() {
    return [](Args...) {
        errno = error;
        return -1;
    };
}

// A write that takes the first 20 bytes, then fails with error.
template <int error>
void WriteThatFailsPartWay(SaveCalls& calls) {
    auto written = std::make_shared<int>(0);
    calls.write = [written](int fd, const char* data, std::size_t size) -> std::ptrdiff_t {
        if (++*written > 1) {
            errno = error;
            return -1;
        }
        return SaveCalls::Posix::Write(fd, data, std::min<std::size_t>(size, 20));
    };
}

TEST_F(WorksheetFileTest, EveryFailingStepLeavesTheOldFileAndSaysWhy) {
    const FaultCase cases[] = {
        {"write fails part way", WriteThatFailsPartWay<EIO>,
         "Writing the file failed: Input/output error."},
        {"disk full part way", WriteThatFailsPartWay<ENOSPC>, "The disk is full."},
        {"quota used up", WriteThatFailsPartWay<EDQUOT>, "Your disk quota is used up."},
        {"write makes no progress",
         [](SaveCalls& calls) {
             calls.write = [](int, const char*, std::size_t) -> std::ptrdiff_t { return 0; };
         },
         "The disk is full."},
        {"flush fails", [](SaveCalls& calls) { calls.fsync = Failing<EIO, int>(); },
         "Saving the file to the disk failed: Input/output error."},
        {"flush finds the disk full",
         [](SaveCalls& calls) { calls.fsync = Failing<ENOSPC, int>(); }, "The disk is full."},
        {"close fails",
         [](SaveCalls& calls) {
             calls.close = [](int fd) {
                 SaveCalls::Posix::Close(fd);
                 errno = EIO;
                 return -1;
             };
         },
         "Saving the file to the disk failed: Input/output error."},
        {"rename refused",
         [](SaveCalls& calls) {
             calls.rename = Failing<EACCES, const std::string&, const std::string&>();
         },
         "You do not have permission to write in that folder."},
        {"rename onto a busy file",
         [](SaveCalls& calls) {
             calls.rename = Failing<EBUSY, const std::string&, const std::string&>();
         },
         "Replacing the old file failed: Device or resource busy."},
        {"read-only disk",
         [](SaveCalls& calls) { calls.create = Failing<EROFS, const std::string&>(); },
         "The disk is read-only."},
        {"name too long",
         [](SaveCalls& calls) { calls.create = Failing<ENAMETOOLONG, const std::string&>(); },
         "The file name is too long."},
        {"no file left to open",
         [](SaveCalls& calls) { calls.create = Failing<EMFILE, const std::string&>(); },
         "Creating the file failed: Too many open files."},
        {"folder takes no new files",
         [](SaveCalls& calls) { calls.create = Failing<ENOENT, const std::string&>(); },
         "That folder does not accept new files."},
    };
    const fs::path path = folder_ / "wsheet1.txt";
    const std::string old = "\"1\",\"old\",\"2\"" + std::string(30, ',') + "\r\n";
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, old);
        SaveCalls calls;
        c.inject(calls);
        const SaveResult result = WriteWorksheetFile(DefaultWorksheet(), path.string(), calls);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(ReadBytes(path), old);
        EXPECT_EQ(Entries(), std::set<std::string>{"wsheet1.txt"});
    }
}

TEST_F(WorksheetFileTest, ReasonIsTheFailingStepsNotTheCleanUps) {
    // The rename fails, and so does removing the new file: the reason is
    // still the rename's, and the old file is still whole.
    const fs::path path = folder_ / "wsheet1.txt";
    WriteBytes(path, "old");
    SaveCalls calls;
    calls.rename = Failing<EROFS, const std::string&, const std::string&>();
    std::string leftOver;
    calls.unlink = [&leftOver](const std::string& name) {
        leftOver = name;
        errno = EACCES;
        return -1;
    };
    const SaveResult result = WriteWorksheetFile(DefaultWorksheet(), path.string(), calls);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "The disk is read-only.");
    EXPECT_EQ(ReadBytes(path), "old");
    // The new file it tried to remove sits beside the old one, complete.
    ASSERT_EQ(fs::path(leftOver).parent_path(), folder_);
    EXPECT_EQ(ReadBytes(leftOver), kDefaultLine);
}

TEST_F(WorksheetFileTest, NewFileIsAHiddenNeighbourWithAFreshNameEachTry) {
    // The first two names are taken: each try has its own name, built on the
    // file's name (cut to 200 characters) in the file's own folder.
    const std::string longName(240, 'n');
    const struct {
        std::string path;
        std::string prefix;
    } cases[] = {
        {(folder_ / "wsheet1.txt").string(), (folder_ / ".wsheet1.txt.").string()},
        {(folder_ / longName).string(), (folder_ / ("." + longName.substr(0, 200) + ".")).string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<std::string> tried;
        SaveCalls calls;
        calls.create = [&tried](const std::string& name) {
            tried.push_back(name);
            if (tried.size() < 3) {
                errno = EEXIST;
                return -1;
            }
            return SaveCalls::Posix::Create(name);
        };
        ASSERT_TRUE(WriteWorksheetFile(DefaultWorksheet(), c.path, calls).ok);
        EXPECT_EQ(ReadBytes(c.path), kDefaultLine);
        ASSERT_EQ(tried.size(), 3u);
        for (const std::string& name : tried) {
            SCOPED_TRACE(name);
            ASSERT_EQ(name.size(), c.prefix.size() + 8 + 4);
            EXPECT_EQ(name.substr(0, c.prefix.size()), c.prefix);
            EXPECT_EQ(name.substr(c.prefix.size() + 8), ".tmp");
            const std::string suffix = name.substr(c.prefix.size(), 8);
            EXPECT_EQ(suffix.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"),
                      std::string::npos);
        }
        EXPECT_EQ(std::set<std::string>(tried.begin(), tried.end()).size(), tried.size());
        fs::remove(c.path);
    }
}

TEST_F(WorksheetFileTest, BareFileNameIsSavedInTheWorkingFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(folder_);
    std::string tried;
    SaveCalls calls;
    calls.create = [&tried](const std::string& name) {
        tried = name;
        return SaveCalls::Posix::Create(name);
    };
    const SaveResult result = WriteWorksheetFile(DefaultWorksheet(), "wsheet1.txt", calls);
    fs::current_path(before);
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(tried.rfind(".wsheet1.txt.", 0), 0u) << tried;
    EXPECT_EQ(ReadBytes(folder_ / "wsheet1.txt"), kDefaultLine);
    EXPECT_EQ(Entries(), std::set<std::string>{"wsheet1.txt"});
}

TEST_F(WorksheetFileTest, InterruptedAndShortWritesAreCarriedOn) {
    // A write cut short by a signal, then writes of a few bytes at a time:
    // the file is still written whole.
    const fs::path path = folder_ / "wsheet1.txt";
    SaveCalls calls;
    auto callsMade = std::make_shared<int>(0);
    calls.write = [callsMade](int fd, const char* data, std::size_t size) -> std::ptrdiff_t {
        if ((*callsMade)++ == 0) {
            errno = EINTR;
            return -1;
        }
        return SaveCalls::Posix::Write(fd, data, std::min<std::size_t>(size, 7));
    };
    ASSERT_TRUE(WriteWorksheetFile(DefaultWorksheet(), path.string(), calls).ok);
    EXPECT_EQ(ReadBytes(path), kDefaultLine);
    EXPECT_GT(*callsMade, 20);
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
        EXPECT_EQ(Cp1252Length(c.utf8), c.bytes.size()) << c.utf8;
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
        EXPECT_EQ(Cp1252Length(c.utf8), c.bytes.size()) << c.utf8;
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

}  // namespace
}  // namespace dwellwise
