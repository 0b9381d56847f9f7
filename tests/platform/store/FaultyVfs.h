#pragma once
// A SQLite VFS over the system's own that fails the Nth call of one kind of file operation, once
// or from then on, as a failing disk would. Stores opened with StoreSettings::vfs = FaultyVfs::name
// go through it; nothing else does.

#include <cstddef>

namespace FaultyVfs {

enum class Op { Open, Read, Write, Sync, Lock, ShmLock, ShmMap, Truncate, FileSize, Delete, Access, Count };

inline constexpr const char* name = "faulty";

const char* OpName(Op op);
void Register();  // once per process; later calls do nothing
// From now on, the nth call of op (1 the first) fails with code (0: the operation's own I/O
// error), and with persistent every later one too. Resets the counts.
void Arm(Op op, int nth, bool persistent, int code = 0);
void Disarm();
int Faults();            // the calls failed since Arm
int Calls(Op op);        // the calls of op since Arm

}  // namespace FaultyVfs
