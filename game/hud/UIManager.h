#pragma once
// The head-up display: the five resource counters and the one path through which every gain
// and spend goes, the weapon badges, the panels that open and close over a dim backdrop, the
// story panel and its camera fly-over, and the scene references other subsystems reach through it.
// It stands under the features that show themselves through it and knows none of them: it reaches
// the blind boxes, the sign-in and the ad row through BlindBoxDialogs, PlotListener and MissionRow.
//
// Every change of an amount goes through the game model, which writes the save store, reloads
// Save and tells this HUD, so when AddGoldCoinNum or CoinMoveAnim returns, the store, Save and the
// counter agree; the counters also follow changes made elsewhere.

#include "game/core/GameModel.h"
#include "game/core/ResourceType.h"
#include "game/core/Singleton.h"
#include "game/hud/MissionRow.h"
#include "platform/camera/FollowCamera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

class BlindBoxControl;

class UIManager final : public Singleton<UIManager> {
public:
    // The gain and spend path. Amounts are held at the 32-bit limits instead of overflowing.
    void AddGoldCoinNum(Text* text, std::string_view gold, int coinNum, int add);
    void RefreshGoldCoinNum(Text* text, int goldCoinNum);  // plain decimal, a minus sign when negative
    // The same change at once, then eight icons scatter from showPos (local to parent, else to
    // coinAnimParent) and fly to icon, in game time.
    void CoinMoveAnim(const Vector2& showPos, std::string_view gold, int addNum, int coinNum, Text* text,
                      GameObject* prefab, GameObject* icon, Transform* parent);

    // One row of the resource table: what a caller passes for a resource. None and 0 outside the five.
    struct ResourceRow {
        Text* text;
        std::string_view gold;
        int coinNum;                           // the Save amount now
        GameObject* prefab;
        GameObject* icon;
    };
    ResourceRow Row(ResourceType type) const;

    // Panels; each Show and Hide toggles without looking at the dialog's state.
    void Mission();
    void BlindBox();
    void BlindBoxResult();
    void ShowBlindBoxDialog(BlindBoxControl* blindBox);
    void HideBlindBoxDialog();
    void ShowBlindBoxResultDialog(BlindBoxControl* blindBox);
    void HideBlindBoxResultDialog();
    void Plot();                               // closes the story panel and flies the camera over the level
    void Resource();                           // shows resource groups by the melee level; never hides one

    // Shows the backdrop panel. Behind a modal dialog it takes every press; behind the blind-box
    // purchase dialog alone (joystickFree), which the hero leaves by walking off its pad, it lets
    // presses through to the joystick.
    void ShowBackdrop(bool joystickFree = false);

    // The panel protocol; open and closed are told apart only by whether the panel is active.
    void OpenPanel(GameObject* panelObject, Tween openTween);
    void ClosePanel(Tween closeTween);

    // Stored tweens: built on the first frame, paused, kept after completing, in real time,
    // replayed with Restart.
    Tween panelOpenTween, panelCloseTween;
    Tween setOpenTween, setCloseTween;
    Tween signOpenTween, signCloseTween;
    Tween missionOpenTween, missionCloseTween;
    Tween blindBoxOpenTween, blindBoxCloseTween;
    Tween blindBoxResultOpenTween, blindBoxResultCloseTween;
    Tween localMoveText;                       // the need-level hint rises
    Tween faceText;                            // and fades
    Tween faceImage;                           // its picture fades, then hides
    Tween plotOpenTween, plotCloseTween;

    Ref<Image> panel;                          // dim backdrop behind every panel
    Ref<Image> arms;                           // melee weapon badge
    Ref<Image> gun;                            // gun badge
    Ref<Image> armsLevelImg;                   // picture of the need-level hint
    Ref<GameObject> set, sign, mission, blindBox, blindBoxResult, plot;
    Ref<GameObject> plots;                     // story scenery, hidden when the fly-over ends
    Ref<Text> moneyText, energyText, yellowOreText, redOreText, gearText;
    Ref<GameObject> moneyPrefab, energyPrefab, yellowOrePrefab, redOrePrefab, gearPrefab;
    Ref<GameObject> moneyIcon, energyIcon, yellowOreIcon, redOreIcon, gearIcon;
    std::vector<std::string> goldImage;        // resource pictures by index, for the blind-box dialogs
    Ref<Text> text;                            // text of the need-level hint
    Ref<Text> armsLevel, gunLevel;             // badge labels
    Ref<Transform> resourceParent;             // parent of the bursts of resource pieces
    Ref<Transform> valueParent;                // parent of the floating value labels
    std::vector<std::string> resourceSp;       // resource pictures by ResourceType
    std::vector<std::string> armsSp;           // melee weapon pictures by level - 1
    std::vector<std::string> gunSp;            // gun pictures by level - 1
    Ref<GameObject> textValue;                 // template of the value labels
    std::vector<Ref<GameObject>> resource;     // groups shown at start and by Resource
    Ref<MissionRow> ad;                        // the rewarded-ad row of the missions panel
    Ref<GameObject> taskPoint;                 // task marker on the missions entry
    Ref<GameObject> task;                      // the missions entry
    Ref<GameObject> fall;                      // landing puff of a restored node
    Ref<GameObject> uiTip;                     // joystick tip
    Ref<GameObject> player;                    // the hero, followed once the fly-over ends
    Ref<FollowCamera> playerCamera;
    Ref<GameObject> eff;

    FIELDS(UIManager, panel, arms, gun, armsLevelImg, set, sign, mission, blindBox, blindBoxResult, plot, plots,
           moneyText, energyText, yellowOreText, redOreText, gearText, moneyPrefab, energyPrefab, yellowOrePrefab,
           redOrePrefab, gearPrefab, coinAnimParent, moneyIcon, energyIcon, yellowOreIcon, redOreIcon, gearIcon,
           goldImage, text, armsLevel, gunLevel, resourceParent, valueParent, resourceSp, armsSp, gunSp, textValue,
           resource, ad, taskPoint, task, fall, uiTip, player, playerCamera, eff)

    static constexpr float panelDim = 150.0f / 255.0f;   // opacity of the open backdrop
    static constexpr int coinIcons = 8;

protected:
    void Start() override;

private:
    void BuildTweens();
    void ShowBadges();
    void FlyIcon(Transform* iconTransform, int index, GameObject* icon);
    void Changed(GameChange what, std::string_view key);
    Text* Counter(std::string_view key) const;          // the resource's counter; none for another key

    Ref<Transform> coinAnimParent;             // where fly icons appear when the caller names no container
    int goldCoinNum = 0;                       // the amount written by the latest AddGoldCoinNum
};
