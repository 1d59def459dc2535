// The start-up entry as a value of the machine's Run key in the real Win32 registry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "platform/ProgramPath.h"
#include "platform/StartupEntry.h"
#include "tests/support/TestEnvironment.h"
#include "tests/windows/RawRegistry.h"

namespace tarvix {
namespace {

using test::BinaryFolder;
using test::RunProcess;
using test::TempFolder;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kEntryName = "TARVIX ULTRA 3.0";
// Stands for an entry of some other program, to show that switching off leaves it alone.
constexpr const char* kNeighbourName = "Another Program";

using test::RawValue;

std::optional<RawValue> ReadRunValue(const char* name) {
    return test::ReadRawValue(kRunKey, name);
}

void StoreRunValue(const char* name, DWORD type, const std::string& data) {
    // A failure here ends this helper alone; the calling test is marked as failed but goes on.
    ASSERT_TRUE(test::StoreRawValue(kRunKey, name, type, data));
}

void DeleteRunValue(const char* name) {
    test::DeleteRawValue(kRunKey, name);
}

// The quotes keep a path with blanks together as one program name when Windows runs the entry as a
// command line.
std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

// Every test starts and ends without the program's entry; the Run key itself belongs to the
// machine and stays.
class StartupEntryInTheRunKey : public ::testing::Test {
protected:
    void SetUp() override { RemoveOurValues(); }
    void TearDown() override { RemoveOurValues(); }

private:
    // Deletes the two values by name and never the key, since other programs keep their entries
    // there. Registry names ignore case, so this also clears the lower-case spelling that one test
    // stores.
    static void RemoveOurValues() {
        DeleteRunValue(kEntryName);
        DeleteRunValue(kNeighbourName);
    }
};

TEST_F(StartupEntryInTheRunKey, SwitchingOnWritesTheQuotedProgramPathAsARegSz) {
    SetStartWithWindows(true);
    const auto stored = ReadRunValue(kEntryName);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, static_cast<DWORD>(REG_SZ));
    // The raw data ends with a zero byte, while the text read back on the next line comes without
    // it.
    EXPECT_EQ(stored->data, Quoted(ProgramPath()) + '\0');
    EXPECT_EQ(ReadStartWithWindows(), Quoted(ProgramPath()));
}

TEST_F(StartupEntryInTheRunKey, AProgramInAFolderWithBlanksWritesItsOwnPathQuoted) {
    TempFolder root;
    const auto folder = root / "Program Files" / "Tarvix Panel";
    std::filesystem::create_directories(folder);
    // The entry holds the path of the running program, so a path with blanks needs a program that
    // runs from such a folder: the probe is copied there and started as a process of its own.
    std::filesystem::copy_file(BinaryFolder() / "startup_entry_probe.exe",
                               folder / "startup_entry_probe.exe");
    // An entry from another folder is already present, so the probe has to replace it and not
    // merely create one. The 25 bytes are 24 characters, quotes included, and the zero.
    StoreRunValue(kEntryName, REG_SZ, std::string("\"C:\\Old Place\\panel.exe\"\0", 25));

    const auto result = RunProcess(folder / "startup_entry_probe.exe", {"on", "read"}, root.path());
    const std::string expected = Quoted(folder / "startup_entry_probe.exe");
    // The whole output is compared, so the "on" step must print nothing. The line ends in a plain
    // LF because RunProcess strips carriage returns.
    EXPECT_EQ(result.output, "read: " + expected + "\n");
    const auto stored = ReadRunValue(kEntryName);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->data, expected + '\0') << "the older location is written over";
}

TEST_F(StartupEntryInTheRunKey, SwitchingOffDeletesOnlyTheProgramsEntry) {
    StoreRunValue(kNeighbourName, REG_SZ, std::string("other.exe\0", 10));
    // Switched on first, so that switching off has an entry to delete; the second switch-off below
    // meets none.
    SetStartWithWindows(true);
    SetStartWithWindows(false);
    EXPECT_FALSE(ReadRunValue(kEntryName));
    EXPECT_TRUE(ReadRunValue(kNeighbourName)) << "other programs' entries stay";
    // "empty" is the answer for an absent entry, not an empty string.
    EXPECT_EQ(ReadStartWithWindows(), "empty");
    EXPECT_NO_THROW(SetStartWithWindows(false)) << "switching off an absent entry is no error";
}

TEST_F(StartupEntryInTheRunKey, ReadsTheEntrysTextWhateverItHolds) {
    struct Case {
        const char* name;
        DWORD type;
        std::string data;
        std::string read;
    };
    // An entry without data reads as "", unlike an absent one, but an entry whose text is "empty"
    // reads just as an absent one does. The REG_EXPAND_SZ text must come back with %ProgramFiles%
    // unexpanded, and the lower-case name must be found as well.
    for (const Case& c :
         {Case{kEntryName, REG_SZ, std::string("\"C:\\Tarvix\\panel.exe\"\0", 23),
               "\"C:\\Tarvix\\panel.exe\""},
          Case{kEntryName, REG_SZ, "", ""},
          Case{kEntryName, REG_SZ, std::string("empty\0", 6), "empty"},
          Case{kEntryName, REG_EXPAND_SZ, std::string("%ProgramFiles%\\panel.exe\0", 25),
               "%ProgramFiles%\\panel.exe"},
          Case{"tarvix ultra 3.0", REG_SZ, std::string("panel.exe\0", 10), "panel.exe"}}) {
        // Each case then creates its value under its own spelling of the name instead of writing
        // over the one before.
        DeleteRunValue(kEntryName);
        StoreRunValue(c.name, c.type, c.data);
        EXPECT_EQ(ReadStartWithWindows(), c.read) << "stored as " << c.name << ", type " << c.type;
    }
}

TEST_F(StartupEntryInTheRunKey, AnAbsentEntryReadsAsEmpty) {
    EXPECT_EQ(ReadStartWithWindows(), "empty");
}

TEST_F(StartupEntryInTheRunKey, AnEntryThatHoldsNoTextIsInvalidData) {
    // The second case holds bytes that would make a fine path, so it is the type REG_BINARY that
    // must be refused, not the content. No delete is needed between the cases: a store replaces
    // type and data together.
    for (const auto& [type, data] : {std::pair<DWORD, std::string>{REG_DWORD, std::string(4, '\1')},
                                     {REG_BINARY, "\"C:\\panel.exe\""}}) {
        StoreRunValue(kEntryName, type, data);
        EXPECT_THAT(
            [] { ReadStartWithWindows(); },
            ThrowsMessage<StartupEntryError>(StrEq("Invalid data type for 'TARVIX ULTRA 3.0'")))
            << "type " << type;
    }
}

}  // namespace
}  // namespace tarvix
