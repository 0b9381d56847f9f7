#pragma once
// The screen the canvases are laid out on: its size in pixels, set by the front end, and the
// canvases that are enabled. A change of size lays every screen-space canvas out again.

#include "platform/scene/World.h"

#include <vector>

class Canvas;

class Screen final : public WorldSystem {
public:
    explicit Screen(World& world) : world(world) {}
    void Run(Phase) override {}

    int width() const { return screenWidth; }
    int height() const { return screenHeight; }
    Vector2 size() const { return {float(screenWidth), float(screenHeight)}; }
    void SetSize(int width, int height);       // sizes below 1 are refused with a log line

    const std::vector<Canvas*>& canvases() const { return enabledCanvases; }  // in the order enabled
    void Add(Canvas* canvas);                  // by the canvas, while it is enabled
    void Remove(Canvas* canvas);
    void ReserveCanvases(size_t count) { enabledCanvases.reserve(count); }  // room for count enabled at once

private:
    World& world;
    int screenWidth = 1080;                    // a portrait phone until the front end tells
    int screenHeight = 1920;
    std::vector<Canvas*> enabledCanvases;      // each leaves in its OnDisable, before it is deleted
};
