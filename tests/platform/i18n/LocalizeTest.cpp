/*
 * Checks that terms read from JSON reach the text components of a world through language switches,
 * late loads and missing or malformed entries. A LocalizedText holds a term, Localize looks it up
 * in the current language, and the result goes into the Text on the same object. The tests switch
 * language for the whole world, then compare both the shown text and the world's log. Loads add
 * up: a later file joins the terms read before, and a failed one leaves them as they were.
 */
#include "platform/i18n/Localize.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Text.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Built from the path the compiler was given for this source, so the source tree has to be there
// when the test runs.
const std::string fixture = (std::filesystem::path(__FILE__).parent_path() / "terms.json").string();

class LocalizeTest : public ::testing::Test {
protected:
    // The Text is added first so that it is there when SetTerm translates. No test expects
    // "placeholder", so a text that was never translated shows up.
    Text* MakeText(const std::string& name, const std::string& term, Transform* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, parent);
        auto* text = go->AddComponent<Text>();
        text->text = "placeholder";
        go->AddComponent<LocalizedText>()->SetTerm(term);
        return text;
    }

    // Counts matching lines since the world was made or its log last cleared. Contains tells only
    // whether a line is there, which cannot prove that it was logged once.
    size_t Warnings(const std::string& fragment) const {
        size_t n = 0;
        for (const LogLine& line : world.log.Lines()) n += line.text.find(fragment) != std::string::npos;
        return n;
    }

    World world{{.echoLog = false}};
    // Has to stay below world: members are initialised in the order of their declaration, and this
    // reference is taken from it.
    Localize& localize = world.Get<Localize>();
};

}  // namespace

TEST_F(LocalizeTest, LanguageSwitchTranslatesEveryTextWithATermInactiveOnesIncluded) {
    ASSERT_TRUE(localize.LoadTerms(fixture));
    EXPECT_EQ(localize.terms().TermCount(), 3u);
    Text* title = MakeText("title", "Settings");
    GameObject* panel = world.CreateGameObject("set");
    Text* hidden = MakeText("music", "Music", panel->transform());
    // Switched off before the language changes, so the text below it has to be reached while it is
    // inactive.
    panel->SetActive(false);
    Text* plain = world.CreateGameObject("counter")->AddComponent<Text>();
    plain->text = "1234";
    EXPECT_EQ(title->text, "Settings");

    Localize::SetCurrentLanguage(world, "Chinese");
    EXPECT_EQ(localize.CurrentLanguage(), "Chinese");
    EXPECT_EQ(title->text, "设置");
    EXPECT_EQ(hidden->text, "音乐");
    EXPECT_EQ(plain->text, "1234") << "a text without a term is the game's own";

    Localize::SetCurrentLanguage(world, "Chinese (Traditional)");
    EXPECT_EQ(title->text, "設置");
    EXPECT_EQ(hidden->text, "音樂");

    // Made later, and made inactive then shown later: both in the current language.
    Text* later = MakeText("later", "Music");
    EXPECT_EQ(later->text, "音樂");
    GameObject* dialog = world.CreateGameObject("dialog");
    dialog->SetActive(false);
    GameObject* label = world.CreateGameObject("label", dialog->transform());
    auto* labelText = label->AddComponent<Text>();
    // The field is set directly, without SetTerm, on an inactive object, so the translation has to
    // come from showing the dialog.
    label->AddComponent<LocalizedText>()->term = "Settings";
    dialog->SetActive(true);
    EXPECT_EQ(labelText->text, "設置");

    // A copy of a template carries the term.
    GameObject* copy = world.Instantiate(*title->gameObject());
    // The copy was made while Traditional Chinese was current, so the English text proves that it
    // follows language switches itself.
    Localize::SetCurrentLanguage(world, "English");
    EXPECT_EQ(copy->GetComponent<Text>()->text, "Settings");
    EXPECT_EQ(copy->GetComponent<LocalizedText>()->term, "Settings");
}

TEST_F(LocalizeTest, MissingTermsTextsAndLanguagesFallBackWithOneLogLineEach) {
    ASSERT_TRUE(localize.LoadTerms(fixture));
    struct Case {
        const char* language;
        const char* term;
        const char* shown;
        const char* logged;  // nullptr: nothing
    };
    const Case cases[] = {
        {"Chinese", "Close", "关闭", nullptr},
        {"Chinese (Traditional)", "Close", "Close", "term 'Close' has no Chinese (Traditional) text"},
        {"Chinese", "Quit", "Quit", "no term 'Quit'; its key is shown"},
        {"Klingon", "Settings", "Settings", "no texts in language 'Klingon'; English is shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " / " + c.term);
        // Cleared before the switch, so that a line logged by the switch itself is counted as
        // well.
        world.log.Clear();
        Localize::SetCurrentLanguage(world, c.language);
        EXPECT_EQ(localize.Translate(c.term), c.shown);
        EXPECT_EQ(localize.Translate(c.term), c.shown);
        if (c.logged) EXPECT_EQ(Warnings(c.logged), 1u) << "once, however often it is looked up";
        else EXPECT_TRUE(world.log.Lines().empty());
    }
    Text* text = MakeText("quit", "Quit");
    EXPECT_EQ(text->text, "Quit");
}

TEST_F(LocalizeTest, BadTermFilesAreReportedAndLoseNothing) {
    ASSERT_TRUE(localize.LoadTerms(fixture));
    Localize::SetCurrentLanguage(world, "Chinese");
    Text* title = MakeText("title", "Settings");
    TempDir dir;
    // The stream is a temporary and closes at the end of its statement, so the file is complete
    // before it is loaded. Binary mode keeps the bytes exactly as given.
    auto write = [&](const std::string& name, const std::string& content) {
        const std::string path = dir.File(name);
        std::ofstream(path, std::ios::binary) << content;
        return path;
    };
    struct Case {
        std::string path;
        const char* logged;
    };
    // Columns count characters, not bytes: the broken text has 38 characters in 40 bytes, and its
    // end is reported as column 39. In the Latin-1 text the byte 0xE9 is column 40, but it opens a
    // three-byte sequence, so the error falls on the quote after it, column 41. The message shows
    // U+FFFD in place of the bad byte.
    const Case cases[] = {
        {dir.File("absent.json"), "cannot be read; no terms added"},
        {write("broken.json", R"({"terms": {"Settings": {"Chinese": "坏")"),
         "broken.json', line 1, column 39: unexpected end of input; expected '}'; no terms added"},
        {write("latin1.json", "{\"terms\": {\"Settings\": {\"English\": \"caf\xe9\"}}}"),
         "latin1.json', line 1, column 41: invalid string: ill-formed UTF-8 byte; last read: '\"caf\xEF\xBF\xBD\"'"},
        {write("list.json", R"({"terms": ["Settings"]})"), "has no object \"terms\"; no terms added"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        world.log.Clear();
        EXPECT_FALSE(localize.LoadTerms(c.path));
        EXPECT_TRUE(world.log.Contains(c.logged)) << world.log.Lines().at(0).text;
        EXPECT_EQ(world.log.Lines().size(), 1u);
        EXPECT_EQ(localize.Translate("Settings"), "设置") << "the terms read before stay";
        EXPECT_EQ(title->text, "设置");
    }

    // Bad entries are skipped one by one; the good ones around them are read.
    world.log.Clear();
    const std::string mixed = write("mixed.json", R"({
        "languages": ["Chinese", "English"],
        "terms": {
            "Gear": {"Chinese": "齿轮", "English": "Gear"},
            "Bad": "not an object",
            "Half": {"Chinese": 5, "English": "Half"},
            "Typo": {"Chinnese": "错", "English": "Typo"},
            "Lone": {"Chinese": "孤"},
            "Gear": {"Chinese": "齿轮", "English": "Gear", "English": "Cog"}
        }})");
    EXPECT_TRUE(localize.LoadTerms(mixed));
    EXPECT_EQ(localize.Translate("Gear"), "齿轮");
    EXPECT_TRUE(world.log.Contains("term 'Bad': should map language names to texts; skipped"));
    EXPECT_TRUE(world.log.Contains("term 'Half': the Chinese text should be a text, not 5; skipped"));
    EXPECT_TRUE(world.log.Contains("term 'Typo': language 'Chinnese' is not among \"languages\"; skipped"));
    // Nothing has looked "Typo" up yet, so this line comes from the load itself.
    EXPECT_TRUE(world.log.Contains("term 'Typo' has no Chinese text"));
    // Only the Chinese value 5 was dropped, not the whole term, so English can stand in.
    EXPECT_EQ(localize.Translate("Half"), "Half") << "its English text";
    // This term comes from the first file, which shows that the second load did not replace the
    // table.
    EXPECT_EQ(localize.Translate("Settings"), "设置");
    EXPECT_TRUE(world.log.Contains("term 'Gear' (line 9) is given twice; the last one counts"));
    EXPECT_TRUE(world.log.Contains("term 'Gear': the English text is given twice (line 9); the last one counts"));
    Localize::SetCurrentLanguage(world, "English");
    // The current language is also the fallback here, so there is no second text to try and the
    // key is shown.
    EXPECT_EQ(localize.Translate("Lone"), "Lone");
    EXPECT_EQ(Warnings("term 'Lone' has no English text; its key is shown"), 1u) << "said plainly, once";
    EXPECT_EQ(Warnings("neither"), 0u);
}

TEST_F(LocalizeTest, TermWithoutATextComponentIsReportedOnce) {
    ASSERT_TRUE(localize.LoadTerms(fixture));
    GameObject* go = world.CreateGameObject("icon");
    go->AddComponent<LocalizedText>()->SetTerm("Settings");
    // Two switches give the same complaint two more chances to be logged.
    Localize::SetCurrentLanguage(world, "Chinese");
    Localize::SetCurrentLanguage(world, "English");
    EXPECT_EQ(Warnings("'icon' carries term 'Settings' but has no Text"), 1u);
}

TEST_F(LocalizeTest, LanguageChosenBeforeTheTermsAreLoadedApplies) {
    Text* title = MakeText("title", "Settings");
    Localize::SetCurrentLanguage(world, "Chinese (Traditional)");
    EXPECT_TRUE(world.log.Lines().empty()) << "nothing is missing before anything is loaded";
    ASSERT_TRUE(localize.LoadTerms(fixture));
    // No switch follows the load, so loading has to refresh the existing texts by itself, in the
    // language chosen earlier.
    EXPECT_EQ(title->text, "設置");
}
