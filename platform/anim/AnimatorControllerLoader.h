#pragma once
// Reads an animation controller from JSON:
//     { "parameter": "Player", "default": 0,
//       "clips": [ { "code": 2, "name": "Attack", "length": 0.6, "loop": true,
//                    "events": [ { "time": 0.3, "function": "Tap" } ] } ] }
// Times are in seconds. Bad data logs one line naming the file and what is wrong, then loses as
// little as it can: a bad event or clip is left out, an unreadable file gives an empty controller
// (which plays nothing). The result is never null.

#include "platform/anim/AnimatorController.h"

#include <memory>
#include <string>
#include <string_view>

class Log;

class AnimatorControllerLoader {
public:
    static std::shared_ptr<const AnimatorController> LoadFile(const std::string& path, Log& log);
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& source, Log& log);
};
