// The settings store against the real emulated registry, file and all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "platform/Registry.h"
#include "settings/Settings.h"
#include "tests/support/HiveLock.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix {
namespace {

using test::IsolatedMachine;
using test::ReadOnly;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// The path below the root. In the hive file it is stored with "HKEY_LOCAL_MACHINE\\" before it,
// and the store's error messages show it with a leading backslash.
constexpr const char* kKey = "Software\\Orvane\\TARVIX ULTRA\\v2.0";

// `data` holds the raw bytes, including the zero byte that ends a stored text, so expected values
// must be built with an explicit length.
struct StoredValue {
    std::string key;
    std::string name;
    int type;
    std::string data;
};

// What the hive file holds, read with SQLite alone, as an outside tool would.
std::vector<StoredValue> ValuesInFile(const std::filesystem::path& hive) {
    sqlite3* db = nullptr;
    // Opened read-only, so that looking into the file neither creates a hive nor changes it.
    sqlite3_open_v2(hive.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    // The order by name gives each value a fixed place, on which the tests rely when they use an
    // index or `ElementsAre`.
    sqlite3_prepare_v2(db, "SELECT key, name, type, data FROM reg_value ORDER BY name", -1, &query,
                       nullptr);
    std::vector<StoredValue> values;
    while (sqlite3_step(query) == SQLITE_ROW) {
        // SQLite returns a null pointer for a blob of length zero; the fallback to "" below keeps
        // a null pointer out of the string's constructor.
        const auto* data = static_cast<const char*>(sqlite3_column_blob(query, 3));
        // The pointers from SQLite hold only until the next step or the finalising of the query,
        // so everything is copied into strings here.
        values.push_back({reinterpret_cast<const char*>(sqlite3_column_text(query, 0)),
                          reinterpret_cast<const char*>(sqlite3_column_text(query, 1)),
                          sqlite3_column_int(query, 2),
                          std::string(data ? data : "",
                                      static_cast<std::size_t>(sqlite3_column_bytes(query, 3)))});
    }
    // Before the close: `sqlite3_close` refuses to close a connection that still has an unfinished
    // statement.
    sqlite3_finalize(query);
    sqlite3_close(db);
    return values;
}

// Goes past `WriteSetting`, which stores a string with its zero byte, so that tests can choose
// other types and leave the zero out. A failed `ASSERT_TRUE` leaves just this helper; the test
// that called it goes on.
void StoreRaw(std::string_view name, RegistryType type, std::string_view data) {
    auto key = RegistryKey::Create(kKey);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->SetValue(name, type, data));
}

class SettingsStore : public ::testing::Test {
protected:
    // Made anew for each test, so a test starts without a hive and finds in it just what it has
    // stored.
    IsolatedMachine machine;
};

TEST_F(SettingsStore, AbsentValuesGiveTheCallersDefault) {
    EXPECT_EQ(ReadSetting("Power", "2"), "2");
    EXPECT_EQ(ReadSetting("Power", "0"), "0");
    EXPECT_FALSE(std::filesystem::exists(machine.hive())) << "reading must not create the hive";
    // From here on hive and key exist and only the value is missing, a different way to the same
    // default.
    WriteSetting("Freq", kSettingsSection, "95.000MHz");
    EXPECT_EQ(ReadSetting("Power", "2"), "2");
}

TEST_F(SettingsStore, EmptyTextIsStoredAndIsNotTheDefault) {
    WriteSetting("PS03", kSettingsSection, "");
    // A stored empty text and a missing value must stay apart, or a text cleared by the user would
    // come back as the default.
    EXPECT_EQ(ReadSetting("PS03", "PC RADIO"), "");
}

TEST_F(SettingsStore, WritesARegSzWithItsZeroByteUnderTheFullKeyPath) {
    WriteSetting("PowerOn", kSettingsSection, "Yes");
    const auto values = ValuesInFile(machine.hive());
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].key, "HKEY_LOCAL_MACHINE\\Software\\Orvane\\TARVIX ULTRA\\v2.0");
    EXPECT_EQ(values[0].name, "PowerOn");
    // 1 is REG_SZ in the Windows registry's numbering.
    EXPECT_EQ(values[0].type, 1);
    // The length 4 is needed: without it the string would end at the zero byte, and the test could
    // not tell whether that byte was stored.
    EXPECT_EQ(values[0].data, std::string("Yes\0", 4));
}

TEST_F(SettingsStore, EveryLevelOfTheKeyExists) {
    WriteSetting("Rds", kSettingsSection, "No");
    // The empty path is the root itself. The last path is the full key in other letter case, so
    // opening a key must not depend on the spelling.
    for (const char* level : {"", "Software", "Software\\Orvane", "Software\\Orvane\\TARVIX ULTRA",
                              "Software\\ORVANE\\tarvix ultra\\V2.0"}) {
        EXPECT_TRUE(RegistryKey::Open(level, RegistryKey::Access::Read)) << level;
    }
}

TEST_F(SettingsStore, LaterWriteReplacesAndKeepsTheFirstSpellingOfTheName) {
    WriteSetting("freq", kSettingsSection, "90.000MHz");
    WriteSetting("Freq", kSettingsSection, "91.000MHz");
    EXPECT_EQ(ReadSetting("FREQ", "x"), "91.000MHz");
    const auto values = ValuesInFile(machine.hive());
    // One value, not two: "freq" and "Freq" are the same name, and the second write changes the
    // data of the existing entry.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].name, "freq");
}

TEST_F(SettingsStore, ExpandStringIsReturnedUnexpanded) {
    // Six characters and the zero byte make the length 7.
    StoreRaw("RT", RegistryType::ExpandString, std::string("%TEMP%\0", 7));
    EXPECT_EQ(ReadSetting("RT", "x"), "%TEMP%");
}

TEST_F(SettingsStore, TextEndsAtItsFirstZeroByte) {
    // Six bytes with a zero in the middle; what follows the first zero is stored but not returned.
    StoreRaw("PS00", RegistryType::String, std::string("AB\0CD\0", 6));
    EXPECT_EQ(ReadSetting("PS00", "x"), "AB");
    // Without a zero byte the text ends with the data, so the reader has to go by the stored size
    // as well.
    StoreRaw("PS01", RegistryType::String, "NOZERO");
    EXPECT_EQ(ReadSetting("PS01", "x"), "NOZERO");
}

TEST_F(SettingsStore, EightBitBytesPassUnchanged) {
    // These bytes are not valid UTF-8, so any conversion of the text on its way in or out would
    // change or refuse them.
    const std::string latin1 = "\xC4\xD6\xDC\xFF\x80";
    WriteSetting("PS00", kSettingsSection, latin1);
    EXPECT_EQ(ReadSetting("PS00", "x"), latin1);
}

TEST_F(SettingsStore, ValueOfAnotherTypeRaisesInvalidDataType) {
    // Four bytes, the number 5 in little-endian order. The reader is expected to refuse the type
    // and not to turn the number into text.
    StoreRaw("Power", RegistryType::DWord, std::string("\x05\0\0\0", 4));
    EXPECT_THAT([] { ReadSetting("Power", "2"); },
                ThrowsMessage<SettingsError>("Invalid data type for 'Power'"));
    // With no data the type no longer matters: the same kind of value that would be refused with
    // content gives an empty text.
    StoreRaw("Color", RegistryType::Binary, "");
    EXPECT_EQ(ReadSetting("Color", "clRed"), "") << "a value of size 0 reads as empty text";
}

TEST_F(SettingsStore, ReadOnlyHiveGivesDefaultsAndRefusesWritesKeepingTheOldValue) {
    WriteSetting("Freq", kSettingsSection, "95.000MHz");
    // Stays in force to the end of the test, so the last check reads the file while it is still
    // read-only.
    ReadOnly lock(machine.hive());
    EXPECT_EQ(ReadSetting("Freq", "100.000MHz"), "100.000MHz")
        << "a key that cannot be opened for writing reads as absent";
    EXPECT_THAT([] { WriteSetting("Freq", kSettingsSection, "99.000MHz"); },
                ThrowsMessage<SettingsError>(
                    "Failed to create key \\Software\\Orvane\\TARVIX ULTRA\\v2.0"));
    EXPECT_EQ(ValuesInFile(machine.hive())[0].data, std::string("95.000MHz\0", 10));
}

// The store keeps its connection between calls; the right to write is judged at each write
// all the same, so a hive first opened while read-only takes writes once it may be written.
TEST_F(SettingsStore, HiveReadOnlyWhenFirstOpenedTakesWritesOnceItMayBeWritten) {
    // Written by another process, so that this one first opens the hive while it is read-only.
    ASSERT_EQ(test::RunProcess(test::BinaryFolder() / "settings_probe", {"write:Freq=95.000MHz"},
                               machine.folder().path())
                  .output,
              "stored\n");
    {
        // The block ends the read-only state; the calls after it run in the same process and show
        // that the earlier refusal was not remembered.
        ReadOnly lock(machine.hive());
        EXPECT_EQ(ReadSetting("Freq", "100.000MHz"), "100.000MHz");
        EXPECT_THROW(WriteSetting("Freq", kSettingsSection, "99.000MHz"), SettingsError);
    }
    EXPECT_EQ(ReadSetting("Freq", "100.000MHz"), "95.000MHz");
    EXPECT_NO_THROW(WriteSetting("Freq", kSettingsSection, "99.000MHz"));
    EXPECT_NO_THROW(WriteSetting("RT", kSettingsSection, "ON AIR"));
    // Freq comes before RT by name. The refused write has left nothing behind, as there are just
    // these two values.
    EXPECT_THAT(ValuesInFile(machine.hive()),
                ElementsAre(::testing::Field(&StoredValue::data, std::string("99.000MHz\0", 10)),
                            ::testing::Field(&StoredValue::data, std::string("ON AIR\0", 7))));
}

TEST_F(SettingsStore, HiveInAFolderThatMayNotBeWrittenRefusesWrites) {
    // The hive does not exist yet, so it is the creation of the file that must fail here, not a
    // write to an existing one.
    ReadOnly lock(machine.folder().path());
    EXPECT_THROW(WriteSetting("Freq", kSettingsSection, "99.000MHz"), SettingsError);
    EXPECT_FALSE(std::filesystem::exists(machine.hive()));
}

TEST_F(SettingsStore, HiveThatIsNoDatabaseIsReportedByNameAndLeftAlone) {
    const std::string junk(4096, 'x');
    // The temporary stream is closed at the end of this statement, so all the bytes are in the
    // file before the store opens it.
    std::ofstream(machine.hive()) << junk;
    // A damaged hive must not pass for an absent one: reading throws here too and does not give
    // the default. The message has to contain the path, so that the user can find the file.
    const auto expectNamedError = [&](const auto& call) {
        EXPECT_THAT(call, ThrowsMessage<RegistryError>(HasSubstr(machine.hive().string())));
    };
    expectNamedError([] { ReadSetting("Freq", "100.000MHz"); });
    expectNamedError([] { WriteSetting("Freq", kSettingsSection, "99.000MHz"); });
    std::ifstream file(machine.hive());
    // The extra parentheses keep this from being parsed as the declaration of a function.
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, junk);
}

// The notice is a plain function pointer and cannot carry a test's own data, so the record is
// static and shared by the whole process.
std::vector<bool>& NoticedWaits() {
    static std::vector<bool> waits;
    return waits;
}

void NoticeWait(bool waiting) {
    NoticedWaits().push_back(waiting);
}

// Another program in the middle of a transaction: what cannot be read is not absent, and
// what cannot be written is reported; both take the old value back once the lock is gone.
// Each call waits once, and says when it starts and ends waiting.
TEST_F(SettingsStore, HiveBusyInAnotherProgramFailsReadsAndWritesAndChangesNothing) {
    WriteSetting("Power", kSettingsSection, "7");
    // The record outlives a test, so it is emptied first; otherwise earlier entries would be
    // counted below.
    NoticedWaits().clear();
    SetRegistryWaitNotice(&NoticeWait);
    {
        test::HiveLock lock(machine.hive());
        // Unlike a read-only hive, a locked one must not give the default "2": the caller would
        // take it for the stored setting, which is "7".
        EXPECT_THAT([] { ReadSetting("Power", "2"); },
                    ThrowsMessage<SettingsError>("Failed to get data for 'Power'"));
        EXPECT_THAT([] { WriteSetting("Power", kSettingsSection, "2"); },
                    ThrowsMessage<SettingsError>(
                        "Failed to create key \\Software\\Orvane\\TARVIX ULTRA\\v2.0"));
    }
    EXPECT_EQ(ReadSetting("Power", "2"), "7");
    // Taken back before the test ends, so that later tests do not add to the record.
    SetRegistryWaitNotice(nullptr);
    // One pair for the refused read and one for the refused write. The read after the lock was
    // gone ran with the notice still set and added nothing, so it did not wait.
    EXPECT_THAT(NoticedWaits(), ElementsAre(true, false, true, false));
}

// Locked before this process first opened it, the hive is in use, not broken.
TEST_F(SettingsStore, HiveBusyWhenFirstOpenedIsReportedAsInUse) {
    // The write is left to another process, so that this one has no connection to the hive when
    // the lock is taken.
    ASSERT_EQ(test::RunProcess(test::BinaryFolder() / "settings_probe", {"write:Power=7"},
                               machine.folder().path())
                  .output,
              "stored\n");
    {
        test::HiveLock lock(machine.hive());
        // The first opening fails with `RegistryError` and the path of the hive, whereas a hive
        // that was already open fails with a `SettingsError` about the value.
        EXPECT_THAT(
            [] { ReadSetting("Power", "2"); },
            ThrowsMessage<RegistryError>(HasSubstr("The settings hive '" + machine.hive().string() +
                                                   "' is in use by another program")));
    }
    // The failed opening must not stick: the next call opens the hive and finds the stored value.
    EXPECT_EQ(ReadSetting("Power", "2"), "7");
}

TEST_F(SettingsStore, HiveSeededByAnOutsideToolIsRead) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(machine.hive().c_str(), &db), SQLITE_OK);
    // The tables and their NOCASE columns are what the store has to accept from elsewhere. The
    // name is written as 'freq' and read as "Freq" below, and `char(0)` adds the zero byte that
    // ends the text.
    ASSERT_EQ(
        sqlite3_exec(db,
                     "CREATE TABLE reg_key (path TEXT PRIMARY KEY COLLATE NOCASE);"
                     "CREATE TABLE reg_value (key TEXT NOT NULL COLLATE NOCASE,"
                     " name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL,"
                     " data BLOB NOT NULL, PRIMARY KEY (key, name));"
                     "INSERT INTO reg_key VALUES ('HKEY_LOCAL_MACHINE'),"
                     " ('HKEY_LOCAL_MACHINE\\Software'), ('HKEY_LOCAL_MACHINE\\Software\\Orvane'),"
                     " ('HKEY_LOCAL_MACHINE\\Software\\Orvane\\TARVIX ULTRA'),"
                     " ('HKEY_LOCAL_MACHINE\\Software\\Orvane\\TARVIX ULTRA\\v2.0');"
                     "INSERT INTO reg_value VALUES"
                     " ('HKEY_LOCAL_MACHINE\\Software\\Orvane\\TARVIX ULTRA\\v2.0', 'freq', 1,"
                     " CAST('95.500MHz' || char(0) AS BLOB));",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(ReadSetting("Freq", "100.000MHz"), "95.500MHz");
}

// The store keeps its connection, and what it prepared on it, between calls; a hive
// replaced under the same name must be read afresh, not through the old connection.
TEST_F(SettingsStore, HiveReplacedUnderTheSameNameIsReadAfresh) {
    WriteSetting("Freq", kSettingsSection, "91.000MHz");
    WriteSetting("RT", kSettingsSection, "old text");
    // Reads once before the exchange, so that a connection and a prepared query are there to go
    // stale.
    ASSERT_EQ(ReadSetting("Freq", ""), "91.000MHz");

    // In the same folder as the hive, so that the rename stays within one file system and replaces
    // the hive in one step.
    const std::filesystem::path replacement = machine.hive().string() + ".new";
    std::filesystem::copy_file(machine.hive(), replacement);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(replacement.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE reg_value SET data = CAST('104.300MHz' || char(0) AS BLOB)"
                           " WHERE name = 'Freq'; DELETE FROM reg_value WHERE name = 'RT';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the rename, so that the changes are complete in the file and no connection
    // holds it when it takes the hive's name.
    sqlite3_close(db);
    std::filesystem::rename(replacement, machine.hive());

    EXPECT_EQ(ReadSetting("Freq", ""), "104.300MHz");
    // RT was deleted only in the replacement, so "old text" here would mean that the old file is
    // still being read.
    EXPECT_EQ(ReadSetting("RT", "default"), "default");
    WriteSetting("PTY", kSettingsSection, "5");
    // Writes must move to the new file as well: through the old connection PTY would have gone
    // into the replaced file and be missing here.
    EXPECT_THAT(ValuesInFile(machine.hive()),
                ElementsAre(::testing::Field(&StoredValue::name, "Freq"),
                            ::testing::Field(&StoredValue::name, "PTY")));
}

TEST(RegistryKeys, DeletingReportsWhetherTheValueWasThere) {
    IsolatedMachine machine;
    auto key = RegistryKey::Create("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->SetString("TARVIX ULTRA 3.0", "\"/opt/x\""));
    // Deleting goes by the name in any letter case, like reading.
    EXPECT_TRUE(key->DeleteValue("tarvix ultra 3.0"));
    // The value is gone by now, so the result is false, in the spelling it was stored under too.
    EXPECT_FALSE(key->DeleteValue("TARVIX ULTRA 3.0"));
    EXPECT_FALSE(key->QueryValue("TARVIX ULTRA 3.0"));
}

TEST(RegistryKeys, KeyOpenedForReadingTakesNoWrites) {
    IsolatedMachine machine;
    // The key has to exist first, as `Open` does not create one; the missing key at the end shows
    // that.
    ASSERT_TRUE(RegistryKey::Create(kKey));
    auto key = RegistryKey::Open(kKey, RegistryKey::Access::Read);
    ASSERT_TRUE(key);
    // The access asked for at opening decides, even though the hive itself may be written.
    EXPECT_FALSE(key->SetString("Freq", "1"));
    EXPECT_FALSE(RegistryKey::Open("Software\\Missing", RegistryKey::Access::Read));
}

}  // namespace
}  // namespace tarvix
