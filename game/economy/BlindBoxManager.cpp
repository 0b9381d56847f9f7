/*
 * Runs a blind box from offer to payout. Filling a dialog binds its buttons to this component and
 * remembers the pad in purchaseBox or resultBox; a press then acts on the remembered pad. Buying
 * charges the price, closes the purchase dialog and has the pad open the result, whose filling
 * makes the draw. That draw waits in drawn until it is taken, or until an ad's reward drops it and
 * opens another after a delay.
 */
#include "game/economy/BlindBoxManager.h"

#include "game/ads/AdMiddleware.h"
#include "game/core/AudioManager.h"
#include "game/core/GameModel.h"
#include "game/economy/BlindBoxControl.h"
#include "game/hud/UIManager.h"
#include "platform/ui/All.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr int blindBoxRow = 2, advertiseRow = 3;  // rows of the daily missions

// Null when the root, the path or the component is absent, so callers test one pointer and skip
// missing parts of a dialog.
template <class T>
T* At(Transform* root, const char* path) {
    Transform* found = root ? root->Find(path) : nullptr;
    return found ? found->gameObject()->GetComponent<T>() : nullptr;
}

void SetText(Transform* root, const char* path, const std::string& value) {
    if (Text* text = At<Text>(root, path)) text->text = value;
}

// An index outside the resources selects no picture: the one there stays.
void SetPicture(const World& world, Transform* root, const char* path, int index) {
    const UIManager* ui = UIManager::Instance(world);
    Image* image = At<Image>(root, path);
    if (!ui || !image || index < 0 || index >= int(ui->goldImage.size())) return;
    image->sprite = ui->goldImage[size_t(index)];
    image->SetNativeSize();
}

void PlaySound(const World& world, const char* name) {
    if (AudioManager* audio = AudioManager::Instance(world)) audio->PlaySound(name);
}

// Without a UI or a box the row holds 0 and an empty gold, which callers test before they charge
// or pay.
UIManager::ResourceRow RowOf(const World& world, const BlindBoxControl* box) {
    const UIManager* ui = UIManager::Instance(world);
    if (!ui || !box) return {nullptr, {}, 0, nullptr, nullptr};
    return ui->Row(ResourceType(box->blindBoxIndex));
}

}  // namespace

void BlindBoxManager::Awake() {
    Singleton::Awake();
    // A duplicate's base Awake returns here with its object only marked for removal; without this
    // check it would take over the dialogs and the ad reward.
    if (Instance(world()) != this) return;
    world().Get<GameModel>().Provide<BlindBoxDialogs>(*this, *this);
    world().Get<GameModel>().SetReward(int(AdType::BlindBox), BoundCall<>::Of(this, &BlindBoxManager::RestartBlindBoxAd));
}

// The dialogs' buttons are bound again at every opening: each keeps room for its one action, so
// that no opening allocates.
void BlindBoxManager::Start() {
    const UIManager* ui = UIManager::Instance(world());
    if (!ui) return;
    GameObject* purchaseDialog = ui->blindBox.Get();
    GameObject* resultDialog = ui->blindBoxResult.Get();
    Transform* purchase = purchaseDialog ? purchaseDialog->transform() : nullptr;
    Transform* result = resultDialog ? resultDialog->transform() : nullptr;
    for (Button* button : {At<Button>(purchase, "Yes"), At<Button>(result, "NoThanks"), At<Button>(result, "Yes")})
        if (button) button->onClick.Reserve(1);
}

// ---- the purchase dialog

void BlindBoxManager::InitBlindBoxDialogData(BlindBoxControl* box, GameObject* dialog) {
    if (!box || !dialog) return;
    Transform* t = dialog->transform();
    const std::string price = std::to_string(box->Cost());
    SetText(t, "Message/Content/Money", price);
    SetText(t, "Yes/Text", price);
    SetPicture(world(), t, "Message/Content/Image", box->blindBoxIndex);
    SetPicture(world(), t, "Yes/Image", box->blindBoxIndex);
    // Holding exactly the price is enough: with a price of 100, 100 enables the button, while 99
    // turns the label red and disables it.
    const bool affordable = RowOf(world(), box).coinNum >= box->Cost();
    if (Text* label = At<Text>(t, "Yes/Text")) label->color = affordable ? Color(1, 1, 1, 1) : Color(1, 0, 0, 1);
    if (Button* yes = At<Button>(t, "Yes")) {
        yes->interactable = affordable;
        // The same button is filled again at each opening, so without the removal one press would
        // run BuyClick once per earlier opening.
        yes->onClick.RemoveAllListeners();
        yes->onClick.AddListener(this, &BlindBoxManager::BuyClick);
    }
    purchaseBox = box;
}

void BlindBoxManager::BuyClick() {
    BlindBoxControl* box = purchaseBox.Get();
    // Cleared before buying, not after: when funds fall short, OpenBlindBox refills the dialog and
    // sets purchaseBox again, and a later clear would lose it.
    purchaseBox = nullptr;
    if (box) OpenBlindBox(box);
}

void BlindBoxManager::PadLeft(BlindBoxControl* box) {
    // Compared first, because the hero may already stand on another pad whose offer has replaced
    // this one and must stay.
    if (purchaseBox.Get() == box) purchaseBox = nullptr;
}

void BlindBoxManager::OpenBlindBox(BlindBoxControl* box) {
    UIManager* ui = UIManager::Instance(world());
    if (!box || !ui) return;
    const UIManager::ResourceRow row = RowOf(world(), box);
    // What is held now decides, not what was held when the dialog opened.
    if (row.coinNum < box->Cost()) {
        // Refilling shows the price in red and disables Yes; nothing is charged and the dialog
        // stays open.
        InitBlindBoxDialogData(box, ui->blindBox);
        return;
    }
    // Charged before the result opens, so the draw is shown only after the price has been passed
    // on as a negative gain.
    if (!row.gold.empty()) ui->AddGoldCoinNum(row.text, row.gold, row.coinNum, -box->Cost());
    ui->HideBlindBoxDialog();
    box->BlindBoxOpen();
    world().Get<GameModel>().RaiseDailyCount(blindBoxRow);
}

// ---- the result dialog

void BlindBoxManager::InitBlindBoxResultDialogData(BlindBoxControl* box, GameObject* dialog) {
    if (!box || !dialog) return;
    // Null if the path is missing; the helpers below accept that and leave the labels and pictures
    // unset.
    Transform* content = dialog->transform()->Find("MessageContent/Content");
    SetPicture(world(), content, "Money/Image", box->blindBoxIndex);
    SetPicture(world(), content, "AddMoney/Image", box->blindBoxIndex);
    SetText(content, "Money", "$" + std::to_string(box->Cost()));
    // Kept in the field, since TakeClick pays this number and it must equal the one on the label.
    drawn = RandomBlindBoxResult(box);
    SetText(content, "AddMoney", "$" + std::to_string(drawn));
    Transform* t = dialog->transform();
    if (Button* noThanks = At<Button>(t, "NoThanks")) {
        noThanks->onClick.RemoveAllListeners();
        noThanks->onClick.AddListener(this, &BlindBoxManager::TakeClick);
    }
    if (Button* yes = At<Button>(t, "Yes")) {
        yes->onClick.RemoveAllListeners();
        yes->onClick.AddListener(this, &BlindBoxManager::AgainClick);
    }
    resultBox = box;
}

int BlindBoxManager::RandomBlindBoxResult(const BlindBoxControl* box) {
    const int cost = box ? box->Cost() : 0;
    // Twice a price above half the int range is held at the largest int.
    const int64_t twice = std::min<int64_t>(int64_t(cost) * 2, std::numeric_limits<int>::max());
    // The upper bound is left out and the half rounds down: a price of 101 draws from 101 - 50 =
    // 51 to 201, and a price of 1 always draws 1.
    return world().random.Range(cost - cost / 2, int(twice));
}

void BlindBoxManager::TakeClick() {
    BlindBoxControl* box = resultBox.Get();
    // Forgotten before paying, so a second press during the closing animation pays nothing.
    resultBox = nullptr;
    if (box) ReceiveBlindBoxReward(box, drawn);
}

void BlindBoxManager::ReceiveBlindBoxReward(BlindBoxControl* box, int result) {
    PlaySound(world(), "Click");
    UIManager* ui = UIManager::Instance(world());
    if (!ui) return;
    ui->HideBlindBoxResultDialog();
    const UIManager::ResourceRow row = RowOf(world(), box);
    // The amount held is read at this moment, not at the draw, and goes with the gain to
    // CoinMoveAnim; this method changes no balance itself.
    if (!row.gold.empty()) ui->CoinMoveAnim(Vector2(0), row.gold, result, row.coinNum, row.text, row.prefab, row.icon, nullptr);
}

// Not spent by the press: an ad closed early leaves the dialog and its draw for another try.
void BlindBoxManager::AgainClick() {
    if (BlindBoxControl* box = resultBox.Get()) RestartBlindBox(box);
}

void BlindBoxManager::RestartBlindBox(BlindBoxControl* box) {
    PlaySound(world(), "Click");
    // Stored before the ad is requested, because the reward calls RestartBlindBoxAd without saying
    // which pad asked.
    chooseBlindBox = box;
    if (AdMiddleware* ads = AdMiddleware::_adMiddleware(world())) ads->ShowRewardAd(AdType::BlindBox);
}

void BlindBoxManager::RestartBlindBoxAd() {
    world().Get<GameModel>().RaiseDailyCount(advertiseRow);
    RestartBlindBoxCallback();
}

void BlindBoxManager::RestartBlindBoxCallback() {
    // From here the old draw can no longer be taken, so a press on NoThanks while the dialog
    // closes cannot pay it besides the fresh one.
    resultBox = nullptr;
    // The show and hide toggle: a result dialog already closed must not be opened here.
    UIManager* ui = UIManager::Instance(world());
    if (ui && ui->blindBoxResult && ui->blindBoxResult->activeInHierarchy()) ui->HideBlindBoxResultDialog();
    if (BlindBoxControl* box = chooseBlindBox.Get()) box->ResetBox();
    Invoke(&BlindBoxManager::Open, freshDrawDelay);
}

void BlindBoxManager::Open() {
    // Looked up again because the pad may have been destroyed during the delay; then no dialog
    // opens.
    if (BlindBoxControl* box = chooseBlindBox.Get()) box->BlindBoxOpen();
}
