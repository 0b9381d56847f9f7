#pragma once
// A row of the missions panel as the HUD names it (UIManager::ad, the rewarded-ad row): the
// missions (MissionManager, a layer above) make the rows; the HUD only holds one by its id.

#include "platform/scene/Component.h"

class MissionRow : public Component {
public:
    virtual void Data(int data) = 0;   // the text, the progress and, by it, the controls
};
