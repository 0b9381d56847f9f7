#include "platform/scene/All.h"
#include "platform/store/FolderLock.h"
#include "tests/platform/store/StoreFixture.h"

#include <csignal>
#include <fstream>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// What another program does to a healthy save file, and how it stops.
struct Trouble {
    const char* name;
    // impose runs before the store is opened; lift runs while it is still open with values
    // waiting.
    std::function<void(const std::string& folder, const std::string& file)> impose, lift;
    const char* line;         // the one line while it lasts
    bool readsEarlier;        // the earlier values are read at open
    // When false, the store has given the file up for this run, so even a Flush after the trouble
    // has ended fails.
    bool savedOnceLifted;     // the pending values are written once it is lifted
};

// Shared because impose and lift are separate functions. It holds one connection at a time, so
// CloseOther must run before the next OtherConnection.
sqlite3* other = nullptr;  // another program's connection

// The SQL passed in begins a transaction and does not end it, so the lock lasts until CloseOther.
void OtherConnection(const std::string& file, const char* sql) {
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
}

void CloseOther() {
    // Undoes the other program's Gear = 0, so a later Gear of 7 is the value from the earlier run.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    other = nullptr;
}

void SizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails instead of killing the process
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit moves. The hard limit stays as it was, so the process can raise the soft
    // one again without privileges.
    limit.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

bool AnythingKeptAside(const std::string& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().string().find(".corrupt") != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(StoreTest, AHealthySaveIsNeverSetAsideWhateverTheFileOrFolderGoesThrough) {
    const Trouble troubles[] = {
        {"another program writing",
         [](auto&, const std::string& file) { OtherConnection(file, "BEGIN IMMEDIATE; UPDATE entries SET value = 0 WHERE key = 'Gear'"); },
         [](auto&, auto&) { CloseOther(); },
         "is locked by another program; progress cannot be saved now: it is kept in memory and saved once the file is free",
         true, true},
        {"another program holding it shut",
         [](auto&, const std::string& file) {
             // BEGIN EXCLUSIVE by itself still admits readers when the database is in WAL mode;
             // the exclusive locking mode shuts them out too, so here the earlier values cannot be
             // read.
             OtherConnection(file, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE entries SET value = 0 WHERE key = 'Gear'");
         },
         [](auto&, auto&) { CloseOther(); },
         "is locked by another program (waited 0 ms); it is left as it is, and this run starts without its values and "
         "saves nothing into it",
         false, false},
        {"read-only folder",
         [](const std::string& folder, auto&) {
             // Without this, a test run as root would write straight through the mode bits and see
             // no trouble at all.
             HonourFilePermissions();
             chmod(folder.c_str(), 0555);
         },
         [](const std::string& folder, auto&) { chmod(folder.c_str(), 0755); },
         "cannot be written (", true, true},
        {"read-only file",
         [](auto&, const std::string& file) {
             HonourFilePermissions();
             chmod(file.c_str(), 0444);
         },
         [](auto&, const std::string& file) { chmod(file.c_str(), 0644); },
         "cannot be written (attempt to write a readonly database); progress cannot be saved now", true, true},
        {"disk full from the launch", [](auto&, auto&) { SizeLimit(0); }, [](auto&, auto&) { SizeLimit(RLIM_INFINITY); },
         "progress cannot be saved now", true, true},
    };
    for (const Trouble& t : troubles) {
        SCOPED_TRACE(t.name);
        TempDir folder;
        const std::string file = folder.File("s.db");
        // The store this makes is closed again on return, so none is open across the fork below.
        EarlierRun(file);
        // A child process, so that giving up permissions and limits ends with it.
        InChild([&] {
            t.impose(folder.Str(), file);
            {
                SaveStore save(file, log, quick);
                EXPECT_EQ(save.Load("Money", 0), t.readsEarlier ? 500 : 0);
                save.Save("Money", 510);
                save.Save("Gear", 8);
                EXPECT_FALSE(save.Flush());
                EXPECT_EQ(save.Load("Money", 0), 510) << "memory keeps what was written";
                save.Save("Money", 520);
                EXPECT_FALSE(save.Flush());
                // Two flushes have failed by now, yet the trouble is reported once. The count
                // relies on EarlierRun having left the log empty.
                ASSERT_EQ(log.Lines().size(), 1u) << "one line, not one per write:\n" << AllLines();
                EXPECT_NE(log.Lines()[0].text.find(t.line), std::string::npos) << log.Lines()[0].text;
                // File modes outlast the child, so this also gives the parent back a folder it can
                // read and remove.
                t.lift(folder.Str(), file);
                EXPECT_EQ(save.Flush(), t.savedOnceLifted);
                if (t.savedOnceLifted) {
                    EXPECT_TRUE(log.Contains("is saved again; nothing was lost")) << AllLines();
                }
            }
            if (!t.savedOnceLifted) {
                // Three saves count as two changes: Money = 520 replaced the waiting 510, and one
                // value per key is kept.
                EXPECT_TRUE(log.Contains("2 changes were not saved (Money, Gear)")) << AllLines();
            }
        });
        EXPECT_FALSE(AnythingKeptAside(folder.Str()));
        // The parent reads the file after the child has ended. Either both new values arrived or
        // both old ones are intact, never a mixture.
        EXPECT_EQ(Query(file, "SELECT key || '=' || value FROM entries ORDER BY key"),
                  t.savedOnceLifted ? "Gear=8,Money=520" : "Gear=7,Money=500");
    }
}

TEST_F(StoreTest, AnUnusableFileThatCannotBeMovedIsSaidSoAndLeftAsItIs) {
    const std::string file = File();
    // Three hundred x's do not form an SQLite header, so the file is rejected as not being a
    // database.
    std::ofstream(file, std::ios::binary) << std::string(300, 'x');
    InChild([&] {
        HonourFilePermissions();
        // Renaming a file needs write permission on its folder, so this is what stops the store
        // from moving the file aside.
        chmod(dir.Str().c_str(), 0555);
        {
            SaveStore save(file, log, quick);
            save.Save("Money", 1);
        }
        chmod(dir.Str().c_str(), 0755);
        // One line comes from opening the store and the other from closing it with a value
        // unsaved, hence the inner scope.
        ASSERT_EQ(log.Lines().size(), 2u) << AllLines();
        EXPECT_EQ(log.Lines()[0].text, "Save store '" + file +
                                           "' is unusable (file is not a database) and could not be kept aside "
                                           "(Permission denied); it is left as it is, and this run keeps its values "
                                           "in memory only");
        EXPECT_EQ(log.Lines()[1].text, "Save store '" + file + "': 1 change was not saved (Money)");
    });
    EXPECT_EQ(fs::file_size(file), 300u);
    EXPECT_FALSE(AnythingKeptAside(dir.Str()));
}

TEST_F(StoreTest, AFailedCommitIsTriedAgainAfterAWhileAndAtTheEnd) {
    const std::string file = File();
    EarlierRun(file);
    OtherConnection(file, "BEGIN IMMEDIATE; UPDATE entries SET value = 0 WHERE key = 'Gear'");
    {
        SaveStore save(file, log, {.busyWaitMs = 0, .retrySeconds = 2});
        save.Save("Money", 510);
        save.CommitFrame(0.0);
        // Waits for the attempt begun at 0.0 to fail; the value then goes back to waiting, with
        // the next try due at 0.0 + 2 seconds.
        EXPECT_FALSE(save.Flush());
        // With the lock gone before 1.9, only the retry delay can still be holding the value back.
        CloseOther();
        save.CommitFrame(1.9);
        EXPECT_EQ(save.File().PendingCount(), 1u) << "not tried again yet";
        save.CommitFrame(2.0);
        EXPECT_EQ(save.File().PendingCount(), 0u) << "handed to the writer";
        // An empty pending list means handed over, not yet written; Flush confirms that the write
        // succeeded.
        EXPECT_TRUE(save.Flush());
        // Locked again until the store closes: the last attempt fails, and what was lost is named.
        OtherConnection(file, "BEGIN IMMEDIATE; UPDATE entries SET value = 0 WHERE key = 'Gear'");
        save.Save("Money", 530);
        save.Save("Energy", 3);
    }
    CloseOther();
    // 510 came from the successful retry, while 530 and Energy were lost with the final attempt.
    EXPECT_EQ(Query(file, "SELECT key || '=' || value FROM entries ORDER BY key"), "Gear=7,Money=510");
    EXPECT_TRUE(log.Contains("': 2 changes were not saved (Money, Energy)")) << AllLines();
}

TEST_F(StoreTest, ASecondCopyOnTheFolderSaysSoAndWritesNothing) {
    for (const bool firstLaunch : {true, false}) {
        SCOPED_TRACE(firstLaunch ? "first launch into an empty folder" : "a folder with a save");
        TempDir folder;
        if (!firstLaunch) {
            World earlier({.dataDir = folder.Str(), .echoLog = false});
            earlier.save.Save("Money", 500);
        }
        // The files and their bytes; SQLite's own -wal and -shm side files do not hold the data.
        const auto listing = [&] {
            std::map<std::string, std::string> files;
            for (const auto& entry : fs::directory_iterator(folder.path)) {
                const std::string name = entry.path().filename().string();
                if (name.ends_with("-wal") || name.ends_with("-shm")) continue;
                std::ifstream in(entry.path(), std::ios::binary);
                files[name] = {std::istreambuf_iterator<char>(in), {}};
            }
            return files;
        };
        // The lock is held by this same process, and the second World must be turned away all the
        // same.
        FolderLock first(folder.Str(), log);  // the first copy, still running
        ASSERT_TRUE(first.MayWrite());
        // Taken after locking, so anything the lock itself creates is already part of the
        // comparison.
        const auto before = listing();
        {
            World second({.dataDir = folder.Str(), .echoLog = false});
            EXPECT_TRUE(second.log.Contains("the data folder '" + folder.Str() +
                                            "' is in use by another running copy; this run saves nothing"));
            EXPECT_EQ(second.save.Load("Money", 0), firstLaunch ? 0 : 500) << "it still reads";
            second.save.Save("Money", 1);
            second.prefs.SetInt("Object", 1);
            // A frame gives both stores their chance to commit, which must leave no trace on disk.
            second.Step(1.0 / 60);
            EXPECT_FALSE(second.save.Flush());
        }
        // Compared after the second World is gone, so whatever it might write while closing is
        // covered too.
        EXPECT_EQ(listing(), before) << "the first copy's data is untouched";
    }
}

// Two copies started together on an empty folder: whichever takes the folder writes; the other
// writes nothing; nothing is ever set aside.
TEST_F(StoreTest, TwoCopiesRacingOnAnEmptyFolderLeaveOneCopysSave) {
    // Who wins depends on timing, so several rounds give different interleavings a chance.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        TempDir folder;
        // Serves as the starting signal: nothing is ever written to it, and the children wait for
        // end of file.
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        pid_t copies[2];
        for (int id = 1; id <= 2; ++id) {
            copies[id - 1] = fork();
            ASSERT_GE(copies[id - 1], 0);
            if (copies[id - 1] == 0) {
                // A read reports end of file only when every copy of the write end is closed,
                // including the one this child inherited.
                close(start[1]);
                char go;
                (void)!read(start[0], &go, 1);  // returns once the parent closes its end: both start at once
                bool wrote = false;
                {
                    World world({.dataDir = folder.Str(), .echoLog = false});
                    wrote = world.dataLock.MayWrite();
                    for (int frame = 0; frame < 100; ++frame) {
                        // The value names its writer and frame: copy 2 in its last frame saves 2 *
                        // 1000 + 99 = 2099.
                        world.save.Save("Money", id * 1000 + frame);
                        world.prefs.SetInt("Object", id);
                        world.Step(1.0 / 60);
                    }
                }
                // Leaves without running the test framework's code inherited from the parent. The
                // status is 1 or 2 for a copy that could write, 11 or 12 for one that could not.
                _exit(wrote ? id : 10 + id);
            }
        }
        close(start[0]);
        // Both children exist by now, so closing the last write end releases them together.
        close(start[1]);
        int writers = 0, lastWriter = 0;
        for (pid_t pid : copies) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFEXITED(status));
            if (WEXITSTATUS(status) < 10) {
                ++writers;
                lastWriter = WEXITSTATUS(status);
            }
        }
        // Two writers are possible if one copy finished and released the folder before the other
        // asked for it; none would mean that both were refused.
        ASSERT_GE(writers, 1);
        EXPECT_FALSE(AnythingKeptAside(folder.Str()));
        const std::string money = Query(folder.File("save.sqlite3"), "SELECT value FROM entries WHERE key = 'Money'");
        const std::string object = Query(folder.File("preferences.sqlite3"), "SELECT value FROM entries WHERE key = 'Object'");
        if (writers == 1) {
            // The usual case: both ran at once, and only the lock holder's frames are there.
            EXPECT_EQ(money, std::to_string(lastWriter * 1000 + 99));
            EXPECT_EQ(object, std::to_string(lastWriter));
        } else {
            // One ended before the other began: the later's save, whole.
            EXPECT_TRUE(money == "1099" || money == "2099") << money;
            // The first digit of the money is the writer's id, so both files must come from the
            // same copy.
            EXPECT_EQ(object, money.substr(0, 1));
        }
    }
}

namespace {

// The two stores as an earlier run leaves them: Money = 500 in the save, signNum = 2 in the preferences.
void EarlierWorld(const std::string& folder) {
    World earlier({.dataDir = folder, .echoLog = false});
    earlier.save.Save("Money", 500);
    earlier.prefs.SetInt("signNum", 2);
}

std::string Both(const std::string& folder) {
    return Query(folder + "/save.sqlite3", "SELECT value FROM entries WHERE key = 'Money'") + " " +
           Query(folder + "/preferences.sqlite3", "SELECT value FROM entries WHERE key = 'signNum'");
}

int killAt = -1;  // the place of the file whose COMMIT the child does not live to make
int KillBeforeCommit(int file) {
    if (file == killAt) raise(SIGKILL);
    return SQLITE_OK;
}

}  // namespace

// A sign-in pays into the save and marks the day in the preferences: with the save locked by
// another program from the start, the mark must not be kept without the money.
TEST_F(StoreTest, WhileTheSaveCannotBeWrittenThePreferencesAreHeldBackWithIt) {
    EarlierWorld(dir.Str());
    const std::string save = dir.File("save.sqlite3");
    OtherConnection(save, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE entries SET value = 0 WHERE key = 'Money'");
    std::vector<std::string> lines;
    {
        World world({.dataDir = dir.Str(), .echoLog = false, .stores = quick});
        world.prefs.SetInt("signNum", 3);
        world.save.Save("Money", 600);
        world.Step(1.0 / 60);
        EXPECT_EQ(world.prefs.GetInt("signNum"), 3) << "the game goes on with its values";
        EXPECT_FALSE(world.prefs.Flush());
        for (const LogLine& line : world.log.Lines()) lines.push_back(line.text);
    }
    CloseOther();
    EXPECT_EQ(Both(dir.Str()), "500 2") << "neither the reward nor its mark";
    const std::string prefs = "Preference store '" + dir.File("preferences.sqlite3") + "'";
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Save store '" + save + "' is locked by another program (waited 0 ms); it is left as it is, "
                         "and this run starts without its values and saves nothing into it",
                         prefs + " saves nothing either in this run: its progress goes together with that of the Save "
                                 "store, which cannot be written"}));
}

// A kill between the two files' commits of one frame: the next run finds both or neither.
TEST_F(StoreTest, AKillBetweenTheTwoStoresCommitsLeavesBothOrNeither) {
    const struct {
        int killAt;              // 0: before the save's COMMIT; 1: after it, before the preferences'
        const char* found;
    } cases[] = {{0, "500 2"}, {1, "600 3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.killAt);
        TempDir folder;
        EarlierWorld(folder.Str());
        std::fflush(nullptr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            killAt = c.killAt;
            World world({.dataDir = folder.Str(), .echoLog = false, .stores = {.beforeCommit = KillBeforeCommit}});
            world.save.Save("Money", 600);
            world.prefs.SetInt("signNum", 3);
            world.Step(1.0 / 60);
            world.save.Flush();
            _exit(0);  // not reached: the commit stops the process
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        {
            World relaunch({.dataDir = folder.Str(), .echoLog = false});
            EXPECT_EQ(std::to_string(relaunch.save.Load("Money", 0)) + " " + std::to_string(relaunch.prefs.GetInt("signNum")),
                      c.found);
            EXPECT_TRUE(relaunch.log.Lines().empty()) << relaunch.log.Lines().front().text;
        }
        EXPECT_EQ(Both(folder.Str()), c.found) << "and the files hold it";
        for (const char* file : {"save.sqlite3", "preferences.sqlite3"})
            EXPECT_EQ(Query(folder.File(file), "PRAGMA integrity_check"), "ok");
        EXPECT_FALSE(AnythingKeptAside(folder.Str()));
    }
}

namespace {

// A nearly full disk: of every four commits three fail and one squeezes through, until `healed`.
int attempts = 0;
bool healed = false;
int NearlyFull(int) { return healed || ++attempts % 4 == 0 ? SQLITE_OK : SQLITE_FULL; }

}  // namespace

TEST_F(StoreTest, ADiskThatFailsNowAndThenIsSaidOnceAMinuteAtMost) {
    SaveStore save(File(), log, {.busyWaitMs = 0, .retrySeconds = 2, .beforeCommit = NearlyFull});
    std::vector<double> saidAt;  // the real time of each line
    const double frame = 1.0 / 60;
    for (int n = 0; n < 60 * 600; ++n) {  // ten minutes of frames, each with a write
        save.Save("Money", n);
        save.CommitFrame(n * frame);
        save.File().WaitForWriter();
        while (saidAt.size() < log.Lines().size()) saidAt.push_back(n * frame);
    }
    ASSERT_GE(saidAt.size(), 1u);
    EXPECT_EQ(saidAt[0], 0.0 + frame) << "the first failure is said at once";
    EXPECT_NE(log.Lines()[0].text.find("the disk is full; progress cannot be saved now"), std::string::npos);
    for (size_t i = 1; i < saidAt.size(); ++i) EXPECT_GE(saidAt[i] - saidAt[i - 1], 60.0) << AllLines();
    EXPECT_LE(saidAt.size(), 10u) << AllLines();
    healed = true;
    EXPECT_TRUE(save.Flush());
    EXPECT_TRUE(log.Lines().back().text.ends_with("is saved again; nothing was lost")) << AllLines();
}

// A run killed after its commits leaves them in the files' logs; a later run that only reads folds
// them into the files as it opens them, so that a copy of a file alone holds them.
TEST_F(StoreTest, AKilledRunsLogIsFoldedIntoTheFilesByARunThatOnlyReads) {
    EarlierWorld(dir.Str());
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        World world({.dataDir = dir.Str(), .echoLog = false});
        world.save.Save("Money", 600);
        world.prefs.SetInt("signNum", 3);
        world.Step(1.0 / 60);
        world.save.Flush();
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Each file copied alone, as a player backing up the save might.
    const auto alone = [&](const char* name, const char* key) {
        TempDir copy;
        fs::copy_file(dir.File(name), copy.File(name));
        return Query(copy.File(name), (std::string("SELECT value FROM entries WHERE key = '") + key + "'").c_str());
    };
    ASSERT_EQ(alone("save.sqlite3", "Money") + " " + alone("preferences.sqlite3", "signNum"), "500 2")
        << "the killed run's commits are in the logs only";
    World reader({.dataDir = dir.Str(), .echoLog = false});
    EXPECT_EQ(reader.save.Load("Money", 0), 600);
    reader.save.File().WaitForWriter();
    EXPECT_EQ(alone("save.sqlite3", "Money") + " " + alone("preferences.sqlite3", "signNum"), "600 3");
    EXPECT_TRUE(reader.log.Lines().empty()) << reader.log.Lines().front().text;
}

// One of the two files locked by another program while the game runs, and the game killed then:
// the next run finds the frame in neither file (the save was locked) or in both (the preferences
// were: the save's commit carried their writes).
TEST_F(StoreTest, AKillWhileOneStoreIsLockedLeavesBothOrNeither) {
    const struct {
        const char* locked;
        const char* found;
    } cases[] = {{"save.sqlite3", "500 2"}, {"preferences.sqlite3", "600 3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locked);
        TempDir folder;
        EarlierWorld(folder.Str());
        std::fflush(nullptr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            World world({.dataDir = folder.Str(), .echoLog = false, .stores = quick});
            OtherConnection(folder.File(c.locked), "BEGIN IMMEDIATE; UPDATE entries SET value = 0");
            world.save.Save("Money", 600);
            world.prefs.SetInt("signNum", 3);
            world.Step(1.0 / 60);
            const bool saveSaved = world.save.Flush();
            const bool prefsSaved = world.prefs.Flush();
            raise(saveSaved && prefsSaved ? SIGTERM : SIGKILL);  // both saved would make the case moot
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        World relaunch({.dataDir = folder.Str(), .echoLog = false});
        EXPECT_EQ(std::to_string(relaunch.save.Load("Money", 0)) + " " + std::to_string(relaunch.prefs.GetInt("signNum")),
                  c.found);
    }
}

// A save file of this format without its table of tied writes (made by another hand) still takes
// the frames of both stores.
TEST_F(StoreTest, ASaveWithoutItsTableOfTiedWritesGetsOneAtTheFirstCommit) {
    Sql(dir.File("save.sqlite3"),
        "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value); PRAGMA user_version = 2;");
    {
        World world({.dataDir = dir.Str(), .echoLog = false});
        world.save.Save("Money", 600);
        world.prefs.SetInt("signNum", 3);
        world.Step(1.0 / 60);
        EXPECT_TRUE(world.save.Flush());
        EXPECT_TRUE(world.log.Lines().empty()) << world.log.Lines().front().text;
    }
    EXPECT_EQ(Both(dir.Str()), "600 3");
}
