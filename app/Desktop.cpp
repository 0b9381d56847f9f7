/*
 * Runs the game in an SDL window: it opens the display, the GL context, the renderer and the
 * sound, then repeats one frame until the quit flag is set. RunDesktop calls Open once and then
 * Frame, which drains SDL events, steps the world, draws it, lays the overlay on top, writes a
 * wanted PNG, swaps and waits out the frame's time. Input, renderer and window exist only once
 * Open has succeeded, so the frame methods need that call first. Lost focus raises a flag that
 * stops steps and input while drawing goes on.
 */
#include "app/Desktop.h"

#include "app/Options.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio_sdl/SdlAudioBackend.h"
#include "platform/device/Application.h"
#include "platform/render/RenderList.h"
#include "platform/render_gl/PngFile.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace {

constexpr double noticeSeconds = 8;
constexpr int frameCap = 60;

// A variable set to an empty text counts as unset.
bool Set(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

// Without a display SDL falls back to a driver that draws nowhere, and the game would play unseen;
// only a run that asks for such a driver by name (tests taking screenshots) may have one. Why
// there is no display, or an empty text. Before SDL starts: nothing names a display or a driver.
std::string DisplayMissingBeforeStart() {
    // One non-empty variable is enough here; whether the display it names answers is only known
    // after SDL_Init, in DisplayMissingAfterStart.
    if (Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY")) return {};
    // Wayland's own default when the variable is unset.
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    // The error_code overload makes a folder that cannot be looked into count as no socket, where
    // the other overload would throw.
    if (runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "wayland-0", ignored)) return {};
    return "DISPLAY and WAYLAND_DISPLAY are not set";
}

// Once started: SDL fell back to drawing nowhere unasked, as the display named did not answer.
std::string DisplayMissingAfterStart() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0)) return {};
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A substring test, as SDL_VIDEODRIVER may hold a comma-separated list: "x11,dummy" asks for
    // dummy too.
    if (asked && SDL_strstr(asked, driver)) return {};
    std::string named;
    // With DISPLAY=:5 alone the reason reads "nothing answered at DISPLAY=:5"; a second variable
    // follows after a comma, and with neither set nothing is added.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (Set(variable)) named += (named.empty() ? " at " : ", ") + std::string(variable) + "=" + SDL_getenv(variable);
    return "nothing answered" + named;
}

}  // namespace

// The world is kept by reference and used again in the destructor, so it must outlive this object.
Desktop::Desktop(World& w, DesktopOptions opts, std::string data)
    : world(w), options(std::move(opts)), dataDir(std::move(data)) {}

// Also cleans up after an Open that stopped halfway, hence the checks. The order matters: input
// closes its gamepad before that subsystem ends, and the renderer goes while its GL context still
// exists.
Desktop::~Desktop() {
    input.reset();
    renderer.reset();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    // Sound goes back to the silent backend before SDL closes under it.
    if (AudioSystem* audio = world.Find<AudioSystem>()) audio->SetBackend(std::make_unique<NullAudioBackend>(world.time));
    if (videoOpen) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        ReleaseDisplay();
    }
}

// On failure no hold on the video subsystem is left behind. SDL counts the holds, so after
// HoldDisplay a later Open takes a second one, and the destructor gives back only its own.
bool Desktop::OpenVideo(std::string& error) {
    const auto noDisplay = [&error](const std::string& why) {
        error = "no display to open a window on (" + why + "); run with --headless to play without one";
        return false;
    };
    if (const std::string why = DisplayMissingBeforeStart(); !why.empty()) return noDisplay(why);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplay(SDL_GetError());
    if (const std::string why = DisplayMissingAfterStart(); !why.empty()) {
        ReleaseDisplay();
        return noDisplay(why);
    }
    return true;
}

bool Desktop::HoldDisplay(std::string& error) { return OpenVideo(error); }

void Desktop::ReleaseDisplay() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // SDL_WasInit(0) reports whatever subsystems still run, so SDL is shut down as a whole only
    // when the last one has ended.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

bool Desktop::Open(std::string& error) {
    if (!OpenVideo(error)) return false;
    // Set before anything else can fail, so that the destructor gives the display back after a
    // later error.
    videoOpen = true;
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // no gamepad support is no reason to stop
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow("Smashfield", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
    if (!window) {
        error = std::string("no window could be opened (") + SDL_GetError() +
                "); without a display, run with --headless";
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);  // vsync where the driver offers it; the loop caps the rate anyway
    // The renderer loads its GL functions through SDL, which needs the context made current above.
    renderer = SceneRenderer::Create(
        [](const char* name) { return SDL_GL_GetProcAddress(name); }, error, options.font);
    if (!renderer) return false;
    // Comes after the gamepad subsystem has started, as the constructor looks for gamepads already
    // plugged in.
    input = std::make_unique<DesktopInput>(world);
    world.Get<AudioSystem>().SetBackend(std::make_unique<SdlAudioBackend>(world.log));
    Resize();
    // A font problem does not fail Open; the window title repeats it, as the title needs none of
    // the renderer's fonts.
    if (!renderer->fonts().problem().empty()) {
        Notify(renderer->fonts().problem());
        SDL_SetWindowTitle(window, ("Smashfield - " + renderer->fonts().problem()).c_str());
    }
    world.log.Info("window " + std::to_string(drawableWidth) + "x" + std::to_string(drawableHeight) + ", font " +
                   (renderer->fonts().ok() ? renderer->fonts().fontFile() : std::string("none")));
    // Taken last, so that the time spent loading does not count as elapsed time in the first
    // frame.
    lastCounter = SDL_GetPerformanceCounter();
    return true;
}

void Desktop::Resize() {
    int w = 0, h = 0, points = 0, pointsHigh = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    SDL_GetWindowSize(window, &points, &pointsHigh);
    // A window 800 units wide with 1600 drawable pixels gives 2. It is worked out before the early
    // return because the scale can change while the pixel size stays the same.
    pixelsPerPoint = points > 0 ? float(w) / float(points) : 1;
    if (w == drawableWidth && h == drawableHeight) return;
    // A size of zero is raised to 1, so Screen is not given an empty area.
    drawableWidth = std::max(1, w);
    drawableHeight = std::max(1, h);
    world.Get<Screen>().SetSize(drawableWidth, drawableHeight);
}

void Desktop::SetFocusLost(bool lost) {
    // Minimizing can bring a focus loss as well; the second event changes nothing.
    if (lost == focusLost) return;
    focusLost = lost;
    // Releases that happen while the focus is away are not passed to the input, so whatever is
    // held must be let go now.
    if (lost) input->LoseFocus();
    world.Get<AudioSystem>().Backend().SetPaused(lost);
    // The time away is not played when the window comes back.
    lastCounter = SDL_GetPerformanceCounter();
    clock.Forget();
}

void Desktop::HandleEvents() {
    // The player's input reaches the game once its first frame has run: a replay starts there.
    const bool takesInput = playerInput && world.time.frameCount() > 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED: SetFocusLost(true); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED: SetFocusLost(false); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: Resize(); break;
            }
            break;
        case SDL_KEYDOWN:
            // Key repeats are skipped, or a held F3 would flicker and a held F12 would ask for
            // picture after picture.
            if (e.key.keysym.sym == SDLK_F3 && !e.key.repeat) showStats = !showStats;
            if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) {
                const std::string folder = (dataDir.empty() ? std::string(".") : dataDir) + "/screenshots";
                std::error_code ignored;
                std::filesystem::create_directories(folder, ignored);
                char name[64];
                const std::time_t now = std::time(nullptr);
                std::strftime(name, sizeof(name), "/smashfield-%Y%m%d-%H%M%S.png", std::localtime(&now));
                // Only stores the path; the same Frame writes the file once it has drawn.
                RequestScreenshot(folder + name);
            }
            break;
        }
        // focusLost is read anew for each event, since an earlier one in this same queue may have
        // changed it.
        if (!focusLost && takesInput) input->Handle(e, pixelsPerPoint, drawableHeight);
    }
    if (input->leaveRequested) quit = true;
}

// A new notice replaces the one on screen, while shown keeps them in order. It is logged as Info,
// so WatchProblems, which looks for errors, does not pick it up again.
void Desktop::Notify(std::string text) {
    world.log.Info("shown: " + text);
    shown.push_back(text);
    notice = std::move(text);
    noticeLeft = noticeSeconds;
}

// Reads on from the line where the last call stopped. If the log has shrunk it starts over, and
// storeProblemShown keeps an old line from raising the notice twice.
void Desktop::WatchProblems() {
    const std::vector<LogLine>& lines = world.log.Lines();
    if (logSeen > lines.size()) logSeen = 0;  // the log dropped its oldest lines
    for (; logSeen < lines.size(); ++logSeen) {
        const LogLine& line = lines[logSeen];
        if (!storeProblemShown && line.level == LogLevel::Error && line.text.find(" store") != std::string::npos) {
            storeProblemShown = true;
            Notify(line.text);
        }
    }
}

// The order is fixed: input before the steps that use it, the screenshot after the overlay and
// before the swap, pacing last.
bool Desktop::Frame(double fixedStep) {
    frameStart = SDL_GetPerformanceCounter();
    const double since = double(frameStart - lastCounter) / double(SDL_GetPerformanceFrequency());
    lastCounter = frameStart;
    // Only the input handed in here is the player's; what the game does in its steps is its own.
    EventSystem& events = world.Get<EventSystem>();
    events.observer = recorder;
    HandleEvents();
    // Checked after HandleEvents, which may just have lost the focus or asked to quit.
    if (!focusLost && !quit && playerInput && world.time.frameCount() > 0) input->BeforeFrame();
    events.observer = nullptr;
    WatchProblems();
    // At 0.034 s the clock snaps to 2 steps and owes nothing; at 0.025 s it plays 1 and owes about
    // 0.008 s. While paused the clock is not asked, so no debt builds up.
    const int steps = focusLost || quit ? 0 : fixedStep > 0 ? 1 : clock.StepsFor(since);
    // A quit requested inside a step drops the steps still due in this frame.
    for (int i = 0; i < steps && !quit; ++i) {
        world.Step(fixedStep > 0 ? fixedStep : DesktopClock::step);
        if (world.Get<Application>().quitRequested) quit = true;
    }
    const bool stepped = steps > 0;
    renderer->Draw(world, drawableWidth, drawableHeight);
    noticeLeft -= since;
    DrawOverlay();
    // The back buffer's content is undefined after a swap, so the pixels must be read before it.
    if (!screenshotPath.empty()) WriteScreenshot();
    SDL_GL_SwapWindow(window);
    Pace();
    const double ms = double(SDL_GetPerformanceCounter() - frameStart) * 1000.0 / double(SDL_GetPerformanceFrequency());
    // The time includes the wait in Pace, so it shows the frame's length, not its work. The first
    // value is taken whole; after that 16 followed by 26 gives 17.
    frameMs = frameMs == 0 ? ms : frameMs * 0.9 + ms * 0.1;
    return stepped;
}

void Desktop::DrawOverlay() {
    UiBatcher& ui = renderer->overlay();
    ui.ClearOverlay();
    const float w = float(drawableWidth), h = float(drawableHeight);
    // A height of 1080 on a wide window gives 30 pixels; 480 would give 13.3 and is raised to 14.
    const float unit = std::max(14.0f, std::min(w, h) / 36.0f);
    if (noticeLeft > 0 && !notice.empty()) {
        const Vector2 size = ui.MeasurePlain(notice, unit);
        const Vector2 at((w - size.x) * 0.5f, h - unit);
        ui.OverlayRect(at - Vector2(unit * 0.6f, size.y + unit * 0.6f), at + Vector2(size.x + unit * 0.6f, unit * 0.5f),
                       Color(0.55f, 0.08f, 0.08f, 0.85f));
        ui.OverlayText(notice, at, unit, Color(1));
    }
    if (focusLost) {
        const char* text = "Paused";
        const Vector2 size = ui.MeasurePlain(text, unit * 2);
        ui.OverlayRect(Vector2(0, h * 0.5f - unit * 2), Vector2(w, h * 0.5f + unit * 2), Color(0, 0, 0, 0.5f));
        ui.OverlayText(text, Vector2((w - size.x) * 0.5f, h * 0.5f + size.y * 0.5f), unit * 2, Color(1));
    }
    if (showStats) {
        const RenderStats& s = renderer->stats();
        const RenderList* list = world.Find<RenderList>();
        std::snprintf(statsText, sizeof(statsText),
                      "frame %.1f ms\nobjects %zu  renderers %zu\ndraw calls %d  triangles %d\n"
                      "shadows %d  particles %d  ui quads %d",
                      frameMs, world.ObjectCount(), list ? list->Renderers().size() : size_t(0), s.drawCalls,
                      s.triangles, s.shadows, s.particles, s.uiQuads);
        // The panel's 5.4 text sizes of height hold the four lines of statsText.
        const float size = unit * 0.8f;
        ui.OverlayRect(Vector2(0, h - size * 5.4f), Vector2(size * 19, h), Color(0, 0, 0, 0.6f));
        ui.OverlayText(statsText, Vector2(size * 0.5f, h - size * 0.3f), size, Color(0.7f, 1, 0.7f, 1));
    }
    renderer->DrawOverlay(drawableWidth, drawableHeight);
}

// Draws into the back buffer without swapping, so the window does not change. A path still waiting
// from RequestScreenshot is replaced.
bool Desktop::ScreenshotNow(std::string path) {
    renderer->Draw(world, drawableWidth, drawableHeight);
    DrawOverlay();
    screenshotPath = std::move(path);
    WriteScreenshot();
    return lastShotOk;
}

// Reads whatever was drawn last, so a draw must come right before. The path is cleared on failure
// too, so nothing is retried, and the failure notice appears from the next overlay on.
void Desktop::WriteScreenshot() {
    std::vector<uint8_t> rgb;
    renderer->ReadPixels(drawableWidth, drawableHeight, rgb);
    lastShotOk = WritePng(screenshotPath, drawableWidth, drawableHeight, rgb);
    if (lastShotOk) world.log.Info("screenshot " + screenshotPath);
    else Notify("the screenshot could not be written to " + screenshotPath);
    screenshotPath.clear();
}

void Desktop::Pace() {
    const int asked = world.Get<Application>().targetFrameRate();
    // A request for 30 gives a budget of 33.3 ms, one for 120 is cut to 60, and zero or less means
    // 60.
    const int rate = asked > 0 ? std::min(asked, frameCap) : frameCap;
    const double frequency = double(SDL_GetPerformanceFrequency());
    const double budget = 1.0 / rate;
    for (;;) {
        const double spent = double(SDL_GetPerformanceCounter() - frameStart) / frequency;
        // If vsync in the swap has already used up the budget, this returns at once.
        if (spent >= budget) return;
        // Sleep most of the rest; the last millisecond is waited out, as sleeps overshoot.
        const double left = budget - spent;
        // With 10.5 ms left it sleeps 9 ms; at 2 ms or less the loop spins on the counter.
        if (left > 0.002) SDL_Delay(Uint32((left - 0.001) * 1000));
    }
}

int RunDesktop(World& world, const Options& options, PointerObserver* recorder) {
    Desktop desktop(world, options.desktop, options.dataDir);
    desktop.SetRecorder(recorder);
    std::string error;
    if (!desktop.Open(error)) {
        std::fprintf(stderr, "smashfield: %s\n", error.c_str());
        return 1;
    }
    const bool scripted = !options.desktop.screenshot.empty();
    // A scripted run steps exactly 1/60 s a frame, so the picture is the same on every machine.
    const int framesBeforeShot = int(options.desktop.after * 60 + 0.5);
    for (int frame = 0; !desktop.quitRequested(); ++frame) {
        // Requested just before Frame, which draws and writes in the same call, so screenshotOk
        // below speaks of this very picture.
        if (scripted && frame == framesBeforeShot) desktop.RequestScreenshot(options.desktop.screenshot);
        desktop.Frame(scripted ? 1.0 / 60.0 : 0);
        if (scripted && frame == framesBeforeShot) {
            if (!desktop.screenshotOk()) std::fprintf(stderr, "smashfield: cannot write %s\n", options.desktop.screenshot.c_str());
            return desktop.screenshotOk() ? 0 : 1;
        }
    }
    return 0;
}
