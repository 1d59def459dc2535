// One keystroke in an RDS edit, stored by its handler, against the floor it stands on: one
// durable upsert into a hive of the same schema on the same file system.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTest>
#include <stdexcept>

#include "app/controls/TVrStrEdit.h"
#include "app/rds/RdsPanel.h"
#include "bench/BenchPanel.h"
#include "settings/Settings.h"

namespace tarvix::bench {
namespace {

void KeystrokeStored(benchmark::State& state) {
    BenchPanel panel;
    TfoMain& window = panel.Start();
    TVrStrEdit* edit = window.Rds().Edit("VrStrEdit5");
    edit->clear();
    bool typed = false;
    for (auto _ : state) {
        // A letter, then its erasure: every keystroke changes the text and is stored.
        QTest::keyClick(edit, typed ? Qt::Key_Backspace : Qt::Key_A);
        typed = !typed;
    }
    if (ReadSetting("PS03", "<absent>") != (typed ? "a" : ""))
        state.SkipWithError("the last keystroke was not stored");
}
BENCHMARK(KeystrokeStored)->UseRealTime();

// The emulated registry's tables and its pragmas: rollback journal, full synchronisation.
constexpr const char* kHiveSchema =
    "CREATE TABLE IF NOT EXISTS reg_key (path TEXT PRIMARY KEY COLLATE NOCASE);"
    "CREATE TABLE IF NOT EXISTS reg_value (key TEXT NOT NULL COLLATE NOCASE,"
    " name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, data BLOB NOT NULL,"
    " PRIMARY KEY (key, name));"
    "PRAGMA journal_mode = DELETE;"
    "PRAGMA synchronous = FULL;";

void Check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
}

void BareDurableUpsert(benchmark::State& state) {
    const test::TempFolder folder;
    sqlite3* db = nullptr;
    Check(sqlite3_open((folder / "hive.sqlite").c_str(), &db), db);
    Check(sqlite3_exec(db, kHiveSchema, nullptr, nullptr, nullptr), db);
    sqlite3_stmt* upsert = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "INSERT INTO reg_value (key, name, type, data) VALUES (?1, ?2, 1, ?3)"
                             " ON CONFLICT (key, name) DO UPDATE SET data = excluded.data",
                             -1, &upsert, nullptr),
          db);
    sqlite3_bind_text(upsert, 1, "HKEY_LOCAL_MACHINE\\Software\\Orvane\\TARVIX ULTRA\\v2.0", -1,
                      SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, "PS03", -1, SQLITE_STATIC);
    bool typed = false;
    for (auto _ : state) {
        if (typed) {
            sqlite3_bind_zeroblob(upsert, 3, 0);
        } else {
            sqlite3_bind_blob(upsert, 3, "A", 1, SQLITE_STATIC);
        }
        typed = !typed;
        Check(sqlite3_step(upsert), db);
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BareDurableUpsert)->UseRealTime();

}  // namespace
}  // namespace tarvix::bench
