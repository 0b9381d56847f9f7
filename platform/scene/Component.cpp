/*
 * Carries out a component's requests by passing them to its owner, the world or the world's
 * scheduler. Enabling, pausing and routine control meet here: the component keeps its own flags,
 * while the world keeps the hook lists in step. Everything but the destructor needs an owner to be
 * set.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <cassert>

Component::~Component() { assert(!live && "a component is deleted only after it was disabled"); }

Transform* Component::transform() const { return owner->transform(); }

World& Component::world() const { return owner->world(); }

Scheduler& Component::GetScheduler() const { return owner->world().scheduler; }

void Component::DropHook(FrameHook hook) { owner->world().DropHook(*this, hook); }

bool Component::isActiveAndEnabled() const { return enabledSelf && owner->activeInHierarchy(); }

// Before Awake, or on an inactive object, only the flag changes; the world is told nothing.
void Component::SetEnabled(bool value) {
    if (enabledSelf == value) return;
    enabledSelf = value;
    if (!awoken || !owner->activeInHierarchy()) return;
    if (value) world().Enable(*this);
    else world().Disable(*this);
}

void Component::RefuseRoutine() const {
    world().log.Error(std::string("a routine cannot start on inactive '") + owner->name + "' (" + TypeName() + ")");
}

void Component::StopCoroutine(RoutineHandle handle) { GetScheduler().Stop(handle); }

void Component::StopAllCoroutines() { GetScheduler().StopAll(routines); }

// A null method cancels every pending call of this component.
void Component::CancelInvoke() { GetScheduler().Cancel(Id(), nullptr); }

// The bit and the world's list are changed together, so HookPaused agrees with the walk.
void Component::PauseHook(FrameHook hook) {
    hooksPaused |= uint8_t(1u << size_t(hook));
    world().PauseHook(*this, hook, true);
}

void Component::ResumeHook(FrameHook hook) {
    hooksPaused &= uint8_t(~(1u << size_t(hook)));
    world().PauseHook(*this, hook, false);
}
