#include "platform/scene/All.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> ran;

struct Named : WorldSystem {
    Named(World& world, std::string n, Phase phase, int order) : name(std::move(n)) { world.RunIn(phase, this, order); }
    void Run(Phase) override { ran.push_back(name); }
    std::string name;
};

struct Late : Named {
    explicit Late(World& w) : Named(w, "late", Phase::Devices, 5) {}
};
struct Early : Named {
    explicit Early(World& w) : Named(w, "early", Phase::Devices, 0) {}
};
struct Middle : Named {
    explicit Middle(World& w) : Named(w, "middle", Phase::Devices, 2) {}
};
struct SecondMiddle : Named {
    explicit SecondMiddle(World& w) : Named(w, "second middle", Phase::Devices, 2) {}
};

// Makes an earlier-ranked system while its own phase runs.
struct Maker : Named {
    explicit Maker(World& w) : Named(w, "maker", Phase::Devices, 3), world(w) {}
    void Run(Phase p) override {
        Named::Run(p);
        world.Get<Early>();
    }
    World& world;
};

}  // namespace

// Within a phase, systems run by their stated rank, not by the order they were first asked for;
// systems of one rank keep the order they subscribed in.
TEST(SystemOrder, SystemsRunByRankWhateverOrderTheyWereMadeIn) {
    World world({.echoLog = false});
    world.Get<Late>();
    world.Get<Middle>();
    world.Get<Early>();
    world.Get<SecondMiddle>();
    ran.clear();
    world.Step(1.0 / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "middle", "second middle", "late"}));
}

TEST(SystemOrder, ASystemMadeDuringItsPhaseStartsNextFrameAndNoneRunsTwice) {
    World world({.echoLog = false});
    world.Get<Maker>();
    world.Get<Late>();
    ran.clear();
    world.Step(1.0 / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"maker", "late"}));
    ran.clear();
    world.Step(1.0 / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "maker", "late"}));
}
