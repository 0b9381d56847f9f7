#pragma once
// A handle on a scene being loaded in the background (World::LoadSceneAsync). The load builds the
// scene a slice a frame, dormant beside the active one; with the switch-over allowed and the
// building finished, the next frame's end replaces the active scene with it (objects kept with
// DontDestroyOnLoad stay) and wakes its objects. The switch-over therefore completes at least one
// frame after it is allowed.
//
// A handle outlives its load: it then reads as done, or, for a load that was given up, as never done.

#include <cstdint>

class World;

class SceneLoad {
public:
    SceneLoad() = default;

    // 0 to 0.9 while building or held back (exactly 0.9 once built), 1 once switched in.
    float progress() const;
    bool isDone() const;
    bool allowSceneActivation() const;
    void SetAllowSceneActivation(bool allow);
    explicit operator bool() const { return world != nullptr; }

    static constexpr float builtProgress = 0.9f;

private:
    friend class World;
    SceneLoad(World* world, uint32_t serial) : world(world), serial(serial) {}

    World* world = nullptr;
    uint32_t serial = 0;
};
