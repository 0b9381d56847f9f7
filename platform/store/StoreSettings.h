#pragma once
// How a store waits for a locked file, retries and reports; whether it may write at all.

struct StoreSettings {
    int busyWaitMs = 2000;        // how long a file locked by another program is waited for, per attempt
    double retrySeconds = 2;      // real time between attempts once a commit failed
    double reportSeconds = 60;    // real time at least between two lines on saving stopping or working again
    bool mayWrite = true;         // false while another copy of the program owns the data folder
    int (*beforeCommit)(int file) = nullptr;  // a test's stop or failure just before a COMMIT (see StoreWriter)
    const char* vfs = nullptr;    // the SQLite VFS the files are opened through; null: the system's own
    // For a harness that kills the program: a descriptor that gets a tied pair's record (CommitTrace),
    // and whether each frame end waits for its commit, as a frame at 60 fps leaves it time to land.
    int traceFd = -1;
    bool waitForCommit = false;
};
