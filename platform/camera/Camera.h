#pragma once
// The eye the scene is drawn from: the object's placement with a perspective lens. Each world
// keeps a list of its enabled cameras, so the main one is found without a search of the scene.

#include "platform/camera/Frustum.h"
#include "platform/scene/Component.h"

#include <vector>

class World;

class Camera final : public ComponentOf<Camera> {
public:
    float fieldOfView = 60;              // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // The enabled camera tagged "MainCamera", else the first camera switched on; none without one.
    static Camera* main(World& world);

    // What the lens shows on a screen `aspect` (width / height) wide, as the renderer draws it.
    Frustum ViewFrustum(float aspect) const;

    FIELDS(Camera, fieldOfView, nearClipPlane, farClipPlane)
    RANGES(Camera, {"fieldOfView", {0, 180, true}}, {"nearClipPlane", FieldRange::Above(0)},
           {"farClipPlane", FieldRange::Above(0)})

protected:
    void OnEnable() override;
    void OnDisable() override;
};
