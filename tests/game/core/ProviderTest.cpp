// A lower layer's way up: the world's one implementer of an interface, none once its owner is gone.

#include "game/core/Provider.h"
#include "platform/scene/All.h"

#include <gtest/gtest.h>

namespace {

class Asked {
public:
    virtual int Answer() const = 0;

protected:
    // Protected and not virtual: an implementer cannot be deleted through this interface, so its
    // lifetime stays with the object it sits on.
    ~Asked() = default;
};

class Answerer final : public ComponentOf<Answerer>, public Asked {
public:
    int Answer() const override { return 42; }
};

TEST(Provider, ReachesItsImplementerWhileItLivesAndMakesNothingWhenAsked) {
    World world{{.echoLog = false}};
    EXPECT_EQ(Provider<Asked>::Of(world), nullptr);
    // Checked after the call to Of above, so a provider created by asking would be found here.
    EXPECT_EQ(world.Find<Provider<Asked>>(), nullptr) << "asking made no provider";

    Answerer* answerer = world.CreateGameObject("answerer")->AddComponent<Answerer>();
    world.Get<Provider<Asked>>().Set(*answerer, *answerer);
    ASSERT_NE(Provider<Asked>::Of(world), nullptr);
    EXPECT_EQ(Provider<Asked>::Of(world)->Answer(), 42);

    world.Destroy(answerer->gameObject());
    // The destruction is carried out within the frame, so one passes before asking again.
    world.Step(1.0 / 60.0);
    EXPECT_EQ(Provider<Asked>::Of(world), nullptr) << "its owner is gone";
}

}  // namespace
