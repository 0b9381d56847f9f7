/*
 * Gives the shared pickup code its melee part: the hero's weapon, pose and glow, the saved level,
 * and the station's object.
 */
#include "game/economy/Arms.h"

#include "game/core/Save.h"
#include "game/economy/ArmsLevelUp.h"
#include "game/player/PlayerManager.h"

void Arms::Equip(PlayerManager& hero, int savedLevel) {
    // Level 3 switches on hero.arms[2]; a level outside the list skips the weapon but not the
    // pose.
    if (savedLevel >= 1 && savedLevel <= int(hero.arms.size()) && hero.arms[size_t(savedLevel - 1)])
        hero.arms[size_t(savedLevel - 1)]->SetActive(true);
    hero.SwitchAnim(4);
    if (hero.right) hero.right->SetActive(true);
}

int Arms::SavedLevel() const {
    const Save* save = Save::Instance();
    return save ? save->armsLevel : 1;
}

GameObject* Arms::StationPad() const {
    const ArmsLevelUp* station = ArmsLevelUp::Instance();
    return station ? station->upgrade.Get() : nullptr;
}
