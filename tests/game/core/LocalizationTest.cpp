/*
 * Checks how Localization settles the language of a run: as it is created it reads the system
 * language and writes its choice to its own field, the stored preference and the Localize package.
 * Launch therefore sets the system language first, and the results can be read without a step.
 * Each world has one slot for the instance: a second one removes itself, the first survives scene
 * changes, and destroying it empties the slot. Removals and scene changes are followed by a step,
 * which carries them out.
 */
#include "game/core/Keys.h"
#include "game/core/Localization.h"
#include "platform/device/Application.h"
#include "platform/i18n/Localize.h"
#include "platform/store/PreferenceStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// In a world that already has an instance, the component returned is a duplicate that is gone
// after the next step, so a caller that steps must hold it through a Ref.
Localization* Launch(World& world, const std::string& systemLanguage, const char* name = "Localization") {
    world.Get<Application>().systemLanguage = systemLanguage;
    return world.CreateGameObject(name)->AddComponent<Localization>();
}

// The fallback -1 is no language's number, so a missing preference cannot pass for a choice.
int StoredLanguage(const World& world) { return world.prefs.GetInt(Keys::CurrentLanguage, -1); }
std::string PackageLanguage(World& world) { return world.Get<Localize>().CurrentLanguage(); }

}  // namespace

TEST(LocalizationTest, TheSystemLanguagePicksTheLanguageOfTheRun) {
    struct Case {
        const char* system;
        Language language;
        const char* package;
    };
    // Only the exact names count: "chinese" in lower case and "Chinese " with a trailing space
    // both end up as English, like any language without a table of its own.
    for (const Case c : {Case{"ChineseSimplified", Language::CN, "Chinese"}, Case{"Chinese", Language::CN, "Chinese"},
                         Case{"ChineseTraditional", Language::TW, "Chinese (Traditional)"},
                         Case{"English", Language::EN, "English"}, Case{"Japanese", Language::EN, "English"},
                         Case{"Korean", Language::EN, "English"}, Case{"Unknown", Language::EN, "English"},
                         Case{"", Language::EN, "English"}, Case{"chinese", Language::EN, "English"},
                         Case{"Chinese ", Language::EN, "English"}}) {
        SCOPED_TRACE(c.system);
        World world{{.echoLog = false}};
        // A value from an earlier run must lose to the system language: the English cases expect 1
        // and would fail if this 2 were kept.
        world.prefs.SetInt(Keys::CurrentLanguage, 2);
        Localization* localization = Launch(world, c.system);
        ASSERT_EQ(Localization::Instance(world), localization);
        EXPECT_EQ(localization->languageIsChinese, c.language);
        EXPECT_EQ(PackageLanguage(world), c.package);
        EXPECT_EQ(StoredLanguage(world), int(c.language)) << "written at every launch, whatever was stored";
    }
}

TEST(LocalizationTest, PackageNames) {
    EXPECT_EQ(Localization::PackageName(Language::CN), "Chinese");
    EXPECT_EQ(Localization::PackageName(Language::EN), "English");
    EXPECT_EQ(Localization::PackageName(Language::TW), "Chinese (Traditional)");
}

TEST(LocalizationTest, AChoiceInTheSettingsLastsOnlyUntilTheNextLaunch) {
    TempDir dir;
    {
        // The preferences are kept in the directory, so they outlive this world. The block ends
        // its life before the second world opens the same directory.
        World first({.dataDir = dir.Str(), .echoLog = false});
        Localization* localization = Launch(first, "English");
        // What the settings panel does when TW is chosen.
        first.prefs.SetInt(Keys::CurrentLanguage, int(Language::TW));
        Localize::SetCurrentLanguage(first, "Chinese (Traditional)");
        // The preference, the package and this field are set one by one here, as the test does not
        // rely on one of them updating the others.
        localization->SetLanguageIsChinese(Language::TW);
        first.Step(0.016);
        EXPECT_EQ(Localization::Instance(first)->languageIsChinese, Language::TW);
    }
    World second({.dataDir = dir.Str(), .echoLog = false});
    EXPECT_EQ(Localization::Instance(second), nullptr) << "a world starts with its own slot, empty";
    EXPECT_EQ(second.prefs.GetInt(Keys::CurrentLanguage, -1), int(Language::TW)) << "the choice was stored";
    // Launch overwrites the TW that was just read from the store, so the run follows the system
    // language again.
    Launch(second, "English");
    EXPECT_EQ(Localization::Instance(second)->languageIsChinese, Language::EN);
    EXPECT_EQ(PackageLanguage(second), "English");
    EXPECT_EQ(StoredLanguage(second), 1);
}

TEST(LocalizationTest, ASecondOneRemovesItselfAndChangesNothing) {
    World world{{.echoLog = false}};
    Localization* first = Launch(world, "ChineseTraditional", "first");
    // CN is neither the TW of the first instance nor the EN the second would pick, so a write by
    // either would show.
    world.prefs.SetInt(Keys::CurrentLanguage, int(Language::CN));
    // A Ref reads as none once its object is destroyed; a raw pointer would dangle after the step
    // below.
    Ref<GameObject> second = Launch(world, "English", "second")->gameObject();
    EXPECT_EQ(Localization::Instance(world), first);
    EXPECT_EQ(first->languageIsChinese, Language::TW);
    EXPECT_EQ(StoredLanguage(world), int(Language::CN)) << "the duplicate stops before choosing";
    EXPECT_EQ(PackageLanguage(world), "Chinese (Traditional)");
    world.Step(0.016);
    EXPECT_FALSE(second);
    EXPECT_EQ(Localization::Instance(world), first) << "removing the duplicate leaves the slot alone";
}

TEST(LocalizationTest, SurvivesSceneChangesAndEmptiesItsSlotWhenDestroyed) {
    World world{{.echoLog = false}};
    world.RegisterScene("Load", [](World& w) { Launch(w, "ChineseSimplified"); });
    world.RegisterScene("Tutorial", [](World& w) { w.CreateGameObject("Managers"); });
    world.LoadScene("Load");
    world.Step(0.016);
    // Held as a Ref so that the check after the scene change really tests whether the object
    // survived.
    Ref<Localization> localization = Localization::Instance(world);
    ASSERT_TRUE(localization);
    world.LoadScene("Tutorial");
    world.Step(0.016);
    EXPECT_EQ(world.ActiveSceneName(), "Tutorial");
    ASSERT_TRUE(localization) << "kept across the scene change";
    EXPECT_EQ(Localization::Instance(world), localization.Get());
    EXPECT_EQ(localization->languageIsChinese, Language::CN);

    world.Destroy(localization->gameObject());
    world.Step(0.016);
    EXPECT_EQ(Localization::Instance(world), nullptr);
    // With the slot empty, this one counts as the first again: it chooses a language instead of
    // removing itself.
    Launch(world, "English", "next launch in the same world");
    EXPECT_EQ(Localization::Instance(world)->languageIsChinese, Language::EN) << "a new one may take the empty slot";
}
