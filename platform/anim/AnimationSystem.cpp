#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerLoader.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>

AnimationSystem::AnimationSystem(World& w) : world(w), lastGameTicks(w.time.GameTicks()) {
    world.RunIn(Phase::Animation, this, SystemOrder::animation);
    dues.reserve(256);  // room for the due times of a level's worth of events in flight
}

void AnimationSystem::Run(Phase) {
    const Ticks now = world.time.GameTicks();
    const Ticks frame = now - lastGameTicks;
    WakeDue(now);
    walkFrom = lastGameTicks;
    lastGameTicks = now;
    walking = true;
    // Animators enabled by an event during the walk wait for the next frame; one woken by an
    // event ahead of the walk is advanced when the walk reaches it, as every one would be.
    const size_t n = animators.size();
    for (size_t word = 0; word * 64 < n; ++word) {
        for (uint64_t done = 0;;) {
            const uint64_t bits = awake[word] & ~done;
            if (!bits) break;
            const int bit = std::countr_zero(bits);
            done |= (uint64_t(2) << bit) - 1;
            const size_t slot = word * 64 + size_t(bit);
            if (slot >= n) break;
            walkAt = slot;
            if (auto* animator = static_cast<Animator*>(Object::Resolve(animators[slot]))) animator->Advance(frame);
        }
    }
    walking = false;
    if (holes) Compact();
}

void AnimationSystem::Add(Animator& animator) {
    if (animator.slot >= 0) return;
    animator.animations = this;
    animator.slot = int32_t(animators.size());
    animators.push_back(animator.Id());
    if (awake.size() * 64 < animators.size()) awake.push_back(0);
    awake[size_t(animator.slot) / 64] |= uint64_t(1) << (animator.slot % 64);
}

void AnimationSystem::Remove(Animator& animator) {
    if (animator.slot < 0) return;
    Wake(animator);  // its clip keeps the time it had reached
    const size_t slot = size_t(animator.slot);
    awake[slot / 64] &= ~(uint64_t(1) << (slot % 64));
    animators[slot] = ObjectId{};  // closed up after the walk, which may be under way
    animator.slot = -1;
    holes = true;
}

void AnimationSystem::Sleep(Animator& animator, Ticks due) {
    const size_t slot = size_t(animator.slot);
    awake[slot / 64] &= ~(uint64_t(1) << (slot % 64));
    animator.asleep = true;
    animator.sleptAt = lastGameTicks;
    ++animator.sleep;
    if (due == std::numeric_limits<Ticks>::max()) return;
    dues.push_back({due, animator.Id(), animator.sleep});
    std::push_heap(dues.begin(), dues.end(), std::greater<>{});
}

void AnimationSystem::Wake(Animator& animator) {
    if (!animator.asleep) return;
    animator.clipTicks = animator.ClipTicks();
    animator.asleep = false;
    ++animator.sleep;
    const size_t slot = size_t(animator.slot);
    awake[slot / 64] |= uint64_t(1) << (slot % 64);
}

// Before the walk: the sleepers whose next event this frame reaches.
void AnimationSystem::WakeDue(Ticks now) {
    while (!dues.empty() && dues.front().at <= now) {
        const Due due = dues.front();
        std::pop_heap(dues.begin(), dues.end(), std::greater<>{});
        dues.pop_back();
        auto* animator = static_cast<Animator*>(Object::Resolve(due.id));
        if (animator && animator->asleep && animator->sleep == due.sleep) Wake(*animator);
    }
}

// Closes up the slots left empty, keeping the order, and moves the awake bits with them.
void AnimationSystem::Compact() {
    size_t out = 0;
    std::fill(awake.begin(), awake.end(), 0);
    for (ObjectId id : animators) {
        auto* animator = id ? static_cast<Animator*>(Object::Resolve(id)) : nullptr;
        if (!animator) continue;
        animators[out] = id;
        animator->slot = int32_t(out);
        if (!animator->asleep) awake[out / 64] |= uint64_t(1) << (out % 64);
        ++out;
    }
    animators.resize(out);
    awake.resize((out + 63) / 64);
    holes = false;
}

size_t AnimationSystem::AnimatorCount() const {
    return size_t(std::count_if(animators.begin(), animators.end(), [](ObjectId id) { return bool(id); }));
}

size_t AnimationSystem::AwakeCount() const {
    size_t count = 0;
    for (uint64_t word : awake) count += size_t(std::popcount(word));
    return count;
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
