#include "app/driver/PlayStyle.h"

#include "game/player/PlayerManager.h"
#include "game/world/Good.h"

#include <cmath>

namespace {

// The level is seen from behind the hero with no turn about the vertical: screen right is
// world +x and screen up is world +z, so a drag maps straight onto the ground.
constexpr float dragPixels = 80;

}  // namespace

const char* NameOf(PlayStyle style) {
    switch (style) {
    case PlayStyle::Idle: return "idle";
    case PlayStyle::Fight: return "fight";
    case PlayStyle::Roam: return "roam";
    }
    return "?";
}

void PlayStyleBot::Begin() {
    driver.Click("plot/Plot");
    driver.Seconds(5);
    // A first day opens the calendar over the level: claim it, as a player must.
    if (driver.FindActive("SignBtnOnClick")) {
        driver.Click("SignBtnOnClick");
        driver.Seconds(1.5);
    }
    // Nodes are never destroyed, only hidden while broken: look them up once.
    std::vector<Good*> found;
    driver.world.FindObjectsOfType(found, true);
    nodes.assign(found.begin(), found.end());
}

void PlayStyleBot::Frame() {
    switch (style) {
    case PlayStyle::Idle: break;
    case PlayStyle::Fight: Fight(); break;
    case PlayStyle::Roam: Roam(); break;
    }
    driver.Frame();
    ++frame;
}

void PlayStyleBot::Fight() {
    const PlayerManager* hero = PlayerManager::Instance(driver.world);
    if (!hero) return;
    const Vector3 at = hero->transform()->position();
    // The nearest Money node, broken or not: a broken one comes back where it was.
    const Good* nearest = nullptr;
    float best = 1e30f;
    for (const Ref<Good>& ref : nodes) {
        const Good* node = ref.Get();
        if (!node || node->resourceType != ResourceType::Money) continue;
        const Vector3 d = node->transform()->position() - at;
        const float distance = d.x * d.x + d.z * d.z;
        if (distance < best) best = distance, nearest = node;
    }
    if (!nearest) return;
    const Vector3 d = nearest->transform()->position() - at;
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    if (length < hero->facilityRadius) {
        driver.Release();
        return;
    }
    driver.Joystick(Vector2(d.x / length * dragPixels, d.z / length * dragPixels));
}

void PlayStyleBot::Roam() {
    if (frame % 120 == 0) heading += 137.5f;  // a golden-angle walk covers every direction
    const float radians = heading * 3.14159265f / 180;
    driver.Joystick(Vector2(std::cos(radians) * dragPixels, std::sin(radians) * dragPixels));
}
