#pragma once
// A world stepped at 60 frames a second, with a few helpers to read placements.

#include "platform/scene/All.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct TweenTest : ::testing::Test {
    World world{{.echoLog = false}};
    std::vector<std::string> calls;   // what the callbacks saw, in order

    Transform* Make(const char* name = "t") { return world.CreateGameObject(name)->transform(); }
    // Frames of at most 0.25 s (a longer frame would be cut to the clock's longest step).
    void Step(double seconds) { world.RunFor(seconds, 0.25); }
    size_t Active() { return world.Get<TweenRunner>().ActiveCount(); }
};

// Angle in degrees between a transform's rotation and the given euler angles.
inline float DegreesFrom(const Transform* t, const Vector3& euler) { return Math::Angle(t->rotation(), Math::Euler(euler)); }
