/*
 * Keeps one content folder for the process and resolves file names against it. LocateContent only
 * reports a folder, so the caller must pass it to SetContentRoot before ContentPath uses it.
 */
#include "content/ContentRoot.h"

#include <filesystem>

#ifndef SMASH_CONTENT_DIR
#error "SMASH_CONTENT_DIR must name the source content folder (content/CMakeLists.txt defines it)"
#endif
#ifndef SMASH_INSTALLED_CONTENT
#error "SMASH_INSTALLED_CONTENT must name the installed content folder relative to the executable's"
#endif

namespace fs = std::filesystem;

namespace {

// A local static, so it is ready even when used during static initialisation.
std::string& Root() {
    static std::string root = SMASH_CONTENT_DIR;
    return root;
}

bool HoldsContent(const fs::path& folder) {
    std::error_code error;
    // The error_code overload makes a missing or unreadable folder count as false instead of
    // throwing.
    return fs::is_regular_file(folder / "levels" / "tutorial.json", error);
}

}  // namespace

const std::string& ContentRoot() {
    return Root();
}

void SetContentRoot(std::string folder) {
    Root() = folder.empty() ? std::string(SMASH_CONTENT_DIR) : std::move(folder);
}

std::string ContentPath(const std::string& relative) {
    return (fs::path(ContentRoot()) / relative).string();
}

std::string LocateContent() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path installed = (executable.parent_path() / SMASH_INSTALLED_CONTENT).lexically_normal();
        if (HoldsContent(installed)) return installed.string();
    }
    if (HoldsContent(SMASH_CONTENT_DIR)) return SMASH_CONTENT_DIR;
    return {};
}
