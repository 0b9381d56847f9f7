/*
 * Plays a pickup's short life: it rises while turning, flies to the hero while shrinking, then
 * equips the hero and brings the station pad back. Each stage starts from the completion of one
 * tween in the stage before.
 */
#include "game/economy/WeaponPickup.h"

#include "game/core/AudioManager.h"
#include "game/player/PlayerManager.h"
#include "platform/tween/Tween.h"

namespace {

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(name);
}

}  // namespace

void WeaponPickup::Start() {
    PlaySound("Show");
    Tweens::MoveY(transform(), riseHeight, 1).SetLink(this);
    // This turn, not the rise, leads on to Fly, so its length sets when the flight begins.
    Tweens::RotateAdd(transform(), Vector3(360, 0, 0), 1).OnComplete(this, &WeaponPickup::Fly);
}

void WeaponPickup::Fly() {
    Tweens::RotateAdd(transform(), Vector3(360, 0, 0), 0.5f).SetLink(this);
    const PlayerManager* hero = PlayerManager::Instance();
    // Where the aim point is now; the hero may walk on while it flies.
    if (hero && hero->target) Tweens::Move(transform(), hero->target->transform()->position(), 0.5f).SetLink(this);
    // Runs even without a hero or aim point, so Land still comes and the pad still returns.
    Tweens::Scale(transform(), Vector3(0), 0.5f).OnComplete(this, &WeaponPickup::Land);
}

void WeaponPickup::Land() {
    PlaySound("LevelUp");
    gameObject()->SetActive(false);
    if (PlayerManager* hero = PlayerManager::Instance()) Equip(*hero, SavedLevel());
    if (GameObject* pad = StationPad()) {
        pad->SetActive(true);
        Tweens::Scale(pad->transform(), Vector3(padScale), 1);
    }
}
