/*
 * Turns contacts with a pad into dialog calls: trigger and solid contacts meet in SteppedOn and
 * SteppedOff, which ignore objects not tagged "Player".
 */
#include "game/economy/BlindBoxControl.h"

#include "game/economy/BlindBoxManager.h"
#include "game/hud/UIManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/ui/Image.h"

void BlindBoxControl::BlindBoxOpen() {
    if (UIManager* ui = UIManager::Instance(world())) ui->ShowBlindBoxResultDialog(this);
}

void BlindBoxControl::OnTriggerEnter(Collider* other) { SteppedOn(other ? other->gameObject() : nullptr); }
void BlindBoxControl::OnTriggerExit(Collider* other) { SteppedOff(other ? other->gameObject() : nullptr); }
void BlindBoxControl::OnCollisionEnter(const Collision& collision) { SteppedOn(collision.gameObject); }
void BlindBoxControl::OnCollisionExit(const Collision& collision) { SteppedOff(collision.gameObject); }

void BlindBoxControl::SteppedOn(const GameObject* other) {
    if (!other || !other->CompareTag("Player")) return;
    if (UIManager* ui = UIManager::Instance(world())) ui->ShowBlindBoxDialog(this);
}

void BlindBoxControl::SteppedOff(const GameObject* other) {
    if (!other || !other->CompareTag("Player")) return;
    // Dropped before the dialog closes, and even without a UI, so a late press on Yes finds no box
    // and buys nothing.
    if (BlindBoxManager* manager = BlindBoxManager::Instance(world())) manager->PadLeft(this);
    UIManager* ui = UIManager::Instance(world());
    if (!ui) return;
    // The backdrop vanishes at once, while the dialog is left to its closing tween, played from
    // the start.
    if (Image* backdrop = ui->panel.Get()) backdrop->gameObject()->SetActive(false);
    ui->blindBoxCloseTween.Restart();
}
