/*
 * Checks the order inside one whole frame by letting systems and a component write their names
 * into one shared list as they run. Each phase gets a recorder that subscribes itself when it is
 * made, and a component adds its frame hooks to the same list. The list is cleared after a first
 * step, so a single later frame is compared, once with a literal sequence and once with the enum's
 * own order.
 */
#include "platform/scene/All.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> ran;

const char* NameOf(Phase phase) {
    switch (phase) {
    case Phase::Input: return "Input";
    case Phase::PhysicsStep: return "PhysicsStep";
    case Phase::Messages: return "Messages";
    case Phase::Tweens: return "Tweens";
    case Phase::Animation: return "Animation";
    case Phase::Devices: return "Devices";
    case Phase::Count: break;
    }
    // A phase added to the enum without a case above would be recorded under this name.
    return "?";
}

// One recording system per phase.
template <Phase P>
struct PhaseRecorder : WorldSystem {
    explicit PhaseRecorder(World& world) { world.RunIn(P, this, 0); }
    void Run(Phase phase) override { ran.push_back(NameOf(phase)); }
};

class UpdateRecorder : public ComponentOf<UpdateRecorder> {
public:
    void FixedUpdate() override { ran.push_back("FixedUpdate"); }
    void Update() override { ran.push_back("Update"); }
    void LateUpdate() override { ran.push_back("LateUpdate"); }
};

template <size_t... I>
void RecordEveryPhase(World& world, std::index_sequence<I...>) {
    (world.Get<PhaseRecorder<Phase(I)>>(), ...);
}

}  // namespace

// A frame with one fixed step runs the phases in the order they are declared, with the
// components' hooks between them where the frame puts them.
TEST(PhaseOrder, PhasesRunInTheOrderDeclared) {
    World world({.echoLog = false});
    RecordEveryPhase(world, std::make_index_sequence<size_t(Phase::Count)>());
    world.CreateGameObject("recorder")->AddComponent<UpdateRecorder>();
    world.Step(world.time.fixedDeltaTime());  // Start runs; the recorder's hooks join from here
    ran.clear();
    world.Step(world.time.fixedDeltaTime());
    EXPECT_EQ(ran, (std::vector<std::string>{"Input", "FixedUpdate", "PhysicsStep", "Messages", "Update", "Tweens",
                                             "Animation", "LateUpdate", "Devices"}));
    // The hook names are not in this list, so the filter below drops them: of the nine entries
    // expected above, six remain to be compared.
    std::vector<std::string> declared;
    for (size_t p = 0; p < size_t(Phase::Count); ++p) declared.push_back(NameOf(Phase(p)));
    std::vector<std::string> phasesRun;
    for (const std::string& name : ran)
        if (std::find(declared.begin(), declared.end(), name) != declared.end()) phasesRun.push_back(name);
    EXPECT_EQ(phasesRun, declared);
}
