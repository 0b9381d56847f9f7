/*
 * Draws one calendar day from the state SignIn hands it. UpdateSignBtn first refreshes the labels,
 * using the day in the object's name and the stored language, then sets face, check mark and
 * amount for the state. Today's button also runs an endless pulse, kept in quence so that it can
 * be stopped.
 */
#include "game/meta/SignInBtn.h"

#include "game/core/DataManager.h"
#include "game/core/Keys.h"
#include "game/core/Language.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <charconv>

namespace {

void SetActive(GameObject* go, bool value) {
    if (go) go->SetActive(value);
}

// An index outside the table gives an empty text, so the label goes blank and shows no wrong
// amount.
std::string Amount(const std::vector<int>& table, int i) {
    return i >= 0 && i < int(table.size()) ? "x" + std::to_string(table[size_t(i)]) : std::string();
}

// {0} replaced by the day; the label is never used as a format pattern.
std::string DayLabel(const std::string& format, int day) {
    std::string out = format;
    if (const size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, std::to_string(day));
    return out;
}

}  // namespace

int SignInBtn::Day() const {
    const std::string& name = gameObject()->name;
    int day = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), day);
    return error == std::errc{} && end == name.data() + name.size() && day >= 1 && day <= 7 ? day : 0;
}

void SignInBtn::UpdateSignBtn(int state) {
    const int day = Day();
    if (const DataManager* data = DataManager::Instance(world()); data && day > 0) {
        // A stored language outside the table is read as the default one.
        int language = world().prefs.GetInt(Keys::CurrentLanguage, Keys::defaultLanguage);
        if (language < 0 || language >= int(data->dayText.size())) language = Keys::defaultLanguage;
        if (dayText && language < int(data->dayText.size()))
            dayText->text = DayLabel(data->dayText[size_t(language)], day);
        if (!goal.empty() && goal[0]) goal[0]->text = Amount(data->signReward, day - 1);
        // The second label reads the entry after the day's own: for day 7 that is entry 7, the one
        // SignIn::PayBonus pays.
        if (goal.size() > 1 && goal[1]) goal[1]->text = Amount(data->signReward, day);
    }
    switch (state) {
    case 0:
        SetActive(hook, false);
        SetActive(num, true);
        ShowFace(notSigned);
        break;
    case 1:
        Pulse();
        ShowFace(signing);
        SetActive(num, true);
        SetActive(hook, false);
        break;
    case 2:
        // The pulse has to stop before the button eases back to 1, or its next round would swell
        // it again.
        quence.Kill();
        Tweens::ScaleUniform(transform(), 1, 0.3f);
        ShowFace(signedImg);
        SetActive(hook, true);
        SetActive(num, false);
        break;
    default: break;
    }
}

// Every 1.5 s: two swells to 1.1 from the start scale, then back to 1 while the next wait begins.
void SignInBtn::Pulse() {
    // Ends an earlier pulse first, so that repeated refreshes of today's button never leave two
    // loops scaling it.
    quence.Kill();
    Transform* t = transform();
    quence = Tweens::Sequence(world());
    // One round takes 1.5 + 2 x 0.3 + 0.5 = 2.6 s. The callback's 0.3 s shrink runs beside the
    // sequence and fits in the 0.5 s wait, so each round starts from scale 1.
    quence.AppendInterval(1.5f)
        .Append(Tweens::ScaleUniform(t, 1.1f, 0.3f).SetLoops(2, LoopType::Restart))
        .AppendCallback(t, [t] { Tweens::ScaleUniform(t, 1, 0.3f); })
        .AppendInterval(0.5f)
        .SetLoops(-1)
        .SetLink(this);
}

void SignInBtn::ShowFace(const std::string& sprite) {
    // An empty sprite name keeps the current picture.
    if (Image* face = GetComponent<Image>(); face && !sprite.empty()) face->sprite = sprite;
}
