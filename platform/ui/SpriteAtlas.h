#pragma once
// The named pictures of the UI. An image names its picture; the atlas knows each picture's
// native size (and, once drawn, where the renderer keeps its pixels).

#include "platform/scene/World.h"

#include <map>
#include <string>
#include <string_view>

struct SpriteInfo {
    Vector2 size{0};                           // native size in pixels
};

class SpriteAtlas final : public WorldSystem {
public:
    explicit SpriteAtlas(World& world) : world(world) {}
    void Run(Phase) override {}

    void Add(std::string name, Vector2 nativeSize);    // replaces a picture of the same name
    const SpriteInfo* Find(std::string_view name) const;
    size_t Count() const { return sprites.size(); }
    const std::map<std::string, SpriteInfo, std::less<>>& All() const { return sprites; }

private:
    World& world;
    std::map<std::string, SpriteInfo, std::less<>> sprites;
};
