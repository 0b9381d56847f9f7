/*
 * Follows which camera Camera::main returns as cameras are switched off, disabled, destroyed and
 * retagged. The answer changes directly after each switch, with no frame in between, and is null
 * when the world has no camera.
 */
#include "platform/camera/Camera.h"
#include "platform/scene/All.h"

#include <gtest/gtest.h>

namespace {

TEST(CameraTest, TheMainCameraIsTheEnabledOneTaggedSoElseTheFirstSwitchedOn) {
    World world{{.echoLog = false}};
    EXPECT_EQ(Camera::main(world), nullptr);
    auto* minimap = world.CreateGameObject("minimap")->AddComponent<Camera>();
    GameObject* eye = world.CreateGameObject("Main Camera");
    eye->tag = "MainCamera";
    auto* main = eye->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(world), main);

    eye->SetActive(false);
    EXPECT_EQ(Camera::main(world), minimap) << "an inactive camera is no camera";
    eye->SetActive(true);
    main->SetEnabled(false);
    // Disabling the component alone has the same effect as deactivating its object.
    EXPECT_EQ(Camera::main(world), minimap);
    main->SetEnabled(true);
    EXPECT_EQ(Camera::main(world), main);

    world.Destroy(eye);
    // The step carries out the destruction, after which the untagged camera is the only one left.
    world.Step(0.02);
    EXPECT_EQ(Camera::main(world), minimap);
    minimap->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(world), minimap);
}

}  // namespace
