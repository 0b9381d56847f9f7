#pragma once
// The game's sources as text, for the checks that read them: every .h and .cpp under a folder of
// the source tree, by its path from the tree's root.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace SourceTree {

inline std::map<std::string, std::string> Read(const std::string& folder) {
    const std::filesystem::path root = SMASH_SOURCE_DIR;
    std::map<std::string, std::string> files;
    if (!std::filesystem::is_directory(root / folder)) {
        ADD_FAILURE() << "no folder " << (root / folder) << " to read";
        return files;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        files[std::filesystem::relative(entry.path(), root).generic_string()] = text.str();
    }
    return files;
}

}  // namespace SourceTree
