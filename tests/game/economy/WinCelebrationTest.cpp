// The win celebrated on the HUD in the player's language, while play goes on; never again at a
// later start, which shows the station finished.

#include "game/economy/WinCelebration.h"
#include "platform/i18n/Localize.h"
#include "tests/game/economy/StationFixture.h"

namespace {

// tag names the test case, name is what Localize is given, and shown is the text expected on the
// banner.
struct Language {
    const char* tag;
    const char* name;
    const char* shown;
};

struct WinCelebrationTest : StationFixture, ::testing::WithParamInterface<Language> {
    // Gives the hero enough of all three resources and runs frame by frame, at most 300, so that
    // it returns on the frame the win is saved and the pop can be timed from there.
    void Win() {
        Hold(ResourceType::Money, 5000);
        Hold(ResourceType::Gear, 500);
        Hold(ResourceType::Energy, 2500);
        StepOn(finalX);
        for (int frame = 0; frame < 300 && !Save::Instance(*world)->isWin; ++frame) Frame();
        ASSERT_TRUE(Save::Instance(*world)->isWin);
    }
    GameObject* Banner() const {
        // true takes in inactive objects, which the banner is until the win.
        WinCelebration* celebration = world->FindObjectOfType<WinCelebration>(true);
        return celebration ? celebration->gameObject() : nullptr;
    }
    Vector2 Centre(GameObject* go) const {
        const auto corners = go->GetComponent<RectTransform>()->GetWorldCorners();
        // Opposite corners of the rectangle; their mean is its centre.
        return Vector2(corners[0] + corners[2]) * 0.5f;
    }
};

TEST_P(WinCelebrationTest, TheWinShowsInThePlayersLanguageAndPlayGoesOn) {
    Launch();
    Localize::SetCurrentLanguage(*world, GetParam().name);
    GameObject* banner = Banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->activeInHierarchy());
    Win();
    Run(WinCelebration::popSeconds);
    EXPECT_TRUE(banner->activeInHierarchy());
    for (const char* part : {"text", "shadow"}) {
        Transform* t = banner->transform()->Find(part);
        ASSERT_NE(t, nullptr) << part;
        EXPECT_EQ(t->gameObject()->GetComponent<Text>()->text, GetParam().shown) << part;
    }
    EXPECT_NEAR(banner->transform()->localScale().x, 1, 0.1f) << "grown in";
    int lines = 0;
    // Adds 1 for each log line with exactly this text, so the win has to be logged once, not once
    // a frame.
    for (const LogLine& line : world->log.Lines()) lines += line.text == "成功";
    EXPECT_EQ(lines, 1);

    // Nothing stops: the clock runs at its scale, a press goes through the text, the hero walks.
    EXPECT_EQ(world->time.timeScale, 1.0f);
    // Climbs from the topmost hit through its parents, so a hit on the banner's text or shadow
    // fails as well; hitting nothing passes.
    for (GameObject* hit = world->Get<EventSystem>().RaycastTop(Centre(banner)); hit; hit = hit->Parent())
        EXPECT_NE(hit, banner) << "the celebration takes a press";
    const Vector2 knob(Hero().touch->transform()->position());
    const Vector3 from = Hero().transform()->position();
    world->Get<EventSystem>().PointerDown(knob);
    world->Get<EventSystem>().PointerMove(knob + Vector2(-400, 0));
    Run(0.5);
    world->Get<EventSystem>().PointerUp(knob + Vector2(-400, 0));
    EXPECT_GT(glm::length(Hero().transform()->position() - from), 0.5f) << "the hero walks during the celebration";

    // Gone after a few seconds.
    Run(WinCelebration::pulseSeconds + WinCelebration::fadeSeconds);
    EXPECT_FALSE(banner->activeInHierarchy());

    // A later start shows the station finished and celebrates nothing.
    Launch();
    Run(1);
    // Looked up again, since the pointer taken earlier belongs to the first launch's world.
    ASSERT_NE(Banner(), nullptr);
    EXPECT_FALSE(Banner()->activeInHierarchy());
}

// Cases are named by tag because gtest allows just letters, digits and underscores there, which a
// name such as Chinese (Traditional) breaks.
INSTANTIATE_TEST_SUITE_P(Languages, WinCelebrationTest,
                         ::testing::Values(Language{"English", "English", "You win!"},
                                           Language{"Simplified", "Chinese", "胜利！"},
                                           Language{"Traditional", "Chinese (Traditional)", "勝利！"}),
                         [](const auto& param) { return std::string(param.param.tag); });

}  // namespace
