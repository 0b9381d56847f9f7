// The record a kill harness reads of a tied pair of stores: what they held when opened, each batch
// as it is handed to the writer, and the frame ends whose writes wait for a later commit.

#include "tests/platform/store/StoreFixture.h"

#include <fcntl.h>
#include <fstream>
#include <semaphore>
#include <sstream>

namespace {

std::binary_semaphore gate{0};  // the writer waits here before each COMMIT until a test opens it

int AtGate(int) {
    gate.acquire();
    gate.release();
    return SQLITE_OK;
}

struct CommitTraceTest : StoreTest {
    int fd = -1;
    CommitTraceTest() { fd = open(dir.File("trace").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644); }
    ~CommitTraceTest() override { close(fd); }

    std::string Trace() const {
        std::ifstream in(dir.File("trace"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

}  // namespace

TEST_F(CommitTraceTest, NamesWhatTheStoresHeldAndEachBatchBeforeItsCommit) {
    EarlierRun(File("save.db"));
    {
        SaveStore save(File("save.db"), log, {.beforeCommit = AtGate, .traceFd = fd});
        PreferenceStore prefs(File("prefs.db"), log, {.traceFd = fd});
        save.File().Tie(prefs.File());
        save.Save("Money", 7);
        save.DeleteKey("Gear");
        prefs.SetString("signData", "1/4/2027 6:16 PM, 100%");
        prefs.SetFloat("volume", 0.1f);
        save.CommitFrame(0);  // its commit waits at the gate
        save.Save("Money", 8);
        save.CommitFrame(0);
        EXPECT_EQ(Trace(), "open 0 Save: Gear=1:7 Money=1:500 Preference:\n"
                           "commit 1 Save: Money=1:7 Gear=0: Preference: signData=4:1%2F4%2F2027%206%3A16%20PM%2C%20100%25 "
                           "volume=3:0.10000000149011612\n"
                           "hold 2\n")
            << "the first batch is named before it lands, the second waits for it";
        gate.release();
    }
    EXPECT_TRUE(Trace().ends_with("hold 2\ncommit 2 Save: Money=1:8 Preference:\n")) << Trace();
    EXPECT_EQ(Query(File("save.db"), "SELECT value FROM entries WHERE key = 'Money'"), "8");
    gate.acquire();
}

TEST_F(CommitTraceTest, WaitingForEachCommitLeavesTheFrameInTheFilesWhenItsEndReturns) {
    SaveStore save(File("save.db"), log, {.traceFd = fd, .waitForCommit = true});
    PreferenceStore prefs(File("prefs.db"), log);
    save.File().Tie(prefs.File());
    for (int frame = 1; frame <= 3; ++frame) {
        save.Save("Money", frame);
        prefs.SetInt("signNum", frame);
        save.CommitFrame(0);
        EXPECT_EQ(Query(File("save.db"), "SELECT value FROM entries WHERE key = 'Money'"), std::to_string(frame));
        EXPECT_EQ(Query(File("prefs.db"), "SELECT value FROM entries WHERE key = 'signNum'"), std::to_string(frame));
    }
    EXPECT_EQ(Trace().find("hold"), std::string::npos) << Trace();
    EXPECT_TRUE(log.Lines().empty()) << AllLines();
}
