#pragma once
// The head-up display of the game scene: a screen-space canvas "Canvas" with every object that
// UIManager and the joystick need, each named after the field that holds it ("moneyText",
// "coinAnimParent", "RemoteBg/Core"), a world-space canvas "valueParent" for the floating labels,
// the burst container "resourceParent", the story scenery "plots", and the HUD's templates (value
// label, fly icons, landing puff) under the scene's templates root. Buttons are named after the
// methods they call ("Mission", "Set", "Plot"). The tree and its layout: docs/hud.md.

#include "platform/scene/All.h"

#include <string>
#include <vector>

class Button;
class DragController;
class UIManager;

struct Hud {
    GameObject* manager = nullptr; // "UIManager", left inactive for the caller to finish
    UIManager* ui = nullptr;
    Transform* canvas = nullptr;
    Transform* valueParent = nullptr;
    Transform* resourceParent = nullptr;
    GameObject* plots = nullptr;
    DragController* joystick = nullptr; // the knob "RemoteBg/Core"
    std::vector<Button*> adButtons;     // start a rewarded ad; for GameControl.btn
    std::vector<std::string> unbound;   // UIManager references the HUD could not set by name
};

// Every UIManager reference the HUD holds is set; player, playerCamera and resource are the scene's.
// The canvas is active, UIManager not yet.
Hud BuildHud(World& world);
