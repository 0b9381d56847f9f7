/*
 * A set of helpers without state of their own: clock and countdown texts, markup strings,
 * conversions between world, screen and UI positions, a scroll tween, a counting label, drop
 * placement and arc paths. What they need of the running game comes from the World passed in or
 * from the object they are given. The span form of GetTime goes through GetDateTime, GetTimeLeft
 * through GetTimeStamp, and both world-to-UI conversions share one camera projection. Missing
 * objects mostly give a neutral result such as zero or an empty tween.
 */
#include "game/util/BaseUtils.h"

#include "game/core/Amount.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/device/Application.h"
#include "platform/locale/LocalClock.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Main::Scripts::Utils {

namespace {

// Rounds a / b (b > 0) to the nearest whole number, halves to even.
int64_t RoundHalfEven(int64_t a, int64_t b) {
    int64_t q = a / b, r = a % b;
    // Division truncates toward zero, so a negative remainder is shifted to make q the floor: -7 /
    // 2 goes from q -3, r -1 to q -4, r 1.
    if (r < 0) {
        --q;
        r += b;
    }
    // On a tie only an odd q moves up: 5 / 2 stays 2, 7 / 2 becomes 4. Testing for != 0 also
    // catches negative odd values, whose remainder is -1.
    if (2 * r > b || (2 * r == b && q % 2 != 0)) ++q;
    return q;
}

std::string TwoDigits(int64_t value) { return (value <= 9 ? "0" : "") + std::to_string(value); }

// The screen point (pixels, origin bottom-left) of a world point seen by the scene's main camera:
// the camera tagged "MainCamera", else the first one.
Vector2 ScreenPointOfMainCamera(World& world, const Vector3& point) {
    std::vector<Camera*> cameras;
    world.FindObjectsOfType(cameras);
    Camera* main = cameras.empty() ? nullptr : cameras.front();
    for (Camera* camera : cameras)
        if (camera->gameObject()->CompareTag("MainCamera")) main = camera;
    const Screen& screen = world.Get<Screen>();
    const Vector2 size = screen.size();
    if (!main) return size * 0.5f;
    const Vector3 eye = main->transform()->InverseTransformPoint(point);   // the lens looks along +z
    // The distance, in pixels, at which half the screen height fills half the vertical field of
    // view: 1080 pixels and 60 degrees give about 935. The same value serves x and y.
    const float focal = size.y * 0.5f / std::tan(main->fieldOfView * 0.5f * Math::Deg2Rad);
    // A point in the plane of the lens would divide by zero; it gets the screen centre, as does a
    // scene without a camera.
    if (std::abs(eye.z) < Math::Epsilon) return size * 0.5f;
    return size * 0.5f + Vector2(eye.x, eye.y) * (focal / eye.z);
}

}  // namespace

int64_t BaseUtils::GetTimeStamp(World& world, bool bflag) {
    // True gives seconds, false milliseconds. The value is rounded, not cut, so 1,700,000
    // microseconds are 2 seconds.
    return RoundHalfEven(world.Get<LocalClock>().UtcMicroseconds(), bflag ? 1'000'000 : 1'000);
}

std::optional<LocalDateTime> BaseUtils::GetDateTime(std::string_view strLongTime) {
    int64_t seconds = 0;
    const char* end = strLongTime.data() + strLongTime.size();
    const auto [stop, error] = std::from_chars(strLongTime.data(), end, seconds);
    // The whole text must be one number: leading spaces, a plus sign, trailing characters and
    // values beyond 64 bits all give nullopt.
    if (error != std::errc{} || stop != end || strLongTime.empty()) return std::nullopt;
    // Held to the years a date can show before it is counted in milliseconds.
    constexpr int64_t limit = int64_t(400'000) * 86'400;
    seconds = std::clamp(seconds, -limit, limit);
    // The base is fixed at 08:00, so "0" gives 8 in the morning of 1 January 1970 whatever the
    // device's zone; StampToDatetime uses the device's local clock instead.
    static const LocalDateTime base{1970, 1, 1, 8, 0, 0};
    return base.AddSeconds(seconds);
}

LocalDateTime BaseUtils::StampToDatetime(World& world, float TimeStamp, bool isMinSeconds) {
    const LocalDateTime epoch = world.Get<LocalClock>().ToLocal(0);
    double ms = double(TimeStamp) * (isMinSeconds ? 1.0 : 1000.0);
    // The clamp lets NaN through, and casting NaN to an integer is undefined, so it becomes zero
    // first. Infinities are caught by the clamp.
    if (std::isnan(ms)) ms = 0;
    ms = std::clamp(ms, -4e14, 4e14);   // beyond every representable year either way
    return epoch.AddMilliseconds(int64_t(ms));
}

bool BaseUtils::CheckInternet(World& world) {
    return world.Get<Application>().internetReachability != NetworkReachability::NotReachable;
}

std::string BaseUtils::GetTime(int64_t arrivedTime, int64_t nowTime, bool isHaveHour) {
    const std::optional<LocalDateTime> arrived = GetDateTime(std::to_string(arrivedTime));
    const std::optional<LocalDateTime> now = GetDateTime(std::to_string(nowTime));
    // Both optionals hold a value because std::to_string writes a form GetDateTime accepts. The
    // shared base cancels in the difference, and an arrival already past counts as zero.
    const int64_t span = std::max<int64_t>(0, (arrived->Milliseconds() - now->Milliseconds()) / 1000);
    // Whole days are dropped: 90061 seconds show 01, 01 and 01. Without the hour part, whole hours
    // vanish from the text too.
    const int64_t hours = span / 3600 % 24, minutes = span / 60 % 60, seconds = span % 60;
    const std::string colon = "：";
    std::string text = isHaveHour ? TwoDigits(hours) + colon : std::string();
    return text + TwoDigits(minutes) + colon + TwoDigits(seconds);
}

std::string BaseUtils::GetTime(int time) {
    time = std::max(time, 0);
    const int minutes = time / 60, seconds = time % 60;
    // Minutes are not wrapped into hours, so 3661 gives "61:01"; below 600 seconds they have one
    // digit and need the zero, as in "09:59".
    return (time < 600 ? "0" : "") + std::to_string(minutes) + ":" + TwoDigits(seconds);
}

std::string BaseUtils::MillisecondToTime(int64_t second) {
    // The argument is counted in seconds and only the largest unit is kept, rounded down: 90000
    // gives "1d", 3599 gives "0h".
    if (second >= 86400) return std::to_string(second / 86400) + "d";
    return std::to_string(second / 3600) + "h";
}

std::string BaseUtils::GetTimeLeft(World& world, int64_t expireDate) {
    const int64_t now = GetTimeStamp(world, true);
    int64_t t = 0;
    // When the difference does not fit, the sign of expireDate tells the direction: a hugely
    // negative date is long past, a hugely positive one is as far off as can be held.
    if (__builtin_sub_overflow(expireDate, now, &t)) t = expireDate < 0 ? 0 : INT64_MAX;
    t = std::max<int64_t>(t, 0);   // already past: nothing left
    const int64_t days = t / 86400, hours = t % 86400 / 3600, minutes = t % 86400 % 3600 / 60;
    // Once days are shown, zero hours stay in the text: 86460 seconds give "1d0h1m". Less than a
    // minute gives "0m".
    if (days != 0)
        return std::to_string(days) + "d" + std::to_string(hours) + "h" + std::to_string(minutes) + "m";
    if (hours != 0) return std::to_string(hours) + "h" + std::to_string(minutes) + "m";
    return std::to_string(minutes) + "m";
}

std::string BaseUtils::DeviceDescribe(std::string_view describe, std::string_view value, std::string_view color,
                                      int size) {
    // Only value gets the colour and size; describe stays outside the tags and keeps the
    // surrounding style.
    std::string text(describe);
    text.append(" <color=").append(color).append("><size=").append(std::to_string(size)).append(">");
    return text.append(value).append("</size></color>");
}

std::string BaseUtils::DeviceDescribe(std::string_view describe, std::string_view color) {
    return std::string("<color=").append(color).append(">").append(describe).append("</color>");
}

std::string BaseUtils::StripHtml(std::string_view strhtml) {
    // A tag is "<", at least one character that is not ">", then ">"; a "<" that no such run
    // closes stays as it is. Then each run of "&nbsp;" becomes one space.
    std::string untagged;
    untagged.reserve(strhtml.size());
    for (size_t at = 0; at < strhtml.size();) {
        const size_t close = strhtml[at] == '<' ? strhtml.find('>', at + 1) : std::string_view::npos;
        // An empty pair fails the second test and is copied as text, so "a<b>c<>d" becomes
        // "ac<>d".
        if (close != std::string_view::npos && close > at + 1) {
            at = close + 1;
            continue;
        }
        untagged += strhtml[at++];
    }
    constexpr std::string_view nbsp = "&nbsp;";
    std::string text;
    text.reserve(untagged.size());
    for (size_t at = 0; at < untagged.size();) {
        // This pass reads the text already freed of tags, so an entity that a tag had split is
        // joined and replaced as well. The inner loop may bring at up to the text's size, a
        // position compare still accepts.
        if (untagged.compare(at, nbsp.size(), nbsp) == 0) {
            while (untagged.compare(at, nbsp.size(), nbsp) == 0) at += nbsp.size();
            text += ' ';
            continue;
        }
        text += untagged[at++];
    }
    return text;
}

Vector3 BaseUtils::ConvertLocalPosToWorldPos(RectTransform* target) {
    const Rect rect = target->rect();
    const Vector2 pivot = target->pivot();
    // Moves from the pivot to the middle of the rectangle in the parent's frame: pivot (0, 1) and
    // size 200 by 100 add (100, -50). Without a parent that frame is the world.
    const Vector3 centre = target->transform()->localPosition() +
                           Vector3((0.5f - pivot.x) * rect.width, (0.5f - pivot.y) * rect.height, 0);
    const Transform* parent = target->transform()->parent();
    return parent ? parent->TransformPoint(centre) : centre;
}

Tween BaseUtils::Nevigate(RectTransform* item, ScrollRect* scrollRect, RectTransform* viewport, RectTransform* content) {
    if (!item || !scrollRect || !viewport || !content) return {};
    const Transform* frame = scrollRect->transform();
    // Directions in the scroll view's frame: rotation and scale, no offset.
    auto local = [frame](const Vector3& world) { return frame->InverseTransformDirection(world) / frame->lossyScale(); };
    // Both centres go through the same conversion, so the offset it leaves out cancels when they
    // are subtracted below.
    const Vector3 itemAt = local(ConvertLocalPosToWorldPos(item));
    const Vector3 viewAt = local(ConvertLocalPosToWorldPos(viewport));
    const Vector2 contentSize = content->rect().size(), viewSize = viewport->rect().size();
    const Vector2 from = scrollRect->normalizedPosition();
    Vector2 to = from;
    for (int axis = 0; axis < 2; ++axis) {
        const float room = contentSize[axis] - viewSize[axis];
        // Moves the view by the item's distance from its centre as a share of the scrollable
        // length: content 1000, view 400 and an item 150 further along turn 0.2 into 0.45. The
        // clamp stops at the content's ends, and an axis with nothing to scroll keeps its
        // position, which also avoids dividing by zero.
        if (room > Math::Epsilon) to[axis] = Math::Clamp01(from[axis] - (viewAt[axis] - itemAt[axis]) / room);
    }
    return UiTweens::NormalizedPos(scrollRect, to, 0.8f);
}

// The routine is a lambda's: clang cannot build a plain function's coroutine when both coverage
// and the indirect-call check are on (its split parts refer back across sections). Its arguments
// are copied into the frame, and it captures nothing, so the lambda may go at once.
Routine BaseUtils::Change(int oldMoney, int addNum, int change_speed, Ref<Text> text, std::function<void()> callback) {
    constexpr auto run = [](int money, int add, int speed, Ref<Text> label, std::function<void()> done) -> Routine {
        const int steps = std::max(speed, 1);
        co_await WaitForSeconds{0.1f};
        // The waits add up to about one second however many steps there are, after the 0.1 second
        // pause.
        const float time = 1.0f / float(steps);
        const int divisor = add / steps;
        // Integer division loses a rest, which the last step adds so that the sum is exact: 103 in
        // 10 steps is nine times 10, then 13.
        const int remainder = add - divisor * steps;
        for (int step = 0; step < steps; ++step) {
            money = Amount::Add(money, step == steps - 1 ? divisor + remainder : divisor);
            // Tested at each step because the routine sleeps in between; without a label the count
            // still runs on to the callback.
            if (label) label->text = std::to_string(money);
            co_await WaitForSeconds{time};
        }
        if (done) done();
    };
    return run(oldMoney, addNum, change_speed, std::move(text), std::move(callback));
}

void BaseUtils::ResetBtnClickListener(UiEvent<>& clickEvent, std::function<void()> action) {
    // Clearing first keeps repeated calls from stacking actions; it also drops listeners that
    // others added.
    clickEvent.RemoveAllListeners();
    clickEvent.AddListener(std::move(action));
}

void BaseUtils::ResetBtnClickListener(UiEvent<>& clickEvent, Component* owner, std::function<void()> action) {
    clickEvent.RemoveAllListeners();
    clickEvent.AddListener(owner, std::move(action));
}

float BaseUtils::GetAnimationLengthByName(const Animator* animator, std::string_view name) {
    const AnimatorController* controller = animator ? animator->controller() : nullptr;
    if (!controller) return 0;
    // Compares the clip's name, not the state's, and takes the first match. No match gives 0, just
    // like a missing animator or controller.
    for (const AnimatorController::State& state : controller->states)
        if (state.clip.name == name) return state.clip.lengthSeconds();
    return 0;
}

Vector3 BaseUtils::GetMoneyDownPos(Transform* transform, float scope, uint32_t obLayers) {
    if (!transform) return Vector3(0);
    World& world = transform->world();
    const Vector3 at = transform->position();
    PhysicsWorld& physics = world.Get<PhysicsWorld>();
    for (int attempt = 0; attempt < maxDropTries; ++attempt) {
        const float dx = world.random.Range(-scope, scope);
        const float dz = world.random.Range(-scope, scope);
        RaycastHit hit;
        // The ray starts at world height 4 and reaches down to -1, whatever the height of the
        // placement; hitting anything in obLayers rejects the spot. The offsets are drawn
        // separately, so candidates fill a square of side 2 * scope, and a spot found lies 0.25
        // above the placement.
        if (!physics.Raycast(Vector3(at.x + dx, 4, at.z + dz), -Math::Up, hit, 5, obLayers))
            return Vector3(at.x + dx, at.y + 0.25f, at.z + dz);
    }
    return at;   // nowhere free nearby: on the placement itself
}

bool BaseUtils::IsPointerOverGameObject(World& world) {
    EventSystem& events = world.Get<EventSystem>();
    std::vector<RaycastResult> hits;
    events.RaycastAll(events.pointerPosition(), hits);
    return !hits.empty();
}

Vector2 BaseUtils::WoldToUiPos(const Vector3& current, RectTransform* uiCanvas) {
    if (!uiCanvas) return Vector2(0);
    World& world = uiCanvas->world();
    const Vector2 s = ScreenPointOfMainCamera(world, current);
    const Vector2 screen = world.Get<Screen>().size();
    const Vector2 canvas = uiCanvas->rect().size();
    // The result is measured from the canvas centre: on a 1080 by 1920 screen and a 540 by 960
    // canvas, screen point (810, 960) gives (135, 0).
    return (s - screen * 0.5f) / screen * canvas;
}

Vector2 BaseUtils::WorldToCanvasPoint(Canvas* canvas, const Vector3& worldPos) {
    RectTransform* rect = canvas ? canvas->rectTransform() : nullptr;
    if (!rect) return Vector2(0);
    // Stays the answer if the conversion below writes nothing.
    Vector2 local(0);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, ScreenPointOfMainCamera(canvas->world(), worldPos),
                                                             local);
    return local;
}

namespace {
// The weights GetBezierPoint gives the three points at each of the arc's steps, worked out once
// the same way: every burst's pieces start a flight together.
struct BezierWeights {
    float start, center, end;
};
constexpr std::array<BezierWeights, BaseUtils::ballPathPoints> ballPathWeights = [] {
    std::array<BezierWeights, BaseUtils::ballPathPoints> weights{};
    for (int i = 0; i < BaseUtils::ballPathPoints; ++i) {
        // Counting from i + 1 leaves the start point out of the path and makes the last t exactly
        // 1, so the path finishes on the end point.
        const float t = float(i + 1) / float(BaseUtils::ballPathPoints);
        const float u = 1 - t;
        weights[size_t(i)] = {u * u, 2 * t * u, t * t};
    }
    return weights;
}();
}  // namespace

BaseUtils::BallPath BaseUtils::CreateBallPath(const Vector3& startTrans, const Vector3& endTrans, float height) {
    // The raised midpoint only pulls the curve and is not on it: between level ends, a height of 4
    // lifts the middle of the arc by 2, since its weight there is 0.5.
    const Vector3 center = (startTrans + endTrans) * 0.5f + Math::Up * height;
    BallPath points;
    for (size_t i = 0; i < points.size(); ++i) {
        const BezierWeights& w = ballPathWeights[i];
        points[i] = w.start * startTrans + w.center * center + w.end * endTrans;
    }
    return points;
}

Vector3 BaseUtils::GetBezierPoint(float t, const Vector3& start, const Vector3& center, const Vector3& end) {
    // The same polynomial as in ballPathWeights; a change to one has to be made in the other, or
    // the two curves part.
    const float u = 1 - t;
    return u * u * start + 2 * t * u * center + t * t * end;
}

}  // namespace Main::Scripts::Utils
