#include "content/ContentRoot.h"

#include <filesystem>

#ifndef SMASH_CONTENT_DIR
#error "SMASH_CONTENT_DIR must name the source content folder (content/CMakeLists.txt defines it)"
#endif

namespace {

// Process-wide like the files it names; every World of the process reads the same data.
std::string& Root() {
    static std::string root = SMASH_CONTENT_DIR;
    return root;
}

}  // namespace

const std::string& ContentRoot() {
    return Root();
}

void SetContentRoot(std::string folder) {
    Root() = folder.empty() ? std::string(SMASH_CONTENT_DIR) : std::move(folder);
}

std::string ContentPath(const std::string& relative) {
    return (std::filesystem::path(ContentRoot()) / relative).string();
}
