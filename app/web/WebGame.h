#pragma once
// The game in a page: a WebGL 2 context on the page's canvas, the scene renderer, the input, and
// a frame for each of the browser's animation frames. The canvas fills the window at the
// device's pixel ratio and follows it when the phone turns. The world steps 1/60 s at a time, as
// on the desktop, so that a recorded session replays frame for frame. While the page is hidden
// the world is not stepped, and the time away is one paused gap, not a burst of frames.

#include "app/DesktopClock.h"
#include "app/web/WebInput.h"
#include "platform/render_gl/SceneRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/PointerObserver.h"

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
    // Told of every pointer event the page's devices hand the game (none of the game's own).
    void SetRecorder(PointerObserver* observer) { recorder = observer; }
    bool paused() const { return hidden; }
    int height() const { return drawableHeight; }
    float pixelsPerCss() const { return ratio; }

private:
    void Resize();
    void Listen();
    // Runs an input handler with the recorder watching the event system.
    template <class Handle> void Watched(Handle&& handle);

    World& world;
    WebInput input;
    DesktopClock clock;
    PointerObserver* recorder = nullptr;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<SceneRenderer> renderer;
    int drawableWidth = 0, drawableHeight = 0;
    float ratio = 1;
    bool hidden = false;
    double lastMs = 0;
};
