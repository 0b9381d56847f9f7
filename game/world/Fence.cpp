/*
 * Compares the saved melee level with needLevel on each hit and takes one of two paths. Refuse
 * only touches sound and HUD, so the fence can be hit again without limit. Break ends the fence's
 * use, and nothing here turns its collider or object back on. Both paths carry on without the
 * parts they don't find, such as the HUD or the hero.
 */
#include "game/world/Fence.h"

#include "game/core/AudioManager.h"
#include "game/core/Localization.h"
#include "game/core/ObjectPool.h"
#include "game/core/GameModel.h"
#include "game/core/Save.h"
#include "game/hud/UIManager.h"
#include "game/world/Hero.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

namespace {

const char* NeedLevelPrefix(Language language) {
    switch (language) {
    case Language::CN: return "需要等级";
    case Language::EN: return "NEED LV";
    case Language::TW: return "需要等級";
    }
    // A language without a prefix gives null, and Refuse then leaves the hint's text as it was.
    return nullptr;
}

void PlaySound(const World& world, const char* name) {
    if (AudioManager* audio = AudioManager::Instance(world)) audio->PlaySound(name);
}

}  // namespace

void Fence::Start() { _boxCollider = GetComponent<BoxCollider>(); }

void Fence::Tap() {
    const Save* save = Save::Instance(world());
    // Without a save the hit counts as level 1, so a fence needing 0 or 1 still breaks.
    const int level = save ? save->armsLevel : 1;
    if (level < needLevel) Refuse(level);
    else Break();
}

void Fence::Refuse(int level) {
    PlaySound(world(), "Arms");
    UIManager* ui = UIManager::Instance(world());
    if (!ui) return;
    ui->localMoveText.Restart();
    ui->faceText.Restart();
    if (ui->armsLevelImg) ui->armsLevelImg->gameObject()->SetActive(true);
    ui->faceImage.Restart();
    // The next level's picture; a fence above the top level would point past the list.
    if (ui->armsLevelImg && !ui->armsSp.empty()) {
        // Levels count from 1 and the list from 0, so the level itself is the index of the next
        // picture: level 2 picks index 2, the third. With five pictures, level 5 is held at index
        // 4.
        const int index = std::clamp(level, 0, int(ui->armsSp.size()) - 1);
        ui->armsLevelImg->sprite = ui->armsSp[size_t(index)];
        ui->armsLevelImg->SetNativeSize();
    }
    const Localization* localization = Localization::Instance(world());
    const char* prefix = NeedLevelPrefix(localization ? localization->languageIsChinese : Language::EN);
    if (ui->text && prefix) ui->text->text = prefix + std::to_string(needLevel);
}

void Fence::Break() {
    Hero* hero = GameModel::Provided<Hero>(world());
    if (GameObject* blow = hero ? hero->Blow() : nullptr) {
        Transform* fx = ObjectPool::Instance(world()).Spawn("Blow", blow, blow->transform()->position(), transform());
        if (fx) fx->SetLocalScale(Vector3(2));
    }
    PlaySound(world(), "frostimpact");
    // Off before the 0.5 s shrink starts, not when it ends.
    if (_boxCollider) _boxCollider->SetEnabled(false);
    Tweens::Scale(transform(), Vector3(0), 0.5f).OnComplete(this, [this] { gameObject()->SetActive(false); });
    if (hero) hero->SwitchAnim(0);
}
