#pragma once
// Reads, checks and builds a level file in one call, for callers that need no slices (tests,
// tools). The game reads its level before the first frame and builds it with LevelBuilder;
// LevelReader has the format.

#include "content/LevelBuilder.h"
#include "content/LevelReader.h"

#include <string>
#include <string_view>

class LevelLoader {
public:
    LevelLoader(World& world, const Catalog& catalog) : world(world), catalog(catalog) {}

    // The root holding the level's objects; none when the file cannot be built at all.
    GameObject* LoadFile(const std::string& path, const std::string& rootName);
    GameObject* LoadText(std::string_view text, const std::string& source, const std::string& rootName);
    bool HadErrors() const { return errors > 0; }

private:
    GameObject* Build(LevelPlan plan, const std::string& rootName);

    World& world;
    const Catalog& catalog;
    int errors = 0;
};
