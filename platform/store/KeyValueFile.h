#pragma once
// A table of typed values by key, held in memory and kept in one SQLite file.
// - A read is a lookup in memory; a write changes memory at once and is pending until the end of
//   the frame, when the frame's writes are committed as one transaction on the store's own thread.
// - A commit that fails (locked, read-only, disk full, I/O error) keeps the values in memory and
//   pending; they are tried again every retrySeconds and, at the latest, when the store closes,
//   which names what stayed unsaved (a tied follower's writes that its leader's file carries are
//   named as kept there). An I/O error on a disk with under 1 MiB free is said as a full disk. Saving stopping is said once, and working again once; while
//   commits fail now and then, at most one such line every reportSeconds.
// - Only a file that is not a database, is malformed, or whose `entries` is not the store's table
//   is kept aside (renamed, never deleted). A file that cannot be read now, of other tables, or of
//   a newer format is left as it is, and this run does not write into it.
// What a store keeps: 64-bit signed integers, booleans, real numbers (not NaN), byte texts.

#include "platform/store/StoreFile.h"
#include "platform/store/StoreSettings.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class CommitTrace;
class Log;
class StoreWriter;
struct CommitBatch;
struct CommitOutcome;

class KeyValueFile {
public:
    // An empty path keeps the values in memory only.
    KeyValueFile(std::string path, std::string label, Log& log, StoreSettings settings = {});
    ~KeyValueFile();  // commits what is pending and names what could not be saved
    KeyValueFile(const KeyValueFile&) = delete;
    KeyValueFile& operator=(const KeyValueFile&) = delete;

    // A key held with another type, or whose stored value is unreadable, reads as none (logged once).
    std::optional<int64_t> ReadInt(std::string_view key, ValueType type) const;
    std::optional<double> ReadFloat(std::string_view key) const;
    std::optional<std::string_view> ReadText(std::string_view key) const;  // valid until the next write
    void WriteInt(std::string_view key, ValueType type, int64_t value);
    void WriteFloat(std::string_view key, double value);  // NaN is refused, with a line
    void WriteText(std::string_view key, std::string_view value);
    bool Has(std::string_view key) const;
    // Makes room for a key the program will write, so that its first write costs no allocation.
    // The key stays absent until then.
    void Reserve(std::string_view key);
    void Delete(std::string_view key);
    void DeleteAll();

    // Ties the follower's commits to this store's, for good: the writes of one frame to both land
    // together or not at all, across kills too (see StoreWriter), and while either cannot be
    // written, neither is. The follower's writes of an interrupted frame that this file kept are
    // replayed into it first. Then only this store's CommitFrame and Flush commit, for both.
    void Tie(KeyValueFile& follower);

    void CommitFrame(double realTime);  // at the end of each frame
    bool Flush();                       // commits now and waits; true when nothing is left pending
    // Waits for the commit in flight without reading its outcome, as if the frame had lasted that
    // long: for a caller that steps real time faster than the disk and needs the same lines each run.
    void WaitForWriter();
    size_t PendingCount() const { return dirty.size(); }
    bool WritesFile() const { return mode == Mode::Writing; }

    // True the first time a problem with this key is to be reported: one line per key, not per read.
    bool FirstReport(std::string_view key) const;
    void Report(std::string_view key, std::string_view problem) const;

    const std::string& Path() const { return path; }
    const std::string& KeptAsidePath() const { return keptAside; }  // empty unless a damaged file was found

private:
    struct Entry {
        int type = 0;             // ValueType; other numbers come from another format
        bool present = false;     // false once deleted: kept so that the deletion is committed
        bool readable = true;     // the stored value is of the kind its type says
        bool dirty = false;
        bool carried = false;     // a follower's value kept in its leader's tied_writes (see Tie), not yet in its own file
        int64_t integer = 0;
        double real = 0;
        std::string text;
    };
    using Table = std::map<std::string, Entry, std::less<>>;
    enum class Mode { Memory, Writing, HeldBack };
    enum Failure : unsigned { Busy = 1, Full = 2, ReadOnly = 4, Broken = 8 };

    void Load();
    void KeepAside(const LoadedFile& file);
    const Entry* Find(std::string_view key, ValueType type) const;
    template <class Same>
    void Write(std::string_view key, ValueType type, const Same& same, const auto& set);
    void MarkDirty(Table::iterator it);
    void Replay(const StoredRow& row);
    bool HasPending() const { return !dirty.empty() || formatPending || foldPending; }
    void Hand();
    void Fill(CommitBatch& batch);
    void TraceBatch(const CommitBatch& batch);
    void Collect();
    bool Landed(const CommitOutcome& outcome, const CommitBatch& batch, bool carried = false);
    void ReportFailure(int code, const std::string& message);
    void Tell(bool whateverTheClock);
    void TellBoth(bool whateverTheClock);
    std::string Name() const;

    const std::string path;
    const std::string label;
    Log& log;
    const StoreSettings settings;
    Mode mode = Mode::Memory;
    std::string keptAside;
    Table table;
    std::vector<Table::iterator> dirty;  // entries changed since they were last handed to the writer
    bool formatPending = false;          // the file still needs the table or the version stamp
    bool foldPending = false;            // its log holds commits a writer has not folded into it yet
    std::vector<StoredRow> tiedRows;     // read from the file, for the store tied to this one
    KeyValueFile* follower = nullptr;    // commits with this store (Tie)
    KeyValueFile* leader = nullptr;      // the store this one commits with
    std::string leaderLabel;             // its label, for the line at close
    std::unique_ptr<StoreWriter> writer;
    std::unique_ptr<CommitTrace> trace;  // a leader's, when settings ask for one
    uint64_t frames = 0;                 // CommitFrame calls, for the trace
    bool inFlight = false;
    double now = 0;
    double retryAt = 0;
    unsigned failing = 0;                // the Failure of the last commit; 0 when it landed
    std::string failingText;             // its line
    unsigned saidFailures = 0;           // the failures said since saving stopped; 0 once said to work
    bool saidAny = false;
    double lastSaidAt = 0;
    mutable std::set<std::string, std::less<>> reportedKeys;
};
