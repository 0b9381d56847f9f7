#include "platform/camera/Camera.h"

#include "platform/scene/World.h"

#include <algorithm>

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
    if (Cameras* cameras = world().Find<Cameras>()) std::erase(cameras->enabled, this);
}
