#pragma once
// How each HUD picture is drawn: a recipe of shapes in the picture's native units, and the border
// that keeps its corners when it is stretched. A name without a recipe gets a plain rounded card,
// so a picture added without one still shows.

#include "platform/ui/SpriteAtlas.h"

#include <string_view>

namespace PictureArt {

SpritePainter For(std::string_view name, Vector2 size);
float Border(std::string_view name);
bool HasRecipe(std::string_view name);

}  // namespace PictureArt
