#pragma once
// A world-space label that always shows its face to the camera: after all updates it looks the
// way the main camera looks.

#include "platform/scene/All.h"

#include <limits>

class UiRotate : public ComponentOf<UiRotate> {
protected:
    void Start() override;          // takes the main camera; makes it the label canvas's camera
    void LateUpdate() override;

private:
    Ref<Transform> m_Camera;        // the main camera's placement
    // What the turn was last made from: the same camera turn under the same parent turn gives the
    // same turn, so it is set only when one of them (or the label's own turn) changed.
    Quaternion madeForView{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0};
    Quaternion madeUnder = Math::Identity();
    Quaternion made = Math::Identity();
};
