// The game model: the one writer of the stores, which tells its listeners after the store and Save.

#include "game/core/GameModel.h"
#include "game/core/Keys.h"
#include "game/core/Save.h"
#include "platform/scene/All.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Notes what it is told, with what the store and Save held at that moment.
class Watcher final : public ComponentOf<Watcher> {
public:
    struct Seen {
        GameChange what;
        // The key arrives as a view that need not outlive the call, so a copy is kept.
        std::string key;
        int stored;
        int saved;
    };
    std::vector<Seen> seen;
    void Told(GameChange what, std::string_view key) {
        const Save* save = Save::Instance(world());
        // Both values are those of Keys::Money whatever key was told, so they say something only
        // about money changes. -1 stands for nothing stored, or for no Save in the world.
        seen.push_back({what, std::string(key), world().save.Load(Keys::Money, -1), save ? save->money : -1});
    }
};

struct GameModelTest : ::testing::Test {
    World world{{.echoLog = false}};
    // Members are initialised in this order: the world first, then Save, then the model. They are
    // destroyed in reverse, so the world outlives what refers to it.
    Save* save = world.CreateGameObject("Managers")->AddComponent<Save>();
    GameModel& model = world.Get<GameModel>();

    // Takes up one of the model's listener places and expects one to be free, so it can be called
    // only while fewer than GameModel::maxListeners are held by living listeners.
    Watcher* AddWatcher() {
        Watcher* watcher = world.CreateGameObject("watcher")->AddComponent<Watcher>();
        EXPECT_TRUE(model.Listen(GameModel::Listener::Of(watcher, &Watcher::Told)));
        return watcher;
    }
};

TEST_F(GameModelTest, AGainIsStoredThenInSaveThenTold) {
    Watcher* watcher = AddWatcher();
    // The two numbers are the amount so far and the gain: 40 + 2 = 42 is stored. The amount so far
    // comes from the caller and is not read from the store.
    EXPECT_EQ(model.AddAmount(Keys::Money, 40, 2), 42);
    ASSERT_EQ(watcher->seen.size(), 1u);
    EXPECT_EQ(watcher->seen[0].what, GameChange::Amount);
    EXPECT_EQ(watcher->seen[0].key, Keys::Money);
    EXPECT_EQ(watcher->seen[0].stored, 42);
    EXPECT_EQ(watcher->seen[0].saved, 42);
    EXPECT_EQ(GameModel::Amount(world, Keys::Money), 42);
    // The largest int plus 1 would overflow, so the sum is held at the largest int.
    EXPECT_EQ(model.AddAmount(Keys::Money, std::numeric_limits<int>::max(), 1), std::numeric_limits<int>::max());
}

TEST_F(GameModelTest, EachWriteReachesItsStoreAndIsTold) {
    Watcher* watcher = AddWatcher();
    // The order of these ten calls is the order of the list of changes expected below; a call
    // added or moved here needs the same change there.
    model.SetLevel(Keys::ArmsLevel, 3);
    model.SetWin();
    model.SetPaid(Keys::GunPaid[1], 70);
    model.SetMissionNum(2);
    model.SetDailyCount(1, 2);
    model.MarkDailyClaimed(1);
    model.SetSignNum(4);
    model.SetSignData("1/2/2026 10:00:00 AM");
    model.SetSwitch(Keys::Music, false);
    model.SetLanguage(Language::TW);
    EXPECT_EQ(save->armsLevel, 3);
    EXPECT_TRUE(save->isWin);
    EXPECT_EQ(world.save.Load(Keys::GunPaid[1], 0), 70);
    EXPECT_EQ(save->missionNum, 2);
    // The count of row 1 is kept under Keys::Random, while the claimed mark of the same row has a
    // key of its own, Keys::Daily(1).
    EXPECT_EQ(world.prefs.GetInt(Keys::Random), 2);
    EXPECT_EQ(world.prefs.GetString(Keys::Daily(1)), Keys::MissionClaimed);
    EXPECT_EQ(world.prefs.GetInt(Keys::SignNum), 4);
    EXPECT_EQ(world.prefs.GetString(Keys::SignData), "1/2/2026 10:00:00 AM");
    // The fallback of 1 differs from the 0 that was written, so a missing key could not pass for a
    // switch turned off.
    EXPECT_EQ(world.prefs.GetInt(Keys::Music, 1), 0);
    EXPECT_EQ(world.prefs.GetInt(Keys::CurrentLanguage), int(Language::TW));
    std::vector<GameChange> told;
    for (const Watcher::Seen& seen : watcher->seen) told.push_back(seen.what);
    // The number and the date of the sign-in are separate writes, so SignIn is told twice.
    EXPECT_EQ(told, (std::vector<GameChange>{GameChange::Level, GameChange::Win, GameChange::Paid, GameChange::Missions,
                                             GameChange::DailyCount, GameChange::DailyMark, GameChange::SignIn,
                                             GameChange::SignIn, GameChange::Setting, GameChange::Language}));

    model.StartDay();
    model.ClearSignIn();
    // A new day removes the keys instead of writing zeros, so later reads get their fallback.
    EXPECT_FALSE(world.prefs.HasKey(Keys::Random));
    EXPECT_FALSE(world.prefs.HasKey(Keys::Daily(1)));
    EXPECT_EQ(save->missionNum, 0);
    EXPECT_FALSE(world.prefs.HasKey(Keys::SignNum));
    EXPECT_FALSE(world.prefs.HasKey(Keys::SignData));
}

// A counter stops at its goal until its mission is claimed; a row outside the four changes nothing.
TEST_F(GameModelTest, ADailyCountIsHeldAtItsGoalUntilClaimed) {
    struct Case {
        int row;
        int before;
        bool claimed;
        int after;
    };
    // Row 0 has the goal 20: 19 rises to 20, and 20 stays there until the row is claimed, after
    // which it goes on to 21. Row 3 has the goal 10, which 9 may still reach.
    const Case cases[] = {{0, 0, false, 1}, {0, 19, false, 20}, {0, 20, false, 20}, {0, 20, true, 21}, {3, 9, false, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " from " + std::to_string(c.before));
        // Clears the count and the claimed mark left by the case before, since several cases use
        // the same row.
        model.StartDay();
        model.SetDailyCount(c.row, c.before);
        if (c.claimed) model.MarkDailyClaimed(c.row);
        model.RaiseDailyCount(c.row);
        EXPECT_EQ(world.prefs.GetInt(Keys::dailyCounters[c.row].key), c.after);
    }
    // The rows run from 0 to 3; 4 and -1 lie just outside on either side and must be ignored, not
    // used as an index.
    model.RaiseDailyCount(4);
    model.RaiseDailyCount(-1);
    EXPECT_FALSE(world.prefs.HasKey("Daily4"));
}

TEST_F(GameModelTest, AListenerIsToldOnlyWhileItLivesAndItsPlaceIsTakenAgain) {
    Watcher* kept = AddWatcher();
    std::vector<Watcher*> gone;
    // Counting starts at 1 because `kept` already holds a place; after the loop all maxListeners
    // places are taken.
    for (int i = 1; i < GameModel::maxListeners; ++i) gone.push_back(AddWatcher());
    Watcher* extra = world.CreateGameObject("extra")->AddComponent<Watcher>();
    EXPECT_FALSE(model.Listen(GameModel::Listener::Of(extra, &Watcher::Told))) << "every place is held";
    for (Watcher* watcher : gone) world.Destroy(watcher->gameObject());
    // Destruction is carried out by the step. Nobody signs off: the places come free because their
    // listeners no longer live.
    world.Step(1.0 / 60.0);
    EXPECT_TRUE(model.Listen(GameModel::Listener::Of(extra, &Watcher::Told)));
    model.SetWin();
    EXPECT_EQ(kept->seen.size(), 1u);
    // One entry, although Listen was called twice for it: the refused call left nothing behind.
    EXPECT_EQ(extra->seen.size(), 1u);
}

// A lower layer's way up: the one implementer of an interface, none once its owner is gone.
class Asked {
public:
    virtual int Answer() const = 0;

protected:
    // Protected and not virtual: nobody can delete an object through the interface, whose life
    // belongs to its owner in the world.
    ~Asked() = default;
};

class Answerer final : public ComponentOf<Answerer>, public Asked {
public:
    int answer = 0;
    int Answer() const override { return answer; }
};

TEST(GameModelLinks, TheInterfaceProvidedLastIsReachedWhileItsOwnerLives) {
    World world{{.echoLog = false}};
    EXPECT_EQ(GameModel::Provided<Asked>(world), nullptr);
    // Provided only looks for a model, whereas Get makes one when there is none.
    EXPECT_EQ(world.Find<GameModel>(), nullptr) << "asking made no model";

    Answerer* first = world.CreateGameObject("first")->AddComponent<Answerer>();
    Answerer* later = world.CreateGameObject("later")->AddComponent<Answerer>();
    first->answer = 1;
    later->answer = 2;
    GameModel& model = world.Get<GameModel>();
    // The same object is both the implementer and the owner whose life decides whether the link
    // holds.
    model.Provide<Asked>(*first, *first);
    ASSERT_NE(GameModel::Provided<Asked>(world), nullptr);
    EXPECT_EQ(GameModel::Provided<Asked>(world)->Answer(), 1);
    model.Provide<Asked>(*later, *later);
    EXPECT_EQ(GameModel::Provided<Asked>(world)->Answer(), 2);

    world.Destroy(later->gameObject());
    world.Step(1.0 / 60.0);
    // `first` is still alive, but the model does not fall back to it: a later Provide replaces the
    // earlier one for good.
    EXPECT_EQ(GameModel::Provided<Asked>(world), nullptr) << "its owner is gone";
}

// Counts the rewards it is given.
class Feature final : public ComponentOf<Feature> {
public:
    int rewarded = 0;
    void Reward() { ++rewarded; }
};

TEST_F(GameModelTest, EachAdPurposeRunsOnlyTheRoutineHandedLastForIt) {
    std::vector<Feature*> features;
    for (int purpose = 0; purpose < 4; ++purpose) {
        features.push_back(world.CreateGameObject("feature")->AddComponent<Feature>());
        model.SetReward(purpose, BoundCall<>::Of(features.back(), &Feature::Reward));
    }
    // Purposes are run in rising order, so after purpose 1 the features 0 and 1 have one reward
    // each and 2 and 3 have none. A routine run for the wrong purpose, or run twice, breaks that
    // pattern.
    for (int purpose = 0; purpose < 4; ++purpose) {
        EXPECT_TRUE(model.Reward(purpose));
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(features[size_t(j)]->rewarded, j <= purpose ? 1 : 0) << "after " << purpose << ", feature " << j;
    }

    Feature* later = world.CreateGameObject("later")->AddComponent<Feature>();
    model.SetReward(0, BoundCall<>::Of(later, &Feature::Reward));
    EXPECT_TRUE(model.Reward(0));
    EXPECT_EQ(features[0]->rewarded, 1) << "replaced";
    EXPECT_EQ(later->rewarded, 1);

    world.Destroy(later->gameObject());
    world.Step(1.0 / 60.0);
    // Reward reports false when it has no routine to run, also when the routine's owner has been
    // destroyed.
    EXPECT_FALSE(model.Reward(0)) << "its owner is gone";
    EXPECT_FALSE(model.Reward(5)) << "never handed";
    EXPECT_FALSE(model.Reward(-1));
    // maxPurposes is the first index past the end; it and -1 are refused like a purpose without a
    // routine.
    EXPECT_FALSE(model.Reward(GameModel::maxPurposes));
}

}  // namespace

// A write reloads only the field of its own key; each of the nine reaches Save, a level out of
// range is held and logged once however often it is written, and other keys change no field.
TEST_F(GameModelTest, EachWriteReloadsItsOwnSaveField) {
    // The field says 5 and the store 9. If any of the writes below reloaded every field, gear
    // would turn into 9.
    save->gear = 5;
    world.save.Save(Keys::Gear, 9);  // written past the model: no write of gear reloads it
    model.AddAmount(Keys::Money, 1, 2);
    model.AddAmount(Keys::Energy, 3, 1);
    model.AddAmount(Keys::YellowOre, 5, 1);
    model.AddAmount(Keys::RedOre, 7, 1);
    model.SetLevel(Keys::GunLevel, 2);
    model.SetPaid(Keys::GunPaid[0], 30);
    EXPECT_EQ(save->money, 3);
    EXPECT_EQ(save->energy, 4);
    EXPECT_EQ(save->yellowOre, 6);
    EXPECT_EQ(save->redOre, 8);
    EXPECT_EQ(save->gunLevel, 2);
    EXPECT_EQ(save->gear, 5);
    // 9 + 1 = 10 is stored and, as this is gear's own key, the field is now reloaded from the
    // store.
    model.AddAmount(Keys::Gear, 9, 1);
    EXPECT_EQ(save->gear, 10);
    model.SetLevel(Keys::ArmsLevel, 9);
    model.SetLevel(Keys::ArmsLevel, 9);
    EXPECT_EQ(save->armsLevel, Save::maxArmsLevel);
    // The same level out of range is written twice but logged once, and nothing else in this test
    // logs.
    EXPECT_EQ(world.log.Lines().size(), 1u);
}
