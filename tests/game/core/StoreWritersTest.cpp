// Outside the game model no file of the game or its content writes a store: every lasting change
// goes through GameModel, which tells the HUD and the rest.

#include "tests/game/core/SourceTree.h"

#include <regex>
#include <string>
#include <vector>

namespace {

// The lines of a source that write a store (comments left out), as "path:line: text".
std::vector<std::string> StoreWrites(const std::string& path, const std::string& text) {
    static const std::regex write(
        R"((\b(prefs|save|store|File\(\))\s*(\.|->)\s*(SetInt|SetFloat|SetString|Save|DeleteKey|DeleteAll|Write\w*)\s*\()"
        R"(|\b(PreferenceStore|SaveStore|KeyValueFile)\s*&(?!&)))");
    std::vector<std::string> found;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        static const std::regex readOnly(R"(\bconst\s+(PreferenceStore|SaveStore|KeyValueFile)\s*&)");
        const std::string code = std::regex_replace(line.substr(0, line.find("//")), readOnly, "");
        if (std::regex_search(code, write)) found.push_back(path + ":" + std::to_string(number) + ": " + line);
    }
    return found;
}

TEST(StoreWriters, TheCheckFindsEveryFormOfAWrite) {
    struct Case {
        const char* line;
        bool found;
    };
    const Case cases[] = {
        {"    world().prefs.SetInt(Keys::Music, 1);", true},
        {"    world.save.Save(Keys::Money, 5);", true},
        {"    prefs.DeleteKey(Keys::SignNum);", true},
        {"    world().save -> DeleteKey(key);", true},
        {"    PreferenceStore& prefs = world().prefs;", true},     // a writable handle
        {"    const PreferenceStore& prefs = world().prefs;", false},
        {"    const int n = world().prefs.GetInt(Keys::Object, 0);", false},
        {"    world.save.Reserve(key);", false},                  // room, not a value
        {"    // world().prefs.SetInt(key, 0) was here", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoreWrites("x.cpp", c.line).empty(), !c.found) << c.line;
}

TEST(StoreWriters, OnlyTheGameModelWritesTheStores) {
    std::vector<std::string> writes;
    for (const char* folder : {"game", "content"})
        for (const auto& [path, text] : SourceTree::Read(folder))
            if (path != "game/core/GameModel.cpp")
                for (const std::string& found : StoreWrites(path, text)) writes.push_back(found);
    EXPECT_TRUE(writes.empty()) << ::testing::PrintToString(writes);
}

}  // namespace
