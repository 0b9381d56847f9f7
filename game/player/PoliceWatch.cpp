/*
 * Keeps a dense list of the police whose updates are paused, and once per frame repeats for them
 * the test their own update would make. Rest appends and pauses, Run looks for entries whose
 * answer may have changed, and Wake removes and resumes. Each police holds its index in the list,
 * or -1 outside it, so list and index must change together.
 */
#include "game/player/PoliceWatch.h"

#include "game/player/PoliceManager.h"

namespace {
constexpr int order = SystemOrder::ads + 1;  // after the frame's notices, before the updates
}

PoliceWatch::PoliceWatch(World& world) : physics(world.Get<PhysicsWorld>()) {
    world.RunIn(Phase::Messages, this, order);
    resting.reserve(64);
}

void PoliceWatch::Run(Phase) {
    if (resting.empty()) return;
    const PhysicsWorld::LayerDrift drift = physics.Drift(PoliceManager::heroMask);
    if (shared && drift.stamp == sharedStamp && AllStill(resting.data(), resting.data() + resting.size())) return;
    const Resting* r = resting.data();
    for (const Resting* end = r + resting.size(); r != end;) {
        const Quiet& q = r->quiet;
        // The police's own test, as its update would make it.
        if (r->transform->Version() == q.version && r->police->serveRadius == q.radius &&
            (drift.stamp == q.asked.stamp || (drift.joins == q.asked.joins && drift.travel - q.asked.travel < q.room))) {
            ++r;
            continue;
        }
        const size_t at = size_t(r - resting.data());
        // The entry moved into this slot is still untested, so the index stays, and both pointers
        // are taken again because the list shrank.
        Wake(*r->police);  // the last one takes its place
        r = resting.data() + at;
        end = resting.data() + resting.size();
    }
}

// Nothing of the hero's layer changed since they asked: only their own changes can wake them.
bool PoliceWatch::AllStill(const Resting* r, const Resting* end) const {
#pragma GCC unroll 4
    for (; r != end; ++r)
        if (r->transform->Version() != r->quiet.version || r->police->serveRadius != r->quiet.radius) return false;
    return true;
}

void PoliceWatch::Rest(PoliceManager& police, const Quiet& quiet) {
    if (police.restingAt >= 0) return;
    if (resting.empty()) {
        sharedStamp = quiet.asked.stamp;
        shared = true;
    } else if (quiet.asked.stamp != sharedStamp) {
        // Stays false until the list has emptied, even if the police with the differing stamp
        // leaves earlier.
        shared = false;
    }
    police.restingAt = int32_t(resting.size());
    resting.push_back({&police, police.transform(), quiet});
    police.PauseHook(FrameHook::Update);
}

void PoliceWatch::Wake(PoliceManager& police) {
    if (police.restingAt < 0) return;
    const size_t at = size_t(police.restingAt);
    resting[at] = resting.back();
    resting[at].police->restingAt = int32_t(at);
    resting.pop_back();
    // Must follow the index write above, which hits this same police when it was the last entry.
    police.restingAt = -1;
    police.ResumeHook(FrameHook::Update);
}
