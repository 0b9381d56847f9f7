#pragma once
// Advances every enabled animator once per frame, in the animation phase, by the frame's game
// time (the time scale applies), and keeps the controllers loaded from files, one copy each.
//
// An animator whose next update could change nothing but its clip's time sleeps: its bit in the
// walk is clear, and its clip time is worked out from when it fell asleep whenever it is read. It
// is woken, at its place in the walk's order, by a write that changes its parameter or speed, a
// new controller, or its next event coming due (a queue of due times), so every frame where
// anything reads it sees what a walk over every animator would have made.

#include "platform/anim/AnimatorController.h"
#include "platform/base/Object.h"
#include "platform/scene/World.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Animator;

class AnimationSystem final : public WorldSystem {
public:
    explicit AnimationSystem(World& world);
    void Run(Phase phase) override;

    // A controller file, loaded on first use; a bad file logs and gives an empty controller.
    // A relative path is taken under contentRoot when that is set.
    std::shared_ptr<const AnimatorController> Controller(const std::string& path);
    std::string contentRoot;

    size_t AnimatorCount() const;                    // enabled animators
    size_t AwakeCount() const;                       // of those, the ones the next walk advances

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Sleep(Animator& animator, Ticks due);       // due: game ticks of its next event, or none
    void Wake(Animator& animator);
    // The game ticks up to which the animator in a slot has been advanced: during the walk, the
    // ones it has passed are at this frame's, the rest still at the last.
    Ticks SeenTicks(int32_t slot) const { return walking && size_t(slot) >= walkAt ? walkFrom : lastGameTicks; }
    void WakeDue(Ticks now);
    void Compact();

    struct Due {
        Ticks at;
        ObjectId id;
        uint32_t sleep;                              // the animator's sleep it was queued for
        bool operator>(const Due& other) const { return at > other.at; }
    };

    World& world;
    std::vector<ObjectId> animators;                 // in the order enabled; none where one left
    std::vector<uint64_t> awake;                     // a bit a slot of animators
    std::vector<Due> dues;                           // a heap, soonest first; stale ones are skipped
    bool holes = false;
    bool walking = false;
    size_t walkAt = 0;                               // the slot being advanced
    Ticks walkFrom = 0;                              // the last frame's game ticks, while walking
    Ticks lastGameTicks;
    std::vector<std::pair<std::string, std::shared_ptr<const AnimatorController>>> loaded;
};
