// Two fingers on the phone's screen at once: the one on the joystick keeps steering the hero
// while the other taps a button, and each lift lets go of its own press only.

#include "app/driver/GameDriver.h"
#include "game/core/ObjectPool.h"
#include "game/hud/UIManager.h"
#include "game/player/DragController.h"
#include "game/player/PlayerManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

namespace {

struct TwoFingers : ::testing::Test {
    // Both helpers look their object up again at each call, so they read the world as it stands
    // after the frames played so far.
    static Vector3 HeroAt(const World& world) { return PlayerManager::Instance(world)->transform()->position(); }
    static bool SettingsShown(const World& world) { return UIManager::Instance(world)->set->activeInHierarchy(); }
};

// The ids must differ, since they are what tells one finger's press, move and lift from the
// other's.
constexpr int joystickFinger = 1, tapFinger = 2;

}  // namespace

TEST_F(TwoFingers, TheJoystickKeepsItsFingerWhileAnotherTapsAButton) {
    World world({.seed = 7, .echoLog = false});
    GameDriver driver(world);
    ASSERT_TRUE(driver.Boot());
    driver.Seconds(1);
    ASSERT_TRUE(driver.Click("plot/Plot"));      // the story panel closed
    driver.Seconds(2);
    EventSystem& events = world.Get<EventSystem>();
    DragController* knob = world.FindObjectOfType<DragController>();
    ASSERT_NE(knob, nullptr);
    const Vector2 home = driver.JoystickHome();
    GameObject* settings = driver.FindActive("Canvas/Set");
    ASSERT_NE(settings, nullptr);
    const Vector2 button = RectTransformUtility::ScreenCenter(*settings->GetComponent<RectTransform>());
    // The panel must start hidden, or the check after the tap would pass without a click.
    ASSERT_FALSE(SettingsShown(world));

    // The finger lands on the joystick's home and then moves 80 to the right; the 20 frames let
    // the drag show as Move before the second finger comes.
    driver.PointerDown(home, joystickFinger);
    driver.PointerMove(home + Vector2(80, 0), joystickFinger);
    driver.Frames(20);
    ASSERT_EQ(knob->downType, ConfigEnum::Move);

    driver.PointerDown(button, tapFinger);
    // A frame runs between press and lift, so that the knob is checked while both fingers are
    // down.
    driver.Frame();
    EXPECT_EQ(knob->downType, ConfigEnum::Move) << "a second finger's press leaves the joystick held";
    driver.PointerUp(button, tapFinger);
    driver.Frame();
    EXPECT_TRUE(SettingsShown(world)) << "the second finger's tap clicked the button";
    EXPECT_EQ(knob->downType, ConfigEnum::Move) << "lifting the second finger leaves the joystick held";
    EXPECT_TRUE(events.isPointerDown(joystickFinger));
    EXPECT_FALSE(events.isPointerDown(tapFinger));

    // Taken after the tap, so that the ground covered in the earlier frames does not count as
    // steering.
    const Vector3 before = HeroAt(world);
    // Going from (80, 0) to (80, 10) gives the first finger a fresh move after the other's lift.
    driver.PointerMove(home + Vector2(80, 10), joystickFinger);
    driver.Frames(30);
    EXPECT_GT(Math::Distance(HeroAt(world), before), 1.0f) << "the hero is still steered";

    driver.PointerUp(home + Vector2(80, 10), joystickFinger);
    driver.Frame();
    EXPECT_NE(knob->downType, ConfigEnum::Move) << "the joystick's own finger lets it go";
    // Going from Move to Down would not be a release, so both are ruled out.
    EXPECT_NE(knob->downType, ConfigEnum::Down);
    EXPECT_FALSE(events.isPointerDown());
}
