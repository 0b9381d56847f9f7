// docs/level-format.md lists what a level file can name: every prefab kind and every component
// type the game's catalog registers, each in its list, and nothing the catalog lacks.

#include "content/Catalog.h"
#include "content/GameTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// From the build folder, where the tests run, as the compiler was given this file.
const std::filesystem::path document = std::filesystem::path(__FILE__).parent_path() / "../../docs/level-format.md";

std::string ReadDocument() {
    std::ifstream in(document);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names in backticks of the paragraph that starts with lead, up to its blank line.
std::set<std::string> NamesAfter(const std::string& text, const std::string& lead) {
    const size_t start = text.find(lead);
    if (start == std::string::npos) return {};
    const size_t end = text.find("\n\n", start);
    const std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::set<std::string> names;
    const std::regex quoted("`([^`]+)`");
    for (auto it = std::sregex_iterator(paragraph.begin(), paragraph.end(), quoted); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    return names;
}

struct Listing {
    const char* lead;
    std::vector<std::string> registered;
};

TEST(LevelFormatDoc, ListsEveryPrefabKindAndComponentTypeOfTheCatalog) {
    const std::string text = ReadDocument();
    ASSERT_FALSE(text.empty()) << document << " cannot be read";
    const Catalog& catalog = GameCatalog();
    const Listing listings[] = {{"Prefab kinds:", catalog.PrefabKinds()},
                                {"Component types:", catalog.ComponentTypes()}};
    for (const Listing& listing : listings) {
        SCOPED_TRACE(listing.lead);
        const std::set<std::string> listed = NamesAfter(text, listing.lead);
        ASSERT_FALSE(listed.empty()) << document << " has no paragraph starting \"" << listing.lead << "\"";
        EXPECT_FALSE(listing.registered.empty());
        for (const std::string& name : listing.registered)
            EXPECT_TRUE(listed.contains(name)) << "`" << name << "` is registered but not listed";
        const std::set<std::string> known(listing.registered.begin(), listing.registered.end());
        for (const std::string& name : listed)
            EXPECT_TRUE(known.contains(name)) << "`" << name << "` is listed but not registered";
    }
}

// A type that only some kinds may carry is named with each of them.
TEST(LevelFormatDoc, NamesTheKindsThatOwnAType) {
    const std::string text = ReadDocument();
    ASSERT_FALSE(text.empty()) << document << " cannot be read";
    const std::set<std::string> owning = NamesAfter(text, "Some types need what their prefab builds");
    const Catalog& catalog = GameCatalog();
    for (const std::string& type : catalog.ComponentTypes())
        for (const std::string& kind : catalog.KindsOwning(type)) {
            EXPECT_TRUE(owning.contains(type)) << "`" << type << "` is owned by `" << kind << "`";
            EXPECT_TRUE(owning.contains(kind)) << "`" << kind << "` owns `" << type << "`";
        }
}

}  // namespace
