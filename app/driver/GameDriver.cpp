/*
 * Turns requests such as a click on a named control or a joystick drag into pointer actions for
 * the world's EventSystem, and advances the world frame by frame. Controls are found by matching a
 * name or path ending against the scene's transforms, and the centre of the match's rectangle is
 * the point pressed. The input methods run no frame themselves, so the caller has to play frames
 * afterwards for the game to react. Time passes only through Frame; once the player refuses a
 * frame, the stopped flag ends the loops here.
 */
#include "app/driver/GameDriver.h"

#include "app/driver/FramePlayer.h"
#include "content/Scenes.h"
#include "game/player/DragController.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

GameDriver::GameDriver(World& world, double frameSeconds, FramePlayer* player)
    : world(world), frameSeconds(frameSeconds), player(player) {}

void GameDriver::Start() {
    RegisterScenes(world);
    world.LoadScene(Scenes::Load);
    Frame();                                   // a load takes effect at the end of a frame
}

bool GameDriver::Boot(int maxFrames) {
    RegisterScenes(world);
    world.LoadScene(Scenes::Load);
    // Three things end the wait: the frame limit, a closed player, or the game scene becoming
    // active. The check after the loop tells the last from the other two.
    for (int frame = 0; frame < maxFrames && !stopped && world.ActiveSceneName() != Scenes::Game; ++frame) Frame();
    if (world.ActiveSceneName() != Scenes::Game) return false;
    Frames(2);
    return true;
}

// A refusal by the player is latched in stopped, so the player is not asked again. Without a
// player nothing here sets stopped.
void GameDriver::Frame() {
    if (!player) return world.Step(frameSeconds);
    if (!stopped && !player->Frame(frameSeconds)) stopped = true;
}

void GameDriver::Frames(int count) {
    for (int i = 0; i < count && !stopped; ++i) Frame();
}

void GameDriver::Seconds(double seconds) {
    // Adding a half before the cut to int rounds to the nearest frame: at 1/60 s, 0.01 s gives 1.1
    // and plays one frame, while 0.005 s gives 0.8 and plays none. The cap comes before the cast
    // because converting a double beyond int's range is undefined.
    const double frames = seconds / frameSeconds + 0.5;
    Frames(frames >= 1 ? int(std::min(frames, double(std::numeric_limits<int>::max()))) : 0);
}

Vector2 GameDriver::JoystickHome() const {
    // Found once: a bot presses the joystick every frame, and a search walks every object.
    if (!knob) knob = world.FindObjectOfType<DragController>();
    // The centre is taken from the knob's parent, not from the knob itself. Without a knob, a
    // parent or a RectTransform the result is the zero vector.
    if (const DragController* found = knob.Get())
        if (const Transform* base = found->transform()->parent())
            if (const RectTransform* rect = base->GetComponent<RectTransform>())
                return RectTransformUtility::ScreenCenter(*rect);
    return {};
}

void GameDriver::Joystick(Vector2 drag) {
    const Vector2 home = JoystickHome();
    EventSystem& events = world.Get<EventSystem>();
    if (!held) {
        events.Hand(PointerAction::Down, home);
        held = true;
    }
    // The drag is measured from home on each call and does not add up: (10, 0) followed by (20, 0)
    // leaves the pointer 20 pixels from home.
    events.Hand(PointerAction::Move, home + drag);
}

void GameDriver::Release() {
    if (!held) return;
    EventSystem& events = world.Get<EventSystem>();
    events.Hand(PointerAction::Up, events.handedPosition());
    held = false;
}

void GameDriver::PointerDown(Vector2 screen, int pointerId) { world.Get<EventSystem>().Hand(PointerAction::Down, screen, pointerId); }
void GameDriver::PointerMove(Vector2 screen, int pointerId) { world.Get<EventSystem>().Hand(PointerAction::Move, screen, pointerId); }
void GameDriver::PointerUp(Vector2 screen, int pointerId) { world.Get<EventSystem>().Hand(PointerAction::Up, screen, pointerId); }
void GameDriver::PointerCancel(int pointerId) { world.Get<EventSystem>().Hand(PointerAction::Cancel, {}, pointerId); }

std::string GameDriver::PathOf(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* t = object.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

// Compares whole names from the last part backwards, climbing one parent per slash: "1/GetCoin"
// needs an object named GetCoin whose parent is named 1. Running out of parents before the path is
// used up is a mismatch.
bool GameDriver::PathEndsWith(const GameObject& object, std::string_view nameOrPath) {
    const GameObject* at = &object;
    while (true) {
        const size_t slash = nameOrPath.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? nameOrPath : nameOrPath.substr(slash + 1);
        if (!at || at->name != last) return false;
        if (slash == std::string_view::npos) return true;
        nameOrPath = nameOrPath.substr(0, slash);
        const Transform* parent = at->transform()->parent();
        at = parent ? parent->gameObject() : nullptr;
    }
}

std::string GameDriver::Quote(std::string_view text) {
    if (text.size() <= quotedMost) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, quotedMost)) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

std::string_view GameDriver::SplitPick(std::string_view nameOrPath, int& pick) {
    pick = 0;
    const size_t hash = nameOrPath.rfind('#');
    // At most nine digits may follow the hash, so k stays within int. A suffix that is empty,
    // longer, not all digits or zero is left as part of the name, with pick 0.
    if (hash == std::string_view::npos || hash + 1 == nameOrPath.size() || hash + 10 < nameOrPath.size())
        return nameOrPath;
    int k = 0;
    for (const char c : nameOrPath.substr(hash + 1)) {
        if (c < '0' || c > '9') return nameOrPath;
        k = k * 10 + (c - '0');
    }
    if (k < 1) return nameOrPath;
    pick = k;
    return nameOrPath.substr(0, hash);
}

void GameDriver::InTreeOrder(std::vector<GameObject*>& objects) const {
    std::unordered_map<const GameObject*, int> rank;
    auto walk = [&](auto& self, const Transform& t) -> void {
        // Parents are numbered before their children, and siblings in order. Objects outside the
        // active scene's roots get no rank and sort last, keeping their order.
        rank.emplace(t.gameObject(), int(rank.size()));
        for (const Transform* child : t.Children()) self(self, *child);
    };
    for (const Transform* root : world.ActiveScene().roots) walk(walk, *root);
    const auto Rank = [&rank](const GameObject* go) {
        const auto found = rank.find(go);
        return found == rank.end() ? std::numeric_limits<int>::max() : found->second;
    };
    std::stable_sort(objects.begin(), objects.end(),
                     [&](const GameObject* a, const GameObject* b) { return Rank(a) < Rank(b); });
}

GameObject* GameDriver::FindOne(std::string_view asked, bool includeInactive, std::string* error) const {
    int pick = 0;
    const std::string_view nameOrPath = SplitPick(asked, pick);
    scratch.clear();
    world.FindObjectsOfType(scratch, includeInactive);
    std::vector<GameObject*> matches[2];       // active, inactive
    for (Transform* t : scratch) {
        GameObject* go = t->gameObject();
        if (!PathEndsWith(*go, nameOrPath)) continue;
        if (go->activeInHierarchy()) matches[0].push_back(go);
        else if (includeInactive) matches[1].push_back(go);
    }
    // Inactive matches count only when no active one exists, and the two groups never mix: with
    // one active and two inactive matches, "#2" fails.
    std::vector<GameObject*>& best = matches[0].empty() ? matches[1] : matches[0];
    if (best.size() > 1) InTreeOrder(best);
    // Without a pick the match must be unique; several matches are an error, not a choice of the
    // first.
    if (pick == 0 && best.size() == 1) return best.front();
    if (pick > 0 && pick <= int(best.size())) return best[size_t(pick - 1)];
    if (error) {
        const std::string what = includeInactive ? "object" : "active object";
        if (best.empty()) {
            *error = "no " + what + " is named " + Quote(nameOrPath);
        } else {
            *error = pick > 0 ? Quote(asked) + " asks for match " + std::to_string(pick) + " of " +
                                    std::to_string(best.size()) + ":"
                              : std::to_string(best.size()) + " " + what + "s match " + Quote(nameOrPath) + ":";
            for (const GameObject* go : best) *error += " " + PathOf(*go);
        }
    }
    return nullptr;
}

bool GameDriver::Click(std::string_view nameOrPath, std::string* error) {
    GameObject* go = FindActive(nameOrPath, error);
    if (!go) return false;
    const RectTransform* rect = go->GetComponent<RectTransform>();
    if (!rect) {
        if (error) *error = "\"" + PathOf(*go) + "\" is not on a screen canvas";
        return false;
    }
    EventSystem& events = world.Get<EventSystem>();
    const Vector2 center = RectTransformUtility::ScreenCenter(*rect);
    events.Hand(PointerAction::Down, center);
    events.Hand(PointerAction::Up, center);
    // True means the press was handed over, not that this control received it.
    return true;
}
