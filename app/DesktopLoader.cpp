#include "app/DesktopModule.h"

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

}  // namespace

int RunDesktopModule(World& world, const Options& options) {
    const std::string path = LocateModule();
    // Never closed: SDL and the GL driver keep threads and handlers that outlive the window.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr,
                     "smashfield: cannot load the desktop front end (%s); "
                     "run with --headless to play without a window\n",
                     dlerror());
        return 1;
    }
    auto* run = reinterpret_cast<RunDesktopEntry*>(dlsym(module, SMASH_DESKTOP_ENTRY));
    if (!run) {
        std::fprintf(stderr, "smashfield: %s has no desktop front end in it\n", path.c_str());
        return 1;
    }
    return run(world, options);
}
