#pragma once
// The desktop front end: an SDL2 window with an OpenGL 3.3 core context, the renderer, sound
// through SDL's audio device, input, and the loop that shows a frame at the screen's pace (vsync,
// at most 60 a second) and steps the world in steps of exactly 1/60 s, as many as the real time
// since the last frame holds (DesktopClock), so that a recorded session replays exactly. While the window has lost focus the world is not stepped: both clocks stand
// still and the sound pauses; the time scale is left alone. F3 shows frame time and counts,
// F12 writes a PNG; a missing font or a store that cannot be written is shown once in the window.

#include "app/DesktopClock.h"
#include "app/DesktopInput.h"
#include "app/DesktopOptions.h"
#include "platform/render_gl/SceneRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/PointerObserver.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

struct Options;

class Desktop {
public:
    Desktop(World& world, DesktopOptions options, std::string dataDir);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The window, its context, the renderer and the sound; false with the reason in error.
    bool Open(std::string& error);
    // Whether a window could be opened at all, asked before any world is made; false with the reason.
    // True keeps the display open until ReleaseDisplay: a lone X server (Xvfb) resets when its last
    // client leaves, and a window opened during the reset finds nothing there.
    static bool HoldDisplay(std::string& error);
    static void ReleaseDisplay();
    // One frame: events, the world's steps (unless paused), drawing, the overlay, presenting.
    // A fixed step steps the world once by exactly that many seconds (scripted runs); 0 by the
    // clock, in steps of 1/60 s. True when the world was stepped.
    bool Frame(double fixedStep = 0);
    bool quitRequested() const { return quit; }
    bool paused() const { return focusLost; }
    void SetFocusLost(bool lost);                   // as the window's focus events do

    // The next frame drawn goes to a PNG file as well; screenshotOk tells how the last one went.
    void RequestScreenshot(std::string path) { screenshotPath = std::move(path); }
    bool screenshotOk() const { return lastShotOk; }
    // The world as it stands drawn again into a PNG file, without a step; false when it cannot be written.
    bool ScreenshotNow(std::string path);
    // Off: the mouse, keys, touches and gamepad no longer reach the game (a script plays it); the
    // window's own keys (F3, F12) and closing it still work.
    void SetPlayerInput(bool on) { playerInput = on; }
    // Told of every pointer event the player's input gives the game (not the game's own, made
    // during a step); none: not recorded.
    void SetRecorder(PointerObserver* observer) { recorder = observer; }
    const RenderStats& stats() const { return renderer->stats(); }
    SceneRenderer& sceneRenderer() { return *renderer; }
    int width() const { return drawableWidth; }
    int height() const { return drawableHeight; }
    const std::vector<std::string>& notices() const { return shown; }

private:
    static bool OpenVideo(std::string& error);
    void HandleEvents();
    void Resize();
    void WatchProblems();
    void Notify(std::string text);
    void DrawOverlay();
    void Pace();
    void WriteScreenshot();

    World& world;
    DesktopOptions options;
    std::string dataDir;
    SDL_Window* window = nullptr;
    bool videoOpen = false;                 // Open started the video subsystem, which the destructor ends
    SDL_GLContext context = nullptr;
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<DesktopInput> input;
    int drawableWidth = 0, drawableHeight = 0;
    float pixelsPerPoint = 1;
    bool quit = false;
    bool focusLost = false;
    bool showStats = false;
    bool playerInput = true;
    PointerObserver* recorder = nullptr;
    DesktopClock clock;
    std::string screenshotPath;                      // empty: none wanted
    bool lastShotOk = false;
    uint64_t lastCounter = 0, frameStart = 0;
    double frameMs = 0;                              // smoothed
    size_t logSeen = 0;                              // log lines already looked at for problems
    bool storeProblemShown = false;
    std::vector<std::string> shown;                  // every notice shown, in order
    std::string notice;                              // the one on screen now
    double noticeLeft = 0;                           // seconds of real time it stays
    char statsText[256] = {};
};

// The game in a window until it is closed; the exit code. Without a display it says so and
// points to --headless.
// recorder: told of the player's input, as SetRecorder; none: not recorded.
int RunDesktop(World& world, const Options& options, PointerObserver* recorder = nullptr);
