#pragma once
// Plays the clips of an animation controller on one object. Integer parameters may be written
// any number of times in a frame: the animator reads its controller's parameter once, at its
// own update in the animation phase, so a value set and set back in between restarts nothing,
// and a value that is already playing changes nothing. A new clip starts at time 0; events fire
// when the clip's time reaches them, every loop of a looping clip. An animator whose updates
// would only move its clip's time sleeps out of the system's walk (AnimationSystem).

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AnimationSystem;

class Animator final : public ComponentOf<Animator> {
public:
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;     // the last value set, else the controller's default, else 0
    // A parameter's place, for writing it every frame without its name: the same as a first
    // SetInteger of the name to its present value. Places never change (parameters only grow).
    int ParameterPlace(std::string_view name);
    void SetIntegerAt(int place, int value) {
        int& held = parameters[size_t(place)].value;
        if (held == value) return;
        held = value;
        if (asleep) WakeUp();
    }

    void SetController(std::shared_ptr<const AnimatorController> controller);  // restarts from the parameter
    const AnimatorController* controller() const { return shared.get(); }

    // What plays, for the renderer and tests.
    int clipCode() const;                            // -1 until the first update with a clip
    const std::string& clipName() const;             // empty until then
    float clipTime() const;                          // seconds since the clip started, loops included
    float normalizedTime() const;                    // 0 to 1 within the current loop; a held clip reads 1
    const AnimationClip* currentClip() const;        // none until the first update with a clip

    std::string controllerPath;                      // scene field: loaded through AnimationSystem if no controller is set
    float speed() const { return rate; }             // scene field "speed": multiplies game time; below 0 reads as 0
    void SetSpeed(float value);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void CopyFieldsFrom(const Component& other) override;

private:
    friend class AnimationSystem;

    struct Parameter {
        std::string name;
        int value = 0;
    };

    void Advance(Ticks gameTicks);                   // one update: read the parameter, move the clip
    void Play(int index);
    void FireEvents(const AnimationClip& clip, Ticks after, Ticks upTo);
    bool StillPlaying(uint32_t serial) const;
    void HoldParameter();
    bool WarnOnce(std::string key);                  // true the first time a key is seen
    void NoteNextEvent(const AnimationClip& clip);   // the first moment after clipTicks
    void WakeUp();
    void SleepIfIdle();                              // at the end of an update that changed nothing but the time
    Ticks ClipTicks() const;                         // clipTicks, worked out for a sleeper

    static constexpr Ticks eventUnknown = 0;         // below every clip time that can be reached

    std::shared_ptr<const AnimatorController> shared;
    std::vector<Parameter> parameters;
    int stateIndex = -1;                             // into shared->states
    Ticks clipTicks = 0;                             // since the clip started, unwrapped
    bool clipFresh = false;                          // events at time 0 are still due
    uint32_t playSerial = 0;                         // changes with every clip start, so a handler that
                                                     // swaps the clip stops the old clip's events
    std::vector<std::string> warned;
    // An idle animator's update is a few compares: the controller's parameter is read by its
    // place, and events are looked for only once the clip reaches the next one. Whatever moves
    // the clip otherwise (Play, SetController) sets nextEvent back to eventUnknown.
    int heldIndex = -1;                              // the controller's parameter in parameters
    Ticks nextEvent = eventUnknown;                  // unwrapped clip ticks of the next event
    float rate = 1;
    // Asleep, the animator is out of the system's walk: clipTicks held at sleptAt (the system's
    // game ticks), and the clip has run on at speed 1 since.
    AnimationSystem* animations = nullptr;              // the world's, while in its walk
    int32_t slot = -1;                               // in the system's walk; -1 while disabled
    bool asleep = false;
    uint32_t sleep = 0;                              // counts falls asleep and wake-ups, for stale due times
    Ticks sleptAt = 0;
};
