#pragma once
// The recipes of the HUD's pictures, by name, in two groups: the chrome of the HUD and its
// dialogs (frames, buttons, bars, rows, day faces, switches), and the things the game names
// (resources, weapons per level, events, missions, the story and blind-box pictures, the logo).

#include "content/hud/PictureShapes.h"

namespace PictureRecipes {

void AddChrome(PictureShapes::Recipes& recipes);
void AddItems(PictureShapes::Recipes& recipes);

}  // namespace PictureRecipes
