// game/'s folders stand in layers (docs/architecture.md): a file includes only its own folder
// and those below it, so no include runs back up and no circle joins files of different folders.

#include "tests/game/core/SourceTree.h"

#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Bottom first.
const std::vector<std::string> layers = {"core", "util", "ads", "hud", "world", "player", "economy", "meta"};

using Include = std::pair<std::string, std::string>;   // the including file, the included

// The layer of a path under game/; -1 for a folder the order does not name.
int LayerOf(const std::string& path) {
    const size_t start = path.find('/') + 1;
    const std::string folder = path.substr(start, path.find('/', start) - start);
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == folder) return int(i);
    return -1;
}

// Every include of a game file by a file of a lower layer, and every file in no named layer.
std::set<Include> BackIncludes(const std::map<std::string, std::string>& files, std::vector<std::string>& unplaced) {
    static const std::regex include(R"re(^\s*#\s*include\s+"(game/[^"]+)")re");
    std::set<Include> back;
    for (const auto& [path, text] : files) {
        if (LayerOf(path) < 0) unplaced.push_back(path);
        std::istringstream lines(text);
        std::string line;
        std::smatch match;
        while (std::getline(lines, line))
            if (std::regex_search(line, match, include) && LayerOf(match[1]) > LayerOf(path))
                back.insert({path, match[1]});
    }
    return back;
}

TEST(Layers, TheCheckFindsAnIncludeThatRunsBackUp) {
    const std::map<std::string, std::string> files = {
        {"game/core/A.cpp", "#include \"game/core/B.h\"\n#include \"game/world/Up.h\"\n"},
        {"game/ads/C.cpp", "  #  include \"game/core/A.h\"\n#include \"game/meta/SignIn.h\"\n"},
        {"game/tools/D.cpp", ""},
    };
    std::vector<std::string> unplaced;
    EXPECT_EQ(BackIncludes(files, unplaced),
              (std::set<Include>{{"game/core/A.cpp", "game/world/Up.h"}, {"game/ads/C.cpp", "game/meta/SignIn.h"}}));
    EXPECT_EQ(unplaced, std::vector<std::string>{"game/tools/D.cpp"});
}

TEST(Layers, NoIncludeRunsBackUp) {
    std::vector<std::string> unplaced;
    const std::set<Include> back = BackIncludes(SourceTree::Read("game"), unplaced);
    EXPECT_TRUE(unplaced.empty()) << "files in a folder with no layer: " << ::testing::PrintToString(unplaced);
    for (const Include& found : back) ADD_FAILURE() << found.first << " includes " << found.second << ", above it";
}

}  // namespace
