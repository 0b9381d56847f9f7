// The catalog is the level reader's generic part: it knows no type of the game, which registers its
// own (content/GameTypes), so a reader of another game's levels could fill one of its own.

#include "content/Catalog.h"
#include "content/GameTypes.h"
#include "content/prefabs/Prefabs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

// From the build folder, where the tests run, as the compiler was given this file.
const std::filesystem::path sources = std::filesystem::path(__FILE__).parent_path() / "../..";

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Catalog, IncludesAndNamesNothingOfTheGame) {
    for (const char* file : {"content/Catalog.h", "content/Catalog.cpp"}) {
        SCOPED_TRACE(file);
        const std::string text = Read(sources / file);
        ASSERT_FALSE(text.empty()) << file << " cannot be read";
        const std::regex include("#include \"([^\"]+)\"");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), include); it != std::sregex_iterator(); ++it) {
            const std::string included = (*it)[1].str();
            EXPECT_TRUE(included.starts_with("platform/") || included == "content/Catalog.h") << included;
        }
        EXPECT_EQ(text.find("GameTypes"), std::string::npos) << "names the game's list of types";
    }
}

TEST(Catalog, KnowsOnlyWhatWasRegistered) {
    Catalog empty;
    EXPECT_TRUE(empty.ComponentTypes().empty());
    EXPECT_TRUE(empty.PrefabKinds().empty());
    EXPECT_EQ(empty.MakeComponent("Save"), nullptr);
    World world;
    EXPECT_EQ(empty.BuildPrefab(PrefabKind::hero, world), nullptr);
    EXPECT_NE(GameCatalog().MakeComponent("Save"), nullptr);
    EXPECT_NE(GameCatalog().FindPrefab(PrefabKind::hero), nullptr);
}

}  // namespace
