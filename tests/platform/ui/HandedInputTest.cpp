#include "tests/platform/ui/UiFixture.h"

using HandedInput = UiTest;
using Lines = std::vector<std::string>;

namespace {

class UpdateProbe : public ComponentOf<UpdateProbe> {
public:
    Journal* journal = nullptr;
    void Update() override { journal->Add("frame", "update"); }
};

}  // namespace

// Input a front end hands in between frames waits for the next Step, reaches the UI at its Input
// phase ahead of every update, in the order handed, and is not delivered twice.
TEST_F(HandedInput, ReachesTheUiAtTheNextStepsInputPhaseBeforeUpdate) {
    AddProbe<PressProbe>(MakeImage("button", {100, 100, 200, 200})->gameObject(), "button");
    world.CreateGameObject("frame")->AddComponent<UpdateProbe>()->journal = &journal;
    world.Step(1.0 / 60);
    journal.Take();

    events().Hand(PointerAction::Down, {150, 150});
    events().Hand(PointerAction::Move, {160, 170});
    EXPECT_EQ(journal.Take(), Lines{}) << "nothing before the Step";
    EXPECT_FALSE(events().isPointerDown());
    EXPECT_EQ(events().handedPosition(), Vector2(160, 170));
    events().Hand(PointerAction::Up, events().handedPosition());
    world.Step(1.0 / 60);
    EXPECT_EQ(journal.Take(), (Lines{"button.down", "button.up", "button.click", "frame.update"}));
    EXPECT_EQ(events().pointerPosition(), Vector2(160, 170));
    world.Step(1.0 / 60);
    EXPECT_EQ(journal.Take(), Lines{"frame.update"});
}
