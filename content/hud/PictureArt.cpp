/*
 * Turns a picture's name into a function that paints it and into the border used for stretching.
 * The recipes are gathered once, on first use, into a table that then stays unchanged, and both
 * For and HasRecipe look names up in it.
 */
#include "content/hud/PictureArt.h"

#include "content/hud/PictureRecipes.h"
#include "content/hud/Pictures.h"

#include <algorithm>

namespace PictureArt {

namespace {

const PictureShapes::Recipes& All() {
    static const PictureShapes::Recipes recipes = [] {
        PictureShapes::Recipes all;
        PictureRecipes::AddChrome(all);
        PictureRecipes::AddItems(all);
        return all;
    }();
    return recipes;
}

}  // namespace

SpritePainter For(std::string_view name, Vector2 size) {
    if (auto it = All().find(name); it != All().end()) {
        const PictureShapes::Recipe& recipe = it->second;
        // Holding the recipe by reference works because the table is static and const; size is
        // copied, since the painter may run after this call has returned.
        return [&recipe, size](Raster& r) { recipe(r, size); };
    }
    return [size](Raster& r) {
        r.RoundRect(Vector2(0), size, std::min(size.x, size.y) * 0.2f, Color(0.2f, 0.22f, 0.3f, 1));
        r.RoundRect(Vector2(3), size - Vector2(3), std::min(size.x, size.y) * 0.18f, Color(0.92f, 0.93f, 0.97f, 1));
    };
}

bool HasRecipe(std::string_view name) {
    return All().count(name) > 0;
}

float Border(std::string_view name) {
    using namespace Sprites;
    // A border covers the drawn corner: the frame's radius is 64, so 70 keeps the curve whole. A
    // larger radius in a recipe may need a larger border here.
    if (name == frame) return 70;
    if (name == header) return 54;
    if (name == button || name == adButton) return 44;
    if (name == missionRow || name == daySlot || name == daySigning || name == daySigned || name == languageRow)
        return 32;
    if (name == counter || name == eventBadge) return 38;
    if (name == barBack || name == barFill) return 12;
    if (name == loadingBarBack || name == loadingBar) return 22;
    return 0;
}

}  // namespace PictureArt
