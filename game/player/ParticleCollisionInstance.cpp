/*
 * Ends a bullet's flight: the struck object's name picks who takes the hit, a character through
 * its Ordinary or the hero through Die, and then the bullet is returned to the pool. NeedLevelTip
 * is the side path for a gun of the wrong level: it replays the HUD tip with a picture and a text
 * in the current language.
 */
#include "game/player/ParticleCollisionInstance.h"

#include "game/core/Localization.h"
#include "game/core/ObjectPool.h"
#include "game/core/Save.h"
#include "game/hud/UIManager.h"
#include "game/player/Ordinary.h"
#include "game/player/PlayerManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

void Hit(GameObject& character) {
    if (Ordinary* ordinary = character.GetComponent<Ordinary>()) ordinary->Tap();
}

}  // namespace

const char* ParticleCollisionInstance::NeedLevelText(Language language) {
    switch (language) {
    case Language::CN: return "需要等级3";
    case Language::EN: return "NEED LV3";
    case Language::TW: return "需要等級3";
    }
    return nullptr;
}

void ParticleCollisionInstance::OnParticleCollision(GameObject* other) {
    if (!other) return;
    if (other->name == "Alien") {
        Hit(*other);
    } else if (other->name == "Alien-6") {
        const Save* save = Save::Instance(world());
        if (save && save->gunLevel == alienLevel) Hit(*other);
        else NeedLevelTip();
    } else if (other->name == "Player") {
        const Transform* muzzle = transform()->parent();
        const bool boss = muzzle && muzzle->gameObject()->name == "boss";
        // Die takes the number of hits a full bar lasts, so the larger number belongs to the
        // weaker bullet.
        if (PlayerManager* hero = PlayerManager::Instance(world())) hero->Die(boss ? bossHits : hits);
    }
    ObjectPool::Instance(world()).UnSpawn(gameObject());
}

void ParticleCollisionInstance::NeedLevelTip() {
    UIManager* ui = UIManager::Instance(world());
    if (!ui) return;
    if (ui->eff) ui->eff->SetActive(true);
    ui->localMoveText.Restart();
    ui->faceText.Restart();
    if (ui->armsLevelImg) ui->armsLevelImg->gameObject()->SetActive(true);
    ui->faceImage.Restart();
    // Level 3 is entry 2, so the list needs at least three pictures; with fewer, the image keeps
    // its sprite.
    if (ui->armsLevelImg && ui->gunSp.size() >= size_t(alienLevel)) {
        ui->armsLevelImg->sprite = ui->gunSp[alienLevel - 1];
        ui->armsLevelImg->SetNativeSize();
    }
    const Localization* localization = Localization::Instance(world());
    const char* tip = NeedLevelText(localization ? localization->languageIsChinese : Language::EN);
    if (ui->text && tip) ui->text->text = tip;
}
