#pragma once
// A world-space label that always shows its face to the camera: after all updates it looks the
// way the main camera looks.

#include "platform/scene/All.h"

class UiRotate final : public ComponentOf<UiRotate> {
protected:
    void Start() override;          // takes the main camera; makes it the label canvas's camera
    void LateUpdate() override;

private:
    Ref<Transform> m_Camera;        // the main camera's placement
    // The turns last lined up (none at first: a quaternion of zeros is no rotation).
    Quaternion cameraSeen{0, 0, 0, 0}, selfSeen{0, 0, 0, 0};
};
