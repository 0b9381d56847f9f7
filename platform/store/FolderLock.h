#pragma once
// One run at a time writes a data folder. The run holds an advisory lock (flock) on a file in the
// folder, which the system drops when the process ends, crashed or not; a second copy started on
// the same folder finds it held, says so, and its stores write nothing.

#include <string>

class Log;

class FolderLock {
public:
    FolderLock(const std::string& folder, Log& log);  // an empty folder locks nothing
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool MayWrite() const { return !heldElsewhere; }

    static constexpr const char* fileName = "run.lock";

private:
    int fd = -1;
    bool heldElsewhere = false;
};
