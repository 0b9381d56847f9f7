#include "app/DesktopModule.h"

#include "app/driver/FramePlayer.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#ifndef SMASH_DESKTOP_MODULE
#error "SMASH_DESKTOP_MODULE must name the desktop module's file (app/CMakeLists.txt defines it)"
#endif
#ifndef SMASH_INSTALLED_DESKTOP
#error "SMASH_INSTALLED_DESKTOP must name the installed module's folder relative to the executable's"
#endif

namespace fs = std::filesystem;

namespace {

// Beside the executable in the build tree, else where an install puts it.
std::string LocateModule() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return SMASH_DESKTOP_MODULE;
    for (const fs::path& folder : {executable.parent_path(),
                                   (executable.parent_path() / SMASH_INSTALLED_DESKTOP).lexically_normal()}) {
        const fs::path candidate = folder / SMASH_DESKTOP_MODULE;
        if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
    return SMASH_DESKTOP_MODULE;  // let the loader's own search say why not
}

// The module's entry of that name; none when the module or the entry cannot be had, said on
// standard error.
void* Entry(const char* name) {
    const std::string path = LocateModule();
    // Never closed: SDL and the GL driver keep threads and handlers that outlive the window.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr,
                     "smashfield: cannot load the desktop front end (%s); "
                     "run with --headless to play without a window\n",
                     dlerror());
        return nullptr;
    }
    void* entry = dlsym(module, name);
    if (!entry) std::fprintf(stderr, "smashfield: %s has no desktop front end in it\n", path.c_str());
    return entry;
}

}  // namespace

int RunDesktopModule(World& world, const Options& options, PointerObserver* recorder) {
    auto* run = reinterpret_cast<RunDesktopEntry*>(Entry(SMASH_DESKTOP_ENTRY));
    return run ? run(world, options, recorder) : 1;
}

std::unique_ptr<FramePlayer> MakeDesktopStage(const Options& options) {
    auto* make = reinterpret_cast<MakeDesktopStageEntry*>(Entry(SMASH_DESKTOP_STAGE_ENTRY));
    if (!make) return nullptr;
    std::string error;
    std::unique_ptr<FramePlayer> stage(make(options, error));
    if (!stage) std::fprintf(stderr, "smashfield: %s\n", error.c_str());
    return stage;
}
