#pragma once
// One row of the daily missions panel: the mission text, the progress and one of three controls,
// a skip button (finish at once by watching a rewarded ad; none on the ad row), a collect button
// once the goal is met, or the done overlay once collected. A row moves to the top of the list
// when it can be collected and to the bottom once collected. Rows are named 1 to 4; each reads
// its index from its name whenever it is shown.

#include "game/hud/MissionRow.h"
#include "platform/scene/All.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class MissionManager final : public ComponentOf<MissionManager, MissionRow> {
public:
    void Skip();                      // the skip button: a rewarded ad of purpose Skip
    void SkipAd();                    // that ad's reward: the counter jumps to the goal
    void GetCoin();                   // the collect button: pays the reward once a day
    void Daily();                     // refresh from the stores
    void Data(int data) override;     // the text, the progress and, by it, the controls
    void UpdateDailyBtn(int state);   // 0 in progress, 1 goal met, 2 collected
    void Task();                      // the red dot and the missions entry

    Ref<Text> taskText;               // the mission text
    Ref<Text> rewardNum;              // "x" and the reward amount
    Ref<Text> progress;               // counter "/" goal
    int index = 0;                    // row 0 to 3, from the object's name
    Ref<GameObject> get;              // the collect button
    Ref<GameObject> skip;             // the skip button, a direct child of the row
    Ref<GameObject> mask;             // the done overlay
    Ref<Image> progressImg;           // filled by counter / goal

    static constexpr int adRow = 3;   // the row of watched ads, which cannot be skipped by one

    FIELDS(MissionManager, taskText, rewardNum, progress, index, get, skip, mask, progressImg)

protected:
    void OnEnable() override;

private:
    void SkipPressedRow();            // the Skip ad's reward, handed to the router: SkipAd of the pressed row
    static MissionManager* PressedRow(const World& world);
    bool HasRow() const { return index >= 0 && index < 4; }
    int Goal() const;
    bool warned = false;              // a bad row name was logged
};
