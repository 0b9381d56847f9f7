/*
 * Stores pictures by name once name, size and border are checked, and finds them again by name.
 */
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>

void SpriteAtlas::Add(std::string name, Vector2 nativeSize, SpritePainter paint, float border) {
    // Written as a negated test so that a NaN size is refused too.
    if (name.empty() || !(nativeSize.x >= 0 && nativeSize.y >= 0)) {
        world.log.Error("picture '" + name + "' refused: it needs a name and a size of at least 0");
        return;
    }
    if (!(border > 0)) border = 0;  // a number that is not one, too
    // Opposite borders may meet but not overlap: a 40 by 20 picture keeps at most 10.
    border = std::clamp(border, 0.0f, std::min(nativeSize.x, nativeSize.y) * 0.5f);
    sprites[std::move(name)] = SpriteInfo{nativeSize, std::move(paint), border};
}

const SpriteInfo* SpriteAtlas::Find(std::string_view name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
}
