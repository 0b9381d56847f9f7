#pragma once
// Parts shared by the station prefabs: the pad the hero stands on, the board of labels above a
// station, and the weapon pickups that stand beside a station (never inside it: a station hides
// itself at its top level while the last pickup flies).

#include "platform/scene/All.h"

#include <span>
#include <string>
#include <vector>

class Image;
class Text;

namespace StationKit {

inline constexpr float padRest = 10;        // the pad's scale while nobody stands on it

GameObject* Pad(World& world, Transform* station, const Color& color);
// The trigger round the pad that the hero walks into.
void Trigger(GameObject& station);
// A weapon station's board: the picture and name of the level sold, and one group per saved
// level (lv, element level - 1, the first shown) holding that level's cost labels, where
// slotsSold[level - 1] says how many and labels[level - 1] receives them.
struct LevelBoard {
    Ref<Image>* lvImg;
    Ref<Text>* lvText;
    std::vector<Ref<GameObject>>* lv;
    std::span<std::vector<Ref<Text>>* const> labels;
    std::span<const int> slotsSold;
};
void BuildLevelBoard(World& world, Transform* station, const std::string& sprite, const LevelBoard& fields);
// A world-space canvas facing the camera, at height over its parent; its own units are 1/100 m.
Transform* Board(World& world, const std::string& name, Transform* parent, float height);
// A label "0/cost" on a board, row rows down from its top.
Text* CostLabel(World& world, const std::string& name, Transform* board, int row);
Image* BoardPicture(World& world, const std::string& name, Transform* board, const std::string& sprite);
// An inactive pickup beside the station, under its parent; PlacePickups moves them onto it.
GameObject* Pickup(World& world, const std::string& name, Transform* station, const Color& color);
void PlacePickups(const Transform& station, const std::vector<Ref<GameObject>>& pickups);

}  // namespace StationKit
