// The built HUD in the booted game: the story button starts the fly-over, after which the
// calendar of a first start opens with its seven days labelled, and its claim pays and closes it.

#include "game/core/DataManager.h"
#include "game/core/Save.h"
#include "platform/ui/All.h"
#include "tests/content/GameSceneFixture.h"

#include <string>

namespace {

struct HudTest : GameSceneFixture {
    void Press(const std::string& path) {
        GameObject* go = ObjectAt(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<Button>()->onClick.Invoke();
    }
    std::string TextAt(const std::string& path) {
        GameObject* go = ObjectAt(path);
        return go && go->GetComponent<Text>() ? go->GetComponent<Text>()->text : "<none at " + path + ">";
    }
};

TEST_F(HudTest, TheCalendarOpensAfterTheFlyOverAndItsClaimPays) {
    Boot();
    Press("Canvas/plot/Plot");
    Seconds(5);
    ASSERT_TRUE(ObjectAt("Canvas/sign")->activeInHierarchy()) << "a first start opens the calendar";
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(TextAt("Canvas/sign/" + std::to_string(day) + "/dayText"), "Day " + std::to_string(day));
    EXPECT_EQ(TextAt("Canvas/sign/7/num/goal"), "x" + std::to_string(DataManager::Instance(world)->signReward[6]));

    Press("Canvas/sign/SignBtnOnClick");
    const int reward = DataManager::Instance(world)->signReward[0];
    EXPECT_EQ(Save::Instance(world)->money, reward);
    EXPECT_EQ(TextAt("Canvas/moneyBar/moneyText"), std::to_string(reward));
    Seconds(1);
    EXPECT_FALSE(ObjectAt("Canvas/sign")->activeInHierarchy()) << "the claim closes the calendar";
}

}  // namespace
