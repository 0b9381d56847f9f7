/*
 * Checks three endless decorations: a steady turn, a scale pulse and a label that copies the main
 * camera's direction. Time is advanced by whole periods to show that the motion repeats without
 * drifting, and the label is compared with the camera one step after either of them, or a parent
 * of the label, has been turned.
 */
#include "game/world/Rotation.h"
#include "game/world/TextScale.h"
#include "game/world/UiRotate.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

namespace {

class DecorationTest : public ::testing::Test {
protected:
    World world{{.echoLog = false}};
};

// Compass angle of the forward vector in degrees, 0 along +z and 90 along +x, within -180 to 180.
// The vertical part is ignored, so a tilt does not change it.
float Heading(const Transform* t) {
    const Vector3 f = t->forward();
    return std::atan2(f.x, f.z) * Math::Rad2Deg;
}

TEST_F(DecorationTest, RotationTurnsAboutWorldUpWithoutEnd) {
    GameObject* coin = world.CreateGameObject("coin");
    coin->transform()->SetRotation(Math::Euler(30, 0, 0));  // tilted: the turn is about the world's axis
    coin->AddComponent<Rotation>();
    world.RunFor(0.2);
    // At an even speed 0.2 s is 144 degrees, far enough from the jump at 180 for the two headings
    // to be compared by plain subtraction.
    const float early = Heading(coin->transform());
    EXPECT_GT(std::abs(early), 20.0f) << "turning";
    // Ten seconds are twenty whole turns, which should lead back to the early heading.
    for (int i = 0; i < 20; ++i) world.RunFor(0.5);
    EXPECT_NEAR(Heading(coin->transform()), early, 3.0f) << "a full turn every 0.5 s, still going";
    // A pitch of 30 degrees gives forward.y = -sin 30 = -0.5; a turn about the coin's own axis
    // would change it.
    EXPECT_NEAR(coin->transform()->forward().y, -0.5f, 1e-3f) << "tilt kept";
}

// One pulse lasts 1 s, from 1.0 up to 1.2 and back. After ten more pulses the scale is 1.0 again,
// and half a pulse later it is at the peak.
TEST_F(DecorationTest, TextScalePulsesBackAndForthWithoutEnd) {
    GameObject* tip = world.CreateGameObject("tip");
    tip->AddComponent<TextScale>();
    world.RunFor(0.25);
    EXPECT_NEAR(tip->transform()->localScale().x, 1.1f, 0.02f);
    world.RunFor(0.25);
    EXPECT_NEAR(tip->transform()->localScale().x, 1.2f, 0.02f);
    world.RunFor(0.5);
    EXPECT_NEAR(tip->transform()->localScale().x, 1.0f, 0.02f);
    world.RunFor(10.0);
    EXPECT_NEAR(tip->transform()->localScale().x, 1.0f, 0.02f);
    world.RunFor(0.5);
    EXPECT_NEAR(tip->transform()->localScale().y, 1.2f, 0.02f);
}

TEST_F(DecorationTest, LabelLooksTheWayTheMainCameraLooks) {
    GameObject* other = world.CreateGameObject("minimap");
    // Created first and left untagged, so taking just the first camera found would fail the test.
    other->AddComponent<Camera>();
    GameObject* eye = world.CreateGameObject("Main Camera");
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<Camera>();
    eye->transform()->SetRotation(Math::Euler(40, 20, 0));
    GameObject* rig = world.CreateGameObject("rig");
    GameObject* holder = world.CreateGameObject("holder", rig->transform());
    GameObject* label = world.CreateGameObject("label", holder->transform());
    auto* canvas = label->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    label->AddComponent<UiRotate>();
    world.Step(1.0 / 60);
    EXPECT_EQ(canvas->worldCamera.Get(), camera);
    EXPECT_LT(Math::Distance(label->transform()->forward(), eye->transform()->forward()), 1e-4f);

    eye->transform()->SetRotation(Math::Euler(10, -70, 0));
    world.Step(1.0 / 60);
    EXPECT_LT(Math::Distance(label->transform()->forward(), eye->transform()->forward()), 1e-4f);

    // Turned with its parents, one after the other, the label faces the camera again each time.
    for (Transform* turned : {holder->transform(), rig->transform(), label->transform()}) {
        // This sets the world rotation. Only forward directions are compared, so the roll of 30
        // degrees may remain without failing.
        turned->SetRotation(Math::Euler(0, 90, 30));
        world.Step(1.0 / 60);
        EXPECT_LT(Math::Distance(label->transform()->forward(), eye->transform()->forward()), 1e-4f)
            << turned->gameObject()->name;
    }
}

// No camera exists in this world, so there is no direction to copy and the 45 degree heading has
// to survive several frames.
TEST_F(DecorationTest, LabelWithoutACameraStaysAsItIs) {
    GameObject* label = world.CreateGameObject("label");
    label->transform()->SetRotation(Math::Euler(0, 45, 0));
    label->AddComponent<UiRotate>();
    world.RunFor(0.1);
    EXPECT_LT(Math::Angle(label->transform()->rotation(), Math::Euler(0, 45, 0)), 0.01f);
}

}  // namespace
