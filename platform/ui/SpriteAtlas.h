#pragma once
// The named pictures of the UI. An image names its picture; the atlas knows each picture's
// native size, how to draw it (a recipe in code, run by the renderer at whatever resolution it
// keeps the picture) and the borders that stay unstretched when the picture is drawn larger.

#include "platform/scene/World.h"
#include "platform/ui/Raster.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

using SpritePainter = std::function<void(Raster& raster)>;

struct SpriteInfo {
    Vector2 size{0};                           // native size in pixels
    SpritePainter paint;                       // none: a plain white rectangle
    float border = 0;                          // native pixels kept at their size on every side
};

class SpriteAtlas final : public WorldSystem {
public:
    explicit SpriteAtlas(World& world) : world(world) {}
    void Run(Phase) override {}

    // Replaces a picture of the same name.
    void Add(std::string name, Vector2 nativeSize, SpritePainter paint = {}, float border = 0);
    const SpriteInfo* Find(std::string_view name) const;
    size_t Count() const { return sprites.size(); }
    const std::map<std::string, SpriteInfo, std::less<>>& All() const { return sprites; }

private:
    World& world;
    std::map<std::string, SpriteInfo, std::less<>> sprites;
};
