/*
 * Keeps a per-world list of enabled cameras, picks the main one from it, and turns a camera's
 * placement and lens into six culling planes. OnEnable adds to the list and OnDisable removes, so
 * the raw pointers in it stand for enabled cameras and their order decides the fallback.
 */
#include "platform/camera/Camera.h"

#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>

namespace {

// The enabled cameras of one world, in the order they were switched on.
class Cameras final : public WorldSystem {
public:
    explicit Cameras(World&) {}
    void Run(Phase) override {}
    std::vector<Camera*> enabled;
};

}  // namespace

Camera* Camera::main(World& world) {
    const Cameras* cameras = world.Find<Cameras>();
    if (!cameras || cameras->enabled.empty()) return nullptr;
    for (Camera* c : cameras->enabled)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return cameras->enabled.front();
}

void Camera::OnEnable() { world().Get<Cameras>().enabled.push_back(this); }

void Camera::OnDisable() {
    // Find rather than Get: with no list there is nothing to remove, and none is made.
    if (Cameras* cameras = world().Find<Cameras>()) std::erase(cameras->enabled, this);
}

Frustum Camera::ViewFrustum(float aspect) const {
    const Transform& t = *transform();
    const Vector3 eye = t.position();
    const Quaternion rotation = t.rotation();
    const Vector3 right = rotation * Math::Right, up = rotation * Math::Up, forward = rotation * Math::Forward;
    // The renderer's own limits of the lens.
    const float tanY = std::tan(Math::Clamp(fieldOfView, 1, 179) * Math::Deg2Rad * 0.5f);
    const float tanX = tanY * std::max(aspect, 1e-3f);
    const float nearPlane = std::max(nearClipPlane, 0.01f);
    // Keeps the far plane at least one unit beyond the near one, whatever the fields hold.
    const float farPlane = std::max(farClipPlane, nearPlane + 1);
    auto through = [&eye](const Vector3& normal) {  // a side plane through the eye
        const Vector3 n = glm::normalize(normal);
        return Vector4(n, -glm::dot(n, eye));
    };
    // A point x to the right at depth z is inside the first plane while x <= z * tanX: with tanX
    // 1, up to 10 right at depth 10.
    return {{through(forward * tanX - right), through(forward * tanX + right), through(forward * tanY - up),
             through(forward * tanY + up), Vector4(forward, -glm::dot(forward, eye) - nearPlane),
             Vector4(-forward, glm::dot(forward, eye) + farPlane)}};
}
