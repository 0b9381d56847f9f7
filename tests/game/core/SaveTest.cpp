/*
 * Checks how the Save component mirrors the world's stored values in its fields: what it holds on
 * a first launch, how it reloads, how levels outside their range are held, and which instance
 * keeps the world's slot. Tests write through world.save, then either add the component, which
 * loads as it is created, or call Init on one already there. The daily counters and the switches
 * are read straight from world.prefs, a second store. Only the last test gives its worlds a data
 * folder.
 */
#include "game/core/Keys.h"
#include "game/core/Save.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

struct SaveTest : ::testing::Test {
    World world{{.echoLog = false}};
    Save* AddSave(const char* name = "Save") { return world.CreateGameObject(name)->AddComponent<Save>(); }
};

}  // namespace

TEST_F(SaveTest, FirstLaunchKeepsTheSceneValues) {
    Save* save = AddSave();
    EXPECT_EQ(Save::Instance(world), save);
    EXPECT_EQ(save->money, 0);
    EXPECT_EQ(save->armsLevel, 1);
    EXPECT_EQ(save->gunLevel, 1);
    EXPECT_FALSE(save->isWin);
    for (const auto& counter : Keys::dailyCounters) EXPECT_EQ(world.prefs.GetInt(counter.key, 0), 0);
    for (auto key : {Keys::Music, Keys::Sound, Keys::Vibrations}) EXPECT_EQ(world.prefs.GetInt(key, Keys::defaultOn), 1);
}

TEST_F(SaveTest, InitReloadsEveryFieldAndLeavesMissingOnesAlone) {
    Save* save = AddSave();
    // Set by hand with nothing stored under its key, so an Init that reset missing values to 0
    // would show.
    save->gear = 5;
    world.save.Save(Keys::Money, 120);
    world.save.Save(Keys::RedOre, 3);
    world.save.Save(Keys::ArmsLevel, 4);
    world.save.Save(Keys::IsWin, true);
    world.save.Save(Keys::MissionNum, 2);
    save->Init();
    EXPECT_EQ(save->money, 120);
    EXPECT_EQ(save->redOre, 3);
    EXPECT_EQ(save->gear, 5) << "a missing key leaves its field as it was";
    EXPECT_EQ(save->armsLevel, 4);
    EXPECT_TRUE(save->isWin);
    EXPECT_EQ(save->missionNum, 2);
}

TEST_F(SaveTest, LevelsOutOfRangeAreHeldAndLoggedOncePerKey) {
    struct Case {
        int64_t arms;
        int gun, heldArms, heldGun;
        size_t lines;
    };
    // Arms are held to 1 to 5 and guns to 1 to 3, so 0 and 9 become 1 and 3 with two log lines.
    // The last case, 2^40, does not fit an int and ends at 1, not at the top level 5.
    const Case cases[] = {{0, 9, 1, 3, 2}, {9, 0, 5, 1, 2}, {-3, 2, 1, 2, 1}, {5, 3, 5, 3, 0},
                          {int64_t(1) << 40, 2, 1, 2, 1}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.arms);
        World w{{.echoLog = false}};
        w.save.Save(Keys::ArmsLevel, c.arms);
        w.save.Save(Keys::GunLevel, c.gun);
        Save* save = w.CreateGameObject("Save")->AddComponent<Save>();
        save->Init();  // as after each gain
        // With the load at creation this is the third, yet the log must still hold one line per
        // bad key.
        save->Init();
        EXPECT_EQ(save->armsLevel, c.heldArms);
        EXPECT_EQ(save->gunLevel, c.heldGun);
        EXPECT_EQ(w.log.Lines().size(), c.lines);
        if (c.arms > INT32_MAX) {
            EXPECT_TRUE(w.log.Contains("'ArmsLevel' holds 1099511627776, outside"));
        } else {
            EXPECT_EQ(w.log.Contains("is outside 1 to"), c.lines > 0);
        }
    }
}

TEST_F(SaveTest, ASecondInstanceRemovesItselfAtTheEndOfTheFrame) {
    Save* first = AddSave("first");
    world.save.Save(Keys::Money, 50);
    // A Ref turns false once its object is gone, where a plain pointer would dangle.
    Ref<GameObject> second = world.CreateGameObject("second");
    Save* duplicate = second->AddComponent<Save>();
    EXPECT_EQ(Save::Instance(world), first);
    EXPECT_EQ(duplicate->money, 50) << "its own creation work still ran once";
    EXPECT_TRUE(second) << "removed at the end of the frame";
    world.Step(0.016);
    EXPECT_FALSE(second);
    EXPECT_EQ(Save::Instance(world), first) << "destroying the duplicate leaves the slot alone";
    world.Destroy(first->gameObject());
    world.Step(0.016);
    EXPECT_EQ(Save::Instance(world), nullptr);
    EXPECT_FALSE(Save::IsInitialized(world));
}

TEST_F(SaveTest, StateLastsAcrossLaunches) {
    TempDir dir;
    {
        // The inner scope ends this world before the next one opens the same folder. Nothing here
        // asks for a flush, so the values must be on disk by then.
        World first({.dataDir = dir.Str(), .echoLog = false});
        first.save.Save(Keys::Money, 77);
        first.prefs.SetInt(Keys::Object, 20);
    }
    World second({.dataDir = dir.Str(), .echoLog = false});
    Save* save = second.CreateGameObject("Save")->AddComponent<Save>();
    EXPECT_EQ(save->money, 77);
    EXPECT_EQ(second.prefs.GetInt(Keys::Object), 20);
}
