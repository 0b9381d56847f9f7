/*
 * Ties one world to the page's canvas: it makes the WebGL context, renderer and sound, turns
 * browser events into game input, and steps and draws the world. Open must succeed before Frame or
 * Draw, as both use the renderer it creates. Browser callbacks reach the object through their data
 * pointer and pass input on inside Watched, while Frame adds the steering from held keys. Resize
 * keeps the canvas, the Screen and the input's scale in agreement, and lastMs marks the moment
 * from which the next frame's elapsed time is counted.
 */
#include "app/web/WebGame.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio_web/WebAudioBackend.h"
#include "platform/device/Application.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* canvas = "#canvas";

WebGame& GameOf(void* data) { return *static_cast<WebGame*>(data); }

}  // namespace

// The observer is set only while the handler runs, so pointer events raised during a world step do
// not reach the recorder. With no recorder it stays null. Calls must not nest: the inner one would
// clear the observer for the rest of the outer one.
template <class Handle> void WebGame::Watched(Handle&& handle) {
    EventSystem& events = world.Get<EventSystem>();
    events.observer = recorder;
    handle(input);
    events.observer = nullptr;
}

WebGame::~WebGame() {
    // Sound goes back to the silent backend before the world's last frame is gone.
    if (AudioSystem* audio = world.Find<AudioSystem>()) audio->SetBackend(std::make_unique<NullAudioBackend>(world.time));
    // The renderer goes first, since GL objects can only be deleted while their context exists.
    renderer.reset();
    if (context) emscripten_webgl_destroy_context(context);
}

bool WebGame::Open(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.depth = true;
    attributes.antialias = true;
    attributes.alpha = false;
    attributes.preserveDrawingBuffer = true;   // screenshots read the frame shown
    context = emscripten_webgl_create_context(canvas, &attributes);
    // Emscripten reports failure as zero or a negative code, so only a positive handle is a
    // context.
    if (context <= 0) {
        error = "this browser gives no WebGL 2 context";
        return false;
    }
    // GL functions are looked up and called against the current context, so this comes before the
    // renderer is created.
    emscripten_webgl_make_context_current(context);
    renderer = SceneRenderer::Create(
        [](const char* name) { return emscripten_webgl_get_proc_address(name); }, error);
    if (!renderer) return false;
    world.Get<AudioSystem>().SetBackend(std::make_unique<WebAudioBackend>());
    // The input needs its scale and height before the first event can arrive, so sizing precedes
    // listening. The clock mark is taken last, to keep the time spent opening out of the first
    // frame.
    Resize();
    Listen();
    world.log.Info("canvas " + std::to_string(drawableWidth) + "x" + std::to_string(drawableHeight));
    lastMs = emscripten_get_now();
    return true;
}

void WebGame::Resize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight);
    const double pixelRatio = emscripten_get_device_pixel_ratio();
    // CSS pixels become device pixels, rounded to the nearest: 393 wide at a ratio of 2.75 is
    // 1080.75, so 1081. A canvas with no layout size still gets one pixel, never zero.
    const int w = std::max(1, int(std::lround(cssWidth * pixelRatio)));
    const int h = std::max(1, int(std::lround(cssHeight * pixelRatio)));
    // Updated even when the drawable size is unchanged, because the ratio can change alone: 800
    // CSS pixels at ratio 1 and 400 at ratio 2 both make 800.
    input.SetView(float(pixelRatio), h);
    ratio = float(pixelRatio);
    // Setting a canvas's size clears it even when the size is the same, so an unchanged size stops
    // here.
    if (w == drawableWidth && h == drawableHeight) return;
    drawableWidth = w;
    drawableHeight = h;
    emscripten_set_canvas_element_size(canvas, w, h);
    world.Get<Screen>().SetSize(w, h);
}

void WebGame::SetHidden(bool now) {
    if (now == hidden) return;
    hidden = now;
    // Key and finger releases may never reach a hidden page, so everything held is let go now.
    if (hidden) Watched([](WebInput& in) { in.LoseFocus(); });
    world.Get<AudioSystem>().Backend().SetPaused(hidden);
    lastMs = emscripten_get_now();   // the time away is not played when the page comes back
    clock.Forget();
}

// Sizes first, so that the step and the drawing see the same canvas. The clock mark moves on even
// when nothing is stepped, and a hidden page is still drawn.
void WebGame::Frame(double fixedStep) {
    const double nowMs = emscripten_get_now();
    const double since = (nowMs - lastMs) / 1000.0;
    lastMs = nowMs;
    Resize();
    if (!hidden) {
        if (world.time.frameCount() > 0) Watched([](WebInput& in) { in.BeforeFrame(); });
        // A long stall (a background tab's slow frames) is not played all at once.
        const int steps = fixedStep > 0 ? 1 : clock.StepsFor(since);
        for (int i = 0; i < steps; ++i) world.Step(fixedStep > 0 ? fixedStep : DesktopClock::step);
    }
    renderer->Draw(world, drawableWidth, drawableHeight);
    renderer->overlay().ClearOverlay();
    renderer->DrawOverlay(drawableWidth, drawableHeight);
}

void WebGame::Draw() {
    // Moves the mark on, so that a Frame following a run of Draw calls counts only the time since
    // the last one.
    lastMs = emscripten_get_now();
    Resize();
    renderer->Draw(world, drawableWidth, drawableHeight);
    renderer->overlay().ClearOverlay();
    renderer->DrawOverlay(drawableWidth, drawableHeight);
}

// The callbacks are lambdas without captures, as the C interface requires, so the game travels as
// the data pointer.
void WebGame::Listen() {
    const auto touches = [](int type, const EmscriptenTouchEvent* e, void* data) -> EM_BOOL {
        GameOf(data).Watched([type, e](WebInput& in) {
            for (int i = 0; i < e->numTouches; ++i) {
                const EmscriptenTouchPoint& t = e->touches[i];
                // The list can also hold fingers that did not cause this event. When a second
                // finger lands, the first is listed unchanged and must not be pressed again.
                if (!t.isChanged) continue;
                const Vector2 at(float(t.targetX), float(t.targetY));
                if (type == EMSCRIPTEN_EVENT_TOUCHSTART) in.TouchStart(int(t.identifier), at);
                else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) in.TouchMove(int(t.identifier), at);
                else in.TouchEnd(int(t.identifier), at, type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
            }
        });
        return EM_TRUE;   // no scrolling, zooming or mouse events made from the touch
    };
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, touches);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, touches);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, touches);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, touches);
    const auto mouse = [](int type, const EmscriptenMouseEvent* e, void* data) -> EM_BOOL {
        // Only the primary button plays. Moves pass whatever their button field says, since no
        // button changes in a move.
        if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
        const Vector2 at(float(e->targetX), float(e->targetY));
        GameOf(data).Watched([type, at](WebInput& in) {
            if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) in.MouseDown(at);
            else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) in.MouseMove(at);
            else in.MouseUp(at);
        });
        return EM_TRUE;
    };
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, mouse);
    // Moves and releases are heard on the whole window, so a drag that leaves the canvas still
    // gets its end.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, mouse);
    const auto keys = [](int type, const EmscriptenKeyboardEvent* e, void* data) -> EM_BOOL {
        GameOf(data).Watched([type, e](WebInput& in) { in.Key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN); });
        // Left unconsumed, so the browser's own shortcuts keep working.
        return EM_FALSE;
    };
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, keys);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, keys);
    emscripten_set_visibilitychange_callback(this, EM_FALSE,
        [](int, const EmscriptenVisibilityChangeEvent* e, void* data) -> EM_BOOL {
            GameOf(data).SetHidden(e->hidden != 0);
            return EM_FALSE;
        });
    // A window can lose focus while still visible; the world then steps on, but key releases go
    // elsewhere, so held input is dropped.
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
        [](int, const EmscriptenFocusEvent*, void* data) -> EM_BOOL {
            GameOf(data).Watched([](WebInput& in) { in.LoseFocus(); });
            return EM_FALSE;
        });
}
