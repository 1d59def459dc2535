// The hive under faults: a writer killed at random moments, a hive made read-only while it
// runs, and a disk that fills up. After each, the hive must open cleanly and hold every write
// whose call had returned.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "settings/Settings.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix {
namespace {

using test::IsolatedMachine;

// A running hive_writer; "paced" writes once per "+" on its input.
test::PipedProcess StartWriter(long firstCounter, const std::string& mode,
                               std::optional<std::uint64_t> fileSizeLimit = {}) {
    return test::PipedProcess(test::BinaryFolder() / "hive_writer",
                              {std::to_string(firstCounter), mode}, fileSizeLimit);
}

// What the writers reported: the last counter written under each name, and the highest one.
struct Confirmed {
    std::map<std::string, long> lastByName;
    long highest = -1;
    int writes = 0;

    // Takes one "S7 1234" line; false at the end of the output or for any other line.
    bool TakeOne(const std::optional<std::string>& line) {
        if (!line) return false;
        std::istringstream fields(*line);
        std::string name;
        long counter = -1;
        if (!(fields >> name >> counter)) return false;
        lastByName[name] = counter;
        highest = std::max(highest, counter);
        ++writes;
        return true;
    }

    // Takes every line the writer prints; returns the first line that is not a write.
    std::optional<std::string> Take(test::PipedProcess& writer) {
        for (;;) {
            const std::optional<std::string> line = writer.ReadLine();
            if (!TakeOne(line)) return line;
        }
    }
};

std::string IntegrityCheck(const std::filesystem::path& hive) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(hive.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        result = sqlite3_step(check) == SQLITE_ROW
                     ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                     : sqlite3_errmsg(db);
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return result;
}

long StoredCounter(const std::string& name) {
    const std::string stored = ReadSetting(name, "absent");
    return stored == "absent" ? -1 : std::stol(stored.substr(0, stored.find(':')));
}

// Every confirmed write is in the hive: each name holds its last confirmed counter, or a later
// one when `oneInFlight` allows the write that was running when the writer stopped.
void ExpectHiveHolds(const IsolatedMachine& machine, const Confirmed& confirmed, bool oneInFlight) {
    // The layer opens the hive first and rolls back any write the kill interrupted, as the
    // program would at its next start; then the file is checked from end to end.
    EXPECT_EQ(ReadSetting("Unwritten", "absent"), "absent");
    for (const auto& [name, counter] : confirmed.lastByName) {
        SCOPED_TRACE(name);
        const long stored = StoredCounter(name);
        if (oneInFlight) {
            EXPECT_GE(stored, counter);
            EXPECT_LE(stored, confirmed.highest + 1);
        } else {
            EXPECT_EQ(stored, counter);
        }
    }
    EXPECT_EQ(IntegrityCheck(machine.hive()), "ok");
}

TEST(HiveCrash, WriterKilledAtRandomMomentsLosesNoConfirmedWrite) {
    IsolatedMachine machine;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> microseconds(0, 20'000);
    Confirmed confirmed;
    for (int kill = 0; kill < 30; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        test::PipedProcess writer = StartWriter(confirmed.highest + 2, "fast");
        ASSERT_TRUE(confirmed.TakeOne(writer.ReadLine())) << "the writer is writing";
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        writer.Kill();
        EXPECT_EQ(confirmed.Take(writer), std::nullopt);
        ExpectHiveHolds(machine, confirmed, /*oneInFlight=*/true);
        if (HasFailure()) break;
    }
}

TEST(HiveCrash, HiveMadeReadOnlyWhileWritingRefusesTheWriteAndKeepsTheOldValues) {
    IsolatedMachine machine;
    test::PipedProcess writer = StartWriter(0, "paced");
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(writer.Send("+"));
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(writer.ReadLine()) << "write " << i;
    // 40 writes went to S0..S36 and then S0..S2 again; the next one would replace S3.
    {
        test::ReadOnly lock(machine.hive());
        ASSERT_TRUE(writer.Send("+"));
        EXPECT_EQ(writer.ReadLine(),
                  "error: Failed to create key \\Software\\Orvane\\TARVIX ULTRA\\v2.0");
        EXPECT_EQ(writer.Wait(), 1);
    }
    EXPECT_EQ(ReadSetting("S3", "absent"), "3");
    EXPECT_EQ(ReadSetting("S2", "absent"), "39");
    EXPECT_EQ(IntegrityCheck(machine.hive()), "ok");
}

TEST(HiveCrash, FullDiskFailsTheWriteWithSetDataAndKeepsTheOldValue) {
    IsolatedMachine machine;
    WriteSetting("Freq", kSettingsSection, "95.000MHz");
    const auto startSize = std::filesystem::file_size(machine.hive());
    Confirmed confirmed;
    test::PipedProcess writer = StartWriter(0, "grow", startSize + 64 * 1024);
    const std::optional<std::string> failure = confirmed.Take(writer);
    EXPECT_EQ(writer.Wait(), 1);
    ASSERT_GT(confirmed.writes, 0) << "the first writes fit on the disk";
    const std::string failedName = "S" + std::to_string((confirmed.highest + 1) % 37);
    EXPECT_EQ(failure, "error: Failed to set data for '" + failedName + "'");
    EXPECT_LE(std::filesystem::file_size(machine.hive()), startSize + 64 * 1024);
    ExpectHiveHolds(machine, confirmed, /*oneInFlight=*/false);
    if (confirmed.highest + 1 >= 37) {
        EXPECT_EQ(StoredCounter(failedName), confirmed.lastByName[failedName]);
    } else {
        EXPECT_EQ(ReadSetting(failedName, "absent"), "absent");
    }
    EXPECT_EQ(ReadSetting("Freq", "x"), "95.000MHz");
}

}  // namespace
}  // namespace tarvix
