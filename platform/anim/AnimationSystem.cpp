/*
 * Walks the list of enabled animators once per animation phase and hands each one the game time
 * passed since the last run. Animators join and leave through Add and Remove as they are enabled
 * and disabled, possibly from event handlers in the middle of the walk, so leaving blanks a slot
 * and Run compacts the list afterwards. Controllers are loaded on request and kept under the path
 * they were asked by.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerLoader.h"

#include <algorithm>

AnimationSystem::AnimationSystem(World& w) : world(w), lastGameTicks(w.time.GameTicks()) {
    world.RunIn(Phase::Animation, this, SystemOrder::animation);
}

void AnimationSystem::Run(Phase) {
    const Ticks now = world.time.GameTicks();
    const Ticks frame = now - lastGameTicks;
    lastGameTicks = now;
    // Animators enabled by an event during the walk wait for the next frame.
    for (size_t i = 0, n = animators.size(); i < n; ++i)
        if (auto* animator = static_cast<Animator*>(Object::Resolve(animators[i]))) animator->Advance(frame);
    if (holes) {
        animators.erase(std::remove(animators.begin(), animators.end(), ObjectId{}), animators.end());
        holes = false;
    }
}

void AnimationSystem::Add(Animator& animator) {
    if (std::find(animators.begin(), animators.end(), animator.Id()) == animators.end())
        animators.push_back(animator.Id());
}

void AnimationSystem::Remove(Animator& animator) {
    auto it = std::find(animators.begin(), animators.end(), animator.Id());
    if (it == animators.end()) return;
    *it = ObjectId{};  // erased after the walk, which may be under way
    holes = true;
}

size_t AnimationSystem::AnimatorCount() const {
    return size_t(std::count_if(animators.begin(), animators.end(), [](ObjectId id) { return bool(id); }));
}

std::shared_ptr<const AnimatorController> AnimationSystem::Controller(const std::string& path) {
    for (const auto& [key, controller] : loaded)
        if (key == path) return controller;
    const bool relative = !path.empty() && path.front() != '/';
    const std::string file = relative && !contentRoot.empty() ? contentRoot + "/" + path : path;
    auto controller = AnimatorControllerLoader::LoadFile(file, world.log);
    // The empty controller of a bad file is kept too, so later requests do not read the file or
    // log its errors again.
    loaded.emplace_back(path, controller);
    return controller;
}
