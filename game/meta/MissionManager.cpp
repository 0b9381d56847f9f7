/*
 * Drives one daily mission row from an index taken from its object's name; the index picks the
 * row's text, goal, reward and counter. OnEnable sets the index, then Daily hands the stored count
 * to Data, which draws the progress and passes state 0 or 1 to UpdateDailyBtn; Daily adds state 2
 * for a collected row. SkipAd and GetCoin change the stores first, then redraw, and end with Task,
 * which works out the marks shared by the rows. The skip reward returns through GameModel and
 * finds its row through the button kept in DataManager.
 */
#include "game/meta/MissionManager.h"

#include "game/ads/AdMiddleware.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameModel.h"
#include "game/core/Keys.h"
#include "game/core/ResourceType.h"
#include "game/core/Save.h"
#include "game/hud/UIManager.h"
#include "game/meta/DailyCounters.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <charconv>
#include <string>

namespace {

// Type and amount are looked up with the same index, so this order must match dailyReward: the row
// named "3" has index 2 and pays dailyReward[2] in YellowOre.
constexpr ResourceType rewardOfRow[DailyCounters::rows] = {ResourceType::Money, ResourceType::Gear,
                                                           ResourceType::YellowOre, ResourceType::Energy};

void SetActive(GameObject* go, bool value) {
    if (go) go->SetActive(value);
}

void PlaySound(const World& world, const char* name) {
    if (AudioManager* audio = AudioManager::Instance(world)) audio->PlaySound(name);
}

// Points into the table itself, so use the result before the table can change; null outside it
// lets callers fall back or skip.
template <class T>
const T* Entry(const std::vector<T>& table, int i) {
    return i >= 0 && i < int(table.size()) ? &table[size_t(i)] : nullptr;
}

// The row's number; -1 for a name that is not one.
int RowNumber(const std::string& name) {
    // The whole name must be used up: "3" gives 3, while "3a" stops early and, like an empty name,
    // gives -1.
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    return error == std::errc{} && end == name.data() + name.size() ? number : -1;
}

}  // namespace

void MissionManager::OnEnable() {
    // A bad name ends as -1 - 1 = -2, which HasRow refuses, as it does the index 4 of a row named
    // "5".
    index = RowNumber(gameObject()->name) - 1;
    if (!HasRow()) {
        if (!warned) world().log.Warning("mission row '" + gameObject()->name + "' is not named 1 to 4; it stays blank");
        warned = true;
        return;
    }
    const DataManager* data = DataManager::Instance(world());
    const int* reward = data ? Entry(data->dailyReward, index) : nullptr;
    if (rewardNum && reward) rewardNum->text = "x" + std::to_string(*reward);
    Daily();
}

// Takes the goal from DataManager's table, else from Keys. The fallback indexes its array
// unchecked, so callers must have passed HasRow first.
int MissionManager::Goal() const {
    const DataManager* data = DataManager::Instance(world());
    const int* goal = data ? Entry(data->dailyGoals, index) : nullptr;
    return goal ? *goal : Keys::dailyCounters[index].goal;
}

void MissionManager::Daily() {
    if (!HasRow()) return;
    Data(DailyCounters::Count(world(), index));
    // Data leaves the controls alone for a collected row whose goal is met, so the done state has
    // to be set here.
    if (DailyCounters::Collected(world(), index)) UpdateDailyBtn(2);
}

void MissionManager::Data(int data) {
    if (!HasRow()) return;
    const DataManager* manager = DataManager::Instance(world());
    if (const std::string* task = manager ? Entry(manager->dailyTasks, index) : nullptr; task && taskText)
        taskText->text = *task;
    const int goal = Goal();
    if (progress) progress->text = std::to_string(data) + "/" + std::to_string(goal);
    // A count of 3 with goal 4 fills 0.75. A goal of 0 or less shows as full, which also avoids
    // dividing by zero.
    if (progressImg) progressImg->SetFillAmount(goal > 0 ? float(data) / float(goal) : 1.0f);
    if (data < goal) UpdateDailyBtn(0);
    else if (!DailyCounters::Collected(world(), index)) UpdateDailyBtn(1);
}

void MissionManager::UpdateDailyBtn(int state) {
    switch (state) {
    case 0:
        SetActive(skip, index != adRow);
        SetActive(get, false);
        SetActive(mask, false);
        break;
    case 1:
        SetActive(skip, false);
        SetActive(get, true);
        SetActive(mask, false);
        // Only states 1 and 2 move the row; state 0 keeps its place. When several rows can be
        // collected, the one refreshed last ends up on top.
        transform()->SetAsFirstSibling();
        break;
    case 2:
        SetActive(skip, false);
        SetActive(get, false);
        SetActive(mask, true);
        if (Transform* parent = transform()->parent()) transform()->SetSiblingIndex(parent->childCount());
        break;
    default: break;
    }
}

void MissionManager::Skip() {
    PlaySound(world(), "Click");
    // The reward finds this row again as the parent of the pressed button.
    if (DataManager* data = DataManager::Instance(world())) {
        GameObject* pressed = world().Get<EventSystem>().currentSelectedGameObject();
        // Must be stored before the ad is asked for, since PressedRow starts from it. With nothing
        // selected, this row's own skip button stands in and leads to the same row.
        data->button = pressed ? pressed->transform() : (skip ? skip->transform() : nullptr);
    }
    world().Get<GameModel>().SetReward(int(AdType::Skip), BoundCall<>::Of(this, &MissionManager::SkipPressedRow));
    if (AdMiddleware* ads = AdMiddleware::_adMiddleware(world())) ads->ShowRewardAd(AdType::Skip);
}

void MissionManager::SkipPressedRow() {
    if (MissionManager* row = PressedRow(world())) row->SkipAd();
}

// The row of the skip button last pressed; none once that button or its row is gone.
MissionManager* MissionManager::PressedRow(const World& world) {
    const DataManager* data = DataManager::Instance(world);
    const Transform* button = data ? data->button.Get() : nullptr;
    const Transform* row = button ? button->parent() : nullptr;
    return row ? row->gameObject()->GetComponent<MissionManager>() : nullptr;
}

// The watched ad counts for the ad row first, even if this row has no valid index. Then the row's
// counter is set to its goal and read back: 2 of 5 becomes 5 of 5, and Data swaps the skip button
// for the collect button.
void MissionManager::SkipAd() {
    DailyCounters::Raise(world(), adRow);
    if (!HasRow()) return;
    world().Get<GameModel>().SetDailyCount(index, Goal());
    Data(DailyCounters::Count(world(), index));
    // The ad row is a separate component and does not notice its raised counter, so the new count
    // is pushed to it.
    if (UIManager* ui = UIManager::Instance(world()); ui && ui->ad) ui->ad->Data(DailyCounters::Count(world(), adRow));
    Task();
}

void MissionManager::GetCoin() {
    if (!HasRow()) return;
    // Once a day: a second press before the row has redrawn pays nothing.
    if (DailyCounters::Collected(world(), index)) return;
    Save* save = Save::Instance(world());
    // Has to come before Task, which compares this number with 4; without a save the count starts
    // from 0.
    world().Get<GameModel>().SetMissionNum((save ? save->missionNum : 0) + 1);
    PlaySound(world(), "getCoin");
    UIManager* ui = UIManager::Instance(world());
    const DataManager* data = DataManager::Instance(world());
    const int* reward = data ? Entry(data->dailyReward, index) : nullptr;
    if (ui && reward) {
        const UIManager::ResourceRow row = ui->Row(rewardOfRow[index]);
        ui->CoinMoveAnim(Vector2(0), row.gold, *reward, row.coinNum, row.text, row.prefab, row.icon, nullptr);
    }
    // Stored before Task runs, because Task asks DailyCounters afresh which rows can still be
    // collected.
    world().Get<GameModel>().MarkDailyClaimed(index);
    UpdateDailyBtn(2);
    Task();
}

// One claimable row is enough to light the dot. The missions entry is only hidden here, at four
// collected rewards; SignIn::Sign shows it again on a new day.
void MissionManager::Task() {
    UIManager* ui = UIManager::Instance(world());
    if (!ui) return;
    bool claimable = false;
    for (int row = 0; row < DailyCounters::rows; ++row) claimable = claimable || DailyCounters::Claimable(world(), row);
    SetActive(ui->taskPoint, claimable);
    if (const Save* save = Save::Instance(world()); save && save->missionNum == 4) SetActive(ui->task, false);
}
