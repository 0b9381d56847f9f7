/*
 * Holds typed values in a map and commits the changed ones to an SQLite file through a
 * StoreWriter. Load fills the table and sets the mode, which decides whether this run commits.
 * Writes and deletions change an entry and list it in dirty; CommitFrame or Flush then calls Hand,
 * which copies the list into the writer's batch and starts it. Collect reads the outcome later,
 * and Landed lists failed writes again. Of two tied stores the leader owns the writer and drives
 * both, so the follower's commits go through it.
 */
#include "platform/store/KeyValueFile.h"

#include "platform/base/Compat.h"
#include "platform/base/Log.h"
#include "platform/store/CommitTrace.h"
#include "platform/store/StoreWriter.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <sys/statvfs.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string AsideName(const std::string& file) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string name = file + ".corrupt-" + stamp;
    std::error_code ec;
    // Two files set aside within one second share the stamp, so the second gets "-2" and the next
    // "-3". An error in the check reads as "does not exist" and ends the loop.
    for (int n = 2; fs::exists(name, ec); ++n) name = file + ".corrupt-" + stamp + "-" + std::to_string(n);
    return name;
}

std::string KindName(int type) {
    switch (ValueType(type)) {
    case ValueType::Int: return "integer";
    case ValueType::Bool: return "boolean";
    case ValueType::Float: return "real number";
    case ValueType::Text: return "text";
    }
    return "value of unknown kind " + std::to_string(type);
}

std::string WithArticle(const std::string& kind) { return (kind[0] == 'i' ? "an " : "a ") + kind; }

// The store's type number and SQLite's storage class must agree: a Float row held as
// SQLITE_INTEGER is unreadable. A number outside ValueType gives false too, so Replay's switch
// needs no default.
bool Readable(int type, int storage) {
    switch (ValueType(type)) {
    case ValueType::Int:
    case ValueType::Bool: return storage == SQLITE_INTEGER;
    case ValueType::Float: return storage == SQLITE_FLOAT;
    case ValueType::Text: return storage == SQLITE_TEXT;
    }
    return false;
}

// A full disk also shows as an I/O error, where SQLite cannot size its index file (-shm).
bool DiskNearlyFull(const std::string& file) {
    struct statvfs disk{};
    const std::string folder = fs::path(file).parent_path().string();
    // A bare file name has no parent folder, so "." is asked instead. With 4096-byte blocks, 255
    // free ones (1,044,480 bytes) count as nearly full and 256 (1,048,576) do not. A failed
    // statvfs counts as not full.
    return statvfs(folder.empty() ? "." : folder.c_str(), &disk) == 0 && disk.f_bavail * disk.f_frsize < (1u << 20);
}

const char* inMemoryOnly = "; it is left as it is, and this run keeps its values in memory only";

}  // namespace

KeyValueFile::KeyValueFile(std::string file, std::string name, Log& logTo, StoreSettings options)
    : path(std::move(file)), label(std::move(name)), log(logTo), settings(options) {
    if (path.empty()) return;
    dirty.reserve(32);
    Load();
    // Load runs first so that the values can still be read in a run that may not write. KeepAside
    // checks mayWrite itself, since it would rename the file before this line is reached.
    if (mode == Mode::Writing && !settings.mayWrite) mode = Mode::HeldBack;
    foldPending = foldPending && mode == Mode::Writing;
}

KeyValueFile::~KeyValueFile() {
    if (mode == Mode::Memory) return;
    // The last commit needs the tie intact, so it comes before the pointers are cut. They must be
    // cut after it, or the other store would later call into a destroyed one.
    Flush();
    // The other of a tied pair stays unwritten from here: alone, it would commit without this one.
    if (follower) {
        follower->leader = nullptr;
        follower->mode = Mode::HeldBack;
    }
    if (leader) {
        leader->follower = nullptr;
        leader->mode = Mode::HeldBack;
    }
    // A follower's write that its leader's file carries reaches this file at the next start.
    std::vector<const std::string*> lost, carried;
    for (const Table::iterator it : dirty) (it->second.carried ? carried : lost).push_back(&it->first);
    const auto listed = [](const std::vector<const std::string*>& keys) {
        std::string text = std::to_string(keys.size()) + (keys.size() == 1 ? " change was" : " changes were");
        std::string names;
        for (size_t i = 0; i < keys.size() && i < 12; ++i) names += (i ? ", " : "") + *keys[i];
        if (keys.size() > 12) names += ", ...";
        return text + " " + "(" + names + ")";
    };
    if (!carried.empty()) {
        std::string text = listed(carried);
        // The phrase goes in before the first " (", which opens the list of names, since the count
        // ahead of it holds no parenthesis: "1 change was (KEY)" becomes "1 change was kept in the
        // ... (KEY)".
        text.insert(text.find(" ("), " kept in the " + leaderLabel + " store's file, and reach this one at the next start");
        log.Info(Name() + ": " + text);
    }
    if (!lost.empty()) {
        std::string text = listed(lost);
        text.insert(text.find(" ("), " not saved");
        log.Error(Name() + ": " + text);
    }
}

std::string KeyValueFile::Name() const { return label + " store '" + path + "'"; }

// ---- opening

void KeyValueFile::Load() {
    LoadedFile file = LoadStoreFile(path, settings.busyWaitMs, settings.vfs);
    switch (file.state) {
    case FileState::Missing:
        mode = Mode::Writing;
        // HasPending counts this flag, so the first commit is due even when the program has
        // written no value.
        formatPending = true;
        return;
    case FileState::Ours:
        for (StoredRow& row : file.rows) {
            Entry& e = table[std::move(row.key)];
            e.type = row.type;
            e.present = true;
            // An unreadable value stays present: Has finds it, the reads return none, and a write
            // replaces it even with an equal value, because Write compares only readable entries.
            e.readable = Readable(row.type, row.storage);
            e.integer = row.integer;
            e.real = row.real;
            e.text = std::move(row.text);
        }
        if (file.version > storeFormatVersion) {
            log.Warning(Name() + " is of a newer format (" + std::to_string(file.version) + ", this version writes " +
                        std::to_string(storeFormatVersion) + "); its values are read, and this run saves nothing into it");
            mode = Mode::HeldBack;
            return;
        }
        mode = Mode::Writing;
        formatPending = file.version < storeFormatVersion;  // migrated at the first commit
        tiedRows = std::move(file.tied);
        foldPending = file.logged;  // at the first commit, which comes at once (see Tie, CommitFrame)
        return;
    case FileState::Damaged: KeepAside(file); return;
    case FileState::Foreign: log.Error(Name() + " is not a store (" + file.reason + ")" + inMemoryOnly); break;
    case FileState::Locked:
        log.Error(Name() + " is locked by another program (waited " + std::to_string(settings.busyWaitMs) +
                  " ms); it is left as it is, and this run starts without its values and saves nothing into it");
        break;
    case FileState::Unreadable:
        log.Error(Name() + " cannot be read (" + file.reason +
                  "); it is left as it is, and this run starts without its values and saves nothing into it");
        break;
    case FileState::Newer:
        log.Error(Name() + " is of a newer format (" + std::to_string(file.version) + ") that this version cannot read (" +
                  file.reason + ")" + inMemoryOnly);
        break;
    }
    mode = Mode::HeldBack;
}

void KeyValueFile::KeepAside(const LoadedFile& file) {
    const std::string damaged = Name() + " is unusable (" + file.reason + ")";
    // Set before anything can fail, so each early return leaves the store unable to write. Writing
    // is restored only at the end, once the damaged file and its companions are out of the way.
    mode = Mode::HeldBack;
    if (!settings.mayWrite) {
        log.Error(damaged + "; another copy of the program uses its folder" + inMemoryOnly);
        return;
    }
    const std::string aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        log.Error(damaged + " and could not be kept aside (" + ec.message() + ")" + inMemoryOnly);
        return;
    }
    keptAside = aside;
    // Its log and index go with it: left here, they would be read into the fresh file.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            log.Error(damaged + "; kept it as '" + aside + "', but '" + path + suffix + "' could not be moved (" +
                      ec.message() + "), so this run keeps its values in memory only");
            return;
        }
    }
    log.Error(damaged + "; kept it as '" + aside + "' and started a fresh one");
    mode = Mode::Writing;
    formatPending = true;
}

// ---- values

bool KeyValueFile::FirstReport(std::string_view key) const {
    // The set is shared by the kinds of problem: a key already named for a wrong type gets no
    // second line for a refused NaN.
    if (reportedKeys.find(key) != reportedKeys.end()) return false;
    reportedKeys.emplace(key);
    return true;
}

void KeyValueFile::Report(std::string_view key, std::string_view problem) const {
    log.Warning(label + " store: '" + std::string(key) + "' " + std::string(problem));
}

const KeyValueFile::Entry* KeyValueFile::Find(std::string_view key, ValueType type) const {
    const auto it = table.find(key);
    if (it == table.end() || !it->second.present) return nullptr;
    const Entry& e = it->second;
    if (e.type == int(type) && e.readable) return &e;
    if (FirstReport(key))
        Report(key, e.type != int(type)
                        ? "holds " + WithArticle(KindName(e.type)) + ", not " + WithArticle(KindName(int(type))) +
                              "; read as the default"
                        : "holds no readable " + KindName(e.type) + "; read as the default");
    return nullptr;
}

std::optional<int64_t> KeyValueFile::ReadInt(std::string_view key, ValueType type) const {
    const Entry* e = Find(key, type);
    return e ? std::optional(e->integer) : std::nullopt;
}

std::optional<double> KeyValueFile::ReadFloat(std::string_view key) const {
    const Entry* e = Find(key, ValueType::Float);
    return e ? std::optional(e->real) : std::nullopt;
}

std::optional<std::string_view> KeyValueFile::ReadText(std::string_view key) const {
    const Entry* e = Find(key, ValueType::Text);
    return e ? std::optional<std::string_view>(e->text) : std::nullopt;
}

bool KeyValueFile::Has(std::string_view key) const {
    const auto it = table.find(key);
    return it != table.end() && it->second.present;
}

void KeyValueFile::Reserve(std::string_view key) {
    if (table.find(key) == table.end()) table.emplace(std::string(key), Entry{});
    // MarkDirty lists an entry at most once, so room for the whole table is enough until a key
    // that was not reserved is added.
    dirty.reserve(table.size());
}

template <class Same>
void KeyValueFile::Write(std::string_view key, ValueType type, const Same& same, const auto& set) {
    auto it = table.find(key);
    // Inserting into a std::map leaves its iterators valid, and entries are marked absent instead
    // of being erased. The iterators kept in dirty depend on both.
    if (it == table.end()) it = table.emplace(std::string(key), Entry{}).first;
    Entry& e = it->second;
    // Writing what is held already changes nothing, and leaves nothing to save.
    if (e.present && e.readable && e.type == int(type) && same(e)) return;
    // The leader's file may hold the earlier value of this key, but not the one about to be set,
    // so the entry no longer counts as kept there.
    e.carried = false;
    e.type = int(type);
    e.present = true;
    e.readable = true;
    set(e);
    MarkDirty(it);
}

void KeyValueFile::WriteInt(std::string_view key, ValueType type, int64_t value) {
    Write(key, type, [&](const Entry& e) { return e.integer == value; }, [&](Entry& e) { e.integer = value; });
}

void KeyValueFile::WriteFloat(std::string_view key, double value) {
    if (std::isnan(value)) {
        if (FirstReport(key)) Report(key, "not written: NaN is not a number the store keeps");
        return;
    }
    // Comparing bits tells -0.0 from 0.0, which == calls equal, so changing one into the other is
    // saved. NaN has been turned away above.
    Write(key, ValueType::Float, [&](const Entry& e) { return std::bit_cast<uint64_t>(e.real) == std::bit_cast<uint64_t>(value); },
          [&](Entry& e) { e.real = value; });
}

void KeyValueFile::WriteText(std::string_view key, std::string_view value) {
    Write(key, ValueType::Text, [&](const Entry& e) { return e.text == value; }, [&](Entry& e) { e.text.assign(value); });
}

void KeyValueFile::Delete(std::string_view key) {
    const auto it = table.find(key);
    // A key that is missing, already deleted or merely reserved gives nothing to commit. Otherwise
    // the entry stays in the table, since Fill reads the key of the deletion from it.
    if (it == table.end() || !it->second.present) return;
    it->second.present = false;
    it->second.carried = false;
    MarkDirty(it);
}

void KeyValueFile::DeleteAll() {
    for (auto it = table.begin(); it != table.end(); ++it)
        if (it->second.present) {
            it->second.present = false;
            it->second.carried = false;
            MarkDirty(it);
        }
}

void KeyValueFile::MarkDirty(Table::iterator it) {
    // The flag keeps an entry in the list once: three writes to a key within a frame make one
    // pending write with the last value. A HeldBack store lists its changes too, so that the
    // destructor can name them as not saved.
    if (mode == Mode::Memory || it->second.dirty) return;
    it->second.dirty = true;
    dirty.push_back(it);
}

// ---- committing

void KeyValueFile::Tie(KeyValueFile& other) {
    if (mode == Mode::Memory || other.mode == Mode::Memory || &other == this) return;
    follower = &other;
    other.leader = this;
    other.leaderLabel = label;
    // Replayed before the trace's opening line is built, so that line shows the follower's values
    // as they stand after the replay. Rows that change something become pending in the follower.
    for (const StoredRow& row : tiedRows) other.Replay(row);
    tiedRows = {};
    if (settings.traceFd >= 0) {
        trace = std::make_unique<CommitTrace>(settings.traceFd);
        trace->Begin("open", frames);
        for (const KeyValueFile* store : {this, &other}) {
            trace->Store(store->label);
            for (const auto& [key, e] : store->table)
                if (e.present) trace->Value(key, e.type, e.integer, e.real, e.text);
        }
        trace->End();
    }
    if (mode == other.mode) {
        // A run that only reads still folds a killed run's log into the files, at open.
        if (mode == Mode::Writing && (foldPending || other.foldPending)) Hand();
        return;
    }
    // The modes differ and neither is Memory, so exactly one store is Writing; that one is held
    // back to match the other.
    KeyValueFile& held = mode == Mode::Writing ? *this : other;
    const KeyValueFile& unwritable = mode == Mode::Writing ? other : *this;
    held.mode = Mode::HeldBack;
    held.foldPending = false;
    log.Error(held.Name() + " saves nothing either in this run: its progress goes together with that of the " +
              unwritable.label + " store, which cannot be written");
}

// A write of the follower's that the leader's file kept: made again, so that a frame cut off
// between the two files' commits lands whole. Writing what the file holds already changes nothing.
void KeyValueFile::Replay(const StoredRow& row) {
    if (row.type == 0) return Delete(row.key);
    if (!Readable(row.type, row.storage)) return;
    switch (ValueType(row.type)) {
    case ValueType::Int:
    case ValueType::Bool: return WriteInt(row.key, ValueType(row.type), row.integer);
    case ValueType::Float: return WriteFloat(row.key, row.real);
    case ValueType::Text: return WriteText(row.key, row.text);
    }
}

void KeyValueFile::CommitFrame(double realTime) {
    now = realTime;
    if (follower) follower->now = realTime;
    if (mode != Mode::Writing || leader) return;  // a tied follower is committed by its leader
    ++frames;
    if (inFlight) {
        if (!writer->Idle()) {
            // Still committing: this frame's writes go with the next batch.
            if (trace && (HasPending() || (follower && follower->HasPending()))) trace->Begin("hold", frames), trace->End();
            return;
        }
        // Collected before the pending check below, because a failed batch puts its writes back
        // into dirty.
        Collect();
    }
    TellBoth(false);
    if (!HasPending() && !(follower && follower->HasPending())) return;
    // The wait holds back new writes as well as failed ones. With retrySeconds at 2, a failure
    // collected at 10 sets retryAt to 12: a frame at 11.9 holds, one at 12 commits.
    if (now < retryAt) {
        if (trace) trace->Begin("hold", frames), trace->End();
        return;
    }
    Hand();
}

bool KeyValueFile::Flush() {
    if (leader) {
        leader->Flush();
        return dirty.empty();
    }
    if (mode != Mode::Writing) return dirty.empty();
    // A batch in flight is finished and collected before another is filled. If it failed, its
    // writes are pending again and the next block tries them at once, without regard to retryAt.
    if (inFlight) {
        writer->Wait();
        Collect();
    }
    if (HasPending() || (follower && follower->HasPending())) {
        Hand();
        writer->Wait();
        Collect();
    }
    TellBoth(true);  // a wait for the outcome says where saving stands, whatever the clock
    return !HasPending() && !(follower && follower->HasPending());
}

void KeyValueFile::WaitForWriter() {
    if (leader) return leader->WaitForWriter();
    // inFlight stays set, so the next CommitFrame or Flush still collects the outcome.
    if (inFlight) writer->Wait();
}

void KeyValueFile::Hand() {
    // The writer is made once, with the follower's path as it stands at that moment, so Tie has to
    // come before the first commit.
    if (!writer)
        writer = std::make_unique<StoreWriter>(path, settings.busyWaitMs, follower ? follower->path : std::string(),
                                               settings.beforeCommit, settings.vfs);
    Fill(writer->Batch(0));
    if (follower) follower->Fill(writer->Batch(1));
    // Before the commit starts: a kill from here on may leave what the line says in the files.
    if (trace) {
        trace->Begin("commit", frames);
        trace->Store(label);
        TraceBatch(writer->Batch(0));
        if (follower) trace->Store(follower->label), TraceBatch(writer->Batch(1));
        trace->End();
    }
    writer->Start();
    inFlight = true;
    if (settings.waitForCommit) writer->Wait();
}

// Copies the pending entries into the writer's batch, reusing its strings, so a frame end
// allocates nothing once the batch has grown to the frame's usual writes.
void KeyValueFile::Fill(CommitBatch& batch) {
    batch.count = 0;
    for (const Table::iterator it : dirty) {
        // The vector never shrinks; count says how much of it is current. After a batch of 5 and
        // then one of 2, slots 2 to 4 still hold old writes, so readers must stop at count.
        if (batch.count == batch.writes.size()) batch.writes.emplace_back();
        PendingWrite& w = batch.writes[batch.count++];
        Entry& e = it->second;
        w.key.assign(it->first);
        w.type = e.type;
        w.erase = !e.present;
        w.integer = e.integer;
        w.real = e.real;
        if (e.type == int(ValueType::Text)) w.text.assign(e.text);
        // Cleared at the hand-over, so that a write made while the commit runs lists the entry
        // again for the next batch.
        e.dirty = false;
    }
    dirty.clear();
    // The flags are copied but not cleared: Landed clears them once the commit is in, so a failed
    // one asks for the same work again.
    batch.writeFormat = formatPending;
    batch.fold = foldPending;
}

void KeyValueFile::TraceBatch(const CommitBatch& batch) {
    for (size_t i = 0; i < batch.count; ++i) {
        const PendingWrite& w = batch.writes[i];
        trace->Value(w.key, w.erase ? 0 : w.type, w.integer, w.real, w.text);
    }
}

void KeyValueFile::Collect() {
    inFlight = false;
    // The leader's result is needed first, as the follower's Landed takes it as carried. In the
    // follower's line the call stands left of the ||: the other way round, a failed leader would
    // skip it, and the follower's writes would drop out of dirty unsaved.
    bool failed = !Landed(writer->Outcome(0), writer->Batch(0));
    // The leader's commit, once in, carries the follower's batch in its tied_writes.
    if (follower) failed = !follower->Landed(writer->Outcome(1), writer->Batch(1), !failed) || failed;
    // One clock for both: neither is tried again before the other.
    retryAt = failed ? now + settings.retrySeconds : 0;
}

void KeyValueFile::TellBoth(bool whateverTheClock) {
    Tell(whateverTheClock);
    if (follower) follower->Tell(whateverTheClock);
}

// False when the batch did not land; what it held is pending again.
bool KeyValueFile::Landed(const CommitOutcome& outcome, const CommitBatch& batch, bool carried) {
    // A batch with writes that was not tried passes this line and becomes pending again below, but
    // without a failure report, since it has no error of its own.
    if (!outcome.tried && batch.count == 0 && !batch.writeFormat) return true;  // nothing of it to commit
    if (outcome.tried && outcome.code == SQLITE_OK) {
        if (batch.writeFormat) formatPending = false;
        if (batch.fold) foldPending = false;
        failing = 0;
        return true;
    }
    // Memory already holds the newest values; what failed is simply pending again.
    for (size_t i = 0; i < batch.count; ++i) {
        const auto it = table.find(batch.writes[i].key);
        if (it == table.end()) continue;
        // If 5 was handed over and 7 written during the commit, the entry is dirty again and the
        // leader's file holds only the 5, so it is not marked as carried.
        if (carried && !it->second.dirty) it->second.carried = true;  // unchanged since: the carried value is its own
        MarkDirty(it);
    }
    if (outcome.tried) ReportFailure(outcome.code, outcome.message);
    return false;
}

void KeyValueFile::ReportFailure(int code, const std::string& message) {
    Failure kind = Broken;
    std::string text;
    // The low byte of an extended SQLite code is its primary code: SQLITE_IOERR_WRITE, 778, gives
    // 10, SQLITE_IOERR. The disk is looked at only for that code, and a nearly full one is then
    // handled as SQLITE_FULL.
    if ((code & 0xff) == SQLITE_IOERR && DiskNearlyFull(path)) code = SQLITE_FULL;
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        kind = Busy;
        text = " is locked by another program; progress cannot be saved now: it is kept in memory and saved once the "
               "file is free";
        break;
    case SQLITE_FULL:
        kind = Full;
        text = " cannot be written: the disk is full; progress cannot be saved now: it is kept in memory and saved when "
               "there is room";
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH: kind = ReadOnly; [[fallthrough]];
    default:
        text = " cannot be written (" + message +
               "); progress cannot be saved now: it is kept in memory and saved when writing works again";
    }
    // Only recorded here; Tell decides whether and when it becomes a log line.
    failing = kind;
    failingText = std::move(text);
}

// Says where saving stands when that changed since it was last said: at once the first time,
// then at most once every reportSeconds, so that a disk whose commits now and then squeeze through
// is not a line per attempt; a change within the wait is said when it is up, if it still holds.
void KeyValueFile::Tell(bool whateverTheClock) {
    // Each kind of failure is one bit, said once until saving works again. After Busy (1) is said,
    // Full (2) is new and makes saidFailures 3; a return to Busy is then silent. A landed commit
    // is announced only if a failure was, and resets the bits to 0.
    if (failing ? (saidFailures & failing) != 0 : saidFailures == 0) return;
    if (saidAny && !whateverTheClock && now < lastSaidAt + settings.reportSeconds) return;
    if (failing) {
        log.Error(Name() + failingText);
        saidFailures |= failing;
    } else {
        log.Info(Name() + " is saved again; nothing was lost");
        saidFailures = 0;
    }
    // Without this flag, lastSaidAt's initial 0 would count as a line already said, and a failure
    // early in the run would wait for reportSeconds.
    saidAny = true;
    lastSaidAt = now;
}
