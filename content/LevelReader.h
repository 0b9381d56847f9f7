#pragma once
// Reads a level file and checks all of it before anything is built:
//   {"version": 1,
//    "objects": [{"name": "Player", "tag": "Player", "layer": 7, "active": true,
//                 "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                 "prefab": "hero",          (optional: built in code first; keeps its name unless given)
//                 "components": [{"type": "PlayerManager", "serveRadius": 8, "target": "Player/Target"}],
//                 "children": [...]}]}
// (docs/level-format.md has every key.) Every mistake is one log line naming the file, the
// object's path and the key, and what was wrong is left out of the plan; the rest is kept. A file
// that cannot be built at all (unreadable, a syntax error, another version, no "objects") gives
// a plan that is not buildable, with that line as its failure. Reading never recurses, and object
// entries nest at most `deepest` levels, so no file can exhaust the stack.

#include "content/LevelPlan.h"
#include "platform/base/Log.h"

#include <string>
#include <string_view>

class LevelReader {
public:
    static constexpr int version = 1;                  // the format this game reads
    static constexpr uint32_t deepest = 100;           // levels of object entries, the top one included
    static constexpr size_t largestFile = 64u << 20;   // bytes

    LevelReader(Log& log, const Catalog& catalog) : log(log), catalog(catalog) {}

    LevelPlan ReadFile(const std::string& path);
    LevelPlan ReadText(std::string_view text, const std::string& source);

private:
    Log& log;
    const Catalog& catalog;
};
