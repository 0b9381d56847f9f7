/*
 * Checks the seven-day sign-in calendar: when it goes on, when it starts again, what a claim pays
 * and what is stored. State passes between launches through two preferences, the number of days
 * claimed and the date of the last claim. A test writes them, sets the local clock and starts the
 * scene, whose check compares the date with the clock and sets up the day buttons. Claims then pay
 * into the save and write both preferences back. The last fixture locks the save's database to
 * show that a claim is not stored without its reward.
 */
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/TempDir.h"

#include <sqlite3.h>

#include <filesystem>

namespace {

const LocalDateTime claimDay{2026, 12, 22, 20, 0, 0};   // day D, 20:00

struct SignInTest : MetaFixture {
    std::string Stored(const LocalDateTime& t) { return culture().FormatDateTime(t); }
    // Count and date are written together, since the check needs both: the date decides whether
    // the calendar goes on, the count which day is next.
    void Claimed(int days, const LocalDateTime& when) {
        world.prefs.SetInt(Keys::SignNum, days);
        world.prefs.SetString(Keys::SignData, Stored(when));
    }
    // Days count from 1 and signReward from 0, so day 1 pays signReward[0]. Day 7 pays
    // signReward[6] and, as its bonus, signReward[7].
    SignInBtn* Day(int day) { return At<SignInBtn>("Canvas/sign/" + std::to_string(day)); }
    std::string Face(int day) { return Day(day)->GetComponent<Image>()->sprite; }
    bool Pulsing(int day) { return Day(day)->quence.IsActive(); }
};

TEST_F(SignInTest, FirstStartResetsTheMissionsRestartsTheCalendarAndOpensThePanel) {
    world.prefs.SetInt(Keys::Object, 20);
    world.prefs.SetInt(Keys::Advertise, 4);
    world.prefs.SetString(Keys::Daily(0), "true");
    world.save.Save(Keys::MissionNum, 4);
    world.save.Save(Keys::MissionNum, 4);
    RegisterScenes(world);
    world.LoadScene(Scenes::Game);
    // Two frames build the scene but do not reach the sign-in check, so the entry is still hidden
    // by yesterday's four claims. Start then loads the scene again and runs the check.
    Frames(2);
    ASSERT_FALSE(Shown("Canvas/task")) << "four claims yesterday hid the entry";
    Start();
    // The reset removes the counters and marks from the preferences, while the number of collected
    // missions in the save is set to 0.
    for (const char* key : {"Object", "Advertise", "Daily0"}) EXPECT_FALSE(world.prefs.HasKey(key)) << key;
    EXPECT_EQ(world.save.Load(Keys::MissionNum, -1), 0);
    EXPECT_TRUE(Shown("Canvas/task"));
    EXPECT_EQ(signIn()->signNum, 0);
    EXPECT_FALSE(signIn()->isSameDay);
    EXPECT_TRUE(Pulsing(1));
    EXPECT_EQ(Face(1), "sign_day_today");
    for (int day = 2; day <= 7; ++day) EXPECT_FALSE(Pulsing(day)) << day;
    EXPECT_EQ(Text("Canvas/sign/1/dayText"), "Day 1");
    EXPECT_EQ(Text("Canvas/sign/1/num/goal"), "x" + std::to_string(data()->signReward[0]));
    EXPECT_EQ(Day(7)->goal.size(), 2u);
    EXPECT_EQ(Day(7)->goal[1]->text, "x" + std::to_string(data()->signReward[7])) << "the day-7 bonus";

    EXPECT_TRUE(Shown("Canvas/sign")) << "0.3 s after the check";

    // Not claimed: the next start of the day takes the new-day path again.
    world.prefs.SetInt(Keys::Object, 3);
    // No claim was made, so no date was stored and the counter just written is cleared once more.
    Restart();
    EXPECT_FALSE(world.prefs.HasKey(Keys::Object));
    EXPECT_TRUE(Shown("Canvas/sign"));
}

TEST_F(SignInTest, AClaimPaysTheDayOnceEvenWithBothButtonsPressedAsThePanelCloses) {
    clock().SetLocal(claimDay);
    Start();
    Seconds(1);
    const int money = save()->money;
    const int reward = data()->signReward[0];

    Press("Canvas/sign/SignBtnOnClick");
    EXPECT_EQ(save()->money, money + reward);
    EXPECT_EQ(Pref(Keys::SignNum), 1);
    EXPECT_TRUE(signIn()->today.SameDate(claimDay));
    // The stored date is the moment of the check and not of the press, which came more than a
    // second later.
    EXPECT_EQ(world.prefs.GetString(Keys::SignData), Stored(signIn()->today)) << "dated when the check ran";
    EXPECT_EQ(CountOf("getCoin"), 1);
    EXPECT_EQ(Face(1), "sign_day_done");
    EXPECT_TRUE(Shown("Canvas/sign/1/hook"));
    EXPECT_FALSE(Shown("Canvas/sign/1/num"));

    Seconds(0.2);
    ASSERT_TRUE(Shown("Canvas/sign")) << "still closing";
    // The buttons still take presses while the panel closes. Each of the three ways to claim is
    // tried, and the first claim has to block them all.
    Press("Canvas/sign/SignBtnOnClick");
    Press("Canvas/sign/SignDoubleBtnOnClick");
    signIn()->SignDoubleBtnOnClickAd();   // as the router would, had an ad been asked for
    EXPECT_EQ(Pref(Keys::SignNum), 1);
    EXPECT_EQ(save()->money, money + reward);
    Seconds(0.5);
    EXPECT_FALSE(Shown("Canvas/sign"));

    // Later that day the calendar shows what was claimed and stays closed; missions keep their day.
    clock().SetLocal({2026, 12, 22, 23, 59, 0});
    // A counter written after the claim shows whether the restart ran the reset: 7 has to survive
    // because the date is still the same.
    world.prefs.SetInt(Keys::Object, 7);
    Restart();
    Seconds(1);
    EXPECT_TRUE(signIn()->isSameDay);
    EXPECT_FALSE(Shown("Canvas/sign"));
    EXPECT_EQ(Pref(Keys::Object), 7);
    EXPECT_EQ(Face(1), "sign_day_done");
    EXPECT_EQ(Face(2), "sign_day") << "tomorrow's button waits, not pulsing";
    EXPECT_FALSE(Pulsing(2));
}

TEST_F(SignInTest, TheCalendarGoesOnWithinFortyEightHoursAndAfterSevenDaysStartsAgain) {
    struct Case {
        const char* what;
        int days;                 // claimed before
        LocalDateTime now;
        int expectedDays;         // after the check
    };
    // The last claim is at 20:00 on day D. A new day goes by the date: 00:01 on D + 1 is only four
    // hours later and already counts. The calendar goes on at 47 hours and restarts at 49. The
    // distance works backwards too: a clock 36 hours behind the claim keeps the three days, one 72
    // hours behind loses them. A full count of 7 or a negative one gives 0.
    const Case cases[] = {
        {"D + 1", 3, {2026, 12, 23, 0, 1, 0}, 3},
        {"D + 1 late", 3, {2026, 12, 23, 23, 59, 0}, 3},
        {"D + 2 at 19:00, 47 hours", 3, {2026, 12, 24, 19, 0, 0}, 3},
        {"D + 2 at 21:00, 49 hours", 3, {2026, 12, 24, 21, 0, 0}, 0},
        {"after day 7", 7, {2026, 12, 23, 9, 0, 0}, 0},
        {"clock set back a day and a half", 3, {2026, 12, 21, 8, 0, 0}, 3},
        {"clock set back three days", 3, {2026, 12, 19, 20, 0, 0}, 0},
        {"a damaged count", -4, {2026, 12, 23, 9, 0, 0}, 0},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew on each pass, because a calendar that started again in the pass before has
        // removed the stored date.
        Claimed(c.days, claimDay);
        clock().SetLocal(c.now);
        Restart();
        EXPECT_EQ(signIn()->signNum, c.expectedDays);
        EXPECT_EQ(world.prefs.HasKey(Keys::SignData), c.expectedDays != 0) << "a restart forgets the last claim";
        EXPECT_TRUE(Pulsing(c.expectedDays + 1)) << "today's button";
        // With three days claimed, 1 to 3 are done, 4 is today and 5 to 7 are plain. After a
        // restart day 1 is today's, so the count of 7 never asks for a day 8.
        for (int day = 1; day <= 7; ++day)
            EXPECT_EQ(Face(day), day <= c.expectedDays ? "sign_day_done" : day == c.expectedDays + 1 ? "sign_day_today"
                                                                                                   : "sign_day")
                << "day " << day;
    }
}

TEST_F(SignInTest, ADoubledDaySevenPaysTwiceItsMoneyAndOneSecondLaterTwiceTheBonus) {
    Claimed(6, claimDay);
    // Exactly 24 hours after the sixth claim, so the calendar goes on and day 7 is due.
    clock().SetLocal(claimDay.AddSeconds(86400));
    Start();
    Seconds(1);
    const int money = save()->money, energy = save()->energy;
    // Runs the reward for a watched ad directly. Money is paid in the same call, the energy bonus
    // by a delayed step.
    signIn()->SignDoubleBtnOnClickAd();
    EXPECT_EQ(save()->money, money + 2 * data()->signReward[6]);
    EXPECT_EQ(save()->energy, energy);
    EXPECT_EQ(Pref(Keys::Advertise), 1) << "one watched ad";
    EXPECT_EQ(Pref(Keys::SignNum), 7);
    // The two waits enclose the delay: nothing at 0.95 s, paid by 1.05 s. Money is compared again
    // to show that the bonus leaves it alone.
    Seconds(0.95);
    EXPECT_EQ(save()->energy, energy);
    Seconds(0.1);
    EXPECT_EQ(save()->energy, energy + 2 * data()->signReward[7]);
    EXPECT_EQ(save()->money, money + 2 * data()->signReward[6]);

    // The next day starts a new calendar.
    clock().SetLocal(claimDay.AddSeconds(2 * 86400));
    // Only 24 hours have passed since day 7 was claimed, so the new calendar comes from the full
    // count and not from a missed day.
    Restart();
    EXPECT_EQ(signIn()->signNum, 0);
    EXPECT_TRUE(Pulsing(1));
}

TEST_F(SignInTest, AStoredDateTheCultureCannotReadIsAbsentAndReportedOnce) {
    Claimed(3, claimDay);                                     // written as en-US
    ASSERT_TRUE(culture().Set("de-DE"));
    // An hour after the claim, still on its date: had the text been readable, isSameDay would be
    // true. The false below therefore comes from the culture alone.
    clock().SetLocal(claimDay.AddSeconds(3600));              // the same day
    Start();
    EXPECT_EQ(signIn()->signData, std::nullopt);
    EXPECT_FALSE(signIn()->isSameDay);
    EXPECT_EQ(signIn()->signNum, 0) << "the calendar starts again";
    EXPECT_TRUE(world.log.Contains("sign-in: the stored date '12/22/2026 8:00:00"));

    // Claimed in de-DE: its own text reads back on the same day.
    Seconds(1);
    Press("Canvas/sign/SignBtnOnClick");
    // The first 16 characters end at the minutes, which leaves the seconds out of the comparison.
    EXPECT_EQ(world.prefs.GetString(Keys::SignData).substr(0, 16), "22.12.2026 21:00");
    Restart();
    EXPECT_TRUE(signIn()->isSameDay);
}

TEST_F(SignInTest, AnUnreadableDateIsReportedOnceWhileTheSameTextStays) {
    world.prefs.SetString(Keys::SignData, "not a date");
    world.prefs.SetInt(Keys::SignNum, 2);
    Start();
    EXPECT_TRUE(world.log.Contains("sign-in: the stored date 'not a date' is not a date and time in en-US"));
    EXPECT_FALSE(world.prefs.HasKey(Keys::SignData)) << "the calendar started again";
    // The start removed the key, so the same text is put back for the check to meet again without
    // a second report.
    world.prefs.SetString(Keys::SignData, "not a date");
    signIn()->Sign();
    signIn()->Sign();
    int reports = 0;
    for (const LogLine& line : world.log.Lines()) reports += line.text.find("sign-in: the stored date") == 0;
    EXPECT_EQ(reports, 1);
}

TEST_F(SignInTest, DayLabelsFollowTheStoredLanguageHeldToTheTable) {
    Start();
    // The languages 0 and 2 have their own labels, and 7 and -1 lie outside the table on either
    // side and fall back to English. The label is read from the preference at each update, so no
    // restart is needed.
    const std::pair<int, const char*> cases[] = {{0, "第3天"}, {1, "Day 3"}, {2, "第3天"}, {7, "Day 3"}, {-1, "Day 3"}};
    for (const auto& [language, label] : cases) {
        world.prefs.SetInt(Keys::CurrentLanguage, language);
        Day(3)->UpdateSignBtn(0);
        EXPECT_EQ(Day(3)->dayText->text, label) << "CurrentLanguage " << language;
    }
}

}  // namespace

namespace {

// The stores in a folder whose save another program holds shut from the start.
struct LockedSaveSignInTest : MetaFixture {
    static std::string Folder() {
        static TempDir dir;
        return dir.Str();
    }
    // Another program's connection: made before the world opens its stores, closed after they close.
    static sqlite3*& Other() {
        static sqlite3* other = nullptr;
        return other;
    }
    static std::string Locked() {
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        {
            // A first world creates both database files with an entry in each. It is destroyed at
            // the end of this block, which closes its stores before the second connection takes
            // the lock.
            World earlier({.dataDir = Folder(), .echoLog = false});
            earlier.save.Save(Keys::Money, 1);
            earlier.prefs.SetInt(Keys::Object, 1);
        }
        sqlite3_open((Folder() + "/save.sqlite3").c_str(), &Other());
        // The transaction is left open on purpose: its exclusive lock lasts as long as this
        // connection does, and the update is never committed.
        sqlite3_exec(Other(), "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE entries SET value = 0", nullptr,
                     nullptr, nullptr);
        return Folder();
    }
    // Locked() runs while the base's argument is built, so the lock is in place before the world
    // opens its stores. A busy wait of 0 makes a blocked write fail at once instead of holding up
    // the test.
    LockedSaveSignInTest() : MetaFixture({.dataDir = Locked(), .echoLog = false, .stores = {.busyWaitMs = 0}}) {}
    ~LockedSaveSignInTest() override {
        sqlite3_close(Other());
        Other() = nullptr;
    }
};

// The reward cannot reach the save, so the calendar must not say the day was claimed.
TEST_F(LockedSaveSignInTest, AClaimWhoseRewardCannotBeSavedLeavesTheCalendarUnclaimed) {
    clock().SetLocal(claimDay);
    Start();
    Seconds(1);
    const int money = save()->money;
    Press("Canvas/sign/SignBtnOnClick");
    EXPECT_EQ(save()->money, money + data()->signReward[0]) << "the game goes on with its values";
    EXPECT_EQ(Pref(Keys::SignNum), 1);
    Seconds(3);  // commits had every chance
    // Flush has to report failure: the preferences wait for the save, which is still locked. The
    // claim lives in memory only, where SignNum already reads 1.
    EXPECT_FALSE(world.prefs.Flush());
    sqlite3* prefs = nullptr;
    // A connection of its own sees only what was committed to the file, not the values the running
    // game holds in memory.
    ASSERT_EQ(sqlite3_open_v2((Folder() + "/preferences.sqlite3").c_str(), &prefs, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(prefs, "SELECT count(*) FROM entries WHERE key IN ('signNum', 'signData')", -1, &stmt, nullptr);
    const int step = sqlite3_step(stmt);
    // count(*) gives one row even when no key matches, so a 0 in it means that neither half of the
    // claim was written.
    EXPECT_TRUE(step != SQLITE_ROW || sqlite3_column_int(stmt, 0) == 0) << "no mark of a claim whose money is not saved";
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one open.
    sqlite3_finalize(stmt);
    sqlite3_close(prefs);
}

}  // namespace
