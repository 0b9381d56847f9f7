#pragma once
// Advances every enabled animator once per frame, in the animation phase, by the frame's game
// time (the time scale applies), and keeps the controllers loaded from files, one copy each.

#include "platform/anim/AnimatorController.h"
#include "platform/base/Object.h"
#include "platform/scene/World.h"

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

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);

    World& world;
    std::vector<ObjectId> animators;                 // none where one left during a walk
    bool holes = false;
    Ticks lastGameTicks;
    std::vector<std::pair<std::string, std::shared_ptr<const AnimatorController>>> loaded;
};
