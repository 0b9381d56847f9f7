/*
 * Stores the screen size and the list of enabled canvases, and refreshes each listed canvas in
 * order after a size is accepted, even when it equals the old one.
 */
#include "platform/ui/Screen.h"

#include "platform/ui/Canvas.h"

#include <algorithm>
#include <string>

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        world.log.Error("screen size " + std::to_string(width) + "x" + std::to_string(height) + " refused; kept " +
                        std::to_string(screenWidth) + "x" + std::to_string(screenHeight));
        return;
    }
    screenWidth = width;
    screenHeight = height;
    for (Canvas* c : enabledCanvases) c->Refresh();
}

void Screen::Add(Canvas* canvas) {
    // A canvas added twice is listed once, so a resize refreshes it once.
    if (std::find(enabledCanvases.begin(), enabledCanvases.end(), canvas) == enabledCanvases.end())
        enabledCanvases.push_back(canvas);
}

void Screen::Remove(Canvas* canvas) {
    // The others keep their order; a canvas that is not listed changes nothing.
    enabledCanvases.erase(std::remove(enabledCanvases.begin(), enabledCanvases.end(), canvas), enabledCanvases.end());
}
