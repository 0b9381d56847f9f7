#include "platform/base/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct StoreTest : ::testing::Test {
    TempDir dir;
    Log log{nullptr};
};

}  // namespace

TEST_F(StoreTest, MissingKeysAndWrongTypesReadAsTheDefault) {
    PreferenceStore prefs(dir.File("p.db"), log);
    SaveStore save(dir.File("s.db"), log);
    EXPECT_EQ(prefs.GetInt("Music", 1), 1);
    EXPECT_EQ(prefs.GetString("Daily0"), "");
    EXPECT_FALSE(prefs.HasKey("Music"));
    EXPECT_EQ(save.Load("Money", 7), 7);

    prefs.SetString("Object", "12");
    EXPECT_EQ(prefs.GetInt("Object", 0), 0) << "text read as an integer";
    EXPECT_TRUE(prefs.HasKey("Object"));
    save.Save("IsWin", true);
    EXPECT_EQ(save.Load("IsWin", 5), 5) << "boolean read as an integer";
    EXPECT_TRUE(save.Load("IsWin", false));
    save.Save("Money", int64_t(INT_MAX) + 1);
    EXPECT_EQ(save.Load("Money", 3), 3) << "a value out of the 32-bit range is not cut to pieces";
    EXPECT_EQ(save.Load<int64_t>("Money", 0), int64_t(INT_MAX) + 1);
}

TEST_F(StoreTest, SetHasDeleteAndRetype) {
    PreferenceStore prefs(dir.File("p.db"), log);
    prefs.SetInt("signNum", 3);
    prefs.SetInt("signNum", 4);
    EXPECT_EQ(prefs.GetInt("signNum"), 4);
    prefs.SetString("signNum", "x");
    EXPECT_EQ(prefs.GetInt("signNum", -1), -1);
    EXPECT_EQ(prefs.GetString("signNum"), "x");
    prefs.DeleteKey("signNum");
    prefs.DeleteKey("never there");
    EXPECT_FALSE(prefs.HasKey("signNum"));
    prefs.SetString("Daily0", "true");
    prefs.SetFloat("Volume", 0.5f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("Volume"), 0.5f);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("Daily0"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StoreTest, EveryWriteIsInTheFileAtOnce) {
    {
        PreferenceStore prefs(dir.File("p.db"), log);
        SaveStore save(dir.File("s.db"), log);
        prefs.SetInt("Object", 20);
        prefs.SetString("Daily0", "true");
        save.Save("Money", 1234);
        save.Save("IsWin", true);
        // A second connection sees the committed values while the first is still open,
        // as a relaunch after the app was killed would.
        SaveStore other(dir.File("s.db"), log);
        EXPECT_EQ(other.Load("Money", 0), 1234);
    }
    PreferenceStore prefs(dir.File("p.db"), log);
    SaveStore save(dir.File("s.db"), log);
    EXPECT_EQ(prefs.GetInt("Object"), 20);
    EXPECT_EQ(prefs.GetString("Daily0"), "true");
    EXPECT_EQ(save.Load("Money", 0), 1234);
    EXPECT_TRUE(save.Load("IsWin", false));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StoreTest, ACorruptFileIsKeptAsideAndAFreshStoreStarts) {
    const std::string file = dir.File("s.db");
    {
        std::ofstream out(file, std::ios::binary);
        out << "this is not a database, it is a hand-edited save full of garbage................"
               "................................................................................";
    }
    SaveStore save(file, log);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("kept it as"), std::string::npos) << log.Lines()[0].text;
    const std::string aside = save.File().KeptAsidePath();
    ASSERT_FALSE(aside.empty());
    EXPECT_TRUE(fs::exists(aside)) << "the bad file is never deleted";
    EXPECT_EQ(fs::file_size(aside), 160u);
    EXPECT_EQ(save.Load("Money", 9), 9);
    save.Save("Money", 10);
    SaveStore reopened(file, log);
    EXPECT_EQ(reopened.Load("Money", 0), 10);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(StoreTest, AFileOfAnotherShapeIsKeptAsideToo) {
    const std::string file = dir.File("p.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE entries(name TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    PreferenceStore prefs(file, log);
    EXPECT_TRUE(log.Contains("kept it as"));
    EXPECT_TRUE(fs::exists(prefs.File().KeptAsidePath()));
    prefs.SetInt("Music", 0);
    EXPECT_EQ(prefs.GetInt("Music", 1), 0);
}

TEST_F(StoreTest, AnUnwritableFolderFallsBackToMemoryWithOneLine) {
    const std::string blocker = dir.File("file");
    std::ofstream(blocker) << "x";
    PreferenceStore prefs(blocker + "/sub/p.db", log);  // a folder cannot be made under a file
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("memory only"), std::string::npos);
    prefs.SetInt("Music", 0);
    EXPECT_EQ(prefs.GetInt("Music", 1), 0);
}
