#pragma once
// The missions panel "mission": a scroll list "list" whose "Content" stacks the four rows named
// 1 to 4, each a MissionManager with its picture, "taskText", "rewardNum" with the reward's
// picture, the bar "progressImg", "progress", the buttons "GetCoin" (the row's get) and "Skip"
// (its skip, a rewarded ad) and the done overlay "mask". The close button "Mission" and the
// missions entry toggle the panel through UIManager.

#include "platform/scene/All.h"

class Button;
class MissionManager;
class UIManager;

namespace MissionsPanel {

// skips: the rows' skip buttons, which start rewarded ads.
GameObject* Build(World& world, Transform* canvas, UIManager* ui, std::vector<Button*>& skips);

}  // namespace MissionsPanel
