/*
 * Turns a JSON file or text into a controller that animators can share, logging what it has to
 * refuse. LoadFile reads the bytes and hands them to Parse, which checks the syntax and passes the
 * root to a Reader. The Reader works downwards from Read through ReadClip to ReadEvent, and each
 * level tests a value's type before taking it. A fault costs only its own level: an event, a clip,
 * or the whole controller, in which case Empty supplies one without states.
 */
#include "platform/anim/AnimatorControllerLoader.h"

#include "platform/base/JsonText.h"
#include "platform/base/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

using Json = nlohmann::json;

namespace {

bool IsInt(const Json& json) {
    // Unsigned goes first because is_number_integer is true for it too: 18446744073709551615 read
    // as int64_t would become -1 and pass. A number written as 2.0 is a float and is refused.
    if (json.is_number_unsigned()) return json.get<uint64_t>() <= uint64_t(INT32_MAX);
    if (json.is_number_integer()) {
        const int64_t v = json.get<int64_t>();
        return v >= INT32_MIN && v <= INT32_MAX;
    }
    return false;
}

// Holds references to the source name and the log, so both must outlive it; it is used within a
// single call.
class Reader {
public:
    Reader(const std::string& source, Log& log) : source(source), log(log) {}

    void Problem(LogLevel level, const std::string& what) {
        log.Write(level, "animation controller '" + source + "': " + what);
    }

    // Has a name for the log but no states, which is what makes Animator::Advance return early.
    std::shared_ptr<AnimatorController> Empty(const std::string& why) {
        Problem(LogLevel::Error, why + "; it plays nothing");
        auto controller = std::make_shared<AnimatorController>();
        controller->name = source;
        return controller;
    }

    std::shared_ptr<AnimatorController> Read(const Json& root) {
        if (!root.is_object()) return Empty("the top level is not an object");
        const auto parameter = root.find("parameter");
        // The order of the tests matters: get<std::string> throws on a value of another type.
        if (parameter == root.end() || !parameter->is_string() || parameter->get<std::string>().empty())
            return Empty("\"parameter\" must name the integer parameter");
        const auto clips = root.find("clips");
        if (clips == root.end() || !clips->is_array()) return Empty("\"clips\" must be a list");

        auto controller = std::make_shared<AnimatorController>();
        controller->name = source;
        controller->parameter = parameter->get<std::string>();
        // A missing default quietly stays 0; only one of the wrong kind is logged.
        if (const auto value = root.find("default"); value != root.end()) {
            if (IsInt(*value)) controller->defaultValue = value->get<int>();
            else Problem(LogLevel::Warning, "\"default\" is not a 32-bit integer; 0 is used");
        }
        // The index is the place in the file's list, so log lines still point to the right clip
        // after others were left out.
        for (size_t i = 0; i < clips->size(); ++i) ReadClip((*clips)[i], i, *controller);
        if (controller->states.empty()) Problem(LogLevel::Error, "no usable clip; it plays nothing");
        else if (controller->IndexOf(controller->defaultValue) < 0)
            Problem(LogLevel::Warning, "no clip for the default value " + std::to_string(controller->defaultValue) +
                                           "; the first clip starts");
        return controller;
    }

private:
    // The state is built on the side and added at the very end, so a return on the way leaves the
    // controller as it was.
    void ReadClip(const Json& json, size_t index, AnimatorController& controller) {
        const std::string where = "clip " + std::to_string(index);
        if (!json.is_object()) return Skip(where, "is not an object");
        const auto code = json.find("code");
        if (code == json.end() || !IsInt(*code)) return Skip(where, "has no 32-bit integer \"code\"");
        AnimatorController::State state;
        state.code = code->get<int>();
        const std::string named = where + " (code " + std::to_string(state.code) + ")";
        // Compares with the clips accepted so far: of two clips with code 2 the first stays, while
        // one refused earlier does not block its code.
        if (controller.IndexOf(state.code) >= 0) return Skip(named, "repeats a code");
        const auto name = json.find("name");
        if (name == json.end() || !name->is_string()) return Skip(named, "has no \"name\"");
        state.clip.name = name->get<std::string>();
        const auto length = json.find("length");
        const double minimum = TicksToSeconds(AnimationClip::minimumLength);
        const double maximum = TicksToSeconds(AnimationClip::maximumLength);
        // Written as "not at least" and "not at most" so that a value that compares with nothing
        // fails as well. Animator divides by the length, so the lower bound matters.
        if (length == json.end() || !length->is_number() || !(length->get<double>() >= minimum) ||
            !(length->get<double>() <= maximum))
            return Skip(named, "needs a \"length\" from " + Seconds(minimum) + " to " + Seconds(maximum) + " s");
        // Must be set before the events are read, as ReadEvent checks their times against it.
        state.clip.length = SecondsToTicks(length->get<double>());
        if (const auto loop = json.find("loop"); loop != json.end()) {
            if (!loop->is_boolean()) return Skip(named, "has a \"loop\" that is not true or false");
            state.clip.loop = loop->get<bool>();
        }
        if (const auto events = json.find("events"); events != json.end()) {
            if (!events->is_array()) return Skip(named, "has \"events\" that is not a list");
            for (size_t e = 0; e < events->size(); ++e) ReadEvent((*events)[e], e, named, state.clip);
        }
        // Animator takes the first later event as the next one and stops at the first beyond its
        // span, so both need this order. Events with equal times keep their order in the file.
        std::stable_sort(state.clip.events.begin(), state.clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        controller.states.push_back(std::move(state));
    }

    void ReadEvent(const Json& json, size_t index, const std::string& clipWhere, AnimationClip& clip) {
        const std::string where = clipWhere + " '" + clip.name + "', event " + std::to_string(index);
        if (!json.is_object()) return SkipEvent(where, "is not an object");
        const auto function = json.find("function");
        if (function == json.end() || !function->is_string() || function->get<std::string>().empty())
            return SkipEvent(where, "has no \"function\"");
        const auto time = json.find("time");
        const double length = TicksToSeconds(clip.length);
        // Both ends are allowed. In a looping clip of 600 ticks an event at 600 falls on the same
        // moment as one at 0 in the next loop.
        if (time == json.end() || !time->is_number() || !(time->get<double>() >= 0) ||
            !(time->get<double>() <= length))
            return SkipEvent(where, "needs a \"time\" from 0 to the clip's length " + Seconds(length) + " s");
        clip.events.push_back({SecondsToTicks(time->get<double>()), function->get<std::string>()});
    }

    void Skip(const std::string& where, const std::string& why) {
        Problem(LogLevel::Error, where + " " + why + "; the clip is left out");
    }
    void SkipEvent(const std::string& where, const std::string& why) {
        Problem(LogLevel::Error, where + " " + why + "; the event is left out");
    }
    // Stream output gives 0.6 where std::to_string would give 0.600000.
    static std::string Seconds(double s) {
        std::ostringstream out;
        out << s;
        return out.str();
    }

    const std::string& source;
    Log& log;
};

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorControllerLoader::Parse(std::string_view text,
                                                                          const std::string& source, Log& log) {
    Reader reader(source, log);
    JsonText parsed(text);
    if (parsed.Failed()) return reader.Empty("not valid JSON (" + parsed.SyntaxError() + ")");
    // These are logged but do not stop the reading.
    for (const std::string& line : parsed.Unclaimed()) reader.Problem(LogLevel::Error, line + "; the last one counts");
    return reader.Read(parsed.Root());
}

std::shared_ptr<const AnimatorController> AnimatorControllerLoader::LoadFile(const std::string& path, Log& log) {
    // Binary, so that the bytes reach Parse without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return Reader(path, log).Empty("cannot open the file");
    std::ostringstream text;
    // An empty file inserts nothing and sets the stream's fail bit, but str() still returns the
    // empty text, which Parse then judges.
    text << in.rdbuf();
    return Parse(text.str(), path, log);
}
