// The shipped hero walking into the shipped level's east wall, steered by the joystick: it stops
// about one unit before the wall's face, by its own wall test, not by the push-out.

#include "game/player/DragController.h"
#include "game/player/PlayerManager.h"
#include "platform/physics/BoxCollider.h"
#include "tests/content/GameSceneFixture.h"

namespace {

struct HeroWallTest : GameSceneFixture {};

TEST_F(HeroWallTest, TheHeroStopsOneUnitBeforeAWall) {
    ClaimTodaysSignIn();
    Boot();
    StartPlaying();
    PlayerManager* hero = PlayerManager::Instance(world);
    ASSERT_NE(hero, nullptr);
    GameObject* wall = ObjectAt("Level/Walls/WallEast");
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(wall->CompareTag("Wall"));
    const float face = wall->GetComponent<BoxCollider>()->bounds().min.x;
    Transform* t = hero->transform();
    ASSERT_LT(t->position().x, face - 5) << "room to walk up to the wall";

    // Held on the rim, to the right of the screen: east.
    Transform* base = ObjectAt("Canvas/Joystick/RemoteBg")->transform();
    const Vector2 press = Vector2(base->position()) + Vector2(0, 110);
    events.PointerDown(press);
    events.PointerMove(press + Vector2(40, 0));
    events.PointerMove(press + Vector2(400, 0));
    Seconds(4);

    const float stride = PlayerManager::walkSpeed * world.time.fixedDeltaTime();
    const float stop = face - PlayerManager::wallDistance;
    EXPECT_EQ(hero->moveSpeed, 0);
    EXPECT_GE(t->position().x, stop - 0.01f);
    EXPECT_LT(t->position().x, stop + stride) << "the step after the wall came within reach does not move";
    const Vector3 rest = t->position();
    Seconds(1);
    EXPECT_EQ(t->position(), rest) << "still held towards the wall";
}

}  // namespace
