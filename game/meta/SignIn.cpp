/*
 * Runs the daily sign-in from the check at the start to the payment. Sign loads the count and the
 * last claim, compares that claim with the current date and, on a new day, starts the day, clears
 * an expired calendar and opens the panel. Both claim buttons end in Claim, the double one after
 * its ad, and Claim does nothing until Sign has set checked. Claim stores the new count and date
 * before it pays, and isSameDay then blocks a second claim.
 */
#include "game/meta/SignIn.h"

#include "game/ads/AdMiddleware.h"
#include "game/core/Amount.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameModel.h"
#include "game/core/Keys.h"
#include "game/hud/UIManager.h"
#include "game/meta/DailyCounters.h"
#include "game/meta/MissionManager.h"
#include "game/meta/SignInBtn.h"
#include "platform/locale/Culture.h"
#include "platform/locale/LocalClock.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"

#include <cstdlib>

namespace {

// The reward table is read one entry further than the days: entries 0 to 6 pay days 1 to 7, and
// entry 7 holds the energy bonus.
constexpr int days = 7;

// Day d pays rewardOfDay[d - 1]; day 7 also pays the energy bonus.
constexpr ResourceType rewardOfDay[days] = {ResourceType::Money,  ResourceType::RedOre, ResourceType::YellowOre,
                                            ResourceType::Gear,   ResourceType::Energy, ResourceType::Money,
                                            ResourceType::Money};

void SetActive(GameObject* go, bool value) {
    if (go) go->SetActive(value);
}

void Pay(const World& world, ResourceType type, int amount) {
    UIManager* ui = UIManager::Instance(world);
    if (!ui) return;
    const UIManager::ResourceRow row = ui->Row(type);
    ui->CoinMoveAnim(Vector2(0), row.gold, amount, row.coinNum, row.text, row.prefab, row.icon, nullptr);
}

int Reward(const World& world, int entry) {
    const DataManager* data = DataManager::Instance(world);
    if (!data || entry < 0 || entry >= int(data->signReward.size())) return 0;
    return data->signReward[size_t(entry)];
}

}  // namespace

void SignIn::Awake() {
    world().slots.Set(this);
    world().Get<GameModel>().Provide<PlotListener>(*this, *this);
    // Bound once here, whereas the mission rows set their Skip reward at each press.
    world().Get<GameModel>().SetReward(int(AdType::Sign), BoundCall<>::Of(this, &SignIn::SignDoubleBtnOnClickAd));
}

void SignIn::OnDestroy() {
    // Empties the slot only if it still holds this component, so another one stored there since is
    // kept.
    if (Instance(world()) == this) world().slots.Set<SignIn>(nullptr);
}

void SignIn::Sign() {
    // Taken first because IsSameDay and Clea both compare with it, and Claim later stores it.
    today = world().Get<LocalClock>().Now();
    checked = true;
    signNum = GetSignNum();
    signData = GetSignData();
    isSameDay = IsSameDay();
    // On a day already claimed the buttons are drawn, but StartDay must not run again and the
    // panel does not open by itself.
    if (isSameDay) {
        UpdateSignBtn();
        return;
    }
    GameModel& model = world().Get<GameModel>();
    model.StartDay();
    if (UIManager* ui = UIManager::Instance(world())) SetActive(ui->task, true);
    if (Clea()) model.ClearSignIn();
    // Read again because ClearSignIn may just have changed the stored count, and UpdateSignBtn
    // draws from this field.
    signNum = GetSignNum();
    UpdateSignBtn();
    Invoke(&SignIn::ShowSign, 0.3f);
}

void SignIn::ShowSign() {
    if (UIManager* ui = UIManager::Instance(world())) ui->OpenPanel(ui->sign, ui->signOpenTween);
}

int SignIn::GetSignNum() const { return world().prefs.GetInt(Keys::SignNum, 0); }

// No stored date and an unreadable one both give an empty result, which Clea treats as a reason to
// restart. The text last reported is remembered, so reading it again logs nothing.
std::optional<LocalDateTime> SignIn::GetSignData() {
    const PreferenceStore& prefs = world().prefs;
    if (!prefs.HasKey(Keys::SignData)) return std::nullopt;
    const std::string text = prefs.GetString(Keys::SignData);
    const Culture& culture = world().Get<Culture>();
    std::optional<LocalDateTime> parsed = culture.ParseDateTime(text);
    if (!parsed && text != unreadable) {
        world().log.Warning("sign-in: the stored date '" + text + "' is not a date and time in " + culture.name() +
                            "; the calendar starts again");
        unreadable = text;
    }
    return parsed;
}

void SignIn::SetSignNum(int value) { world().Get<GameModel>().SetSignNum(value); }

// Written with the Culture that GetSignData parses with; the two must keep to the same format, or
// the stored date is lost and the calendar restarts.
void SignIn::SetSignData(const LocalDateTime& value) {
    world().Get<GameModel>().SetSignData(world().Get<Culture>().FormatDateTime(value));
}

bool SignIn::IsSameDay() const { return signData && signData->SameDate(today); }

bool SignIn::Clea() {
    signNum = GetSignNum();
    // Never claimed (or unreadable): as if the last claim lay long ago.
    if (!signData) return true;
    // The absolute value makes a clock set far back count like a long absence.
    const int64_t span = std::llabs(today.Milliseconds() - signData->Milliseconds());
    // Rounds down: 47 hours give 1 and the calendar goes on, 48 hours give 2 and it restarts. A
    // count of 6 may still go on to day 7; a count of 7 is a finished calendar.
    const int64_t wholeDays = span / millisecondsPerDay;
    // A count outside the calendar's days (a damaged store) restarts it too.
    return signNum > 6 || signNum < 0 || wholeDays > 1;
}

// With signNum 2 and today open, buttons 0 and 1 are claimed and button 2 is today's. After the
// claim signNum is 3, and button 3 stays at not yet because isSameDay is set.
void SignIn::UpdateSignBtn() {
    for (int i = 0; i < int(signBtn.size()) && i < days; ++i) {
        SignInBtn* button = signBtn[size_t(i)] ? signBtn[size_t(i)]->GetComponent<SignInBtn>() : nullptr;
        if (!button) continue;
        if (i < signNum) button->UpdateSignBtn(2);
        else if (!isSameDay && i == signNum) button->UpdateSignBtn(1);
        else button->UpdateSignBtn(0);
    }
}

void SignIn::SignBtnOnClick() { Claim(1); }

void SignIn::SignDoubleBtnOnClick() {
    // Nothing to double once today is claimed: no ad is asked for.
    if (!checked || isSameDay) return;
    if (AdMiddleware* ads = AdMiddleware::_adMiddleware(world())) ads->ShowRewardAd(AdType::Sign);
}

void SignIn::SignDoubleBtnOnClickAd() {
    // The watched ad counts for the missions' ad row even when Claim then refuses because today is
    // already claimed.
    DailyCounters::Raise(world(), MissionManager::adRow);
    Claim(2);
}

void SignIn::Claim(int times) {
    // Both claim buttons stay pressable while the panel closes; the first claim is the day's only one.
    if (!checked || isSameDay) return;
    signNum = Amount::Add(signNum, 1);
    // Dated with the moment Sign ran, not the press: a panel opened at 23:59 and claimed at 00:01
    // still uses up the earlier day.
    signData = today;
    SetSignNum(signNum);
    SetSignData(today);
    isSameDay = true;
    UpdateSignBtn();
    if (signNum >= 1 && signNum <= days) {
        // signNum is already raised, so day 1 reads entry 0. Multiplying in 64 bits keeps a
        // doubled reward from overflowing before it is brought back to int.
        Pay(world(), rewardOfDay[signNum - 1], Amount::Saturate(int64_t(Reward(world(), signNum - 1)) * times));
        if (signNum == days) {
            if (times == 1) Invoke(&SignIn::Seven, 1);
            else Invoke(&SignIn::DoubleSeven, 1);
        }
    }
    if (AudioManager* audio = AudioManager::Instance(world())) audio->PlaySound("getCoin");
    if (UIManager* ui = UIManager::Instance(world())) ui->ClosePanel(ui->signCloseTween);
}

void SignIn::Seven() { PayBonus(1); }

void SignIn::DoubleSeven() { PayBonus(2); }

// Runs a second after the claim of day 7 and relies on signNum still being 7, which selects the
// bonus entry behind the seven daily ones.
void SignIn::PayBonus(int times) { Pay(world(), ResourceType::Energy, Amount::Saturate(int64_t(Reward(world(), signNum)) * times)); }
