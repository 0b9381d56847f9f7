#pragma once
// The game in a page: a WebGL 2 context on the page's canvas, the scene renderer, the input, and
// a frame for each of the browser's animation frames. The canvas fills the window at the
// device's pixel ratio and follows it when the phone turns. While the page is hidden the world
// is not stepped, and the time away is one paused gap, not a burst of frames.

#include "app/web/WebInput.h"
#include "platform/render_gl/SceneRenderer.h"
#include "platform/scene/World.h"

#include <emscripten/html5.h>

#include <memory>
#include <string>

class WebGame {
public:
    explicit WebGame(World& world) : world(world), input(world) {}
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // The context, the renderer and the page's events; false with the reason in error.
    bool Open(std::string& error);
    void Frame(double fixedStep = 0);   // a fixed step steps the world by exactly that (scripted runs)
    // The frame shown now, without a step: the world was stepped by its driver (autoplay).
    void Draw();
    void SetHidden(bool hidden);
    bool paused() const { return hidden; }
    int height() const { return drawableHeight; }
    float pixelsPerCss() const { return ratio; }

private:
    void Resize();
    void Listen();

    World& world;
    WebInput input;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<SceneRenderer> renderer;
    int drawableWidth = 0, drawableHeight = 0;
    float ratio = 1;
    bool hidden = false;
    double lastMs = 0;
};
