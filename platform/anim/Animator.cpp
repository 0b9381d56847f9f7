/*
 * Moves one object's clip forward in game time and sends its events to the object. Advance does
 * the work of a frame: it picks the state from the held parameter, lets Play start a new clip,
 * adds the step, passes the span just covered to FireEvents, and ends in SleepIfIdle. While the
 * animator sleeps, clipTicks stands still, so readers go through ClipTicks, and a write that would
 * change what plays goes through WakeUp. Each clip start or controller swap raises playSerial,
 * which is how Advance and FireEvents notice that a handler changed things under them.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

void Animator::SetInteger(std::string_view name, int value) {
    for (Parameter& p : parameters)
        if (p.name == name) {
            // An equal value leaves a sleeper asleep, as its next update would find the same code
            // playing.
            if (p.value != value && asleep) WakeUp();
            p.value = value;
            return;
        }
    if (shared && !shared->empty() && name != shared->parameter &&
        WarnOnce("parameter " + std::string(name)))
        world().log.Warning("animator of '" + gameObject()->name + "': controller '" + shared->name +
                            "' has no parameter '" + std::string(name) + "'; the value is kept but drives nothing");
    // No wake here: HoldParameter has already listed the controller's named parameter, so a name
    // that gets this far does not drive the clip.
    parameters.push_back({std::string(name), value});
}

int Animator::ParameterPlace(std::string_view name) {
    // Writing back the value just read adds a missing name without changing what GetInteger
    // returns, and wakes nobody.
    SetInteger(name, GetInteger(name));
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;  // not reached: SetInteger keeps every name it is given
}

int Animator::GetInteger(std::string_view name) const {
    for (const Parameter& p : parameters)
        if (p.name == name) return p.value;
    return shared && name == shared->parameter ? shared->defaultValue : 0;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Must come before the swap: waking works out the clip time from currentClip, which would
    // otherwise look up the old stateIndex in the new controller, or in none.
    if (asleep) WakeUp();
    shared = std::move(controller);
    HoldParameter();
    stateIndex = -1;
    clipTicks = 0;
    clipFresh = false;
    nextEvent = eventUnknown;
    ++playSerial;
}

const AnimationClip* Animator::currentClip() const {
    return stateIndex >= 0 ? &shared->states[size_t(stateIndex)].clip : nullptr;
}

int Animator::clipCode() const { return stateIndex >= 0 ? shared->states[size_t(stateIndex)].code : -1; }

const std::string& Animator::clipName() const {
    static const std::string none;
    const AnimationClip* clip = currentClip();
    return clip ? clip->name : none;
}

float Animator::clipTime() const { return float(TicksToSeconds(ClipTicks())); }

float Animator::normalizedTime() const {
    const AnimationClip* clip = currentClip();
    if (!clip) return 0;
    const Ticks ticks = ClipTicks();
    if (!clip->loop) return float(double(std::min(ticks, clip->length)) / double(clip->length));
    // A looping clip of length 600 at 1500 ticks is 300 into its third loop and gives 0.5; at
    // exactly 1200 it gives 0, where a clip that does not loop stays at 1.
    return float(double(ticks % clip->length) / double(clip->length));
}

Ticks Animator::ClipTicks() const {
    if (!asleep) return clipTicks;
    // Sleep requires speed 1, so game ticks passed equal clip ticks passed: asleep at 5000 with
    // clipTicks 100, and seen at 5040, gives 140.
    const Ticks ticks = clipTicks + (animations->SeenTicks(slot) - sleptAt);
    const AnimationClip& clip = *currentClip();
    // The same cap at the clip's end that Advance applies.
    return clip.loop ? ticks : std::min(ticks, clip.length);
}

void Animator::SetSpeed(float value) {
    // A sleeper's time is worked out at speed 1, so another rate has to bring it back into the
    // walk, with the time reached so far stored in clipTicks.
    if (asleep && value != rate) WakeUp();
    rate = value;
}

void Animator::WakeUp() { animations->Wake(*this); }

// Sleeps only where the next updates would do nothing but move the clip's time at speed 1 until
// its next event: the parameter is the playing code and the next event is known.
void Animator::SleepIfIdle() {
    // The slot is below 0 when a handler disabled the animator during this update; Sleep would use
    // it as an index.
    if (rate != 1 || slot < 0 || stateIndex < 0 || clipFresh || nextEvent == eventUnknown) return;
    const int value = heldIndex >= 0 ? parameters[size_t(heldIndex)].value : GetInteger(shared->parameter);
    // A value that has no clip never equals the playing code, so such an animator stays in the
    // walk and looks the value up each frame.
    if (value != clipCode() || !isActiveAndEnabled() || gameObject()->IsDoomed()) return;
    // With the frame at 5000, the clip at 140 and the next event at 300, it is due at 5160. The
    // maximum means no event and is passed on as it is, since adding to it would overflow.
    const Ticks due = nextEvent == std::numeric_limits<Ticks>::max()
                          ? nextEvent
                          : animations->lastGameTicks + (nextEvent - clipTicks);
    animations->Sleep(*this, due);
}

void Animator::OnEnable() { world().Get<AnimationSystem>().Add(*this); }

void Animator::OnDisable() {
    if (auto* found = world().Find<AnimationSystem>()) found->Remove(*this);
}

void Animator::VisitFields(FieldVisitor& visitor) {
    // A visitor may write the speed.
    if (asleep) WakeUp();
    Base::VisitFields(visitor);
    VisitField(visitor, "controllerPath", controllerPath);
    VisitField(visitor, "speed", rate, FieldRange::AtLeast(0));
}

void Animator::CopyFieldsFrom(const Component& other) {
    Base::CopyFieldsFrom(other);
    const auto& source = static_cast<const Animator&>(other);
    controllerPath = source.controllerPath;
    rate = source.rate;
    shared = source.shared;
    parameters = source.parameters;
    // An index into the list copied just above, so the two must be copied together. The play
    // position is not copied.
    heldIndex = source.heldIndex;
}

// Callers start the key with its kind, so a parameter and an event of the same name each get their
// own warning.
bool Animator::WarnOnce(std::string key) {
    if (std::find(warned.begin(), warned.end(), key) != warned.end()) return false;
    warned.push_back(std::move(key));
    return true;
}

void Animator::Play(int index) {
    stateIndex = index;
    clipTicks = 0;
    clipFresh = true;
    // Makes the next comparison in Advance fall through to FireEvents, whatever the old clip had
    // noted.
    nextEvent = eventUnknown;
    ++playSerial;
}

// The controller's parameter at its default from the start, so that the first write in play
// finds its place.
void Animator::HoldParameter() {
    heldIndex = -1;
    if (!shared || shared->parameter.empty()) return;
    // Names are unique in parameters: SetInteger adds a name only when it is not there.
    auto it = std::find_if(parameters.begin(), parameters.end(), [&](const Parameter& p) { return p.name == shared->parameter; });
    // A value set before the controller arrived is kept; the default only fills a gap.
    if (it == parameters.end()) {
        parameters.push_back({shared->parameter, shared->defaultValue});
        it = parameters.end() - 1;
    }
    heldIndex = int(it - parameters.begin());
}

// Relies on events sorted by time. For a loop of 600 with events at 300 and 500, 1500 ticks gives
// 1700, as the one at 1500 is not later; 1750 gives 2100, in the next loop.
void Animator::NoteNextEvent(const AnimationClip& clip) {
    nextEvent = std::numeric_limits<Ticks>::max();
    if (clip.events.empty()) return;
    const Ticks loop = clip.loop ? clipTicks / clip.length : 0;
    for (const AnimationEvent& event : clip.events)
        if (loop * clip.length + event.time > clipTicks) {
            nextEvent = loop * clip.length + event.time;
            return;
        }
    if (clip.loop) nextEvent = (loop + 1) * clip.length + clip.events.front().time;
}

void Animator::Advance(Ticks gameTicks) {
    if (!shared && !controllerPath.empty()) {
        // Asked for once: even a file that fails to load gives a controller, an empty one, which
        // ends the update below.
        shared = world().Get<AnimationSystem>().Controller(controllerPath);
        HoldParameter();
    }
    if (!shared || shared->empty()) return;

    const int value = heldIndex >= 0 ? parameters[size_t(heldIndex)].value : GetInteger(shared->parameter);
    // clipCode is -1 when nothing plays, so a parameter value of -1 needs the second test to start
    // its clip.
    if (clipCode() != value || stateIndex < 0) {
        int next = shared->IndexOf(value);
        if (next < 0) {
            if (WarnOnce("value " + std::to_string(value)))
                world().log.Warning("animator of '" + gameObject()->name + "': controller '" + shared->name +
                                    "' has no clip for " + shared->parameter + " = " + std::to_string(value) +
                                    "; the current clip plays on");
            if (stateIndex < 0) next = shared->DefaultIndex();
        }
        if (next >= 0 && next != stateIndex) Play(next);
    }

    const double factor = std::max(0.0f, rate);
    // At speed 1 the whole ticks are used without rounding, which keeps an awake clip in step with
    // what ClipTicks works out for a sleeper.
    const Ticks step = factor == 1 ? gameTicks : Ticks(std::llround(double(gameTicks) * factor));
    const AnimationClip& clip = *currentClip();
    // A fresh clip with a step of 16 covers (-1, 16], so an event at 0 fires; the next update
    // covers (16, 32] and does not repeat it.
    const Ticks after = clipFresh ? -1 : clipTicks;
    Ticks upTo = clipTicks + step;
    if (!clip.loop) upTo = std::min(upTo, clip.length);
    clipTicks = upTo;
    clipFresh = false;
    // Events lie in (after, upTo]; none can before the next one noted after the last look.
    if (upTo <= after || upTo < nextEvent) {
        SleepIfIdle();
        return;
    }
    const std::shared_ptr<const AnimatorController> hold = shared;  // a handler may swap the controller
    const uint32_t serial = playSerial;
    FireEvents(clip, after, upTo);
    // After a swap by a handler, nextEvent must stay unknown; noting the old clip's event could
    // hide the new clip's first ones.
    if (serial == playSerial) NoteNextEvent(clip);
    SleepIfIdle();
}

// Fires every event whose moment lies in (after, upTo], counting each loop of a looping clip.
void Animator::FireEvents(const AnimationClip& clip, Ticks after, Ticks upTo) {
    if (clip.events.empty()) return;
    const uint32_t serial = playSerial;
    const Ticks lastLoop = clip.loop ? upTo / clip.length : 0;
    // A long step may span several loops. With length 600, one event at 300 and the span (1100,
    // 1900], loops 1 to 3 give 900, 1500 and 2100: the first is skipped, the second fires, the
    // third ends the search.
    for (Ticks loop = std::max<Ticks>(after, 0) / clip.length; loop <= lastLoop; ++loop)
        for (const AnimationEvent& event : clip.events) {
            const Ticks moment = loop * clip.length + event.time;
            if (moment <= after) continue;
            // Moments never decrease from here on, because events are sorted, so nothing later can
            // be in the span.
            if (moment > upTo) return;
            if (!gameObject()->SendMessage(event.function) && WarnOnce("event " + event.function))
                world().log.Warning("animation event '" + event.function + "' of clip '" + clip.name + "' on '" +
                                    gameObject()->name + "' has no receiver");
            if (!StillPlaying(serial)) return;
        }
}

// A handler may have disabled, destroyed or restarted this animator.
bool Animator::StillPlaying(uint32_t serial) const {
    return serial == playSerial && isActiveAndEnabled() && !gameObject()->IsDoomed();
}
