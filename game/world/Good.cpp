/*
 * Turns hits into payouts and, at the last one, into a broken node. Tap only starts the squash;
 * HitStep at its end counts the hit, refreshes the hit limit, pays through Effect and then may
 * call Break. That order matters, because Effect reads tapNum and total, which Break sets back to
 * zero for the next life. Break hands over to the wreck, whose Bed later shows the node and
 * enables its collider again.
 */
#include "game/world/Good.h"

#include "game/core/Amount.h"
#include "game/core/GameModel.h"
#include "game/core/Keys.h"
#include "game/core/ObjectPool.h"
#include "game/core/Save.h"
#include "game/hud/UIManager.h"
#include "game/world/Hero.h"
#include "game/world/PayoutEvent.h"
#include "game/world/Up.h"
#include "platform/physics/MeshCollider.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

void Good::Start() { _meshCollider = GetComponent<MeshCollider>(); }

int Good::CountFor(int armsLevel, int current) {
    switch (armsLevel) {
    case 1:
    case 2: return 5;
    case 3: return 4;
    case 4:
    case 5: return 3;
    // Other levels keep the count in force. If that is still the initial 0, the first hit pays
    // everything and breaks the node.
    default: return current;
    }
}

void Good::Tap() {
    if (eff) eff->SetActive(false);
    if (car) car->SetActive(true);
    Random& random = world().random;
    const float x = random.Range(0.5f, 1.0f);
    const float y = random.Range(0.5f, 1.0f);
    const float z = random.Range(0.5f, 1.0f);
    Tweens::Scale(transform(), Vector3(x, y, z), 0.2f).SetEase(Ease::Linear).OnComplete(this, &Good::HitStep);
}

void Good::HitStep() {
    // Every squash still running goes back too, so a hit that lands during a squash is lost.
    Tweens::Rewind(transform());
    ++tapNum;
    // Read anew on every hit, so a weapon upgrade takes effect in mid-life. With modelValue 100,
    // two hits at level 2 pay 20 each; after a change to level 4 the third hit is the last and
    // pays 60.
    if (const Save* save = Save::Instance(world())) count = CountFor(save->armsLevel, count);
    Effect();
    if (tapNum < count) return;
    Break();
}

void Good::Break() {
    if (car) car->SetActive(false);
    world().Get<GameModel>().RaiseDailyCount(0);   // "Object"
    tapNum = 0;
    total = 0;
    money = 0;
    world().log.Info("已损坏");
    Tweens::Scale(transform(), Vector3(0), 0.3f).SetEase(Ease::Linear).OnComplete(this, [this] {
        if (bad) bad->SetActive(true);
        gameObject()->SetActive(false);
    });
    // Out of reach during the shrink already.
    if (_meshCollider) _meshCollider->SetEnabled(false);
    Hero* hero = GameModel::Provided<Hero>(world());
    // A fallen hero keeps its current animation code.
    if (hero && !hero->IsDown()) hero->SwitchAnim(0);
}

// The pieces and the value label need the HUD; the gain does not.
void Good::Effect() {
    UIManager* ui = UIManager::Instance(world());
    value = nullptr;
    if (ui) {
        const std::string name(ResourceName(resourceType));
        const Vector3 at = transform()->localPosition();
        ObjectPool& pool = ObjectPool::Instance(world());
        pool.Spawn(name, cube, at, ui->resourceParent);
        Transform* label = pool.Spawn("Value", ui->textValue, at + Vector3(0, 3, 0), ui->valueParent);
        value = label ? label->gameObject() : nullptr;
    }

    const PayoutEvent* events = GameModel::Provided<PayoutEvent>(world());
    const bool isDouble = events && events->IsDouble();
    const int factor = isDouble ? 2 : 1;
    int64_t payout;
    // Since tapNum is at least 1 here, this branch means a count of 2 or more, so the division is
    // never by zero. For 100 and a count of 3 the hits pay 33, 33 and 34, the last taking up the
    // rounding.
    if (tapNum < count) {
        const int share = modelValue / count;
        total = Amount::Add(total, share);
        payout = int64_t(share) * factor;
    } else {
        // The total is kept undoubled, so a doubling that starts or stops in mid-life changes only
        // the hits it covers.
        payout = (int64_t(modelValue) - total) * factor;
    }
    money = Amount::Saturate(payout);

    if (Up* up = ui && value ? value->GetComponent<Up>() : nullptr) {
        if (up->text) up->text->text = "+" + std::to_string(money);
        const int picture = int(resourceType);
        if (up->money && picture >= 0 && picture < int(ui->resourceSp.size())) {
            up->money->sprite = ui->resourceSp[size_t(picture)];
            up->money->SetNativeSize();
        }
    }

    if (ui) {
        const UIManager::ResourceRow row = ui->Row(resourceType);
        ui->AddGoldCoinNum(row.text, row.gold, row.coinNum, money);
        return;
    }
    const std::string_view key = ResourceName(resourceType);
    if (!key.empty()) world().Get<GameModel>().AddAmount(key, GameModel::Amount(world(), key), money);
}
