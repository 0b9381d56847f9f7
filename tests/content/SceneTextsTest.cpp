/*
 * Checks the shipped table of scene texts from two sides: as LoadSceneTexts leaves it in a world,
 * and as raw JSON held against Term::all. It then follows one term through LocalizedText to a
 * label while the language changes, and loads an absent and an incomplete table to see what is
 * reported. The tests that load a table build their own World, so a log line from one load cannot
 * satisfy the check of another.
 */
#include "content/ContentRoot.h"
#include "content/i18n/SceneTexts.h"
#include "game/core/Localization.h"
#include "platform/device/Application.h"
#include "platform/i18n/Localize.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Text.h"
#include "tests/support/TempDir.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

const char* const columns[] = {"Chinese", "English", "Chinese (Traditional)"};

nlohmann::json ReadTerms() {
    std::ifstream in(ContentRoot() + "/i18n/terms.json");
    // With exceptions off, an unreadable or malformed file gives a discarded value, which is no
    // object, so the caller's ASSERT fails instead of the parser throwing.
    return nlohmann::json::parse(in, nullptr, false);
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

TEST(SceneTextsTest, TheShippedTableLoadsCleanly) {
    World world{{.echoLog = false}};
    ASSERT_TRUE(LoadSceneTexts(world));
    // A load can succeed and still complain; every logged line becomes a failure that shows its
    // own text.
    for (const LogLine& line : world.log.Lines()) ADD_FAILURE() << line.text;
    const TermTable& terms = world.Get<Localize>().terms();
    EXPECT_EQ(terms.TermCount(), std::size(Term::all));
    EXPECT_EQ(terms.Languages(), (std::set<std::string, std::less<>>{std::begin(columns), std::end(columns)}));
}

TEST(SceneTextsTest, EveryTermHasThreeTextsAndIsKnownToTheCode) {
    const nlohmann::json doc = ReadTerms();
    ASSERT_TRUE(doc.is_object() && doc.contains("terms"));
    const std::set<std::string> keys(std::begin(Term::all), std::end(Term::all));
    // The set drops repeats, so a smaller size means a duplicate key. Unique keys, the equal count
    // in the test above and the lookup below together prove that table and code hold the same
    // terms.
    EXPECT_EQ(keys.size(), std::size(Term::all)) << "a key is listed twice";
    for (const auto& [key, texts] : doc["terms"].items()) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(keys.count(key)) << "not listed in Term::all";
        ASSERT_TRUE(texts.is_object());
        EXPECT_EQ(texts.size(), std::size(columns));
        for (const char* language : columns) {
            ASSERT_TRUE(texts.contains(language)) << language;
            ASSERT_TRUE(texts[language].is_string()) << language;
            const std::string text = texts[language];
            EXPECT_FALSE(text.empty()) << language;
            // The result is 0 only if the first character is not blank; a text of blanks alone
            // gives npos and fails too.
            EXPECT_EQ(text.find_first_not_of(" \t\n"), 0u) << language << " text starts with blank space";
        }
    }
}

TEST(SceneTextsTest, TextsFollowTheLanguageOfTheRunAndLaterChoices) {
    World world{{.echoLog = false}};
    GameObject* button = world.CreateGameObject("Plot");
    Text* label = button->AddComponent<Text>();
    button->AddComponent<LocalizedText>()->SetTerm(Term::PlotStart);
    // The label got its term before there was a table, so the load itself has to refresh it.
    ASSERT_TRUE(LoadSceneTexts(world));
    EXPECT_EQ(label->text, "Let's go!");

    world.Get<Application>().systemLanguage = "ChineseTraditional";
    world.CreateGameObject("Localization")->AddComponent<Localization>();
    EXPECT_EQ(label->text, "出發！");
    Localize::SetCurrentLanguage(world, Localization::PackageName(Language::CN));
    EXPECT_EQ(label->text, "出发！");
}

TEST(SceneTextsTest, AMissingOrShortTableIsReported) {
    World world{{.echoLog = false}};
    EXPECT_FALSE(LoadSceneTexts(world, "/nonexistent/content"));
    EXPECT_TRUE(world.log.Contains("cannot be read"));

    TempDir dir;
    std::filesystem::create_directories(dir.path / "i18n");
    // One term with two of the three columns: the load still succeeds, names the absent terms and
    // serves the one it has.
    WriteFile(dir.File("i18n/terms.json"), R"({"terms": {"Plot/Start": {"Chinese": "出发！", "English": "Go"}}})");
    World other{{.echoLog = false}};
    EXPECT_TRUE(LoadSceneTexts(other, dir.Str()));
    EXPECT_TRUE(other.log.Contains("scene texts lack the term 'Settings/Title'"));
    EXPECT_FALSE(other.log.Contains("lack the term 'Plot/Start'"));
    EXPECT_EQ(other.Get<Localize>().Translate(Term::PlotStart), "Go");
}
