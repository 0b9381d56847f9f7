// The world's table of reward routines: a purpose runs the routine last handed for it, while its
// owner lives, and no other purpose's.

#include "game/ads/AdRewards.h"
#include "platform/scene/All.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Feature final : public ComponentOf<Feature> {
public:
    // Tests read this count to tell which feature's routine ran, and how often.
    int rewarded = 0;
    void Reward() { ++rewarded; }
};

struct AdRewardsTest : ::testing::Test {
    World world{{.echoLog = false}};
    AdRewards& rewards = world.Get<AdRewards>();

    Feature* Make(const char* name) { return world.CreateGameObject(name)->AddComponent<Feature>(); }
    // The call is bound to the component, so the table can tell when the routine's owner is gone.
    void Hand(AdType type, Feature* feature) { rewards.Set(type, BoundCall<>::Of(feature, &Feature::Reward)); }
};

TEST_F(AdRewardsTest, EachPurposeRunsOnlyItsOwnRoutine) {
    const std::vector<AdType> purposes = {AdType::Sign, AdType::Skip, AdType::RandomEvent, AdType::BlindBox};
    std::vector<Feature*> features;
    for (AdType type : purposes) {
        features.push_back(Make("feature"));
        Hand(type, features.back());
    }
    for (size_t i = 0; i < purposes.size(); ++i) {
        EXPECT_TRUE(rewards.Reward(purposes[i]));
        // After reward i, features 0 to i have run once and the later ones not at all: with i = 1
        // the counts are 1, 1, 0, 0. A routine run twice, or run for another purpose, breaks the
        // pattern.
        for (size_t j = 0; j < purposes.size(); ++j)
            EXPECT_EQ(features[j]->rewarded, j <= i ? 1 : 0) << "after purpose " << i << ", feature " << j;
    }
}

TEST_F(AdRewardsTest, ARoutineHandedLaterOrOfAGoneOwnerReplacesOrCallsNothing) {
    Feature* first = Make("first");
    Feature* later = Make("later");
    Hand(AdType::Sign, first);
    Hand(AdType::Sign, later);
    EXPECT_TRUE(rewards.Reward(AdType::Sign));
    EXPECT_EQ(first->rewarded, 0);
    EXPECT_EQ(later->rewarded, 1);

    world.Destroy(later->gameObject());
    // The destroyed owner gets a frame to go before the table is asked again.
    world.Step(1.0 / 60.0);
    EXPECT_FALSE(rewards.Reward(AdType::Sign)) << "the owner is gone";
    EXPECT_FALSE(rewards.Reward(AdType::BlindBox)) << "never handed";
    EXPECT_FALSE(rewards.Reward(AdType(7))) << "no such purpose";
    // The replaced routine does not come back once the one that took its place has lost its owner.
    EXPECT_EQ(first->rewarded, 0);
}

}  // namespace
