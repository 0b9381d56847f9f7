// One frame of the shipped level drawn at 1280 x 720 by the desktop's renderer, on Mesa's software
// rasteriser (SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise), after the story's
// fly-over, with the hero in play. Reports milliseconds per frame, draw calls and triangles, and
// heap allocations per frame: the game's and renderer's own (operator new) apart from everything
// else in the process (malloc: the GL driver, SDL, fontconfig).

#include "app/Desktop.h"
#include "content/Scenes.h"
#include "game/core/ObjectPool.h"
#include "platform/device/Application.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
}

namespace {

std::atomic<uint64_t> newCalls{0}, mallocCalls{0};

}  // namespace

// Every allocation of the process passes here; operator new below counts the C++ ones apart.
extern "C" void* malloc(size_t size) {
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t n, size_t size) {
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t size) {
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}

void* operator new(std::size_t size) {
    newCalls.fetch_add(1, std::memory_order_relaxed);
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }

namespace {

void RenderedFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    World world({.echoLog = false});
    world.Get<Application>().systemLanguage = "English";
    PrepareContent(world);
    RegisterScenes(world);
    world.LoadScene(Scenes::Load);
    Desktop desktop(world, DesktopOptions{}, "");
    std::string error;
    if (!desktop.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) desktop.Frame(1.0 / 60.0);
    };
    frames(120);
    if (GameObject* start = world.Find("Canvas/plot/Plot")) {
        const auto c = start->GetComponent<RectTransform>()->GetWorldCorners();
        world.Get<EventSystem>().Click((Vector2(c[0]) + Vector2(c[2])) * 0.5f);
    }
    frames(300);  // the fly-over, then play; every buffer at its size
    SceneRenderer& renderer = desktop.sceneRenderer();
    uint64_t ours = 0, all = 0, drawn = 0;
    for (auto _ : state) {
        const uint64_t new0 = newCalls.load(), malloc0 = mallocCalls.load();
        renderer.Draw(world, desktop.width(), desktop.height());
        Gl::Finish();
        ours += newCalls.load() - new0;
        all += mallocCalls.load() - malloc0;
        ++drawn;
        state.PauseTiming();
        world.Step(1.0 / 60.0);
        state.ResumeTiming();
    }
    const RenderStats& s = renderer.stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["meshes"] = s.meshes;
    state.counters["ui_quads"] = s.uiQuads;
    state.counters["new_per_frame"] = double(ours) / double(std::max<uint64_t>(drawn, 1));
    state.counters["malloc_per_frame"] = double(all - ours) / double(std::max<uint64_t>(drawn, 1));
    ObjectPool::ResetInstance(world);
}

}  // namespace

BENCHMARK(RenderedFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

BENCHMARK_MAIN();
