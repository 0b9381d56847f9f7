/*
 * Runs the beating cycle: Tap counts hits and spawns a floating label, the last hit enters
 * KnockDown, and that schedules ValueText for the payout and Resurrection to undo the fall. isDown
 * closes Tap in between, so one knock-down pays once. For police the same span is mirrored in the
 * police part's isDie. The gain goes to the HUD together with the counter, its key and the saved
 * amount; Save is only read here.
 */
#include "game/player/Ordinary.h"

#include "game/core/Amount.h"
#include "game/core/ObjectPool.h"
#include "game/core/GameModel.h"
#include "game/core/Save.h"
#include "game/hud/UIManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PoliceManager.h"
#include "game/world/PayoutEvent.h"
#include "game/world/Up.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace {

void SetActive(GameObject* go, bool value) {
    if (go) go->SetActive(value);
}

Up* LabelOf(Transform* spawned) { return spawned ? spawned->GetComponent<Up>() : nullptr; }

}  // namespace

void Ordinary::Start() {
    anim = GetComponent<Animator>();
    _capsuleCollider = GetComponent<CapsuleCollider>();
}

void Ordinary::SwitchAnim(int code) {
    if (anim) anim->SetInteger("Ordinary", code);
    // A police out of the updates writes its aim again at its next one.
    if (PoliceManager* police = Police()) police->WakeUp();
}

void Ordinary::Recover() { SwitchAnim(0); }

// policeManager decides whether there is a police part at all; when it is set, a component on this
// same object is preferred to the one it refers to.
PoliceManager* Ordinary::Police() const {
    if (!policeManager) return nullptr;
    if (PoliceManager* own = GetComponent<PoliceManager>()) return own;
    return policeManager.Get();
}

void Ordinary::Tap() {
    // A blow aimed from a search made before the knock-down may still arrive: while down the
    // character is out of the fight, and a hit would replay the hit clip over the fallen body.
    if (isDown) return;
    SetActive(blood, true);
    SwitchAnim(1);
    ++tapNum;
    // With hitLoss 0.4 the bar goes from 1 to 0.6 to 0.2; the third hit brings tapNum to 3, and
    // KnockDown sets the fill to exactly 0.
    if (bloodBar) bloodBar->SetFillAmount(bloodBar->fillAmount() - hitLoss);

    Up* label = nullptr;
    if (UIManager* ui = UIManager::Instance(world()))
        label = LabelOf(ObjectPool::Instance(world()).Spawn("Blood", ui->textValue,
                                                     transform()->localPosition() + Vector3(0, labelHeight, 0),
                                                     ui->valueParent));
    if (tapNum >= hitsToKnockDown) KnockDown();
    // Hit and payout labels come from the same textValue template; a hit pays nothing, so its
    // money icon is hidden.
    if (label && label->money) label->money->gameObject()->SetActive(false);
}

void Ordinary::KnockDown() {
    isDown = true;
    if (bloodBar) bloodBar->SetFillAmount(0);
    tapNum = 0;
    SwitchAnim(2);
    SetActive(eff, true);
    if (_capsuleCollider) _capsuleCollider->SetEnabled(false);
    // A hero that is down keeps its own code 5; only a standing one is sent back to code 0.
    if (PlayerManager* hero = PlayerManager::Instance(world()); hero && !hero->isDie) hero->SwitchAnim(0);
    SetActive(blood, false);
    if (PoliceManager* police = Police()) police->isDie = true;
    Invoke(&Ordinary::ValueText, payoutDelay);
    Invoke(&Ordinary::Resurrection, standUpDelay);
}

void Ordinary::ValueText() {
    UIManager* ui = UIManager::Instance(world());
    if (!ui) return;
    ObjectPool& pool = ObjectPool::Instance(world());
    const Vector3 at = transform()->localPosition();
    pool.Spawn(std::string(ResourceName(resourceType)), cube, at, ui->resourceParent);
    Up* label = LabelOf(pool.Spawn("Value", ui->textValue, at + Vector3(0, labelHeight, 0), ui->valueParent));

    // Whether the event runs now, not at the knock-down, decides the doubling.
    const PayoutEvent* events = GameModel::Provided<PayoutEvent>(world());
    // The product is made in 64 bits: 1 << 30 doubled is 2147483648, one more than a 32-bit int
    // can hold. It must be stored before pay runs, since pay reads value.
    value = events && events->IsDouble() ? Amount::Saturate(int64_t(modelValue) * 2) : modelValue;
    if (label && label->text) label->text->text = "+" + std::to_string(value);

    Image* icon = label ? label->money.Get() : nullptr;
    const Save* save = Save::Instance(world());
    auto pay = [&](size_t picture, Text* counter, std::string_view key, int current) {
        if (icon && picture < ui->resourceSp.size()) icon->sprite = ui->resourceSp[picture];
        ui->AddGoldCoinNum(counter, key, current, value);
    };
    switch (resourceType) {
    case ResourceType::Money: pay(0, ui->moneyText, ResourceName(resourceType), save ? save->money : 0); break;
    case ResourceType::Gear: pay(4, ui->gearText, ResourceName(resourceType), save ? save->gear : 0); break;
    default: break;   // the ores and energy drop their cube and label but pay nothing
    }
    // Comes after pay, because the size is taken from the sprite just set.
    if (icon) icon->SetNativeSize();
}

void Ordinary::Resurrection() {
    isDown = false;
    SetActive(eff, false);
    if (PoliceManager* police = Police()) police->isDie = false;
    if (bloodBar) bloodBar->SetFillAmount(1);
    SwitchAnim(0);
    if (_capsuleCollider) _capsuleCollider->SetEnabled(true);
}
