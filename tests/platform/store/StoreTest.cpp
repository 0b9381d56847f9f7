/*
 * Tests the preference and save stores from both sides: through their own calls, and through a
 * separate SQLite connection or the raw bytes of the file. A typical test prepares a file, opens a
 * store on it, writes and reads values, then compares the file and the exact log lines with what
 * is expected. Writes show in memory at once but reach the file later, so the tests call Flush or
 * let the store go out of scope before they look at the file. Stores given the fixture's log share
 * it, which is why line counts add up within a test unless it is cleared.
 */
#include "platform/scene/All.h"
#include "tests/platform/store/AllocationCounter.h"
#include "tests/platform/store/StoreFixture.h"

#include <climits>
#include <cmath>
#include <fstream>

namespace fs = std::filesystem;

TEST_F(StoreTest, MissingKeysAndWrongTypesReadAsTheDefault) {
    PreferenceStore prefs(dir.File("p.db"), log);
    SaveStore save(dir.File("s.db"), log);
    EXPECT_EQ(prefs.GetInt("Music", 1), 1);
    EXPECT_EQ(prefs.GetString("Daily0"), "");
    EXPECT_FALSE(prefs.HasKey("Music"));
    EXPECT_EQ(save.Load("Money", 7), 7);

    // The text looks like a number on purpose: a value is read only as the kind it was written
    // with, so "12" gives the default 0 and not 12.
    prefs.SetString("Object", "12");
    EXPECT_EQ(prefs.GetInt("Object", 0), 0) << "text read as an integer";
    EXPECT_TRUE(prefs.HasKey("Object"));
    save.Save("IsWin", true);
    EXPECT_EQ(save.Load("IsWin", 5), 5) << "boolean read as an integer";
    EXPECT_TRUE(save.Load("IsWin", false));
    // 2147483648 is one above the largest int. The read as int falls back to its default 3 instead
    // of wrapping, while the 64-bit read returns the value whole, so the refused read did not harm
    // what is held.
    save.Save("Money", int64_t(INT_MAX) + 1);
    EXPECT_EQ(save.Load("Money", 3), 3) << "a value out of the 32-bit range is not cut to pieces";
    EXPECT_EQ(save.Load<int64_t>("Money", 0), int64_t(INT_MAX) + 1);
}

TEST_F(StoreTest, SetHasDeleteAndRetype) {
    PreferenceStore prefs(dir.File("p.db"), log);
    prefs.SetInt("signNum", 3);
    prefs.SetInt("signNum", 4);
    EXPECT_EQ(prefs.GetInt("signNum"), 4);
    // Writing another kind replaces the old value outright. The integer read that follows gives -1
    // and causes the single log line checked at the end.
    prefs.SetString("signNum", "x");
    EXPECT_EQ(prefs.GetInt("signNum", -1), -1);
    EXPECT_EQ(prefs.GetString("signNum"), "x");
    prefs.DeleteKey("signNum");
    // Deleting a key that was never set must be silent, or the count of one log line below would
    // fail.
    prefs.DeleteKey("never there");
    EXPECT_FALSE(prefs.HasKey("signNum"));
    prefs.SetString("Daily0", "true");
    prefs.SetFloat("Volume", 0.5f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("Volume"), 0.5f);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("Daily0"));
    ASSERT_EQ(log.Lines().size(), 1u) << AllLines();
    EXPECT_EQ(log.Lines()[0].text, "Preference store: 'signNum' holds a text, not an integer; read as the default");
}

TEST_F(StoreTest, AFramesWritesReachTheFileTogetherAtItsEnd) {
    {
        World world({.dataDir = dir.Str(), .echoLog = false});
        // A first frame is stepped and flushed so that the writes under test start a batch of
        // their own. The query before the second Step expects an empty result, not an error, so
        // the file and its table must exist by then.
        world.Step(1.0 / 60);
        world.save.Flush();
        world.prefs.Flush();
        world.prefs.SetInt("Object", 20);
        world.prefs.SetString("Daily0", "true");
        world.save.Save("Money", 1234);
        world.save.Save("IsWin", true);
        EXPECT_EQ(world.save.Load("Money", 0), 1234) << "memory has it at once";
        const std::string file = dir.File("save.sqlite3");
        EXPECT_EQ(Query(file, "SELECT value FROM entries WHERE key = 'Money'"), "") << "the frame is not over";
        world.Step(1.0 / 60);
        world.save.Flush();  // waits for the frame's commit, which runs on the store's thread
        world.prefs.Flush();
        // Another connection, as a relaunch after the game was killed, sees the whole frame.
        EXPECT_EQ(Query(file, "SELECT key || '=' || value FROM entries ORDER BY key"), "IsWin=1,Money=1234");
        EXPECT_EQ(Query(file, "PRAGMA user_version"), std::to_string(storeFormatVersion));
        // Both values equal what is already held, so neither store may queue anything. This is
        // checked without a Step in between, because a frame end would hand the batch over and
        // hide a needless write.
        world.save.Save("Money", 1234);
        world.prefs.SetString("Daily0", "true");
        EXPECT_EQ(world.save.File().PendingCount() + world.prefs.File().PendingCount(), 0u)
            << "writing what is held leaves nothing to save";
    }
    // The world has ended with the scope above, so these stores can take their values only from
    // the files.
    PreferenceStore prefs(dir.File("preferences.sqlite3"), log);
    SaveStore save(dir.File("save.sqlite3"), log);
    EXPECT_EQ(prefs.GetInt("Object"), 20);
    EXPECT_EQ(prefs.GetString("Daily0"), "true");
    EXPECT_EQ(save.Load("Money", 0), 1234);
    EXPECT_TRUE(save.Load("IsWin", false));
    EXPECT_TRUE(log.Lines().empty()) << AllLines();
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
    // The two literals written above are 80 characters each, so a size of 160 shows the file was
    // set aside whole.
    EXPECT_EQ(fs::file_size(aside), 160u);
    EXPECT_EQ(save.Load("Money", 9), 9);
    save.Save("Money", 10);
    ASSERT_TRUE(save.Flush());
    // Opened after the flush while the first store still exists. The log count staying at 1 shows
    // that the replacement file opens without a new complaint.
    SaveStore reopened(file, log);
    EXPECT_EQ(reopened.Load("Money", 0), 10);
    EXPECT_EQ(log.Lines().size(), 1u);
}

namespace {

// Reads the whole file unformatted, so two calls can be compared byte for byte. A file that cannot
// be opened gives an empty string.
std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const char* storeTable = "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                         "INSERT INTO entries VALUES('Money', 1, 500), ('Gear', 1, 7);";

// A store file whose table's page is overwritten: SQLite reads it as malformed.
void Malformed(const std::string& file) {
    Sql(file, storeTable);
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    // With SQLite's default page size of 4096 bytes this is the start of the second page, where
    // the table's rows begin. The first page, with the file header and the schema, stays intact,
    // so the file is still recognised as a database and fails only when the table is read.
    io.seekp(4096);
    const std::string junk(64, '\x7f');
    io.write(junk.data(), std::streamsize(junk.size()));
}

}  // namespace

TEST_F(StoreTest, OnlyAFileThatIsNotTheStoresIsKeptAsideAndAForeignOneIsNeverWritten) {
    enum Verdict { KeptAside, LeftAlone, Read };
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        Verdict verdict;
        const char* line;  // the one line, or nothing
        int money;         // read at open
    };
    // The returned function keeps its own copy of the text, because it runs in the loop below,
    // long after the argument is gone.
    const auto sql = [](std::string text) { return [text](const std::string& f) { Sql(f, text.c_str()); }; };
    // The format number decides before the table's shape does. A table with the wrong columns is
    // set aside at format 0, but at format 7 the same fault leaves the file untouched, since a
    // newer version may own it.
    const Case cases[] = {
        {"not a database", [](const std::string& f) { std::ofstream(f, std::ios::binary) << std::string(300, 'x'); },
         KeptAside, "is unusable (file is not a database); kept it as '", 0},
        {"malformed", Malformed, KeptAside, "is unusable (database disk image is malformed); kept it as '", 0},
        {"entries of other columns", sql("CREATE TABLE entries(name TEXT)"), KeptAside,
         "is unusable (its table 'entries' has other columns); kept it as '", 0},
        {"entries of other types",
         sql("CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"), KeptAside,
         "is unusable (its table 'entries' has other columns); kept it as '", 0},
        {"entries a view", sql("CREATE TABLE t(a); CREATE VIEW entries AS SELECT a FROM t"), KeptAside,
         "is unusable (its 'entries' is a view); kept it as '", 0},
        {"unrelated tables", sql("CREATE TABLE notes(text); CREATE TABLE todo(text)"), LeftAlone,
         "is not a store (it holds the tables notes, todo and no table 'entries'); it is left as it is, and this run "
         "keeps its values in memory only",
         0},
        {"newer format", sql(std::string(storeTable) + "PRAGMA user_version = 7;"), LeftAlone,
         "is of a newer format (7, this version writes 2); its values are read, and this run saves nothing into it", 500},
        {"newer format of another table", sql("CREATE TABLE entries(k, v); PRAGMA user_version = 7;"), LeftAlone,
         "is of a newer format (7) that this version cannot read (its table 'entries' has other columns)", 0},
        {"format 0", sql(storeTable), Read, nullptr, 500},
        {"empty file", [](const std::string& f) { std::ofstream{f}; }, Read, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        const std::string file = folder.File("s.db");
        c.make(file);
        // Taken before the store opens the file, so that even a change made by opening alone would
        // show in the comparisons below.
        const std::string before = Bytes(file);
        log.Clear();
        // Declared outside the inner scope because the path is needed after the store is gone.
        std::string aside;
        {
            SaveStore save(file, log, quick);
            aside = save.File().KeptAsidePath();
            EXPECT_EQ(save.Load("Money", 0), c.money);
            // No Flush follows. The checks after this scope rely on the store's end to write the
            // 42 out, or to report it as unsaved when the file must be left alone.
            save.Save("Money", 42);
            if (c.line) {
                ASSERT_EQ(log.Lines().size(), 1u) << AllLines();
                EXPECT_NE(log.Lines()[0].text.find(c.line), std::string::npos) << log.Lines()[0].text;
            } else {
                EXPECT_TRUE(log.Lines().empty()) << AllLines();
            }
        }
        switch (c.verdict) {
        case KeptAside:
            // The expected text of these cases stops at the opening quote, so the path after it,
            // which differs for each folder, is checked here.
            EXPECT_NE(log.Lines()[0].text.find(aside), std::string::npos) << "the line names where it is";
            EXPECT_EQ(Bytes(aside), before) << "kept as it was, never deleted";
            EXPECT_EQ(Query(file, "SELECT value FROM entries WHERE key = 'Money'"), "42") << "a fresh store";
            break;
        case LeftAlone:
            EXPECT_TRUE(aside.empty());
            EXPECT_EQ(Bytes(file), before) << "never written into";
            EXPECT_TRUE(log.Contains("1 change was not saved (Money)")) << AllLines();
            break;
        case Read:
            EXPECT_TRUE(aside.empty());
            // Format 0 held Money = 500 and Gear = 7, so only Money changes to 42. The empty file
            // had no rows and ends with Money alone.
            EXPECT_EQ(Query(file, "SELECT key || '=' || value FROM entries ORDER BY key"),
                      c.money ? "Gear=7,Money=42" : "Money=42");
            EXPECT_EQ(Query(file, "PRAGMA user_version"), std::to_string(storeFormatVersion)) << "migrated";
            break;
        }
    }
}

TEST_F(StoreTest, TheStoresKeepWhatTheyCanAndRefuseTheRestWithALine) {
    const std::string file = File();
    // An older run wrote NaN, which the file keeps as no value at all.
    Sql(file, "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
              "INSERT INTO entries VALUES('Old', 3, NULL), ('Kind', 9, 1)");
    // Run twice on the store that made the writes and once on a reopened one, so memory and file
    // must give the same answers.
    const auto check = [&](SaveStore& save) {
        // The NaN written after 2.5 is refused, and the refusal leaves the earlier value in place.
        // 2.5 is exact in binary, so a plain comparison is enough.
        EXPECT_EQ(save.Load("Speed", 0.0f), 2.5f);
        EXPECT_EQ(save.Load("Far", 0.0), INFINITY);
        EXPECT_FALSE(save.KeyExists("Nan"));
        EXPECT_FALSE(save.KeyExists("Huge"));
        EXPECT_EQ(save.Load<uint64_t>("Id", 0), 5u);
        EXPECT_EQ(save.Load<uint64_t>("Top", 0), uint64_t(INT64_MAX));
        EXPECT_EQ(save.Load("Level", 1), 1) << "2^40 does not fit the field";
        EXPECT_EQ(save.Load<int64_t>("Level", 1), int64_t(1) << 40);
        EXPECT_EQ(save.Load<uint8_t>("Id", 0), 5);
        // The explicit length of 3 matters: a text cut at its zero byte would come back as "a".
        EXPECT_EQ(save.Load<std::string>("Text", ""), std::string("a\0b", 3));
        EXPECT_EQ(save.Load("Old", 1.5), 1.5);
        // The row exists although its value cannot be read as a number, so the key counts as
        // present while Load gives the default.
        EXPECT_TRUE(save.KeyExists("Old"));
        EXPECT_EQ(save.Load("Kind", 3), 3);
    };
    {
        SaveStore save(file, log);
        save.Save("Speed", 2.5f);
        save.Save("Speed", NAN);
        save.Save("Nan", double(NAN));
        save.Save("Far", double(INFINITY));
        save.Save("Id", uint64_t(5));
        save.Save("Top", uint64_t(INT64_MAX));
        // One above 9223372036854775807, the largest integer SQLite can hold, so it is refused
        // rather than wrapped to a negative number.
        save.Save("Huge", uint64_t(INT64_MAX) + 1);
        save.Save("Level", int64_t(1) << 40);
        save.Save("Text", std::string("a\0b", 3));
        check(save);
        check(save);  // each problem is told once per key, however often it is read
    }
    // In the order they arise: three refused writes, then three failed reads from the first check.
    // The second check must add none.
    const std::vector<std::string> expected = {
        "Save store: 'Speed' not written: NaN is not a number the store keeps",
        "Save store: 'Nan' not written: NaN is not a number the store keeps",
        "Save store: 'Huge' not written: 9223372036854775808 is above the largest integer the store keeps",
        "Save store: 'Level' holds 1099511627776, outside -2147483648 to 2147483647; read as the default",
        "Save store: 'Old' holds no readable real number; read as the default",
        "Save store: 'Kind' holds a value of unknown kind 9, not an integer; read as the default",
    };
    // Copied before the store is reopened, so lines from that store's own reads stay out of the
    // comparison.
    std::vector<std::string> lines;
    for (const LogLine& line : log.Lines()) lines.push_back(line.text);
    EXPECT_EQ(lines, expected);
    SaveStore reopened(file, log);
    check(reopened);
}

TEST_F(StoreTest, AKindThatIsNotOneOfTheWholeNumbersOfTheKindsIsUnknown) {
    // Another program's rows: a kind as a text, a fraction, or a number beyond 32 bits whose low
    // bits are an integer's kind. Each value is an integer that an integer's kind would read.
    const std::string file = File();
    // SQLite's INTEGER column keeps '1b' as text and 1.5 as a real, and its integer conversion
    // would turn both into 1. 4294967297 is 2^32 + 1 and -4294967295 is -2^32 + 1, so cutting
    // either to 32 bits also leaves 1. Only 'Fine' truly holds kind 1.
    Sql(file, "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
              "INSERT INTO entries VALUES('Text', '1b', 3), ('Half', 1.5, 3), ('Wide', 4294967297, 3),"
              "('Below', -4294967295, 3), ('Fine', 1, 3)");
    SaveStore save(file, log, quick);
    for (const char* key : {"Text", "Half", "Wide", "Below"}) {
        EXPECT_TRUE(save.KeyExists(key)) << key;
        // The default -7 differs from the stored 3, so a row wrongly taken for an integer would
        // show.
        EXPECT_EQ(save.Load<int64_t>(key, -7), -7) << key;
        EXPECT_EQ(LinesWith(std::string("'") + key + "' holds a value of unknown kind"), 1) << key << "\n" << AllLines();
    }
    EXPECT_EQ(save.Load<int64_t>("Fine", -7), 3);
}

TEST_F(StoreTest, AFolderThatCannotBeMadeKeepsProgressInMemoryWithOneLine) {
    // A plain file in the place of a folder makes the path fail for every user, so no permissions
    // need changing.
    const std::string blocker = dir.File("file");
    std::ofstream(blocker) << "x";
    PreferenceStore prefs(blocker + "/sub/p.db", log);  // a folder cannot be made under a file
    prefs.SetInt("Music", 0);
    EXPECT_FALSE(prefs.Flush());
    // A changed value makes the second Flush try again. It must fail too, yet add no second line
    // to the log.
    prefs.SetInt("Music", 1);
    EXPECT_FALSE(prefs.Flush());
    ASSERT_EQ(log.Lines().size(), 1u) << AllLines();
    EXPECT_NE(log.Lines()[0].text.find("cannot be written (unable to open database file); progress cannot be saved now"),
              std::string::npos)
        << log.Lines()[0].text;
    EXPECT_EQ(prefs.GetInt("Music", 5), 1);
}

// A gain writes its amount and reads the lasting values back; the frame end hands the writes over.
// None of it allocates or calls SQLite on the game's thread once warm.
TEST_F(StoreTest, GainsCostTheFrameNoAllocationAndNoSqlite) {
    World world({.dataDir = dir.Str(), .echoLog = false});
    const char* keys[] = {"Money", "Energy", "YellowOre", "RedOre", "Gear", "ArmsLevel", "GunLevel", "MissionNum"};
    int amount = 0;
    const auto frame = [&] {
        world.save.Save("Money", ++amount);
        // Consecutive frames give different remainders, so the preference store has a real change
        // to queue in each one, as the save store has through the growing amount.
        world.prefs.SetInt("Object", amount % 20);
        int sum = 0;
        for (const char* key : keys) sum += world.save.Load(key, 0);
        // Neither IsWin nor Daily0 is written by this test, so looking up a missing key is
        // measured as well.
        sum += world.save.Load("IsWin", false) + world.prefs.GetInt("Object", 0) + int(world.prefs.HasKey("Daily0"));
        world.Step(1.0 / 60);
        return sum;
    };
    for (int i = 0; i < 120; ++i) frame();
    world.save.Flush();
    world.prefs.Flush();
    for (int i = 0; i < 5; ++i) frame();  // the batches have grown to a frame's writes
    // Both counters cover only the calling thread, so the commits made on the stores' own threads
    // do not count against the frame.
    const size_t before = ThreadAllocations(), sqliteBefore = ThreadSqliteAllocations();
    for (int i = 0; i < 600; ++i) frame();
    EXPECT_EQ(ThreadAllocations() - before, 0u);
    EXPECT_EQ(ThreadSqliteAllocations() - sqliteBefore, 0u);
    world.save.Flush();
    // The amount is 725 by now, from 120, 5 and 600 frames, and the file must hold the last of
    // them.
    EXPECT_EQ(Query(dir.File("save.sqlite3"), "SELECT value FROM entries WHERE key = 'Money'"), std::to_string(amount));
    // Opening a store does its SQLite work on this thread. Without this rise, a counter that never
    // moved would pass the zero check above.
    SaveStore reader(dir.File("save.sqlite3"), log);
    EXPECT_GT(ThreadSqliteAllocations(), sqliteBefore) << "the count sees SQLite work on this thread";
}

TEST_F(StoreTest, AReservedKeyStaysAbsentUntilItsFirstWriteWhichAllocatesNothing) {
    EarlierRun(File());
    SaveStore save(File(), log);
    save.Reserve("Money");  // held already: kept
    save.Reserve("ArmsPaid1");
    EXPECT_EQ(save.Load("Money", 0), 500);
    EXPECT_FALSE(save.KeyExists("ArmsPaid1"));
    EXPECT_EQ(save.Load("ArmsPaid1", 9), 9);
    // Deleting the reserved key queues nothing and must not undo the reservation, since the first
    // write below still has to find its room ready.
    save.DeleteKey("ArmsPaid1");
    EXPECT_EQ(save.File().PendingCount(), 0u) << "an absent key leaves nothing to save";

    // Read directly before the write, so that nothing but Save falls between the two counts.
    const size_t before = ThreadAllocations();
    save.Save("ArmsPaid1", 40);
    EXPECT_EQ(ThreadAllocations() - before, 0u);
    ASSERT_TRUE(save.Flush());
    EXPECT_EQ(Query(File(), "SELECT key || '=' || value FROM entries ORDER BY key"), "ArmsPaid1=40,Gear=7,Money=500");
}
