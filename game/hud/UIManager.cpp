/*
 * Drives the HUD: resource counters, weapon badges, flying coins and the panels with their shared
 * backdrop. Start registers for model changes, builds the panel tweens once and opens the story
 * panel; later calls just restart those tweens. Counters are refreshed both by AddGoldCoinNum and
 * by the model's change notices, so amounts changed elsewhere show up too. Panels are opened and
 * closed by toggles that look at whether the panel is active, and a closing panel stays active
 * until its tween ends.
 */
#include "game/hud/UIManager.h"

#include "game/core/Amount.h"
#include "game/core/AudioManager.h"
#include "game/core/GameModel.h"
#include "game/core/ObjectPool.h"
#include "game/core/Save.h"
#include "game/hud/BlindBoxDialogs.h"
#include "game/hud/PlotListener.h"
#include "platform/camera/FollowCamera.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RaycastHole.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

#include <string>

namespace {

// Null-safe: a scene may leave an optional reference empty.
void SetActive(GameObject* go, bool value) {
    if (go) go->SetActive(value);
}

bool ActiveInScene(GameObject* go) { return go && go->activeInHierarchy(); }

Transform* TransformOf(GameObject* go) { return go ? go->transform() : nullptr; }

void PlaySound(const World& world, const char* name) {
    if (AudioManager* audio = AudioManager::Instance(world)) audio->PlaySound(name);
}

void ShowPicture(Image* image, const std::vector<std::string>& pictures, int index) {
    if (!image || index < 0 || index >= int(pictures.size())) return;
    image->sprite = pictures[size_t(index)];
    image->SetNativeSize();
}

// Stored: built once and replayed; real time, so panels move while the game is paused.
Tween& Stored(Tween& tween) { return tween.SetStored().SetRealTime().Pause(); }

}  // namespace

void UIManager::Start() {
    world().Get<GameModel>().Listen(GameModel::Listener::Of(this, &UIManager::Changed));
    Save* save = Save::Instance(world());
    if (save && save->missionNum == 4) SetActive(task, false);
    for (const Ref<GameObject>& group : resource) SetActive(group, true);
    ShowBadges();
    // Must precede the restart of plotOpenTween below, which is only built here.
    BuildTweens();
    if (save) {
        RefreshGoldCoinNum(moneyText, save->money);
        RefreshGoldCoinNum(energyText, save->energy);
        RefreshGoldCoinNum(yellowOreText, save->yellowOre);
        RefreshGoldCoinNum(redOreText, save->redOre);
        RefreshGoldCoinNum(gearText, save->gear);
    }
    plotOpenTween.Restart();
    // The camera follows nobody while the story panel is up; Plot gives it the player once the
    // fly-over is done.
    if (playerCamera) playerCamera->ClearTarget();
}

void UIManager::ShowBadges() {
    const Save* save = Save::Instance(world());
    if (!save) return;
    // Levels count from 1 and pictures from 0, hence the - 1 for the picture alone.
    if (armsLevel) armsLevel->text = "LV" + std::to_string(save->armsLevel);
    ShowPicture(arms, armsSp, save->armsLevel - 1);
    if (gunLevel) gunLevel->text = "LV" + std::to_string(save->gunLevel);
    ShowPicture(gun, gunSp, save->gunLevel - 1);
}

// In the order of the HUD's table; each closing tween hides its object when it completes.
void UIManager::BuildTweens() {
    const Ref<GameObject> hintPicture = armsLevelImg ? armsLevelImg->gameObject() : nullptr;
    const Ref<GameObject> backdrop = panel ? panel->gameObject() : nullptr;
    // The completion callback holds its own reference to the target, because these local variables
    // are gone by the time a tween ends.
    auto hideOnComplete = [](Tween& tween, Ref<GameObject> target) {
        tween.OnComplete([target] { SetActive(target, false); });
    };
    auto opening = [](Tween& tween, GameObject* target) {
        tween = Tweens::Scale(TransformOf(target), Vector3(1), 0.5f).SetEase(Ease::OutBack);
        Stored(tween);
    };
    auto closing = [&](Tween& tween, GameObject* target) {
        tween = Tweens::Scale(TransformOf(target), Vector3(0), 0.5f).SetEase(Ease::InBack);
        hideOnComplete(tween, target);
        Stored(tween);
    };

    if (text) Stored(localMoveText = Tweens::MoveLocalY(text->transform(), 180, 3));
    if (text) Stored(faceText = UiTweens::Fade(text, 0, 3));
    if (armsLevelImg) {
        faceImage = UiTweens::Fade(armsLevelImg, 0, 3);
        hideOnComplete(faceImage, hintPicture);
        Stored(faceImage);
    }
    // The dimming is separate from the panels' own tweens, since one backdrop serves several
    // panels.
    if (panel) {
        Stored(panelOpenTween = UiTweens::Fade(panel, panelDim, 0.5f));
        panelCloseTween = UiTweens::Fade(panel, 0, 0.5f);
        hideOnComplete(panelCloseTween, backdrop);
        Stored(panelCloseTween);
    }
    opening(setOpenTween, set);
    closing(setCloseTween, set);
    opening(plotOpenTween, plot);
    closing(plotCloseTween, plot);
    opening(signOpenTween, sign);
    closing(signCloseTween, sign);
    opening(missionOpenTween, mission);
    closing(missionCloseTween, mission);
    opening(blindBoxOpenTween, blindBox);
    closing(blindBoxCloseTween, blindBox);
    opening(blindBoxResultOpenTween, blindBoxResult);
    closing(blindBoxResultCloseTween, blindBoxResult);
}

// The caller passes the amount it knows as coinNum, and the counter shows the total the model
// returns. A negative add is a spend, as when a pay station takes a step.
void UIManager::AddGoldCoinNum(Text* counter, std::string_view gold, int coinNum, int add) {
    goldCoinNum = world().Get<GameModel>().AddAmount(gold, coinNum, add);
    RefreshGoldCoinNum(counter, goldCoinNum);
}

void UIManager::RefreshGoldCoinNum(Text* counter, int amount) {
    if (counter) counter->text = std::to_string(amount);
}

void UIManager::CoinMoveAnim(const Vector2& showPos, std::string_view gold, int addNum, int coinNum, Text* counter,
                             GameObject* prefab, GameObject* icon, Transform* parent) {
    // The whole gain is booked before an icon moves; the flight is only for show, so cutting it
    // short loses nothing.
    AddGoldCoinNum(counter, gold, coinNum, addNum);
    const std::string key(gold);
    Transform* container = parent ? parent : coinAnimParent.Get();
    for (int i = 0; i < coinIcons; ++i) {
        Transform* fly = ObjectPool::Instance(world()).Spawn(key, prefab, Vector3(showPos, 0), container);
        if (!fly) continue;
        fly->SetLocalScale(Vector3(1));
        Random& random = world().random;
        // Distance and sign are drawn separately, so an icon is pushed at least 30 along both axes
        // and none stays at the start point.
        const int a = random.Range(30, 80);
        const int sx = random.Range(0, 2) == 0 ? -1 : 1;
        const int b = random.Range(30, 80);
        const int sy = random.Range(0, 2) == 0 ? -1 : 1;
        const Vector3 scatter(float(a * sx), float(b * sy), 0);
        const Ref<GameObject> target = icon;
        Tweens::MoveLocal(fly, scatter, 0.25f).SetRelative().OnComplete(this, [this, fly, i, target] {
            FlyIcon(fly, i, target);
        });
    }
}

// The target's place is read when the scatter ends, not when the gain was asked.
void UIManager::FlyIcon(Transform* fly, int index, GameObject* icon) {
    // Without a target the icon stays where it scattered to, and still goes back to the pool after
    // the same time.
    const Vector3 to = icon ? icon->transform()->position() : fly->position();
    const Ref<GameObject> flying = fly->gameObject();
    // The delay grows with the index so the icons arrive one after another: icon 0 waits 0.25 s,
    // icon 3 waits 0.4 s.
    Tweens::Move(fly, to, 0.4f).SetDelay(0.25f + 0.05f * float(index)).SetLink(this).OnComplete([&home = world(), flying, index] {
        ObjectPool::Instance(home).UnSpawn(flying);
        // Every second icon makes the sound, starting with the first.
        if (index % 2 == 0) PlaySound(home, "Energy");
    });
}

// Gathers what a gain or spend needs: counter, key, present amount, prefab and icon. An unlisted
// type gives an empty row, so callers must expect a null counter.
UIManager::ResourceRow UIManager::Row(ResourceType type) const {
    const std::string_view key = ResourceName(type);
    const int amount = key.empty() ? 0 : GameModel::Amount(world(), key);
    switch (type) {
    case ResourceType::Money: return {moneyText, key, amount, moneyPrefab, moneyIcon};
    case ResourceType::Energy: return {energyText, key, amount, energyPrefab, energyIcon};
    case ResourceType::YellowOre: return {yellowOreText, key, amount, yellowOrePrefab, yellowOreIcon};
    case ResourceType::RedOre: return {redOreText, key, amount, redOrePrefab, redOreIcon};
    case ResourceType::Gear: return {gearText, key, amount, gearPrefab, gearIcon};
    }
    return {nullptr, {}, 0, nullptr, nullptr};
}

// Finds the counter by comparing resource names; a key that is no resource gives null, which
// RefreshGoldCoinNum ignores.
Text* UIManager::Counter(std::string_view key) const {
    for (int type = 0; type < resourceTypeCount; ++type)
        if (ResourceName(ResourceType(type)) == key) return Row(ResourceType(type)).text;
    return nullptr;
}

// The counters follow their amounts, and the task marker lights when a mission can be claimed,
// whoever made the change.
void UIManager::Changed(GameChange what, std::string_view key) {
    // The amount is read again from the model, as the notice carries only the key.
    if (what == GameChange::Amount) RefreshGoldCoinNum(Counter(key), GameModel::Amount(world(), key));
    // The marker is only ever switched on here, and only when the counter that changed belongs to
    // a claimable row.
    if (what != GameChange::DailyCount) return;
    for (int row = 0; row < int(std::size(Keys::dailyCounters)); ++row)
        if (Keys::dailyCounters[row].key == key && GameModel::Claimable(world(), row)) SetActive(taskPoint, true);
}

void UIManager::ShowBackdrop(bool joystickFree) {
    GameObject* backdrop = panel ? panel->gameObject() : nullptr;
    if (!backdrop) return;
    // Already up behind a modal dialog, it stays modal.
    if (RaycastHole* hole = backdrop->GetComponent<RaycastHole>())
        hole->SetEnabled(joystickFree && (!backdrop->activeSelf() || hole->enabled()));
    backdrop->SetActive(true);
}

void UIManager::OpenPanel(GameObject* panelObject, Tween openTween) {
    ShowBackdrop();
    panelOpenTween.Restart();
    // The panel is activated before its tween restarts, because the last closing tween left it
    // hidden at scale 0.
    SetActive(panelObject, true);
    openTween.Restart();
}

void UIManager::ClosePanel(Tween closeTween) {
    // Both tweens hide their own object at the end, so nothing is deactivated here.
    panelCloseTween.Restart();
    closeTween.Restart();
}

void UIManager::Mission() {
    PlaySound(world(), "Click");
    // A panel still closing is active, so a press then closes it again.
    if (ActiveInScene(mission)) ClosePanel(missionCloseTween);
    else OpenPanel(mission, missionOpenTween);
}

void UIManager::BlindBox() {
    GameObject* backdrop = panel ? panel->gameObject() : nullptr;
    if (ActiveInScene(blindBox)) {
        // Unlike the other panels, this one drops the backdrop at once instead of fading it, and
        // opens without the dimming tween, since the joystick stays usable behind it.
        SetActive(backdrop, false);
        blindBoxCloseTween.Restart();
    } else {
        ShowBackdrop(true);
        SetActive(blindBox, true);
        blindBoxOpenTween.Restart();
    }
}

// Same toggle as BlindBox, but with the backdrop closed to the joystick and faded out on closing.
void UIManager::BlindBoxResult() {
    if (ActiveInScene(blindBoxResult)) {
        panelCloseTween.Restart();
        blindBoxResultCloseTween.Restart();
    } else {
        ShowBackdrop();
        SetActive(blindBoxResult, true);
        blindBoxResultOpenTween.Restart();
    }
}

void UIManager::ShowBlindBoxDialog(BlindBoxControl* pad) {
    // Showing and hiding share this toggle, so the result depends on whether the dialog is active
    // at the time of the call.
    BlindBox();
    if (BlindBoxDialogs* boxes = GameModel::Provided<BlindBoxDialogs>(world())) boxes->InitBlindBoxDialogData(pad, blindBox);
}

void UIManager::HideBlindBoxDialog() { BlindBox(); }

void UIManager::ShowBlindBoxResultDialog(BlindBoxControl* pad) {
    PlaySound(world(), "Click");
    BlindBoxResult();
    if (BlindBoxDialogs* boxes = GameModel::Provided<BlindBoxDialogs>(world()))
        boxes->InitBlindBoxResultDialogData(pad, blindBoxResult);
}

void UIManager::HideBlindBoxResultDialog() { BlindBoxResult(); }

void UIManager::Plot() {
    // The fly-over starts only from an active story panel; a call after it has closed does
    // nothing.
    if (!ActiveInScene(plot)) return;
    plotCloseTween.Restart();
    if (!playerCamera) return;
    Transform* eye = playerCamera->transform();
    // Two legs of 2 s each, the second started by the end of the first. The follow target is set
    // only after both, so that following and flying do not move the camera at the same time.
    Tweens::Move(eye, Vector3(-18, 16.26f, -26.38f), 2).OnComplete(this, [this, eye] {
        Tweens::Move(eye, Vector3(22.4f, 16.26f, -40.8f), 2).OnComplete(this, [this] {
            SetActive(plots, false);
            // Checked again because four seconds have passed since the first check.
            if (playerCamera) playerCamera->SetTarget(TransformOf(player));
            SetActive(uiTip, true);
            if (PlotListener* sign = GameModel::Provided<PlotListener>(world())) sign->PlotOver();
        });
    });
}

void UIManager::Resource() {
    const Save* save = Save::Instance(world());
    if (!save) return;
    // Counts how many groups, from the front of the list, the weapon level opens: one at level 1,
    // three at level 2, four at levels 3 and 4, the whole list at level 5. Another level opens
    // none.
    int shown = 0;
    switch (save->armsLevel) {
    case 1: shown = 1; break;
    case 2: shown = 3; break;
    case 3:
    case 4: shown = 4; break;
    case 5: shown = int(resource.size()); break;
    default: break;
    }
    // Bounded by the list as well, so a scene with fewer groups than the count is fine. Groups are
    // only switched on; those beyond the count keep their state.
    for (int i = 0; i < shown && i < int(resource.size()); ++i) SetActive(resource[size_t(i)], true);
}
