#pragma once
// The HUD's dialogs, each closed (hidden at scale 0) but the story panel, built under the canvas.
// Their children carry the names the game's components look for ("Message/Content/Money",
// "MessageContent/Content", "Yes", "NoThanks"); the story panel's button "Plot" starts the
// fly-over. The settings, sign-in and missions panels have builders of their own.

#include "platform/scene/All.h"

class Button;
class UIManager;

namespace Panels {

GameObject* BlindBox(World& world, Transform* canvas);
GameObject* BlindBoxResult(World& world, Transform* canvas, Button*& again);
GameObject* Plot(World& world, Transform* canvas, UIManager* ui);

}  // namespace Panels
