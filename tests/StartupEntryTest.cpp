// The start-up entry as the XDG autostart desktop entry, against private folders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "platform/ProgramPath.h"
#include "platform/StartupEntry.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix {
namespace {

using test::ReadOnly;
using test::ScopedEnv;
using test::TempFolder;
using ::testing::ThrowsMessage;

// Switches the start-up entry on and off through SetStartWithWindows, reads it back through
// ReadStartWithWindows, and compares file bytes, returned text and error messages. The fixture
// aims XDG_CONFIG_DIRS at folders inside a temporary one, and that environment variable is what
// links the tests to the functions they call. A test either lets the program write the entry or
// plants its own content with Store() first. One test runs a copied probe program instead, because
// the entry names the path of whichever program writes it. ThrowsMessage compares the whole
// message, so these texts must match to the letter.
constexpr const char* kCreateKeyError =
    "Failed to create key Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kSetDataError = "Failed to set data for 'TARVIX ULTRA 3.0'";
constexpr const char* kInvalidTypeError = "Invalid data type for 'TARVIX ULTRA 3.0'";

// Adds the quotes but escapes nothing, so comparing it with file content holds only while the test
// program's path has no character that needs escaping.
std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

// A missing file gives an empty string rather than a failure, so a check that some text is absent
// needs another check that the entry exists.
std::string FileContent(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class StartupEntryTest : public ::testing::Test {
protected:
    // Two machine-wide configuration folders: the entry belongs in the first one.
    std::filesystem::path autostart() const { return folder / "xdg" / "autostart"; }
    std::filesystem::path entry() const { return autostart() / "tarvix-panel.desktop"; }
    // The unnamed stream closes at the end of its statement, so the content is written out before
    // the caller reads the entry.
    void Store(const std::string& content) const {
        std::filesystem::create_directories(autostart());
        std::ofstream(entry(), std::ios::binary) << content;
    }

    // Must stay declared before dirs, whose initialiser already uses it; members are initialised
    // in order of declaration.
    TempFolder folder;
    ScopedEnv dirs{"XDG_CONFIG_DIRS",
                   (folder / "xdg").string() + ":" + (folder / "second").string()};
};

TEST_F(StartupEntryTest, SwitchingOnWritesADesktopEntryThatStartsThisProgram) {
    SetStartWithWindows(true);
    EXPECT_EQ(FileContent(entry()),
              "[Desktop Entry]\nType=Application\nName=TARVIX ULTRA 3.0\n"
              "Exec=" +
                  Quoted(ProgramPath()) + "\n");
    // Masking with 0777 leaves only the permission bits: 0644 lets the owner write and everyone
    // read.
    struct stat info {};
    ASSERT_EQ(::stat(entry().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u) << "every user's logon reads the entry";
    EXPECT_EQ(ReadStartWithWindows(), Quoted(ProgramPath()));
    EXPECT_FALSE(std::filesystem::exists(folder / "second"));
    // The braces build a default directory_iterator, which is the end position, so the distance is
    // the number of items in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(autostart()), {}), 1)
        << "nothing but the entry is left in the folder";
}

// The result for an absent entry is the word "empty", not an empty string, whether the folder is
// missing or merely holds no entry.
TEST_F(StartupEntryTest, AbsentEntryReadsEmpty) {
    EXPECT_EQ(ReadStartWithWindows(), "empty");
    EXPECT_FALSE(std::filesystem::exists(autostart())) << "reading creates nothing";
    std::filesystem::create_directories(autostart());
    EXPECT_EQ(ReadStartWithWindows(), "empty");
}

TEST_F(StartupEntryTest, SwitchingOffDeletesTheEntryAndAnAbsentEntryIsNoError) {
    EXPECT_NO_THROW(SetStartWithWindows(false)) << "no folder at all";
    SetStartWithWindows(true);
    SetStartWithWindows(false);
    EXPECT_FALSE(std::filesystem::exists(entry()));
    EXPECT_EQ(ReadStartWithWindows(), "empty");
    EXPECT_NO_THROW(SetStartWithWindows(false));
}

TEST_F(StartupEntryTest, StoredEntriesReadAsTheirExecValue) {
    // The stored word empty reads the same as no entry at all, while a blank Exec value and a file
    // of no bytes both give an empty string. The zero byte case passes its length, since
    // construction from a plain literal would stop at that byte: 16 for the header line, 7 for
    // Exec=ab, 1 for the zero byte and 2 for cd make 26.
    const struct {
        const char* what;
        std::string content;
        std::string read;
    } cases[] = {
        {"data 'empty'", "[Desktop Entry]\nExec=empty\n", "empty"},
        {"empty data", "[Desktop Entry]\nType=Application\nExec=\n", ""},
        {"file of no bytes", "", ""},
        {"older location", "[Desktop Entry]\nExec=\"/opt/old place/tarvix\"\n",
         "\"/opt/old place/tarvix\""},
        {"blanks around '='", "[Desktop Entry]\nExec = /usr/bin/x \n", "/usr/bin/x "},
        {"escapes", "[Desktop Entry]\nExec=\\sa\\tb\\\\c\\nd\n", " a\tb\\c\nd"},
        {"text ends at a zero byte", std::string("[Desktop Entry]\nExec=ab\0cd\n", 26), "ab"},
        {"other groups, comments, CR LF",
         "# made by hand\r\n[Other]\r\nExec=no\r\n[Desktop Entry]\r\nName=x\r\nExec[de]=nein\r\n"
         "Exec=yes\r\n[Desktop Action More]\r\nExec=later\r\n",
         "yes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.content);
        EXPECT_EQ(ReadStartWithWindows(), c.read);
    }
}

TEST_F(StartupEntryTest, EntryWithoutAnExecValueHoldsNoTextAndRaisesInvalidDataType) {
    // Unlike a file of no bytes, content that lacks a plain Exec key inside the Desktop Entry
    // group is an error. The last literal is split because the E would otherwise be read as part
    // of the hex escape, and its length of 10 keeps the trailing zero bytes.
    const std::string contents[] = {
        "[Desktop Entry]\nType=Application\nName=TARVIX ULTRA 3.0\n",
        "[Desktop Entry]\nExec[de]=/usr/bin/x\n",
        "[Other]\nExec=/usr/bin/x\n",
        "Exec=/usr/bin/x\n",
        std::string("\x7F"
                    "ELF\x02\x01\x01\0\0\0",
                    10),
    };
    for (const auto& content : contents) {
        SCOPED_TRACE(content);
        Store(content);
        EXPECT_THAT([] { ReadStartWithWindows(); },
                    ThrowsMessage<StartupEntryError>(kInvalidTypeError));
    }
}

TEST_F(StartupEntryTest, EntryNamingAnOlderLocationIsRewrittenWithThisProgramsPath) {
    Store("[Desktop Entry]\nType=Application\nExec=\"/opt/old/tarvix-panel\"\nHidden=true\n");
    SetStartWithWindows(true);
    EXPECT_EQ(ReadStartWithWindows(), Quoted(ProgramPath()));
    EXPECT_EQ(FileContent(entry()).find("/opt/old/"), std::string::npos);
}

TEST_F(StartupEntryTest, ProgramPathIsWrittenAsOneQuotedArgument) {
    const struct {
        const char* folderName;
        std::string execInFile;  // the program's folder as the Exec line quotes it
    } cases[] = {
        {"Program Files", "Program Files"},
        {"Tarvix $HOME 100%", "Tarvix \\\\$HOME 100%%"},
        {"back\\slash", "back\\\\\\\\slash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folderName);
        const auto programFolder = folder / "programs" / c.folderName;
        std::filesystem::create_directories(programFolder);
        const auto probe = programFolder / "startup_entry_probe";
        std::filesystem::copy_file(test::BinaryFolder() / "startup_entry_probe", probe);
        const auto result = test::RunProcess(probe, {"on", "read"}, folder.path());
        // The probe also returns 0 after printing an error, so this shows only that it ran; the
        // checks below show that it succeeded.
        ASSERT_EQ(result.exitStatus, 0);
        const std::string execLine = "Exec=\"" + (folder / "programs").string() + "/" +
                                     c.execInFile + "/startup_entry_probe\"\n";
        EXPECT_NE(FileContent(entry()).find(execLine), std::string::npos) << FileContent(entry());
        EXPECT_EQ(result.output, "read: " + ReadStartWithWindows() + "\n");
    }
    // The entry left by the last case is read here. Reading undoes the file's string escapes but
    // not the argument quoting, so four backslashes come back as two.
    EXPECT_EQ(ReadStartWithWindows(),
              "\"" + (folder / "programs").string() + "/back\\\\slash/startup_entry_probe\"");
}

TEST_F(StartupEntryTest, WithoutWriteRightsOnIsRefusedOffIsSilentAndTheEntryReadsEmpty) {
    const std::string stored = "[Desktop Entry]\nExec=\"/opt/tarvix-panel\"\n";
    Store(stored);
    // Taken after Store(), which has to write into this folder. The entry's content can still be
    // read under the lock, as the last check does, yet ReadStartWithWindows reports "empty".
    ReadOnly lock(autostart());
    EXPECT_EQ(ReadStartWithWindows(), "empty");
    EXPECT_THAT([] { SetStartWithWindows(true); },
                ThrowsMessage<StartupEntryError>(kCreateKeyError));
    EXPECT_NO_THROW(SetStartWithWindows(false));
    EXPECT_EQ(FileContent(entry()), stored);
}

// A folder that cannot be created gives the same message as an existing one that refuses writing.
TEST_F(StartupEntryTest, MissingFolderIsNotCreatedBelowAFolderThatMayNotBeWritten) {
    std::filesystem::create_directories(folder / "xdg");
    ReadOnly lock(folder / "xdg");
    EXPECT_THAT([] { SetStartWithWindows(true); },
                ThrowsMessage<StartupEntryError>(kCreateKeyError));
    EXPECT_FALSE(std::filesystem::exists(autostart()));
}

TEST_F(StartupEntryTest, EntryThatCannotBeWrittenRaisesSetDataAndNothingElseChanges) {
    // A folder in the entry's place: the autostart folder opens, the entry cannot be written.
    std::filesystem::create_directories(entry());
    // The message tells the stages apart: the folder was usable, so this is the set-data error and
    // not the create-key one.
    EXPECT_THAT([] { SetStartWithWindows(true); }, ThrowsMessage<StartupEntryError>(kSetDataError));
    EXPECT_EQ(ReadStartWithWindows(), "empty") << "nothing readable";
    EXPECT_NO_THROW(SetStartWithWindows(false));
    EXPECT_TRUE(std::filesystem::is_directory(entry()));
    // The one item counted is the folder standing in the entry's place.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(autostart()), {}), 1)
        << "no half-written file is left behind";
}

}  // namespace
}  // namespace tarvix
