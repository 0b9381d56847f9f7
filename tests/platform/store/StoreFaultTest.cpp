// Both stores as the game runs them, on a disk that fails the Nth call of one file operation, once
// or from then on, for N rising from 1 until a run meets no failure at all. After each run the
// files, opened afresh, hold a whole frame (the last one the earlier run committed, or one of this
// run's), the same one in both stores; nothing healthy is set aside; and the log said, in a few
// lines, what was lost.

#include "platform/scene/All.h"
#include "tests/platform/store/FaultyVfs.h"
#include "tests/platform/store/StoreFixture.h"

#include <csignal>
#include <cstdio>
#include <map>
#include <sched.h>
#include <sys/mount.h>

namespace fs = std::filesystem;
using FaultyVfs::Op;

namespace {

constexpr int earlierFrame = 1;  // what the files hold before the faulty run
constexpr int lastFrame = 6;     // the faulty run writes frames 2 to lastFrame

// Every value of frame k starts with k; the texts are long enough to need pages of their own.
std::string Long(int k, char fill, size_t size) { return std::to_string(k) + ":" + std::string(size, fill); }

void WriteFrame(World& world, int k) {
    world.save.Save("Money", k);
    world.save.Save("Gear", k);
    world.save.Save("Note", Long(k, 'n', 6000));
    if (k % 2) world.save.Save("Odd", k);
    else world.save.DeleteKey("Odd");  // a deletion is part of the frame too
    world.prefs.SetInt("signNum", k);
    world.prefs.SetFloat("Volume", float(k));
    world.prefs.SetString("Daily", Long(k, 'd', 1500));
}

// The frame a store's file holds, -1 for a mix of frames or missing keys; the "error: ..." of
// SQLite when it cannot be read.
std::string FrameIn(const std::string& file, bool save) {
    const std::string rows = Query(file, "SELECT key || '=' || CAST(value AS INTEGER) FROM entries ORDER BY key");
    if (rows.starts_with("error")) return rows;
    std::map<std::string, long long> values;
    for (size_t at = 0; at < rows.size();) {
        const size_t end = std::min(rows.find(',', at), rows.size());
        const std::string row = rows.substr(at, end - at);
        values[row.substr(0, row.find('='))] = std::stoll(row.substr(row.find('=') + 1));
        at = end + 1;
    }
    const std::vector<std::string> keys = save ? std::vector<std::string>{"Gear", "Money", "Note"}
                                               : std::vector<std::string>{"Daily", "Volume", "signNum"};
    const long long k = values.count(keys[0]) ? values[keys[0]] : -1;
    for (const std::string& key : keys)
        if (!values.count(key) || values[key] != k) return "-1 (" + rows + ")";
    if (save && (values.count("Odd") != size_t(k % 2) || (k % 2 && values["Odd"] != k))) return "-1 (" + rows + ")";
    if (values.size() != keys.size() + (save && k % 2)) return "-1 (" + rows + ")";
    return std::to_string(k);
}

bool AnythingKeptAside(const std::string& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().string().find(".corrupt") != std::string::npos) return true;
    return false;
}

// The files as a killed earlier run leaves them: frame 0 in the files, frame 1 in their logs.
void EarlierRuns(const std::string& folder) {
    {
        World first({.dataDir = folder, .echoLog = false});
        WriteFrame(first, 0);
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        World killed({.dataDir = folder, .echoLog = false});
        WriteFrame(killed, earlierFrame);
        killed.Step(1.0 / 60);
        killed.save.Flush();
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GT(fs::file_size(folder + "/save.sqlite3-wal"), 0u);
}

struct FaultyRunLog {
    int faults = 0;
    std::vector<std::string> lines;  // the faulty run's log, its close included
};

// One run of the game's stores through the faulty disk: open, frames 2 to lastFrame, close.
FaultyRunLog FaultyRun(const std::string& folder, Op op, int nth, bool persistent, int code) {
    FaultyRunLog run;
    FaultyVfs::Arm(op, nth, persistent, code);
    char* closing = nullptr;
    size_t closingSize = 0;
    FILE* closeLog = open_memstream(&closing, &closingSize);
    {
        World world({.dataDir = folder,
                     .echoLog = false,
                     .stores = {.busyWaitMs = 0, .retrySeconds = 0, .vfs = FaultyVfs::name}});
        world.save.File().WaitForWriter();  // the fold at open, so that every run commits the same batches
        const bool saveRead = world.save.Load("Money", -1) == earlierFrame &&
                              world.save.Load<std::string>("Note", "").starts_with("1:");
        const bool prefsRead = world.prefs.GetInt("signNum", -1) == earlierFrame;
        const auto said = [&](const char* store, const char* what) {
            for (const LogLine& line : world.log.Lines())
                if (line.text.starts_with(store) && line.text.find(what) != std::string::npos) return true;
            return false;
        };
        // A store that starts without its values says so.
        EXPECT_TRUE(saveRead || said("Save", "starts without its values")) << "the save was read as nothing";
        EXPECT_TRUE(prefsRead || said("Preference", "starts without its values")) << "the preferences were read as nothing";
        for (int k = earlierFrame + 1; k <= lastFrame; ++k) {
            WriteFrame(world, k);
            world.Step(1.0 / 60);
            world.save.File().WaitForWriter();
            EXPECT_EQ(world.save.Load("Money", -1) * 100 + world.prefs.GetInt("signNum", -1), k * 100 + k)
                << "the game goes on with its values";
        }
        for (const LogLine& line : world.log.Lines()) run.lines.push_back(line.text);
        world.log.SetEcho(closeLog);
    }
    std::fclose(closeLog);
    for (const char* line = closing; line && *line;) {
        const char* end = std::strchr(line, '\n');
        std::string text(line, end ? size_t(end - line) : std::strlen(line));
        for (const char* tag : {"error: ", "warning: "})
            if (text.starts_with(tag)) text = text.substr(std::strlen(tag));
        run.lines.push_back(text);
        line = end ? end + 1 : nullptr;
    }
    std::free(closing);
    run.faults = FaultyVfs::Faults();
    FaultyVfs::Disarm();
    return run;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += "  " + line + "\n";
    return all;
}

// The preferences' writes that the save's commit carried, and that the next start puts in their file.
const char* carriedLine = "kept in the Save store's file, and reach this one at the next start (";

// Whether the run's lines are true of what the files now hold: a frame not saved is said to be,
// and a store said to fail is said to work again once the failure passed.
void CheckLines(const FaultyRunLog& run, int saved, bool persistent) {
    EXPECT_LE(run.lines.size(), 6u) << "a few lines, not one per attempt";
    bool unsaved = false;
    for (const char* store : {"Save store", "Preference store"}) {
        std::string last;  // what the store last said about saving
        for (const std::string& line : run.lines) {
            if (!line.starts_with(store)) continue;
            const bool known = line.find("cannot be read (") != std::string::npos ||
                               line.find("progress cannot be saved now") != std::string::npos ||
                               line.find("saves nothing either in this run") != std::string::npos ||
                               line.find("is saved again; nothing was lost") != std::string::npos ||
                               line.find(" not saved (") != std::string::npos || line.find(carriedLine) != std::string::npos;
            EXPECT_TRUE(known) << "a line of a healthy file's trouble that no disk failure causes: " << line;
            last = line;
            unsaved = unsaved || line.find(" not saved (") != std::string::npos ||
                      line.find("saves nothing") != std::string::npos;
        }
        if (!persistent && !last.empty()) {
            EXPECT_TRUE(last.find("is saved again; nothing was lost") != std::string::npos ||
                        last.find(carriedLine) != std::string::npos)
                << store << " said trouble and never that it was over";
        }
    }
    if (saved == lastFrame) {
        EXPECT_FALSE(unsaved) << "said to be lost, yet in the files";
    } else {
        EXPECT_TRUE(unsaved) << "frames " << saved + 1 << " to " << lastFrame << " were lost without a word";
    }
}

// What a fresh start finds: both stores hold the same whole frame. Returns that frame, -1 otherwise.
int CheckFiles(const std::string& folder) {
    const std::string save = folder + "/save.sqlite3", prefs = folder + "/preferences.sqlite3";
    for (const std::string& file : {save, prefs}) EXPECT_EQ(Query(file, "PRAGMA integrity_check"), "ok") << file;
    EXPECT_FALSE(AnythingKeptAside(folder)) << "a healthy file was set aside";
    const std::string saveFrame = FrameIn(save, true);
    EXPECT_EQ(saveFrame, FrameIn(save, true));
    {
        World relaunch({.dataDir = folder, .echoLog = false});
        EXPECT_TRUE(relaunch.log.Lines().empty()) << relaunch.log.Lines().front().text;
        EXPECT_EQ(std::to_string(relaunch.prefs.GetInt("signNum", -1)), saveFrame) << "the two stores apart";
    }
    EXPECT_EQ(FrameIn(prefs, false), saveFrame) << "once the preferences took the save's tied writes";
    const int frame = saveFrame.starts_with("-") || saveFrame.starts_with("e") ? -1 : std::stoi(saveFrame);
    EXPECT_TRUE(frame >= earlierFrame && frame <= lastFrame) << "the save holds " << saveFrame;
    return frame;
}

void CopyFolder(const std::string& from, const std::string& to) {
    for (const auto& entry : fs::directory_iterator(from))
        fs::copy_file(entry.path(), fs::path(to) / entry.path().filename());
}

}  // namespace

TEST_F(StoreTest, EveryFailingFileOperationLeavesAWholeFrameInBothStoresAndSaysSo) {
    FaultyVfs::Register();
    TempDir earlier;
    EarlierRuns(earlier.Str());
    const struct {
        Op op;
        int code;  // 0: the operation's own I/O error
    } kinds[] = {{Op::Open, 0},     {Op::Read, 0},     {Op::Write, 0},    {Op::Write, SQLITE_FULL},
                 {Op::Sync, 0},     {Op::Lock, 0},     {Op::ShmLock, 0},  {Op::ShmMap, 0},
                 {Op::Truncate, 0}, {Op::FileSize, 0}, {Op::Delete, 0},   {Op::Access, 0}};
    int total = 0;
    for (const auto& kind : kinds) {
        for (const bool persistent : {false, true}) {
            const std::string name = std::string(FaultyVfs::OpName(kind.op)) + (kind.code == SQLITE_FULL ? " (disk full)" : "") +
                                     (persistent ? ", from then on" : ", once");
            int runs = 0;
            size_t mostLines = 0;
            std::map<int, int> savedFrames;  // how often each frame was the one saved
            for (int nth = 1;; ++nth) {
                SCOPED_TRACE(name + ", call " + std::to_string(nth));
                TempDir folder;
                CopyFolder(earlier.Str(), folder.Str());
                const FaultyRunLog run = FaultyRun(folder.Str(), kind.op, nth, persistent, kind.code);
                if (run.faults == 0) break;  // the run ended before the nth call
                ++runs;
                mostLines = std::max(mostLines, run.lines.size());
                const int saved = CheckFiles(folder.Str());
                ++savedFrames[saved];
                if (!persistent) {
                    EXPECT_EQ(saved, lastFrame) << "a failure that passes loses nothing";
                }
                CheckLines(run, saved, persistent);
                if (HasFailure()) {
                    ADD_FAILURE() << "the run's lines:\n" << Joined(run.lines);
                    return;
                }
                ASSERT_LT(nth, 5000);
            }
            total += runs;
            std::string frames;
            for (const auto& [frame, n] : savedFrames) frames += " " + std::to_string(n) + "x" + std::to_string(frame);
            std::printf("%-32s %4d failing runs, at most %zu lines; frames saved:%s\n", name.c_str(), runs, mostLines,
                        frames.c_str());
        }
    }
    std::printf("%d failing runs in all\n", total);
}

namespace {

// A small file system of the test's own at folder, seen by this process alone; false when the
// process may not make one (no root, no mount namespace).
bool MountSmallDisk(const std::string& folder) {
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") == 0;
}

// Fills the disk of folder to its last byte with one file.
void Fill(const std::string& file) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, block.data(), 1) > 0) {
    }
    close(fd);
}

}  // namespace

TEST_F(StoreTest, ATrulyFullDiskIsSaidOnceKeepsTheValuesAndSavesThemOnceThereIsRoom) {
    {
        TempDir probe;
        int status = 0;
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) _exit(MountSmallDisk(probe.Str()) ? 0 : 1);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            GTEST_SKIP() << "this process may not mount a small file system (it needs root and a mount namespace)";
    }
    InChild([&] {
        ASSERT_TRUE(MountSmallDisk(dir.Str()));
        {
            World earlier({.dataDir = dir.Str(), .echoLog = false});
            WriteFrame(earlier, earlierFrame);
        }
        Fill(dir.File("filler"));
        World world({.dataDir = dir.Str(), .echoLog = false, .stores = {.busyWaitMs = 0, .retrySeconds = 0}});
        EXPECT_EQ(world.save.Load("Money", -1), earlierFrame) << "a full disk still reads";
        int k = earlierFrame + 1;
        for (; k < 300; ++k) {  // five seconds of frames, each failing to commit
            WriteFrame(world, k);
            world.Step(1.0 / 60);
            world.save.File().WaitForWriter();
            ASSERT_EQ(world.save.Load("Money", -1), k) << "the game goes on with its values";
        }
        ASSERT_EQ(world.log.Lines().size(), 1u) << AllLines() << [&] {
            std::string all;
            for (const LogLine& line : world.log.Lines()) all += line.text + "\n";
            return all;
        }();
        EXPECT_EQ(world.log.Lines()[0].text, "Save store '" + dir.File("save.sqlite3") +
                                                 "' cannot be written: the disk is full; progress cannot be saved now: "
                                                 "it is kept in memory and saved when there is room");
        fs::remove(dir.File("filler"));
        WriteFrame(world, k);
        world.Step(1.0 / 60);
        EXPECT_TRUE(world.save.Flush());
        EXPECT_TRUE(world.prefs.Flush());
        ASSERT_EQ(world.log.Lines().size(), 2u);
        EXPECT_EQ(world.log.Lines()[1].text, "Save store '" + dir.File("save.sqlite3") + "' is saved again; nothing was lost");
        EXPECT_EQ(FrameIn(dir.File("save.sqlite3"), true), std::to_string(k));
        EXPECT_EQ(FrameIn(dir.File("preferences.sqlite3"), false), std::to_string(k));
        EXPECT_FALSE(AnythingKeptAside(dir.Str()));
    });
}
