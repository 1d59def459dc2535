// The registry emulated in one SQLite file (the hive), for platforms without a Windows registry.
// Schema and semantics are fixed so that outside tools can read and seed the file.
#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/HivePath.h"
#include "platform/Registry.h"
#include "platform/WriteRights.h"

namespace tarvix {
namespace {

constexpr std::string_view kRoot = "HKEY_LOCAL_MACHINE";

// How long one call waits for a hive that another program keeps locked. A commit holds the
// lock for milliseconds; a lock held longer is someone's open transaction, and the call
// fails rather than keep the window frozen.
constexpr std::chrono::milliseconds kLockWait{5000};
constexpr int kLockPollMilliseconds = 20;

RegistryWaitNotice waitNotice = nullptr;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS reg_key (path TEXT PRIMARY KEY COLLATE NOCASE);"
    "CREATE TABLE IF NOT EXISTS reg_value (key TEXT NOT NULL COLLATE NOCASE,"
    " name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, data BLOB NOT NULL,"
    " PRIMARY KEY (key, name));";

// Prepared statements kept for the life of a connection: the program reads and writes the
// same few statements over and over, and preparing one costs more than running it.
class StatementCache {
public:
    StatementCache() = default;
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;
    ~StatementCache() { Clear(); }

    // nullptr when the statement cannot be prepared.
    sqlite3_stmt* Get(sqlite3* db, const char* sql) {
        if (const auto found = prepared_.find(sql); found != prepared_.end()) return found->second;
        sqlite3_stmt* stmt = nullptr;
        // A failed prepare leaves no statement behind.
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
            SQLITE_OK) {
            return nullptr;
        }
        prepared_.emplace(sql, stmt);
        return stmt;
    }

    // Must run before the connection closes, which refuses while statements remain.
    void Clear() {
        for (const auto& [sql, stmt] : prepared_) sqlite3_finalize(stmt);
        prepared_.clear();
    }

private:
    std::unordered_map<std::string, sqlite3_stmt*> prepared_;
};

// One run of a statement: prepared for this run alone, or borrowed from a cache and left
// reset, with its bindings cleared, for the next run.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    Statement(StatementCache& cache, sqlite3* db, const char* sql)
        : stmt_(cache.Get(db, sql)), borrowed_(true) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() {
        if (!borrowed_) {
            sqlite3_finalize(stmt_);
        } else if (stmt_) {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
    }

    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void BindText(int index, std::string_view text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool borrowed_ = false;
};

// Runs a statement that looks something up: true when it found a row, false when there is
// none. A hive that another program kept locked through the whole wait, or that could not be
// read, gives no answer at all; taking that for "absent" would hand out defaults for stored
// settings, so it is raised instead.
bool Found(sqlite3* db, const Statement& query) {
    const int result = query ? sqlite3_step(query.get()) : sqlite3_errcode(db);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    throw RegistryLookupError(std::string("The settings hive could not be read: ") +
                              sqlite3_errmsg(db));
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs `work` as one transaction: one durable commit, or nothing at all.
template <typename Work>
bool InTransaction(sqlite3* db, Work work) {
    if (!Exec(db, "BEGIN IMMEDIATE")) return false;
    if (work() && Exec(db, "COMMIT")) return true;
    Exec(db, "ROLLBACK");
    return false;
}

// Inserts the key and every level above it that is not there yet.
bool InsertKeyLevels(sqlite3* db, std::string_view fullPath) {
    Statement insert(db, "INSERT OR IGNORE INTO reg_key (path) VALUES (?1)");
    bool ok = static_cast<bool>(insert);
    for (std::size_t end = 0; ok && end != std::string_view::npos;) {
        end = fullPath.find('\\', end + 1);
        insert.BindText(1, fullPath.substr(0, end));
        ok = sqlite3_step(insert.get()) == SQLITE_DONE;
        sqlite3_reset(insert.get());
    }
    return ok;
}

// The process's connection to its hive. The hive stays open between calls like the
// system registry does; it is reopened when the file named by TARVIX_REGISTRY changes, and
// when a hive opened read-only may be written again.
class Hive {
public:
    // The hive for the current environment; nullptr when there is no hive file yet and
    // `createWithKey` is empty. A hive created here holds that key, made in the same commit.
    static Hive* Get(std::string_view createWithKey = {}) {
        Hive& instance = Instance();
        const std::filesystem::path path = HivePath();
        struct stat info {};
        const bool exists = ::stat(path.c_str(), &info) == 0;
        const bool sameFile = exists && path == instance.path_ && info.st_ino == instance.inode_ &&
                              info.st_dev == instance.device_;
        // A read-only connection would refuse every write even after the right to write came
        // back; the right is the process's at each write, not the one it had at open.
        if (instance.db_ && (!sameFile || (instance.readOnly_ && instance.Writable()))) {
            instance.Close();
        }
        if (!instance.db_) {
            if (!exists && createWithKey.empty()) return nullptr;
            if (!exists && !instance.CreateFile(path, createWithKey)) return nullptr;
            instance.OpenFile(path);
        }
        return &instance;
    }

    static Hive& Instance() {
        static Hive instance;
        return instance;
    }

    Hive() = default;
    Hive(const Hive&) = delete;
    Hive& operator=(const Hive&) = delete;
    ~Hive() { Close(); }

    // Whether the hive may be written now; judged anew on every call, so a hive made
    // read-only while the program runs stops taking writes at once.
    bool Writable() const {
        const auto parent = path_.has_parent_path() ? path_.parent_path() : ".";
        return MayWrite(path_) && MayWrite(parent);
    }

    sqlite3* db() const { return db_; }
    const std::filesystem::path& path() const { return path_; }

    // A run of one of the statements the program uses again and again.
    Statement Prepared(const char* sql) { return {statements_, db_, sql}; }

    bool KeyExists(std::string_view fullPath) {
        Statement query = Prepared("SELECT 1 FROM reg_key WHERE path = ?1");
        if (query) query.BindText(1, fullPath);
        return Found(db_, query);
    }

    // Creates the key and every level above it in one transaction.
    bool CreateKey(std::string_view fullPath) {
        return InTransaction(db_, [&] { return InsertKeyLevels(db_, fullPath); });
    }

    // Ends the wait of the call that is returning, if it waited: the next call waits afresh.
    void EndWait() {
        if (!waiting_) return;
        waiting_ = false;
        if (waitNotice) waitNotice(false);
    }

private:
    // SQLite's busy handler. The wait is counted over the whole call rather than per
    // statement, so a call that needs several statements still waits only once.
    static int WaitForLock(void* self, int /*attempt*/) {
        return static_cast<Hive*>(self)->KeepWaiting();
    }

    bool KeepWaiting() {
        const auto now = std::chrono::steady_clock::now();
        if (!waiting_) {
            waiting_ = true;
            waitStarted_ = now;
            if (waitNotice) waitNotice(true);
        }
        if (now - waitStarted_ >= kLockWait) return false;
        sqlite3_sleep(kLockPollMilliseconds);
        return true;
    }

    bool CreateFile(const std::filesystem::path& path, std::string_view firstKey) {
        const auto folder = path.has_parent_path() ? path.parent_path() : ".";
        if (!MayWrite(NearestExistingFolder(folder))) return false;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) return false;
        sqlite3* db = nullptr;
        const int rc =
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // The tables and the first key in one commit.
        const bool ok = rc == SQLITE_OK && InTransaction(db, [&] {
                            return Exec(db, kSchema) && InsertKeyLevels(db, firstKey);
                        });
        sqlite3_close(db);
        return ok;
    }

    void OpenFile(const std::filesystem::path& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        path_ = path;
        inode_ = info.st_ino;
        device_ = info.st_dev;
        const int flags = Writable() ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK)
            Fail("cannot be opened");
        // SQLite itself falls back to reading when the system refuses to open the file for
        // writing.
        readOnly_ = sqlite3_db_readonly(db_, "main") != 0;
        sqlite3_busy_handler(db_, &Hive::WaitForLock, this);
        // A rollback journal with full synchronisation: once a write returned, it survives
        // the process being killed and the machine losing power.
        Exec(db_, "PRAGMA synchronous = FULL");
        // Reading the schema is the first access that touches the file's contents, so a file
        // that is not a database, or is damaged, is found here rather than on a later write.
        Statement tables(db_,
                         "SELECT count(*) FROM sqlite_master WHERE type = 'table'"
                         " AND name IN ('reg_key', 'reg_value')");
        if (!tables || sqlite3_step(tables.get()) != SQLITE_ROW)
            Fail("is not a valid registry database");
        const int found = sqlite3_column_int(tables.get(), 0);
        if (found != 2 && (flags & SQLITE_OPEN_READWRITE) &&
            !InTransaction(db_, [this] { return Exec(db_, kSchema); })) {
            Fail("cannot be initialised");
        }
        Statement check(db_, "PRAGMA quick_check");
        if (!check || sqlite3_step(check.get()) != SQLITE_ROW ||
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0))) !=
                "ok") {
            Fail("is damaged");
        }
    }

    [[noreturn]] void Fail(const char* what) {
        // A lock that another program held through the whole wait says nothing about the
        // file's contents; the operator has to know who keeps it, not that it is damaged.
        if (db_ && sqlite3_errcode(db_) == SQLITE_BUSY) what = "is in use by another program";
        std::string message = "The settings hive '" + path_.string() + "' " + what;
        if (db_) message += std::string(": ") + sqlite3_errmsg(db_);
        Close();
        throw RegistryError(message);
    }

    void Close() {
        statements_.Clear();
        sqlite3_close(db_);
        db_ = nullptr;
        path_.clear();
        readOnly_ = false;
    }

    sqlite3* db_ = nullptr;
    StatementCache statements_;
    std::filesystem::path path_;
    ino_t inode_ = 0;
    dev_t device_ = 0;
    bool readOnly_ = false;
    bool waiting_ = false;
    std::chrono::steady_clock::time_point waitStarted_;
};

// Every public call is one wait at most, ended when the call returns or raises.
class CallWait {
public:
    CallWait() = default;
    CallWait(const CallWait&) = delete;
    CallWait& operator=(const CallWait&) = delete;
    ~CallWait() { Hive::Instance().EndWait(); }
};

std::string FullPath(std::string_view path) {
    std::string full(kRoot);
    if (const auto below = TrimKeyPath(path); !below.empty()) {
        full += '\\';
        full += below;
    }
    return full;
}

}  // namespace

void SetRegistryWaitNotice(RegistryWaitNotice notice) {
    waitNotice = notice;
}

struct RegistryKey::Handle {
    Hive* hive;
    std::string path;
    Access access;
};

std::optional<RegistryKey> RegistryKey::Create(std::string_view path) {
    const CallWait wait;
    std::string full = FullPath(path);
    Hive* hive = Hive::Get(full);
    if (!hive || !hive->Writable()) return std::nullopt;
    if (!hive->KeyExists(full) && !hive->CreateKey(full)) return std::nullopt;
    return RegistryKey(std::make_unique<Handle>(Handle{hive, std::move(full), Access::ReadWrite}));
}

std::optional<RegistryKey> RegistryKey::Open(std::string_view path, Access access) {
    const CallWait wait;
    Hive* hive = Hive::Get();
    if (!hive || (access == Access::ReadWrite && !hive->Writable())) return std::nullopt;
    std::string full = FullPath(path);
    if (!hive->KeyExists(full)) return std::nullopt;
    return RegistryKey(std::make_unique<Handle>(Handle{hive, std::move(full), access}));
}

RegistryKey::RegistryKey(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
RegistryKey::RegistryKey(RegistryKey&& other) noexcept = default;
RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept = default;
RegistryKey::~RegistryKey() = default;

std::optional<RegistryValueInfo> RegistryKey::QueryValue(std::string_view name) const {
    const CallWait wait;
    Statement query = handle_->hive->Prepared(
        "SELECT type, length(data) FROM reg_value WHERE key = ?1 AND name = ?2");
    if (query) {
        query.BindText(1, handle_->path);
        query.BindText(2, name);
    }
    if (!Found(handle_->hive->db(), query)) return std::nullopt;
    return RegistryValueInfo{static_cast<RegistryType>(sqlite3_column_int64(query.get(), 0)),
                             static_cast<std::uint32_t>(sqlite3_column_int64(query.get(), 1))};
}

std::optional<std::string> RegistryKey::ReadValue(std::string_view name) const {
    const CallWait wait;
    Statement query =
        handle_->hive->Prepared("SELECT data FROM reg_value WHERE key = ?1 AND name = ?2");
    if (!query) return std::nullopt;
    query.BindText(1, handle_->path);
    query.BindText(2, name);
    if (sqlite3_step(query.get()) != SQLITE_ROW) return std::nullopt;
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(query.get(), 0));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(query.get(), 0));
    return bytes ? std::string(bytes, size) : std::string();
}

bool RegistryKey::SetValue(std::string_view name, RegistryType type, std::string_view data) {
    const CallWait wait;
    if (handle_->access != Access::ReadWrite || !handle_->hive->Writable()) return false;
    // On conflict the name keeps the spelling it was first written with, as in the registry.
    Statement upsert = handle_->hive->Prepared(
        "INSERT INTO reg_value (key, name, type, data) VALUES (?1, ?2, ?3, ?4)"
        " ON CONFLICT (key, name) DO UPDATE SET type = excluded.type,"
        " data = excluded.data");
    if (!upsert) return false;
    upsert.BindText(1, handle_->path);
    upsert.BindText(2, name);
    sqlite3_bind_int64(upsert.get(), 3, static_cast<sqlite3_int64>(type));
    // An empty blob must still be a blob: binding zero bytes by pointer would give NULL.
    if (data.empty()) {
        sqlite3_bind_zeroblob(upsert.get(), 4, 0);
    } else {
        sqlite3_bind_blob(upsert.get(), 4, data.data(), static_cast<int>(data.size()),
                          SQLITE_TRANSIENT);
    }
    return sqlite3_step(upsert.get()) == SQLITE_DONE;
}

bool RegistryKey::DeleteValue(std::string_view name) {
    const CallWait wait;
    if (handle_->access != Access::ReadWrite || !handle_->hive->Writable()) return false;
    Statement erase = handle_->hive->Prepared("DELETE FROM reg_value WHERE key = ?1 AND name = ?2");
    if (!erase) return false;
    erase.BindText(1, handle_->path);
    erase.BindText(2, name);
    return sqlite3_step(erase.get()) == SQLITE_DONE && sqlite3_changes(handle_->hive->db()) > 0;
}

}  // namespace tarvix
