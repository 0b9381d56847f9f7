#pragma once
// The eye the scene is drawn from: the object's placement with a perspective lens.

#include "platform/scene/Component.h"

class Camera final : public ComponentOf<Camera> {
public:
    float fieldOfView = 60;              // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    FIELDS(Camera, fieldOfView, nearClipPlane, farClipPlane)
    RANGES(Camera, {"fieldOfView", {0, 180, true}}, {"nearClipPlane", FieldRange::Above(0)},
           {"farClipPlane", FieldRange::Above(0)})
};
