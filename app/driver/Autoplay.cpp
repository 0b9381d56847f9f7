#include "app/driver/Autoplay.h"

#include "platform/ui/Text.h"

#include <cstdio>

namespace {

constexpr const char* counters[] = {"moneyText", "energyText", "yellowOreText", "redOreText", "gearText"};
constexpr const char* counterNames[] = {"money", "energy", "yellowOre", "redOre", "gear"};
constexpr double adSeconds = 6;               // a shown ad's countdown and its closing

std::string TextOf(const GameObject* go) {
    const Text* text = go ? go->GetComponent<Text>() : nullptr;
    return text ? text->text : std::string();
}

}  // namespace

Autoplay::Autoplay(GameDriver& driver, Mode mode, std::ostream& out) : driver(driver), bot(driver), mode(mode), out(out) {}

double Autoplay::Minutes() const { return driver.world.time.time() / 60.0; }

// The HUD's objects stay for the level's life: each is looked up once, then only its state is read.
GameObject* Autoplay::Active(const std::string& nameOrPath) const {
    auto found = seen.find(nameOrPath);
    if (found == seen.end()) found = seen.emplace(nameOrPath, driver.FindOne(nameOrPath, true)).first;
    GameObject* go = found->second.Get();
    return go && go->activeInHierarchy() ? go : nullptr;
}

bool Autoplay::Shown(const char* nameOrPath) const { return Active(nameOrPath) != nullptr; }

bool Autoplay::StripHasButton() const {
    const GameObject* strip = Active("eventBtnContentTrans");
    if (!strip) return false;
    for (const Transform* button : strip->transform()->Children())
        if (button->gameObject()->activeSelf()) return true;
    return false;
}

bool Autoplay::Press(const std::string& nameOrPath) {
    if (!Active(nameOrPath)) return false;
    bot.LetGo();
    return driver.Click(nameOrPath);
}

void Autoplay::Wait(double seconds) { driver.Seconds(seconds); }

bool Autoplay::AdReady(const std::string& button) const {
    return Active(button) && !Active(button + "/AdMark");
}

int Autoplay::Level(const char* badge) const {
    const std::string text = TextOf(Active(badge));
    return text.size() > 2 ? std::atoi(text.c_str() + 2) : 0;
}

std::string Autoplay::Amounts() const {
    std::string line;
    for (size_t r = 0; r < std::size(counters); ++r)
        line += std::string(r ? " " : "") + counterNames[r] + " " + TextOf(Active(counters[r]));
    return line;
}

void Autoplay::Progress() {
    const int seconds = int(driver.world.time.time());
    char time[32];
    std::snprintf(time, sizeof time, "%d:%02d", seconds / 60, seconds % 60);
    out << "autoplay " << time << "  " << Amounts() << "  melee " << Level("arms/armsLevel") << " gun "
        << Level("gun/gunLevel") << "  missions " << counts.missions << std::endl;
}

void Autoplay::ClaimSignIn() {
    if (!Shown("Canvas/sign")) return;
    // A doubled claim needs an ad; plain play takes it every other day it is offered.
    const bool doubled = mode == Mode::Plain && AdReady("SignDoubleBtnOnClick") && chances++ % 2 == 0;
    if (Press(doubled ? "SignDoubleBtnOnClick" : "SignBtnOnClick")) {
        ++counts.signIns;
        if (doubled) ++counts.ads;
        Wait(doubled ? adSeconds : 1.5);
    }
}

// Fair play takes what the winning script takes: the day's sign-in, no mission reward.
void Autoplay::ClaimMissions() {
    if (mode == Mode::Fair) return;
    const bool met = Shown("task/taskPoint");
    // Plain play also skips a mission with an ad now and then.
    const bool skip = mode == Mode::Plain && !met && Shown("task") && chances % 7 == 3;
    if (!met && !skip) return;
    if (!Press("task/Mission")) return;
    Wait(0.6);
    for (int row = 1; row <= 4; ++row) {
        const std::string at = "list/Content/" + std::to_string(row);
        if (Press(at + "/GetCoin")) {
            ++counts.missions;
            Wait(0.5);
        } else if (skip && AdReady(at + "/Skip") && Press(at + "/Skip")) {
            ++counts.ads;
            ++chances;
            Wait(adSeconds);
            if (Press(at + "/GetCoin")) ++counts.missions, Wait(0.5);
        }
    }
    if (skip) ++chances;
    Press("mission/Mission");
    Wait(0.6);
}

void Autoplay::TakeEvent() {
    if (Shown("Canvas/eventWindow")) {
        Press("EventCloseBtnOnclick");
        return Wait(0.5);
    }
    // One running event at a time; the button that came first.
    if (Shown("accelerateCountdownImg") || Shown("doubleCountdownImg")) return;
    if (!StripHasButton()) return;
    bot.LetGo();
    if (!driver.Click("eventBtnContentTrans/eventBtnPrefab#1")) return;
    Wait(0.6);
    if (AdReady("EventTriggerBtnOnclick") && Press("EventTriggerBtnOnclick")) {
        ++counts.events;
        ++counts.ads;
        Wait(adSeconds);
    }
    if (Shown("Canvas/eventWindow")) Press("EventCloseBtnOnclick"), Wait(0.5);
}

void Autoplay::AnswerBlindBox() {
    if (Shown("Canvas/blindBox") && mode == Mode::Plain && Press("blindBox/Yes")) {
        Wait(1.5);
        if (!Shown("Canvas/blindBox")) ++counts.boxes;
    }
    if (Shown("Canvas/blindBoxResult")) {
        // Every other draw is drawn again for an ad.
        const bool again = mode == Mode::Plain && AdReady("blindBoxResult/Yes") && chances++ % 2 == 0;
        Press(again ? "blindBoxResult/Yes" : "blindBoxResult/NoThanks");
        if (again) ++counts.ads;
        Wait(again ? adSeconds : 1);
        if (!again) bot.EndVisit();
    }
}

int Autoplay::Counter(int resource) const { return std::atoi(TextOf(Active(counters[resource])).c_str()); }

// Plain play walks to a blind box every few minutes, one it can pay well for.
void Autoplay::VisitBlindBox() {
    if (bot.Visiting()) {
        const bool standing = bot.OnVisitedPad() && !Shown("Canvas/blindBox") && !Shown("Canvas/blindBoxResult");
        if (Minutes() - visitSince > boxWalkMinutes || (standing && Minutes() - visitSince > 0.1 && frame % 120 == 0))
            bot.EndVisit();
        return;
    }
    if (Minutes() < nextBox) return;
    nextBox = Minutes() + boxEvery;
    const struct {
        const char* pad;
        int resource, enough;
    } boxes[] = {{"BlindBoxes/MoneyBox", 0, 300}, {"BlindBoxes/EnergyBox", 1, 180}, {"BlindBoxes/GoldBox", 2, 240}};
    for (const auto& box : boxes)
        if (Counter(box.resource) >= box.enough)
            if (GameObject* pad = Active(box.pad)) {
                bot.Visit(pad->transform());
                visitSince = Minutes();
                return;
            }
}

void Autoplay::Look() {
    ClaimSignIn();
    ClaimMissions();
    AnswerBlindBox();
    if (mode == Mode::Plain) TakeEvent(), VisitBlindBox();
    const int now = Level("arms/armsLevel") + Level("gun/gunLevel");
    if (levels > 0 && now > levels) counts.upgrades += now - levels;
    levels = now;
}

int Autoplay::Play(double minutes) {
    if (!Begin(minutes)) return 0;
    while (!Done()) Step();
    return Finish();
}

bool Autoplay::Begin(double minutes) {
    bot.Begin();
    if (bot.Won()) {
        out << "autoplay: the game is won already; the final station stands finished" << std::endl;
        return false;
    }
    levels = Level("arms/armsLevel") + Level("gun/gunLevel");
    nextMinute = int(Minutes()) + 1;
    maxMinutes = minutes;
    // Game time may stand still (an ad holds it): real time bounds the run too, at twice as long.
    maxFrames = maxMinutes * 60 * 2 / driver.frameSeconds;
    return true;
}

// In the window, a frame waits while the window is out of focus, and none comes once it is closed.
bool Autoplay::Done() const {
    return bot.Won() || driver.closed() || Minutes() >= maxMinutes || frame >= maxFrames;
}

void Autoplay::Step() {
    if (frame % lookEvery == 0) Look();
    bot.Frame();
    ++frame;
    if (Minutes() >= nextMinute) {
        Progress();
        nextMinute = int(Minutes()) + 1;
    }
}

int Autoplay::Finish() {
    Look();
    counts.nodes = bot.NodesBroken();
    char minutes[32];
    std::snprintf(minutes, sizeof minutes, "%.1f", Minutes());
    const std::string tally = std::to_string(counts.nodes) + " nodes broken, " + std::to_string(counts.upgrades) +
                              " upgrades, " + std::to_string(counts.events) + " events, " +
                              std::to_string(counts.boxes) + " boxes, " + std::to_string(counts.ads) + " ads, " +
                              std::to_string(counts.missions) + " missions";
    if (bot.Won()) {
        out << "autoplay: won in " << minutes << " game minutes: " << tally << std::endl;
        return 0;
    }
    // The player closed the window: the game stops there, as it would when played by hand.
    if (driver.closed()) {
        out << "autoplay: the window was closed after " << minutes << " game minutes: " << tally << std::endl;
        return 0;
    }
    out << "autoplay: gave up after " << minutes << " game minutes, going for " << bot.Doing() << ": " << tally
        << std::endl;
    return 1;
}
