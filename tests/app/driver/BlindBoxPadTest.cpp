// A blind-box pad in the shipped level, walked onto and off again as a finger plays: the purchase
// dialog it opens must never keep the hero on the pad, whether or not the box can be paid for.

#include "app/driver/GameSession.h"
#include "app/driver/WinBot.h"
#include "content/Scenes.h"
#include "game/core/Keys.h"
#include "game/core/Save.h"
#include "game/hud/UIManager.h"
#include "game/player/PlayerManager.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Screen.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PadWalk {
    TempDir dir;
    GameSession session;
    GameDriver& driver = session.driver();
    WinBot bot{driver};

    explicit PadWalk(Vector2 screen = {720, 1280})
        : session({.dataDir = dir.Str(), .seed = 7, .echoLog = false}, [screen](World& world) {
              PrepareContent(world);
              world.Get<Screen>().SetSize(int(screen.x), int(screen.y));
          }) {
        EXPECT_TRUE(session.Boot());
        bot.Begin();
    }
    void Hold(int money) {
        session.world().save.Save(Keys::Money, money);
        Save::Instance(session.world())->Init();
    }
    Vector3 HeroAt() const { return PlayerManager::Instance(driver.world)->transform()->position(); }
    bool DialogOpen() const { return UIManager::Instance(driver.world)->blindBox->activeSelf(); }
    bool Shown(const char* path) const { return driver.FindActive(path) != nullptr; }
    // How far a new press of the joystick, dragged west for a second and a half, walks the hero.
    float Walked() {
        const Vector3 from = HeroAt();
        driver.Joystick(Vector2(-120, 0));
        driver.Seconds(1.5);
        driver.Release();
        driver.Seconds(1);
        const Vector3 to = HeroAt();
        return glm::length(Vector2(to.x - from.x, to.z - from.z));
    }

    // Walks onto the pad until its dialog stands open, and lets the joystick go there.
    ::testing::AssertionResult WalkOnto(const std::string& pad) {
        GameObject* found = driver.FindActive(pad);
        if (!found) return ::testing::AssertionFailure() << "no " << pad;
        bot.Visit(found->transform());
        for (int frame = 0; frame < 60 * 60 && !(bot.OnVisitedPad() && DialogOpen()); ++frame) bot.Frame();
        bot.LetGo();
        driver.Seconds(1);
        if (!bot.OnVisitedPad() || !DialogOpen()) return ::testing::AssertionFailure() << "never stood on " << pad;
        return ::testing::AssertionSuccess();
    }
};

}  // namespace

TEST(BlindBoxPad, ANewPressOfTheJoystickWalksOffThePadAndClosesItsDialog) {
    struct Case {
        int money;                               // 0: the buy button is disabled
        Vector2 screen;
    };
    for (const Case& c : {Case{0, {720, 1280}}, Case{500, {720, 1280}}, Case{0, {1280, 720}}, Case{500, {1280, 720}}}) {
        SCOPED_TRACE(std::to_string(c.money) + " held on " + std::to_string(int(c.screen.x)) + " x " +
                     std::to_string(int(c.screen.y)));
        PadWalk walk(c.screen);
        walk.Hold(c.money);
        ASSERT_TRUE(walk.WalkOnto("BlindBoxes/MoneyBox"));
        EXPECT_GT(walk.Walked(), 3) << "the hero stayed on the pad";
        EXPECT_FALSE(walk.DialogOpen());
        EXPECT_EQ(walk.session.world().save.Load(Keys::Money, -1), c.money) << "nothing was bought";
    }
}

// Only the offer lets presses through to the joystick: the rest of the HUD stays behind the
// backdrop, and the result dialog, which the hero cannot walk away from, holds him.
TEST(BlindBoxPad, TheRestOfTheHudAndTheResultDialogStayBehindTheBackdrop) {
    PadWalk walk;
    walk.Hold(500);
    ASSERT_TRUE(walk.WalkOnto("BlindBoxes/MoneyBox"));
    ASSERT_TRUE(walk.driver.Click("Canvas/Set"));
    walk.driver.Seconds(0.6);
    EXPECT_FALSE(walk.Shown("Canvas/set")) << "the settings button took a press through the backdrop";

    ASSERT_TRUE(walk.driver.Click("blindBox/Yes"));
    walk.driver.Seconds(0.6);
    ASSERT_TRUE(walk.Shown("Canvas/blindBoxResult"));
    EXPECT_LT(walk.Walked(), 0.1f) << "the joystick took a press under the result dialog";
    EXPECT_TRUE(walk.Shown("Canvas/blindBoxResult"));

    ASSERT_TRUE(walk.driver.Click("blindBoxResult/NoThanks"));
    walk.driver.Seconds(0.6);
    EXPECT_GT(walk.Walked(), 3) << "the hero could not leave once the reward was taken";
}
