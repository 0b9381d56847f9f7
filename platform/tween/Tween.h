#pragma once
// Tweens: values that change over time towards a goal, stepped once per frame in Phase::Tweens.
//
//     Tweens::ScaleUniform(transform(), 1.2f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
//     Tweens::MoveY(transform(), 2, 0.2f).SetRelative().OnComplete(this, &Hero::Land);
//     Tween open = Tweens::Scale(panel, Vector3(1), 0.5f).SetEase(Ease::OutBack).SetStored().SetRealTime().Pause();
//     open.Restart();                          // replays from the start value of its first play
//     Tween pulse = Tweens::Sequence(world());
//     pulse.Append(Tweens::ScaleUniform(t, 1.1f, 0.5f)).Append(Tweens::ScaleUniform(t, 1, 0.5f)).SetLoops(-1);
//
// Engine parts add tweens of their own properties on top of Tweens::Property, with plain function
// pointers (captureless lambdas) that read and write the property of the target object:
//
//     Tween Fade(Image* image, float to, float duration) {
//         return Tweens::Property(image->world(), image,
//             [](Object* o) { return static_cast<Image*>(o)->color.a; },
//             [](Object* o, float a) { static_cast<Image*>(o)->color.a = a; }, to, duration);
//     }
//
// Semantics:
// - Durations and delays count game time (the time scale applies) unless SetRealTime is set.
// - Start values are read when a tween first starts, after its delay; SetRelative makes the goal
//   an offset from that start value. The default ease is Ease::OutQuad.
// - A tween ends when it completes (after its last loop) unless stored: a stored tween stays, so
//   Restart replays it (from the start value it captured on its first play) without allocating.
// - A tween on a destroyed target, or linked (SetLink) to a destroyed object, or whose bound
//   callbacks' owner is destroyed, stops quietly without its callbacks.
// - Odd times follow the scheduler's rules: a NaN or negative delay or duration is none, an
//   infinite delay never ends and an infinite duration never finishes (both are capped far off).
// - Callbacks are fixed-size and never allocate: capture pointers, ids and numbers only. They may
//   make, kill and restart tweens; a tween made in a callback starts stepping in the next frame.
// - Within a step: the value is applied, then OnUpdate, then OnStepComplete at the end of each
//   loop, then OnComplete after the last.
// - A handle is a small id: it reads as inactive once its tween is gone, and all its calls are
//   then no-ops, so a handle can be kept past its tween's end.
// - Sequences run in steps: Append starts a new step, Join adds to the last one, and the tweens of a
//   step run in parallel; the next step starts when all of them have ended. A tween handed to a
//   sequence belongs to it: its own delay, ease and loops still apply, its clock is the sequence's.
//   A sequence loops by restarting, its tweens back at their first start values.
// - A yoyo's way back runs the same curve backwards in time; time is counted in whole ticks, so
//   loops and sequence steps hand their leftover time on exactly.

#include "platform/base/BoundCall.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/InplaceFunction.h"

#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

class Transform;
class World;
enum class Space;

using TweenCallback = InplaceFunction<void()>;
using TweenFloatCallback = InplaceFunction<void(float)>;
using TweenVectorCallback = InplaceFunction<void(Vector3)>;

using FloatGetter = float (*)(Object*);
using FloatSetter = void (*)(Object*, float);
using Vector3Getter = Vector3 (*)(Object*);
using Vector3Setter = void (*)(Object*, const Vector3&);
using Vector4Getter = Vector4 (*)(Object*);
using Vector4Setter = void (*)(Object*, const Vector4&);

class Tween {
public:
    Tween() = default;

    bool IsActive() const;       // not killed, not ended
    bool IsPlaying() const;      // active, not paused and not complete (a delay counts as playing)
    bool IsComplete() const;     // a stored tween after its last loop
    float Duration() const;      // of one loop, without the delay

    // Settings; made before the tween starts (a start value is read once).
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // plays in all; -1 endless
    Tween& SetRelative(bool relative = true);
    Tween& SetRealTime(bool realTime = true);
    Tween& SetStored(bool stored = true);                          // kept after it completes
    Tween& SetLink(Object* owner);                                 // dies with owner, too
    // Callbacks. One that belongs to a component is bound to it: given the owner (or a method of
    // it), it runs only while the owner lives, and the tween dies quietly with its owner, as with
    // SetLink. The unbound forms are for callbacks that capture no component.
    Tween& OnUpdate(TweenCallback callback);
    Tween& OnStepComplete(TweenCallback callback);
    Tween& OnComplete(TweenCallback callback);
    Tween& OnUpdate(Object* owner, TweenCallback callback);
    Tween& OnStepComplete(Object* owner, TweenCallback callback);
    Tween& OnComplete(Object* owner, TweenCallback callback);
    template <class T, class U> Tween& OnUpdate(T* owner, void (U::*method)()) { return OnUpdate(owner, Call(owner, method)); }
    template <class T, class U> Tween& OnStepComplete(T* owner, void (U::*method)()) {
        return OnStepComplete(owner, Call(owner, method));
    }
    template <class T, class U> Tween& OnComplete(T* owner, void (U::*method)()) { return OnComplete(owner, Call(owner, method)); }

    // Control.
    Tween& Pause();
    Tween& Play();               // resumes a paused tween
    Tween& Restart();            // from the start value and the delay, playing
    Tween& Rewind();             // back to the start value, paused
    Tween& Complete();           // to the end value now, with its completion callbacks
    void Kill(bool complete = false);

    // Sequences (on a handle made by Tweens::Sequence).
    Tween& Append(Tween tween);
    Tween& Join(Tween tween);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(TweenCallback callback);
    Tween& AppendCallback(Object* owner, TweenCallback callback);
    template <class T, class U> Tween& AppendCallback(T* owner, void (U::*method)()) {
        return AppendCallback(owner, Call(owner, method));
    }

    bool operator==(const Tween&) const = default;

private:
    friend class TweenRunner;
    friend struct TweenAccess;
    // Holds the owner by id: the callback calls nothing once the owner is gone.
    template <class T, class U> static TweenCallback Call(T* owner, void (U::*method)()) {
        return [call = BoundCall<>::Of(owner, method)] { call.Invoke(); };
    }
    Tween(uint32_t runnerId, uint32_t index, uint32_t generation) : runner(runnerId), slot(index), generation(generation) {}

    uint32_t runner = 0;         // 0 is none
    uint32_t slot = 0;
    uint32_t generation = 0;
};

namespace Tweens {

// Placement; a null transform gives an inactive handle.
Tween Move(Transform* target, const Vector3& to, float duration);
Tween MoveX(Transform* target, float to, float duration);
Tween MoveY(Transform* target, float to, float duration);
Tween MoveZ(Transform* target, float to, float duration);
Tween MoveLocal(Transform* target, const Vector3& to, float duration);
Tween MoveLocalX(Transform* target, float to, float duration);
Tween MoveLocalY(Transform* target, float to, float duration);
Tween MoveLocalZ(Transform* target, float to, float duration);
Tween Scale(Transform* target, const Vector3& to, float duration);      // local scale
Tween ScaleUniform(Transform* target, float to, float duration);
Tween Rotate(Transform* target, const Vector3& eulerTo, float duration);      // world angles, through the angles between
Tween RotateAdd(Transform* target, const Vector3& eulerBy, float duration);   // added about the world axes, any size
// Along the polyline from where the target stands through the waypoints, at constant speed; the
// rotation is left alone. Space::Self takes the points as local positions.
Tween Path(Transform* target, std::span<const Vector3> waypoints, float duration, Space space);
Tween Path(Transform* target, std::span<const Vector3> waypoints, float duration);

// Virtual values: no target; onUpdate is given the value at every step (built in the tween, not
// copied). A value tween that belongs to a component is linked to it (SetLink).
template <class F, class = std::enable_if_t<std::is_invocable_v<F&, float>>>
Tween Value(World& world, float from, float to, float duration, F&& onUpdate);
template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Vector3>>, class = void>
Tween Value(World& world, const Vector3& from, const Vector3& to, float duration, F&& onUpdate);

// Any property of an object, read once at start (get) and written every step (set).
Tween Property(World& world, Object* target, FloatGetter get, FloatSetter set, float to, float duration);
Tween Property(World& world, Object* target, Vector3Getter get, Vector3Setter set, const Vector3& to, float duration);
Tween Property(World& world, Object* target, Vector4Getter get, Vector4Setter set, const Vector4& to, float duration);

Tween Sequence(World& world);
Tween DelayedCall(World& world, float seconds, TweenCallback callback);
Tween DelayedCall(World& world, float seconds, Object* owner, TweenCallback callback);   // bound to owner

// Every tween whose target (or link, or bound owner) is the object, sequences' own tweens aside. Rewind puts each
// back to its start value, latest first (so of two on one property the first one's start stays),
// and stops it: a stored tween waits paused for a restart, any other ends.
int Rewind(Object* target);
int Kill(Object* target, bool complete = false);
bool IsTweening(Object* target);              // one of them plays

namespace Detail {
// A new value tween whose callback the caller builds in place.
TweenFloatCallback& FloatValue(World& world, float from, float to, float duration, Tween& made);
TweenVectorCallback& VectorValue(World& world, const Vector3& from, const Vector3& to, float duration, Tween& made);
}  // namespace Detail

template <class F, class>
Tween Value(World& world, float from, float to, float duration, F&& onUpdate) {
    Tween made;
    Detail::FloatValue(world, from, to, duration, made).Emplace(std::forward<F>(onUpdate));
    return made;
}

template <class F, class, class>
Tween Value(World& world, const Vector3& from, const Vector3& to, float duration, F&& onUpdate) {
    Tween made;
    Detail::VectorValue(world, from, to, duration, made).Emplace(std::forward<F>(onUpdate));
    return made;
}

}  // namespace Tweens
