/*
 * Builds the parts that the weapon stations have in common. BuildLevelBoard puts a picture and
 * labels on a Board canvas and hands the created objects back through the pointers in LevelBoard.
 * Pickup and PlacePickups form a pair: the first creates a pickup under the station's parent, the
 * second moves it once the station has its final place.
 */
#include "content/prefabs/StationKit.h"

#include "content/hud/HudKit.h"
#include "content/prefabs/PrefabKit.h"
#include "game/world/UiRotate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/All.h"

namespace StationKit {

GameObject* Pad(World& world, Transform* station, const Color& color) {
    GameObject* pad = PrefabKit::Part(world, "upgrade", station, Vector3(0, 0.05f, 0));
    pad->transform()->SetLocalScale(Vector3(padRest));
    PrefabKit::LoopingEffect(world, "glow", pad->transform(), Vector3(0), color, true);
    return pad;
}

void Trigger(GameObject& station) {
    auto* trigger = station.AddComponent<BoxCollider>();
    trigger->SetTrigger(true);
    trigger->SetSize(Vector3(3, 2, 3));
    trigger->SetCenter(Vector3(0, 1, 0));
}

// The pointers in fields must be set, and labels needs at least as many entries as slotsSold.
// Objects are appended, so the lists must start empty for element level - 1 to match its level.
void BuildLevelBoard(World& world, Transform* station, const std::string& sprite, const LevelBoard& fields) {
    Transform* board = Board(world, "board", station, 3.2f);
    *fields.lvImg = BoardPicture(world, "lvImg", board, sprite);
    *fields.lvText = CostLabel(world, "lvText", board, -1);
    for (int level = 1; level <= int(fields.slotsSold.size()); ++level) {
        // Groups are named from the saved level less one, labels from the level being sold: with
        // slotsSold {2, 3}, group lv0 holds lv2Text0 and lv2Text1, and group lv1 holds lv3Text0 to
        // lv3Text2.
        const std::string name = "lv" + std::to_string(level - 1);
        GameObject* group =
            HudKit::Box(world, name, board, HudKit::stretch, Vector2(0), Vector2(0), level == 1)->gameObject();
        fields.lv->emplace_back(group);
        for (int slot = 0; slot < fields.slotsSold[size_t(level - 1)]; ++slot) {
            const std::string label = "lv" + std::to_string(level + 1) + "Text" + std::to_string(slot);
            fields.labels[size_t(level - 1)]->emplace_back(CostLabel(world, label, group->transform(), slot));
        }
    }
}

Transform* Board(World& world, const std::string& name, Transform* parent, float height) {
    RectTransform* rect = RectTransform::Create(world, name, parent);
    rect->SetSizeDelta(Vector2(360, 320));
    rect->transform()->SetLocalPosition(Vector3(0, height, 0));
    // At this scale the 360 by 320 canvas measures 3.6 by 3.2 in its parent's units.
    rect->transform()->SetLocalScale(Vector3(0.01f));
    rect->gameObject()->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    rect->gameObject()->AddComponent<UiRotate>();
    return rect->transform();
}

// Row 0 sits at -150 and row 2 at -262; row -1, used for the level's name, lands at -94, above the
// costs.
Text* CostLabel(World& world, const std::string& name, Transform* board, int row) {
    return HudKit::Label(world, name, board, HudKit::top, Vector2(0, -150.0f - 56.0f * float(row)), Vector2(340, 54),
                         44, nullptr, "0/0");
}

Image* BoardPicture(World& world, const std::string& name, Transform* board, const std::string& sprite) {
    Image* image = HudKit::Picture(world, name, board, sprite, HudKit::top, Vector2(0, -10));
    image->raycastTarget = false;
    return image;
}

GameObject* Pickup(World& world, const std::string& name, Transform* station, const Color& color) {
    GameObject* pickup = PrefabKit::Part(world, name, station->parent(), Vector3(0), false);
    PrefabKit::LoopingEffect(world, "glow", pickup->transform(), Vector3(0), color, true);
    return pickup;
}

// Empty references are skipped. The parent is matched first because the station's local position
// only means the same place under the same parent: a station at (4, 0, 7) puts its pickups at (4,
// 1, 7).
void PlacePickups(const Transform& station, const std::vector<Ref<GameObject>>& pickups) {
    for (const Ref<GameObject>& pickup : pickups) {
        if (!pickup) continue;
        Transform* t = pickup->transform();
        if (t->parent() != station.parent()) t->SetParent(station.parent(), false);
        t->SetLocalPosition(station.localPosition() + Vector3(0, 1, 0));
    }
}

}  // namespace StationKit
