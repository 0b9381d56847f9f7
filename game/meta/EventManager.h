#pragma once
// The random timed events. Every 15 to 30 s of real time an event button pops up in the HUD's
// strip (three at most); tapping one opens the event window, whose trigger asks for a rewarded
// ad, and the reward starts the event: a 30 s speed-up of the whole game (time scale 1.5), 60 s
// of doubled payouts from characters and resource nodes, or a money gift sized from the money
// held. Each event taken counts for the "Random" and "Advertise" missions. Every timer here runs
// in real time.

#include "game/core/Singleton.h"
#include "game/world/PayoutEvent.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

class EventBtn;

class EventManager final : public Singleton<EventManager>, public PayoutEvent {
public:
    enum class EventType : int32_t { Accelerate = 0, Double = 1, GetCoin = 2 };

    void CreateEventRandom();                 // arms the next spawn
    void CreateEvent();                       // one more strip button, unless three are there
    void ShowEventPanel(EventType eventType); // fills and opens the window
    void EventCloseBtnOnclick();              // the window's close button
    void HideEventPanel();
    void EventTriggerBtnOnclick();            // the window's trigger: asks for the ad, once per opening
    void EventTriggerBtnOnclickAd();          // the ad's reward: starts the event shown, counts it
    void AccelerateEventStart();
    void AccelerateEventEnd();
    void DoubleEventStart();
    void DoubleEventEnd();
    void GetCoinEvent();                      // pays the gift
    // A tapped button leaves the strip (hidden, kept for a later spawn); its type is idle again.
    // False when it was not in the strip.
    bool ReturnEventBtn(EventBtn* button);

    // The gift for an amount of money and a draw r in [0.5, 1.5]: floor(money x r), worked out
    // in whole numbers with r kept to 7 significant digits; 100 when money is 0.
    static int64_t InvestorMoney(int money, float r);
    static std::string Countdown(float seconds);  // "mm:ss" of the whole seconds left

    Ref<GameObject> eventWindow;
    Ref<Image> eventImg;
    Ref<Text> eventRewardText;                // the effect line
    Ref<Text> eventRewardTitleText;           // the title line
    std::string accelerateSprite, doubleSprite, getCoinSprite;  // for the strip buttons and the window
    Ref<Transform> eventBtnContentTrans;      // the HUD's strip of buttons
    Ref<GameObject> eventBtnPrefab;           // a picture with an EventBtn whose tap calls EventBtnOnclick
    Ref<GameObject> accelerateCountdownImg;   // the speed-up badge
    Ref<Text> accelerateCountdownText;
    Ref<GameObject> doubleCountdownImg;       // the doubling badge
    Ref<Text> doubleCountdownText;

    std::vector<Ref<EventBtn>> eventBtnList;  // in the strip, in creation order
    EventType curEventType = EventType::Accelerate;  // the window's event
    bool isMagicHourglass = false;            // the speed-up runs
    bool isDouble = false;                    // resource payouts of characters and nodes are doubled
    bool IsDouble() const override { return isDouble; }
    int64_t investorMoney = 0;                // the gift, computed when a gift's window opens
    std::vector<EventType> idleEventTypeList{EventType::Accelerate, EventType::Double, EventType::GetCoin};
    Tween magicHourglassTweener, carnibalTweener;  // the running countdowns

    static constexpr int maxButtons = 3;
    static constexpr float minSpawnSeconds = 15, maxSpawnSeconds = 30;
    static constexpr float accelerateSeconds = 30, doubleSeconds = 60;
    static constexpr float speedUp = 1.5f;

    FIELDS(EventManager, eventWindow, eventImg, eventRewardText, eventRewardTitleText, accelerateSprite, doubleSprite,
           getCoinSprite, eventBtnContentTrans, eventBtnPrefab, accelerateCountdownImg, accelerateCountdownText,
           doubleCountdownImg, doubleCountdownText)

protected:
    void Awake() override;                    // registers (as the world's PayoutEvent and reward too), then starts the strip's pulse
    void Start() override;                    // arms the first spawn

private:
    void SpawnTimerDone();
    void MakeSpareButtons();
    EventBtn* TakeSpareButton();
    const std::string& SpriteOf(EventType type) const;
    void Pulse(float scale);

    bool windowOpen = false;                  // between ShowEventPanel and HideEventPanel
    std::vector<Ref<EventBtn>> spareBtnList;  // hidden copies of the template, waiting in the strip
};
