#include "platform/store/StoreWriter.h"

#include "platform/base/Compat.h"
#include "platform/store/StoreFile.h"

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

const char* tableSql = "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

}  // namespace

StoreWriter::StoreWriter(std::string file, int busyWait)
    : path(std::move(file)), busyWaitMs(busyWait) {
    if (SMASH_THREADS) thread = std::thread([this] { Loop(); });
}

StoreWriter::~StoreWriter() {
    if (!SMASH_THREADS) {
        Close();
        return;
    }
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
    Close();
}

void StoreWriter::Start() {
    if (!SMASH_THREADS) {
        Commit();   // in line: the frame's batch lands before the next
        return;
    }
    {
        std::lock_guard lock(mutex);
        busy = true;
    }
    wake.notify_one();
}

bool StoreWriter::Idle() {
    std::lock_guard lock(mutex);
    return !busy;
}

void StoreWriter::Wait() {
    std::unique_lock lock(mutex);
    done.wait(lock, [this] { return !busy; });
}

void StoreWriter::Loop() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return busy || stopping; });
        if (!busy) return;  // a batch started before the stop is still committed
        lock.unlock();
        Commit();
        lock.lock();
        busy = false;
        done.notify_all();
    }
}

void StoreWriter::Commit() {
    outcome.code = SQLITE_OK;
    outcome.message.clear();
    if (!db && !Open()) return;
    bool ok = Exec("BEGIN IMMEDIATE");
    if (ok && batch.writeFormat) {
        static const std::string stamp = "PRAGMA user_version = " + std::to_string(storeFormatVersion);
        ok = Exec(tableSql) && Exec(stamp.c_str());
    }
    if (ok && !upsert) {
        ok = sqlite3_prepare_v2(db,
                                "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                -1, &upsert, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(db, "DELETE FROM entries WHERE key = ?1", -1, &erase, nullptr) == SQLITE_OK;
        if (!ok) Fail();
    }
    for (size_t i = 0; ok && i < batch.count; ++i) {
        const PendingWrite& w = batch.writes[i];
        sqlite3_stmt* stmt = w.erase ? erase : upsert;
        sqlite3_bind_text(stmt, 1, w.key.data(), int(w.key.size()), SQLITE_STATIC);
        if (!w.erase) {
            sqlite3_bind_int(stmt, 2, w.type);
            if (w.type == int(ValueType::Float)) sqlite3_bind_double(stmt, 3, w.real);
            else if (w.type == int(ValueType::Text)) sqlite3_bind_text(stmt, 3, w.text.data(), int(w.text.size()), SQLITE_STATIC);
            else sqlite3_bind_int64(stmt, 3, w.integer);
        }
        ok = Step(stmt);
    }
    if (ok) ok = Exec("COMMIT");
    if (ok) return;
    // Start again from a fresh connection: one opened while the file was read-only stays so.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    Close();
}

// A spell in which the file was read-only leaves its -wal and -shm files made then as read-only as
// it was, and SQLite cannot write through them even once the file is writable again.
void StoreWriter::MatchSideFiles() {
    struct stat file{};
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return;
    const bool known = fstat(fd, &file) == 0;
    close(fd);
    if (!known) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = path + suffix;
        const int sideFd = open(side.c_str(), O_RDWR | O_CLOEXEC);
        if (sideFd >= 0) close(sideFd);
        else if (errno == EACCES) chmod(side.c_str(), file.st_mode & 0777);
    }
}

bool StoreWriter::Open() {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);  // else the open says why
    MatchSideFiles();
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        if (db) Fail();
        else outcome = {SQLITE_NOMEM, "out of memory"};
        Close();
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyWaitMs);
    // WAL with NORMAL sync: a commit costs no flush, and what a commit wrote survives the process.
    if (Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL")) return true;
    Close();
    return false;
}

void StoreWriter::Close() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    upsert = erase = nullptr;
    sqlite3_close(db);
    db = nullptr;
}

bool StoreWriter::Exec(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Fail();
    return false;
}

bool StoreWriter::Step(sqlite3_stmt* stmt) {
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    if (!ok) Fail();
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

void StoreWriter::Fail() {
    if (outcome.code != SQLITE_OK) return;  // the first failure is the cause
    outcome.code = sqlite3_extended_errcode(db);
    outcome.message = sqlite3_errmsg(db);
    if (outcome.code == SQLITE_OK) outcome.code = SQLITE_ERROR;
}
