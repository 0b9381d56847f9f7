/*
 * Puts a layer between SQLite and the system's default VFS that can make a chosen kind of file
 * call fail on demand. Open places a wrapper in front of the system's file and gives SQLite a
 * method table whose functions forward to that inner file. The calls that can be failed ask Fault
 * first, which counts them by kind and compares the count with what Arm has set. Register has to
 * run before a database is opened through this VFS, and the armed fault is shared by the whole
 * process, not held per connection.
 */
#include "tests/platform/store/FaultyVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace FaultyVfs {

namespace {

// Calls of each kind since the last Arm. These and the arming values are atomic because SQLite may
// do its file work on another thread than the one that arms or reads them.
std::atomic<int> calls[size_t(Op::Count)];
std::atomic<int> faults{0};
// -1 matches no Op, so nothing fails until Arm is called.
std::atomic<int> armedOp{-1};
std::atomic<int> armedNth{0};
std::atomic<bool> armedPersistent{false};
std::atomic<int> armedCode{0};

// Null until Register has run, which also serves as its mark that the work is done.
sqlite3_vfs* real = nullptr;
sqlite3_vfs vfs;

// The code SQLite's own layer would give for such a failure, used when Arm was given no code.
int OwnError(Op op) {
    switch (op) {
    case Op::Open: return SQLITE_CANTOPEN;
    case Op::Read: return SQLITE_IOERR_READ;
    case Op::Write: return SQLITE_IOERR_WRITE;
    case Op::Sync: return SQLITE_IOERR_FSYNC;
    case Op::Lock: return SQLITE_IOERR_LOCK;
    case Op::ShmLock: return SQLITE_IOERR_SHMLOCK;
    case Op::ShmMap: return SQLITE_IOERR_SHMMAP;
    case Op::Truncate: return SQLITE_IOERR_TRUNCATE;
    case Op::FileSize: return SQLITE_IOERR_FSTAT;
    case Op::Delete: return SQLITE_IOERR_DELETE;
    case Op::Access: return SQLITE_IOERR_ACCESS;
    case Op::Count: break;
    }
    return SQLITE_IOERR;
}

// The result code this call fails with, or SQLITE_OK when it goes through.
int Fault(Op op) {
    // Counted before the armed kind is looked at, so Calls also works for kinds that are not
    // armed. The first call gets 1, so nth counts from one.
    const int n = ++calls[size_t(op)];
    if (armedOp != int(op)) return SQLITE_OK;
    // With nth = 3, a single fault hits call 3 only, while a persistent one hits 3, 4, 5 and so on
    // until Disarm or the next Arm.
    if (n != armedNth && !(armedPersistent && n > armedNth)) return SQLITE_OK;
    ++faults;
    return armedCode ? armedCode.load() : OwnError(op);
}

// SQLite sees only the base and hands back a pointer to it, which Inner casts to File; base must
// therefore stay the first member.
struct File {
    sqlite3_file base;
    sqlite3_file* inner;  // the system's file, just after this struct
};

sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

int Close(sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); }

int Read(sqlite3_file* f, void* to, int amount, sqlite3_int64 offset) {
    if (const int rc = Fault(Op::Read)) return rc;
    return Inner(f)->pMethods->xRead(Inner(f), to, amount, offset);
}

int Write(sqlite3_file* f, const void* from, int amount, sqlite3_int64 offset) {
    // The fault returns before the system's file is touched, so a failed write leaves no part of
    // its data behind.
    if (const int rc = Fault(Op::Write)) return rc;
    return Inner(f)->pMethods->xWrite(Inner(f), from, amount, offset);
}

int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (const int rc = Fault(Op::Truncate)) return rc;
    return Inner(f)->pMethods->xTruncate(Inner(f), size);
}

int Sync(sqlite3_file* f, int flags) {
    if (const int rc = Fault(Op::Sync)) return rc;
    return Inner(f)->pMethods->xSync(Inner(f), flags);
}

int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    if (const int rc = Fault(Op::FileSize)) return rc;
    return Inner(f)->pMethods->xFileSize(Inner(f), size);
}

int Lock(sqlite3_file* f, int level) {
    if (const int rc = Fault(Op::Lock)) return rc;
    return Inner(f)->pMethods->xLock(Inner(f), level);
}

int Unlock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xUnlock(Inner(f), level); }

int CheckReservedLock(sqlite3_file* f, int* out) { return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out); }

int FileControl(sqlite3_file* f, int op, void* arg) { return Inner(f)->pMethods->xFileControl(Inner(f), op, arg); }

int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }

int DeviceCharacteristics(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }

int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (const int rc = Fault(Op::ShmMap)) return rc;
    return Inner(f)->pMethods->xShmMap(Inner(f), region, size, extend, out);
}

// Releases skip Fault altogether, so they are not counted and do not shift which call is the nth.
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    // Only taking a lock fails: a failed release would leave SQLite's own view of its locks untrue.
    if (!(flags & SQLITE_SHM_UNLOCK))
        if (const int rc = Fault(Op::ShmLock)) return rc;
    return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
}

void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }

int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag); }

int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Inner(f)->pMethods->xFetch(Inner(f), offset, amount, out);
}

int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) { return Inner(f)->pMethods->xUnfetch(Inner(f), offset, page); }

// One table per version of the system's methods, so that SQLite sees what the file can do.
const sqlite3_io_methods methods[3] = {
    {1, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
     DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {2, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr},
    {3, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch},
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // Cleared before Fault can return: SQLite calls xClose after a failed open if the methods are
    // set, and here there would be no opened inner file to close.
    file->base.pMethods = nullptr;
    file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
    if (const int rc = Fault(Op::Open)) return rc;
    const int rc = real->xOpen(real, name, file->inner, flags, outFlags);
    // The inner methods decide, not rc: if the system's open fails but sets them, SQLite must
    // still be able to close the inner file through this wrapper.
    if (file->inner->pMethods) {
        const int version = file->inner->pMethods->iVersion;
        // The version is held to 1..3 and then used as an index: 2 picks methods[1], which has
        // shared memory but no Fetch, and 4 picks methods[2].
        file->base.pMethods = &methods[(version < 1 ? 1 : version > 3 ? 3 : version) - 1];
    }
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (const int rc = Fault(Op::Delete)) return rc;
    return real->xDelete(real, name, syncDir);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    if (const int rc = Fault(Op::Access)) return rc;
    return real->xAccess(real, name, flags, out);
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) { return real->xFullPathname(real, name, size, out); }
void* DlOpen(sqlite3_vfs*, const char* name) { return real->xDlOpen(real, name); }
void DlError(sqlite3_vfs*, int size, char* out) { real->xDlError(real, size, out); }
void (*DlSym(sqlite3_vfs*, void* lib, const char* symbol))(void) { return real->xDlSym(real, lib, symbol); }
void DlClose(sqlite3_vfs*, void* lib) { real->xDlClose(real, lib); }
int Randomness(sqlite3_vfs*, int size, char* out) { return real->xRandomness(real, size, out); }
int Sleep(sqlite3_vfs*, int micros) { return real->xSleep(real, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return real->xGetLastError ? real->xGetLastError(real, size, out) : 0; }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return real->xCurrentTimeInt64(real, out); }

}  // namespace

// Indexed by the enum's value, so the names must stand in the order of Op; Op::Count has no name.
const char* OpName(Op op) {
    static const char* const names[] = {"open", "read", "write", "sync", "lock", "shm lock",
                                        "shm map", "truncate", "file size", "delete", "access"};
    return names[size_t(op)];
}

void Register() {
    if (real) return;
    real = sqlite3_vfs_find(nullptr);
    vfs = {};
    // Version 2 is what makes SQLite look at xCurrentTimeInt64; the system call hooks of version 3
    // stay unset.
    vfs.iVersion = 2;
    // SQLite allocates this many bytes per file, enough for the wrapper and the system's own file
    // right behind it, where Open points inner.
    vfs.szOsFile = int(sizeof(File)) + real->szOsFile;
    vfs.mxPathname = real->mxPathname;
    vfs.zName = name;
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = DlOpen;
    vfs.xDlError = DlError;
    vfs.xDlSym = DlSym;
    vfs.xDlClose = DlClose;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 0 keeps the system's VFS as the default, so only connections that ask for this one by
    // name can be failed.
    sqlite3_vfs_register(&vfs, 0);
}

// Counts restart here, so nth is relative to this call. The kind is stored last: starting from a
// disarmed state, no call can match before the number, persistence and code are in place.
void Arm(Op op, int nth, bool persistent, int code) {
    for (auto& n : calls) n = 0;
    faults = 0;
    armedNth = nth;
    armedPersistent = persistent;
    armedCode = code;
    armedOp = int(op);
}

// The counts are left alone, so Faults and Calls can still be read afterwards.
void Disarm() { armedOp = -1; }

int Faults() { return faults; }

int Calls(Op op) { return calls[size_t(op)]; }

}  // namespace FaultyVfs
