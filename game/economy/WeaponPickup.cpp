/*
 * Plays a weapon's flight from its station to the hero and then equips it. The stages are chained
 * by tween completions: Start's turn ends in Fly, Fly's shrink ends in Land, and Land equips the
 * hero and restores the pad. The subclass's Line decides which model, pose, glow and station are
 * used.
 */
#include "game/economy/WeaponPickup.h"

#include "game/core/AudioManager.h"
#include "game/core/Save.h"
#include "game/economy/PayStation.h"
#include "game/economy/WeaponLine.h"
#include "game/player/PlayerManager.h"
#include "platform/tween/Tween.h"

namespace {

void PlaySound(const World& world, const char* name) {
    if (AudioManager* audio = AudioManager::Instance(world)) audio->PlaySound(name);
}

}  // namespace

void WeaponPickup::Start() {
    PlaySound(world(), "Show");
    Tweens::MoveY(transform(), riseHeight, 1).SetLink(this);
    // The rise and this turn both last 1 s, so Fly begins as the pickup reaches its height.
    Tweens::RotateAdd(transform(), Vector3(360, 0, 0), 1).OnComplete(this, &WeaponPickup::Fly);
}

void WeaponPickup::Fly() {
    Tweens::RotateAdd(transform(), Vector3(360, 0, 0), 0.5f).SetLink(this);
    const PlayerManager* hero = PlayerManager::Instance(world());
    // Where the aim point is now; the hero may walk on while it flies.
    if (hero && hero->target) Tweens::Move(transform(), hero->target->transform()->position(), 0.5f).SetLink(this);
    // Landing hangs on the shrink, not on the move, so it still happens when there is no hero to
    // fly to.
    Tweens::Scale(transform(), Vector3(0), 0.5f).OnComplete(this, &WeaponPickup::Land);
}

void WeaponPickup::Land() {
    PlaySound(world(), "LevelUp");
    gameObject()->SetActive(false);
    Equip();
    const PayStation* station = Line().station(world());
    if (GameObject* pad = station ? station->upgrade.Get() : nullptr) {
        pad->SetActive(true);
        Tweens::Scale(pad->transform(), Vector3(padScale), 1);
    }
}

void WeaponPickup::Equip() const {
    PlayerManager* hero = PlayerManager::Instance(world());
    if (!hero) return;
    const WeaponLine::Worn& worn = Line().worn;
    const Save* save = Save::Instance(world());
    // The station saves the new level before it activates the pickup, so this is already the level
    // just bought.
    const int level = save ? save->*Line().stored.level : 1;
    const std::vector<Ref<GameObject>>& models = hero->*worn.models;
    if (level >= 1 && level <= int(models.size()) && models[size_t(level - 1)]) models[size_t(level - 1)]->SetActive(true);
    hero->SwitchAnim(worn.pose);
    if (GameObject* glow = (hero->*worn.glow).Get()) glow->SetActive(true);
}
