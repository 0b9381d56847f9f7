/*
 * Gives the shared pickup code its gun part: the hero's gun, pose and glow, the saved level, and
 * the station's object.
 */
#include "game/economy/Gun.h"

#include "game/core/Save.h"
#include "game/economy/GunLevelUp.h"
#include "game/player/PlayerManager.h"

void Gun::Equip(PlayerManager& hero, int savedLevel) {
    // Level 2 switches on hero.gun[1]; a level outside the list skips the gun but not the pose.
    if (savedLevel >= 1 && savedLevel <= int(hero.gun.size()) && hero.gun[size_t(savedLevel - 1)])
        hero.gun[size_t(savedLevel - 1)]->SetActive(true);
    hero.SwitchAnim(3);
    if (hero.left) hero.left->SetActive(true);
}

int Gun::SavedLevel() const {
    const Save* save = Save::Instance();
    return save ? save->gunLevel : 1;
}

GameObject* Gun::StationPad() const {
    const GunLevelUp* station = GunLevelUp::Instance();
    return station ? station->upgrade.Get() : nullptr;
}
