#pragma once
// A world-space label that always shows its face to the camera: after all updates it looks the
// way the main camera looks.

#include "platform/scene/All.h"

class UiRotate : public ComponentOf<UiRotate> {
protected:
    void Start() override;          // takes the main camera; makes it the label canvas's camera
    void LateUpdate() override;

private:
    Ref<Transform> m_Camera;        // the main camera's placement
    // Placements last lined up: a label that and whose camera did not move keeps its rotation.
    uint32_t cameraSeen = ~0u, selfSeen = ~0u;
};
