/*
 * Moves each event type from the idle list onto a strip button and back to the list when that
 * button is tapped, just before the window opens for it. The window leaves its choice in
 * curEventType and a gift's amount in investorMoney, and the ad's reward reads both later to start
 * the event. The timed events then end through the completion of their countdown tweens. Buttons
 * are not made per spawn but pass between spareBtnList and eventBtnList, while windowOpen gates
 * the window's own buttons.
 */
#include "game/meta/EventManager.h"

#include "game/ads/AdMiddleware.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameModel.h"
#include "game/core/Save.h"
#include "game/hud/UIManager.h"
#include "game/meta/DailyCounters.h"
#include "game/meta/EventBtn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr int randomRow = 1, advertiseRow = 3;  // rows of the daily missions

void PlaySound(const World& world, const char* name) {
    if (AudioManager* audio = AudioManager::Instance(world)) audio->PlaySound(name);
}

void SetActive(GameObject* go, bool value) {
    if (go) go->SetActive(value);
}

// Returns a reference, so the fallback is a static string that outlives the call; an index past
// the table gives an empty text.
const std::string& Entry(const std::vector<std::string>& table, size_t index) {
    static const std::string none;
    return index < table.size() ? table[index] : none;
}

// {0} and {1} of a table entry; an entry may leave either out.
std::string Format(std::string text, const std::string& first, const std::string& second) {
    // Replaces the first occurrence of each placeholder; 3 is the length of "{0}". With "250" as
    // the first value, "+{0}{1}" becomes "+250" followed by the second value.
    for (const auto& [place, value] : {std::pair<const char*, const std::string&>{"{0}", first}, {"{1}", second}})
        if (const size_t at = text.find(place); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace

void EventManager::Awake() {
    Singleton::Awake();
    // Only the copy that Instance returns registers, so a duplicate in the scene cannot take over
    // the payouts or the ad's reward.
    if (Instance(world()) == this) {
        world().Get<GameModel>().Provide<PayoutEvent>(*this, *this);
        world().Get<GameModel>().SetReward(int(AdType::RandomEvent),
                                     BoundCall<>::Of(this, &EventManager::EventTriggerBtnOnclickAd));
    }
    eventBtnList.reserve(maxButtons);
    spareBtnList.reserve(maxButtons);
    // The strip's pulse, for the life of the scene.
    Tweens::Value(world(), 1.0f, 1.1f, 0.5f, [this](float scale) { Pulse(scale); })
        .SetLoops(-1, LoopType::Yoyo)
        .SetRealTime()
        .SetLink(this);
}

void EventManager::Start() {
    MakeSpareButtons();
    CreateEventRandom();
}

// The strip never holds more than three, so three copies made now serve every spawn: a button
// that leaves the strip is hidden and waits for the next, and play makes no objects.
void EventManager::MakeSpareButtons() {
    GameObject* prefab = eventBtnPrefab.Get();
    Transform* strip = eventBtnContentTrans.Get();
    // Without a template or a strip no copies are made; TakeSpareButton then returns null and
    // CreateEvent gives up.
    if (!prefab || !strip) return;
    for (int i = 0; i < maxButtons; ++i) {
        GameObject* copy = world().Instantiate(*prefab, strip);
        copy->SetActive(false);
        EventBtn* button = copy->GetComponent<EventBtn>();
        if (!button) button = copy->AddComponent<EventBtn>();
        // Room for 32 characters is set aside now, so assigning a picture name up to that length
        // at a spawn allocates nothing.
        if (Image* picture = copy->GetComponent<Image>()) picture->sprite.reserve(32);
        spareBtnList.emplace_back(button);
    }
}

// One tween drives the whole strip, so the buttons beat in step, one second for a full swing up to
// 1.1 and back.
void EventManager::Pulse(float scale) {
    for (const Ref<EventBtn>& button : eventBtnList)
        if (EventBtn* b = button.Get()) b->transform()->SetLocalScale(Vector3(scale));
}

// ---- the strip

void EventManager::CreateEventRandom() {
    InvokeRealtime(&EventManager::SpawnTimerDone, world().random.Range(minSpawnSeconds, maxSpawnSeconds));
}

void EventManager::SpawnTimerDone() {
    CreateEvent();
    // Arms the next timer even when CreateEvent added nothing, so a full strip does not end the
    // spawning.
    CreateEventRandom();
}

void EventManager::CreateEvent() {
    // Buttons destroyed with their scene objects are dropped first, as they would otherwise count
    // towards the limit.
    std::erase_if(eventBtnList, [](const Ref<EventBtn>& button) { return !button; });
    if (int(eventBtnList.size()) >= maxButtons || idleEventTypeList.empty()) return;
    // The button is secured before a type is drawn, so a failure here leaves the idle list as it
    // was.
    EventBtn* button = TakeSpareButton();
    if (!button) return;

    Random& random = world().random;
    // An idle GetCoin is favoured: 70% of draws take it outright and the rest pick evenly among
    // the idle types. With all three idle it gets 0.7 + 0.3 / 3 = 0.8 and the others 0.1 each;
    // once it is in the strip, the others share evenly.
    const bool getCoinIdle = std::find(idleEventTypeList.begin(), idleEventTypeList.end(), EventType::GetCoin) !=
                             idleEventTypeList.end();
    EventType type = EventType::GetCoin;
    if (!getCoinIdle || !(random.Value() < 0.7f))
        type = idleEventTypeList[size_t(random.Range(0, int(idleEventTypeList.size())))];
    idleEventTypeList.erase(std::find(idleEventTypeList.begin(), idleEventTypeList.end(), type));

    button->thisEventType = type;
    eventBtnList.emplace_back(button);
    if (Image* picture = button->gameObject()->GetComponent<Image>()) picture->sprite = SpriteOf(type);
    // Last in the strip, as a new button would be.
    button->transform()->SetAsLastSibling();
    button->gameObject()->SetActive(true);
}

EventBtn* EventManager::TakeSpareButton() {
    std::erase_if(spareBtnList, [](const Ref<EventBtn>& button) { return !button; });
    if (spareBtnList.empty()) MakeSpareButtons();  // the copies were destroyed with their strip
    if (spareBtnList.empty()) return nullptr;
    EventBtn* button = spareBtnList.back().Get();
    // From here the button is in neither list until the caller puts it in eventBtnList.
    spareBtnList.pop_back();
    return button;
}

bool EventManager::ReturnEventBtn(EventBtn* button) {
    const size_t before = eventBtnList.size();
    // The button must not be null. A shrunken list is the proof that it was in the strip; freeing
    // a type twice would let two buttons offer the same event.
    std::erase_if(eventBtnList, [button](const Ref<EventBtn>& b) { return b.Get() == button; });
    if (eventBtnList.size() == before) return false;  // not in the strip: tapped already
    // The type is idle from the tap on, not from the end of its event, so the same event can be
    // offered again while it still runs.
    idleEventTypeList.push_back(button->thisEventType);
    button->gameObject()->SetActive(false);
    spareBtnList.emplace_back(button);
    return true;
}

const std::string& EventManager::SpriteOf(EventType type) const {
    // GetCoin leaves the switch for the final return, which also covers a value outside the enum.
    switch (type) {
    case EventType::Accelerate: return accelerateSprite;
    case EventType::Double: return doubleSprite;
    case EventType::GetCoin: break;
    }
    return getCoinSprite;
}

// ---- the window

void EventManager::ShowEventPanel(EventType eventType) {
    UIManager* ui = UIManager::Instance(world());
    if (ui && ui->panel) {
        ui->ShowBackdrop();
        ui->panelOpenTween.Restart();
    }
    if (GameObject* window = eventWindow.Get()) {
        window->SetActive(true);
        // A close still running would hide the window it reopens.
        Tweens::Kill(window->transform());
        Tweens::Scale(window->transform(), Vector3(1), 0.2f).SetEase(Ease::OutQuad).SetRealTime();
    }
    windowOpen = true;
    curEventType = eventType;

    const DataManager* data = DataManager::Instance(world());
    // Stands in for the tables when there is no DataManager; the window then opens with empty
    // texts.
    static const std::vector<std::string> noTexts;
    const std::vector<std::string>& effects = data ? data->randomEvent : noTexts;
    const std::vector<std::string>& titles = data ? data->eventTitle : noTexts;
    const size_t index = size_t(eventType);
    std::string effect = Entry(effects, index);
    if (eventType == EventType::GetCoin) {
        // The gift is fixed at opening, so the sum shown is the sum used for the payment even if
        // the money held changes during the ad. A missing Save counts as no money.
        const Save* save = Save::Instance(world());
        const int money = save ? save->money : 0;
        investorMoney = InvestorMoney(money, money != 0 ? world().random.Range(0.5f, 1.5f) : 1.0f);
        effect = Format(effect, std::to_string(investorMoney), "钞票");
    }
    if (Image* picture = eventImg.Get()) picture->sprite = SpriteOf(eventType);
    if (Text* text = eventRewardText.Get()) text->text = effect;
    if (Text* text = eventRewardTitleText.Get()) text->text = Entry(titles, index);
}

int64_t EventManager::InvestorMoney(int money, float r) {
    if (money == 0) return 100;
    // A decimal made from a float keeps 7 significant digits: 6 places from 1 up, 7 below.
    const int64_t scale = r >= 1 ? 1'000'000 : 10'000'000;
    // Rounding removes the float's error before the floor. For money 10 and r 0.7, stored as about
    // 0.69999999, scaled is 7,000,000 and the gift 7; a direct product would floor to 6.
    const int64_t scaled = std::llround(double(r) * double(scale));
    const int64_t product = int64_t(money) * scaled;
    int64_t gift = product / scale;
    // Division cuts towards zero, so a negative result with a remainder is one too high: money -3
    // at r 0.5 gives -1, corrected to -2.
    if (product % scale != 0 && product < 0) --gift;  // floor, not towards zero
    return gift;
}

void EventManager::EventCloseBtnOnclick() {
    if (!windowOpen) return;
    PlaySound(world(), "Click");
    HideEventPanel();
}

void EventManager::HideEventPanel() {
    // Cleared before the shrinking starts, so presses during the closing 0.1 s are ignored.
    windowOpen = false;
    if (UIManager* ui = UIManager::Instance(world())) ui->panelCloseTween.Restart();
    GameObject* window = eventWindow.Get();
    if (!window) return;
    Tweens::Kill(window->transform());
    // The callback holds a Ref rather than a raw pointer, as the window may be gone by the time it
    // runs.
    const Ref<GameObject> closing = window;
    Tweens::Scale(window->transform(), Vector3(0), 0.1f)
        .SetEase(Ease::InQuad)
        .SetRealTime()
        .SetLink(this)
        .OnComplete([closing] { SetActive(closing, false); });
}

void EventManager::EventTriggerBtnOnclick() {
    // Once per opening: the window is closing once its event has started.
    if (!windowOpen) return;
    // Asking leaves windowOpen set; the window stays up until HideEventPanel runs, which each
    // event does as it starts.
    if (AdMiddleware* ads = AdMiddleware::_adMiddleware(world())) ads->ShowRewardAd(AdType::RandomEvent);
}

void EventManager::EventTriggerBtnOnclickAd() {
    PlaySound(world(), "Click");
    switch (curEventType) {
    case EventType::GetCoin: GetCoinEvent(); break;
    case EventType::Double: DoubleEventStart(); break;
    case EventType::Accelerate: AccelerateEventStart(); break;
    }
    DailyCounters::Raise(world(), advertiseRow);
    DailyCounters::Raise(world(), randomRow);
}

// ---- the three events

std::string EventManager::Countdown(float seconds) {
    const float left = std::max(0.0f, seconds);
    char text[32];
    // Both parts are cut off, not rounded: 60 gives "01:00", 59.9 gives "00:59" and anything under
    // one second "00:00".
    std::snprintf(text, sizeof text, "%02d:%02d", int(left / 60), int(std::fmod(left, 60.0f)));
    return text;
}

void EventManager::AccelerateEventStart() {
    PlaySound(world(), "Click");
    isMagicHourglass = true;
    HideEventPanel();
    // A speed-up taken during another starts over at 30 s. Left alive, the older countdown would
    // reach AccelerateEventEnd first and cut the new one short.
    magicHourglassTweener.Kill();
    SetActive(accelerateCountdownImg, true);
    if (Text* text = accelerateCountdownText.Get()) text->gameObject()->SetActive(true);
    world().time.timeScale = speedUp;
    // The value runs linearly from 30 to 0 over 30 s, so it is itself the time left. It must run
    // in real time: at scale 1.5, game time would use it up in 20 s.
    magicHourglassTweener = Tweens::Value(world(), accelerateSeconds, 0, accelerateSeconds,
                                          [this](float left) {
                                              if (Text* text = accelerateCountdownText.Get()) text->text = Countdown(left);
                                          })
                                .SetEase(Ease::Linear)
                                .SetRealTime()
                                .OnComplete(this, &EventManager::AccelerateEventEnd);
}

void EventManager::AccelerateEventEnd() {
    SetActive(accelerateCountdownImg, false);
    if (Text* text = accelerateCountdownText.Get()) text->gameObject()->SetActive(false);
    // Sets normal speed outright instead of restoring an earlier scale.
    world().time.timeScale = 1;
    isMagicHourglass = false;
}

void EventManager::DoubleEventStart() {
    PlaySound(world(), "Click");
    isDouble = true;
    HideEventPanel();
    // As with the speed-up, a repeat starts the full 60 s again. The two events keep separate
    // tweens and flags, so they can overlap.
    carnibalTweener.Kill();
    SetActive(doubleCountdownImg, true);
    if (Text* text = doubleCountdownText.Get()) text->gameObject()->SetActive(true);
    carnibalTweener = Tweens::Value(world(), doubleSeconds, 0, doubleSeconds,
                                    [this](float left) {
                                        if (Text* text = doubleCountdownText.Get()) text->text = Countdown(left);
                                    })
                          .SetEase(Ease::Linear)
                          .SetRealTime()
                          .OnComplete(this, &EventManager::DoubleEventEnd);
}

void EventManager::DoubleEventEnd() {
    SetActive(doubleCountdownImg, false);
    if (Text* text = doubleCountdownText.Get()) text->gameObject()->SetActive(false);
    // IsDouble reports this flag, so the doubling lasts exactly until the countdown completes.
    isDouble = false;
}

void EventManager::GetCoinEvent() {
    // Closes the window before the HUD is looked up, so it closes even when nothing can be paid.
    HideEventPanel();
    PlaySound(world(), "getCoin");
    UIManager* ui = UIManager::Instance(world());
    const Save* save = Save::Instance(world());
    if (!ui) return;
    // Paid as a 32-bit amount: a gift above the largest one is held at it.
    const int64_t capped = std::clamp<int64_t>(investorMoney, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max());
    // The money held is read afresh, as it may have changed since the gift was worked out. A gift
    // of 3,000,000,000 is passed on as 2,147,483,647. With no parent given, the icons start at the
    // origin of coinAnimParent.
    ui->CoinMoveAnim(Vector2(0), Keys::Money, int(capped), save ? save->money : 0, ui->moneyText, ui->moneyPrefab,
                     ui->moneyIcon, nullptr);
}
