#pragma once
// A toolbox of stateless helpers shared by the game's screens and effects.

#include "platform/base/Math.h"
#include "platform/base/Random.h"
#include "platform/locale/LocalDateTime.h"
#include "platform/scene/All.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiEvent.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Animator;
class Canvas;
class RectTransform;
class ScrollRect;
class Text;

namespace Main::Scripts::Utils {

class BaseUtils {
public:
    BaseUtils() = delete;
    // Time stamps count from 1970-01-01 00:00:00 UTC; "now" is the world's LocalClock.

    static int64_t GetTimeStamp(World& world, bool bflag = true);  // seconds, else milliseconds; halves to even
    // A seconds stamp in decimal, on a clock eight hours ahead of UTC; none for other text.
    static std::optional<LocalDateTime> GetDateTime(std::string_view strLongTime);
    // The epoch in the device's local time plus the stamp (milliseconds if isMinSeconds, else seconds).
    static LocalDateTime StampToDatetime(World& world, float TimeStamp, bool isMinSeconds);
    static bool IsOneDay(const LocalDateTime& t1, const LocalDateTime& t2) { return t1.SameDate(t2); }
    static bool CheckInternet(World& world);   // any reachability the device reports

    // Countdown "hh：mm：ss" (or "mm：ss") with full-width colons; whole days are dropped and an
    // arrival already past reads as zero.
    static std::string GetTime(int64_t arrivedTime, int64_t nowTime, bool isHaveHour);
    static std::string GetTime(int time);             // "minutes:seconds": 65 -> "01:05", 3600 -> "60:00"
    static std::string MillisecondToTime(int64_t second);  // seconds: whole days "1d" from 86400, else "23h"
    static std::string GetTimeLeft(World& world, int64_t expireDate);  // "1d1h0m", "1h1m", "0m"

    // Rich text; the texts are put in as they are, braces included.
    static std::string DeviceDescribe(std::string_view describe, std::string_view value, std::string_view color, int size);
    static std::string DeviceDescribe(std::string_view describe, std::string_view color);
    static std::string StripHtml(std::string_view strhtml);   // tags removed, runs of &nbsp; one space

    // A new list in random order (every order equally likely), drawn from the run's random source.
    template <class T>
    static std::vector<T> RandomSortList(Random& random, const std::vector<T>& ListT);

    // Scrolls the list so that item comes into view, over 0.8 s; an axis on which the content fits
    // its viewport stays where it is.
    static Tween Nevigate(RectTransform* item, ScrollRect* scrollRect, RectTransform* viewport, RectTransform* content);

    // A count-up label for the caller to start as a routine: after 0.1 s, change_speed steps
    // spread over 1 s add addNum to oldMoney and write it to text, then callback runs. Fewer than
    // one step count as one.
    static Routine Change(int oldMoney, int addNum, int change_speed, Ref<Text> text, std::function<void()> callback);

    static void ResetBtnClickListener(UiEvent<>& clickEvent, std::function<void()> action);   // captures no component
    static void ResetBtnClickListener(UiEvent<>& clickEvent, Component* owner, std::function<void()> action);
    template <class T>
    static void ResetBtnClickListener(UiEvent<>& clickEvent, T* target, void (T::*method)()) {
        clickEvent.RemoveAllListeners();
        clickEvent.AddListener(target, method);
    }

    static float GetAnimationLengthByName(const Animator* animator, std::string_view name);  // 0 when none
    // A spot within scope of transform (horizontally) where a ray down from y = 4 meets nothing of
    // the layers in obLayers, 0.25 above the placement; after maxDropTries the placement itself.
    static Vector3 GetMoneyDownPos(Transform* transform, float scope, uint32_t obLayers);
    static constexpr int maxDropTries = 32;

    static void StopGame(World& world) { world.time.timeScale = 0; }
    static void StartGame(World& world) { world.time.timeScale = 1; }

    // The UI under the pointer, and points of the world on the screen as the main camera sees them.
    static bool IsPointerOverGameObject(World& world);
    static Vector2 WoldToUiPos(const Vector3& current, RectTransform* uiCanvas);   // from uiCanvas's centre
    static Vector2 WorldToCanvasPoint(Canvas* canvas, const Vector3& worldPos);    // local to the canvas

    // The arc thrown pieces follow: 20 points of a quadratic curve bowed `height` upwards at
    // its middle, at t = 0.05, 0.10, ..., 1.00 (the start itself is left out, the end is last).
    // Returned by value in a fixed array: a piece's flight allocates nothing.
    static constexpr int ballPathPoints = 20;
    using BallPath = std::array<Vector3, ballPathPoints>;
    static BallPath CreateBallPath(const Vector3& startTrans, const Vector3& endTrans, float height);
    static Vector3 GetBezierPoint(float t, const Vector3& start, const Vector3& center, const Vector3& end);

private:
    static Vector3 ConvertLocalPosToWorldPos(RectTransform* target);   // the world place of its centre
};

template <class T>
std::vector<T> BaseUtils::RandomSortList(Random& random, const std::vector<T>& ListT) {
    std::vector<T> result;
    result.reserve(ListT.size());
    for (const T& item : ListT) {
        const int at = random.Range(0, int(result.size()) + 1);   // 0 to the count, both ends included
        result.insert(result.begin() + at, item);
    }
    return result;
}

}  // namespace Main::Scripts::Utils
