#pragma once
// Commits a store's batches of writes on a thread of its own, one transaction per batch, so the
// frame that made them never waits for SQLite or the disk. The owner fills the batch only while
// the writer is idle and reads the outcome only then; a batch lands whole or not at all.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

struct PendingWrite {
    std::string key;
    int type = 0;                 // ValueType
    bool erase = false;           // a deletion
    int64_t integer = 0;
    double real = 0;
    std::string text;
};

struct CommitBatch {
    std::vector<PendingWrite> writes;  // the first `count`; the rest keep their strings' room for later
    size_t count = 0;
    bool writeFormat = false;          // make the table and stamp the format version
};

struct CommitOutcome {
    int code = 0;                 // SQLite's extended result code; 0 when committed
    std::string message;
};

class StoreWriter {
public:
    StoreWriter(std::string path, int busyWaitMs);
    ~StoreWriter();  // waits for the batch in flight
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    CommitBatch& Batch() { return batch; }               // only while idle
    const CommitOutcome& Outcome() const { return outcome; }  // of the last batch, only while idle
    void Start();                                        // commits the batch
    bool Idle();
    void Wait();                                         // until idle

private:
    void Loop();
    void Commit();
    bool Open();
    void MatchSideFiles();
    void Close();
    bool Exec(const char* sql);
    bool Step(sqlite3_stmt* stmt);
    void Fail();

    const std::string path;
    const int busyWaitMs;
    CommitBatch batch;
    CommitOutcome outcome;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;

    std::mutex mutex;
    std::condition_variable wake, done;
    bool busy = false;
    bool stopping = false;
    std::thread thread;                                  // started once the rest is ready; none without threads
};
