// Two games booted in one process, each on its own data folder and played through its own driver,
// frame by frame in turn: each holds only its own play, in its stores, its Save and its HUD, and
// ending the first leaves the second playing as if it had been alone.

#include "app/driver/GameSession.h"
#include "app/driver/PlayStyle.h"
#include "content/Scenes.h"
#include "game/core/Keys.h"
#include "game/core/Save.h"
#include "game/hud/UIManager.h"
#include "game/player/PlayerManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int together = 900, afterwards = 900;   // frames played side by side, then by the second alone

struct Game {
    TempDir dir;
    GameSession session{{.dataDir = dir.Str(), .seed = 7, .echoLog = false}, [](World& world) { PrepareContent(world); }};
    std::unique_ptr<PlayStyleBot> bot;

    explicit Game(PlayStyle style) {
        EXPECT_TRUE(session.Boot());
        bot = std::make_unique<PlayStyleBot>(session.driver(), style);
        bot->Begin();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) bot->Frame();
    }

    World& world() { return session.world(); }
    int Stored() { return world().save.Load(Keys::Money, -1); }
    int Saved() {
        const Save* save = Save::Instance(world());
        return save ? save->money : -1;
    }
    std::string Shown() {
        const UIManager* ui = UIManager::Instance(world());
        return ui && ui->moneyText ? ui->moneyText->text : "(no HUD)";
    }
    Vector3 HeroAt() {
        const PlayerManager* hero = PlayerManager::Instance(world());
        return hero ? hero->transform()->position() : Vector3(-999);
    }
};

// What one style earns alone, and where its hero ends, after the given frames.
struct Alone {
    int money;
    Vector3 at;
};
Alone PlayAlone(PlayStyle style, int frames) {
    Game game(style);
    game.Frames(frames);
    return {game.Stored(), game.HeroAt()};
}

void ExpectOwnPlay(Game& game, const Alone& alone) {
    EXPECT_EQ(game.Stored(), alone.money) << "the store holds this game's gains alone";
    EXPECT_EQ(game.Saved(), alone.money) << "its Save";
    EXPECT_EQ(game.Shown(), std::to_string(alone.money)) << "its HUD";
    EXPECT_EQ(game.HeroAt(), alone.at) << "its hero walked as alone";
}

}  // namespace

TEST(TwoGames, EachPlaysOnItsOwnSaveAndHudAndTheSecondOutlivesTheFirst) {
    // A roams with the joystick, B fights a node: different input, different gains.
    const Alone roamer = PlayAlone(PlayStyle::Roam, together);
    const Alone fighterThen = PlayAlone(PlayStyle::Fight, together);
    const Alone fighterLater = PlayAlone(PlayStyle::Fight, together + afterwards);
    ASSERT_NE(roamer.money, fighterThen.money) << "the two plays must differ to tell them apart";
    ASSERT_GT(fighterLater.money, fighterThen.money) << "fighting on gains";

    auto a = std::make_unique<Game>(PlayStyle::Roam);
    Game b(PlayStyle::Fight);
    for (int frame = 0; frame < together; ++frame) {
        a->Frames(1);
        b.Frames(1);
    }
    {
        SCOPED_TRACE("the roamer, beside the fighter");
        ExpectOwnPlay(*a, roamer);
    }
    {
        SCOPED_TRACE("the fighter, beside the roamer");
        ExpectOwnPlay(b, fighterThen);
    }

    a.reset();
    b.Frames(afterwards);
    SCOPED_TRACE("the fighter, once the roamer is gone");
    ExpectOwnPlay(b, fighterLater);
}
