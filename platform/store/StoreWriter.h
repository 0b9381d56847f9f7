#pragma once
// Commits a store's batches of writes on a thread of its own, one transaction per batch, so the
// frame that made them never waits for SQLite or the disk. The owner fills the batches only while
// the writer is idle and reads the outcomes only then; a batch lands whole or not at all.
//
// A writer may commit two files, a leader and a follower, whose batches of one frame land together
// or not at all, across kills too. Each file keeps its own log (WAL), and SQLite makes a
// transaction atomic across files only without one, so the leader's transaction also writes the
// follower's batch into its table `tied_writes`, in place of the last one there; only then is the
// follower's own transaction made. Once the leader's commit is in, the follower's writes are in
// one of the two files whatever happens next, and the next open replays them (KeyValueFile::Tie);
// before it, neither file has any of the frame. A replay of writes already made changes nothing.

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
    bool writeFormat = false;          // make the tables and stamp the format version
    bool fold = false;                 // open the file even with nothing to write, which folds its log into it
};

struct CommitOutcome {
    bool tried = false;           // false: the leader's commit failed first, and nothing of this file was tried
    int code = 0;                 // SQLite's extended result code; 0 when committed
    std::string message;
};

class StoreWriter {
public:
    // An empty follower commits one file. beforeCommit, when set, is called on the writer's
    // thread just before each COMMIT with the file's place (0 the leader): where a test stops
    // the process to see what a kill there leaves, or fails the commit with the SQLite result
    // code it returns (0 commits). vfs names the SQLite VFS to write through; null is the system's own.
    StoreWriter(std::string path, int busyWaitMs, std::string followerPath = {}, int (*beforeCommit)(int) = nullptr,
                const char* vfs = nullptr);
    ~StoreWriter();  // waits for the batch in flight
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    CommitBatch& Batch(size_t file = 0) { return files[file].batch; }                    // only while idle
    const CommitOutcome& Outcome(size_t file = 0) const { return files[file].outcome; }  // of the last batch, only while idle
    void Start();                                        // commits the batches
    bool Idle();
    void Wait();                                         // until idle

private:
    struct File {
        std::string path;
        CommitBatch batch;
        CommitOutcome outcome;
        sqlite3* db = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* erase = nullptr;
        sqlite3_stmt* tie = nullptr;      // into tied_writes
    };

    void Loop();
    void Commit();
    bool CommitFile(int place, const CommitBatch* tied);
    bool Open(File& f);
    void MatchSideFiles(const std::string& path);
    void Close(File& f);
    bool Exec(File& f, const char* sql);
    bool Step(File& f, sqlite3_stmt* stmt);
    void Fail(File& f);

    const int busyWaitMs;
    int (*const beforeCommit)(int);
    const char* const vfs;
    File files[2];
    const size_t fileCount;

    std::mutex mutex;
    std::condition_variable wake, done;
    bool busy = false;
    bool stopping = false;
    std::thread thread;                                  // started once the rest is ready; none without threads
};
