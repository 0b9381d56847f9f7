#include "platform/ui/SpriteAtlas.h"

void SpriteAtlas::Add(std::string name, Vector2 nativeSize) {
    if (name.empty() || !(nativeSize.x >= 0 && nativeSize.y >= 0)) {
        world.log.Error("picture '" + name + "' refused: it needs a name and a size of at least 0");
        return;
    }
    sprites[std::move(name)] = SpriteInfo{nativeSize};
}

const SpriteInfo* SpriteAtlas::Find(std::string_view name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
}
