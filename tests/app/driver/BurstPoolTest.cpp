// The pieces that fly to the hero from a struck node and the icons of a reward share their pool
// keys: whatever the pool hands out must go back to it once its flight is over.

#include "app/driver/PlayStyle.h"
#include "game/core/ObjectPool.h"
#include "game/hud/UIManager.h"

#include <gtest/gtest.h>

namespace {

int ShownUnder(const Transform& parent) {
    int shown = 0;
    for (const Transform* child : parent.Children()) shown += child->gameObject()->activeSelf();
    return shown;
}

TEST(BurstPool, NothingStaysShownOnceTheSignInRewardAndTheBlowsAreOver) {
    {
        World world({.seed = 7, .echoLog = false});
        GameDriver driver(world);
        ASSERT_TRUE(driver.Boot());
        PlayStyleBot bot(driver, PlayStyle::Fight);
        bot.Begin();  // claims the first day's sign-in, whose reward flies its icons
        for (int frame = 0; frame < 600; ++frame) bot.Frame();
        driver.Release();
        driver.Seconds(5);
        const Transform* pieces = UIManager::Instance(world)->resourceParent.Get();
        ASSERT_NE(pieces, nullptr);
        EXPECT_EQ(ShownUnder(*pieces), 0);
    }
}

}  // namespace
