#include "game/economy/WeaponLines.h"

#include "game/core/Keys.h"
#include "game/core/Save.h"
#include "game/economy/ArmsLevelUp.h"
#include "game/economy/GunLevelUp.h"
#include "game/hud/UIManager.h"
#include "game/player/PlayerManager.h"

namespace {

using enum ResourceType;

// By saved level, the slots of the level sold.
constexpr WeaponLevelCosts armsCosts[] = {
    {{{Money, 200}, {}, {}}},
    {{{Money, 500}, {YellowOre, 100}, {}}},
    {{{Money, 800}, {YellowOre, 160}, {RedOre, 120}}},
    {{{Money, 1200}, {YellowOre, 300}, {RedOre, 200}}},
};
static_assert(std::size(armsCosts) == Save::maxArmsLevel - 1);

constexpr WeaponLevelCosts gunCosts[] = {
    {{{Money, 200}, {}, {}}},
    {{{Money, 600}, {Gear, 50}, {Energy, 300}}},
};
static_assert(std::size(gunCosts) == Save::maxGunLevel - 1);

}  // namespace

// Pose 4 presents a melee weapon in the right hand; its badge pops when it rises.
const WeaponLine WeaponLines::arms{{&Save::armsLevel, Save::maxArmsLevel, Keys::ArmsLevel, Keys::ArmsPaid, armsCosts},
                                   {&UIManager::armsLevel, &UIManager::arms, &UIManager::armsSp, true},
                                   {&PlayerManager::arms, 4, &PlayerManager::right},
                                   [](const World& world) -> PayStation* { return ArmsLevelUp::Instance(world); }};

// Pose 3 presents a gun in the left hand.
const WeaponLine WeaponLines::gun{{&Save::gunLevel, Save::maxGunLevel, Keys::GunLevel, Keys::GunPaid, gunCosts},
                                  {&UIManager::gunLevel, &UIManager::gun, &UIManager::gunSp, false},
                                  {&PlayerManager::gun, 3, &PlayerManager::left},
                                  [](const World& world) -> PayStation* { return GunLevelUp::Instance(world); }};
