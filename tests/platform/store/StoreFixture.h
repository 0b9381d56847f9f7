#pragma once
// A folder per test, raw SQL on a store's file, and child processes for the cases that change
// what the process may do (file permissions, file size limit).

#include "platform/base/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <string_view>

struct StoreTest : ::testing::Test {
    TempDir dir;
    Log log{nullptr};
    const StoreSettings quick{.busyWaitMs = 0};  // a locked file fails at once instead of waiting

    std::string File(const char* name = "s.db") const { return dir.File(name); }

    int LinesWith(std::string_view fragment) const {
        int n = 0;
        for (const LogLine& line : log.Lines()) n += line.text.find(fragment) != std::string::npos;
        return n;
    }
    std::string AllLines() const {
        std::string all;
        for (const LogLine& line : log.Lines()) all += line.text + "\n";
        return all;
    }

    // A save file holding Money = 500 and Gear = 7, as an earlier run leaves it.
    void EarlierRun(const std::string& file) {
        SaveStore earlier(file, log);
        earlier.Save("Money", 500);
        earlier.Save("Gear", 7);
        ASSERT_TRUE(earlier.Flush());
        ASSERT_TRUE(log.Lines().empty()) << AllLines();
    }
};

inline void Sql(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

// The first column of every row, joined by commas; "error: ..." when SQLite fails.
inline std::string Query(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) out = "error: cannot open";
    sqlite3_stmt* stmt = nullptr;
    if (out.empty() && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            out += (out.empty() ? "" : ",") + std::string(text ? text : "NULL");
        }
        if (rc != SQLITE_DONE) out = std::string("error: ") + sqlite3_errmsg(db);
    } else if (out.empty()) {
        out = std::string("error: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

// Runs body in a child process; its failed expectations print there and fail the parent's check.
// Call it before this test makes any store: a forked child has only the calling thread.
inline void InChild(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        body();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's checks failed (status " << status << ")";
}

// File permissions bind even the superuser once it gives up overriding them.
inline void HonourFilePermissions() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    ASSERT_EQ(syscall(SYS_capget, &header, data), 0);
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    ASSERT_EQ(syscall(SYS_capset, &header, data), 0);
}
