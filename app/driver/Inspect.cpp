/*
 * Turns the state of a running world into ordered JSON and prints its scene tree as indented text.
 * A component hands its fields one by one to a visitor, which writes them under their names;
 * Describe and the save section of Dump both take this path. Dump adds time, preferences,
 * interface, hero, events, stations and log, and leaves out the section of a manager that does not
 * exist. The count of log lines already covered is carried from one Dump to the next, so calling
 * it changes what the following call prints.
 */
#include "app/driver/Inspect.h"

#include "app/driver/GameDriver.h"
#include "game/core/Keys.h"
#include "game/core/Save.h"
#include "game/economy/PayStation.h"
#include "game/hud/UIManager.h"
#include "game/meta/EventBtn.h"
#include "game/meta/EventManager.h"
#include "game/player/PlayerManager.h"
#include "platform/anim/Animator.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

using Json = nlohmann::ordered_json;

namespace {

// Rounded so that a dump reads well and float noise in the last bits does not hide a match.
// Divided, not multiplied by a step: 22400 / 1000 prints as 22.4, 22400 * 0.001 does not.
double Round(double value, double scale = 1000) { return std::isfinite(value) ? std::round(value * scale) / scale : 0; }

// An object gives its path; a component gives its owner's path, a colon and its type name, so two
// components on one object stay apart. Anything else gives an empty string. The visitor tests for
// null before calling, so in its output null means no target, while "" means a target that is
// neither an object nor a component.
std::string PathOr(const Object* target) {
    if (const auto* go = dynamic_cast<const GameObject*>(target)) return GameDriver::PathOf(*go);
    if (const auto* c = dynamic_cast<const Component*>(target))
        return GameDriver::PathOf(*c->gameObject()) + ":" + c->TypeName();
    return {};
}

// The scene fields of a component as JSON: values as they are, references as paths.
class JsonFields final : public FieldVisitor {
public:
    // Starts as an empty object, so a component that visits no fields prints as {} and not as
    // null.
    Json out = Json::object();
    void Visit(const char* name, bool& v) override { out[name] = v; }
    void Visit(const char* name, int& v) override { out[name] = v; }
    void Visit(const char* name, float& v) override { out[name] = Round(v); }
    void Visit(const char* name, std::string& v) override { out[name] = v; }
    // A braced list of plain numbers becomes a JSON array. The nested braces in Dump become
    // objects instead, because there each element is a pair that begins with a string.
    void Visit(const char* name, Vector2& v) override { out[name] = {Round(v.x), Round(v.y)}; }
    void Visit(const char* name, Vector3& v) override { out[name] = Inspector::Vector(v); }
    void Visit(const char* name, Vector4& v) override { out[name] = {Round(v.x), Round(v.y), Round(v.z), Round(v.w)}; }
    void Visit(const char* name, Quaternion& v) override { out[name] = Inspector::Vector(Math::EulerAngles(v)); }
    void Visit(const char* name, std::vector<int>& v) override { out[name] = v; }
    // The floats are rounded one at a time; assigning the vector whole, as for the ints, would
    // bring back the noise in the last digits.
    void Visit(const char* name, std::vector<float>& v) override {
        Json list = Json::array();
        for (float f : v) list.push_back(Round(f));
        out[name] = list;
    }
    void Visit(const char* name, std::vector<std::string>& v) override { out[name] = v; }
    // The target is named by its path and not expanded, so components that refer to each other
    // cannot send the dump into endless recursion.
    void VisitRef(const char* name, RefBase& ref, const RefTarget&) override {
        const Object* target = ref.Raw();
        out[name] = target ? Json(PathOr(target)) : Json(nullptr);
    }
    // An empty slot stays in the list as null, so positions match the component's own list: three
    // slots with the middle one unset print as [path, null, path].
    void VisitRefs(const char* name, const RefList& refs) override {
        Json list = Json::array();
        for (size_t i = 0; i < refs.size(refs.list); ++i) {
            const Object* target = refs.at(refs.list, i).Raw();
            list.push_back(target ? Json(PathOr(target)) : Json(nullptr));
        }
        out[name] = list;
    }
};

// Null means that no label is assigned, which differs from an assigned label with empty text.
Json TextOf(const Ref<Text>& text) { return text ? Json(text->text) : Json(nullptr); }
// Null means that no object is assigned; false means there is one, but it or a parent of it is
// inactive.
Json Shown(const Ref<GameObject>& go) { return go ? Json(go->activeInHierarchy()) : Json(nullptr); }

}  // namespace

Json Inspector::Vector(const Vector3& v) { return {Round(v.x), Round(v.y), Round(v.z)}; }

// The component is not const because the visitor interface takes its fields by mutable reference;
// JsonFields itself just reads them.
Json Inspector::Fields(Component& component) {
    JsonFields fields;
    component.VisitFields(fields);
    return fields.out;
}

Json Inspector::Describe(GameObject& object) {
    Json out;
    out["path"] = GameDriver::PathOf(object);
    out["active"] = object.activeInHierarchy();
    out["activeSelf"] = object.activeSelf();
    out["position"] = Vector(object.transform()->position());
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        // Written as two corners, xMin, yMin, xMax, yMax, and not as a corner with a width and
        // height.
        const Rect r = RectTransformUtility::ScreenRect(*rect);
        out["screenRect"] = {Round(r.xMin()), Round(r.yMin()), Round(r.xMax()), Round(r.yMax())};
    }
    if (const Text* text = object.GetComponent<Text>()) out["text"] = text->text;
    if (const Image* image = object.GetComponent<Image>()) {
        out["picture"] = image->sprite;
        out["fill"] = Round(image->fillAmount());
        out["opacity"] = Round(image->color.a);
    }
    // Components marked as doomed are skipped. The type name is the key, so of two components with
    // the same type the later one's fields replace the earlier one's.
    Json components = Json::object();
    for (const auto& c : object.Components())
        if (!c->IsDoomed()) components[c->TypeName()] = Fields(*c);
    out["components"] = components;
    return out;
}

Json Inspector::Dump() {
    Json out;
    out["frame"] = world.time.frameCount();
    out["time"] = Round(world.time.time());
    out["realtime"] = Round(world.time.unscaledTime());
    out["timeScale"] = Round(world.time.timeScale);
    out["scene"] = world.ActiveSceneName();
    if (Save* save = Save::Instance(world)) out["save"] = Fields(*save);

    // A key that was not stored is left out, so a reader can tell an unset preference from a
    // stored 0 or an empty text. The lambdas are called in a fixed sequence, and ordered_json
    // keeps that sequence in the output.
    Json prefs = Json::object();
    auto intPref = [&](std::string_view key) {
        if (world.prefs.HasKey(key)) prefs[std::string(key)] = world.prefs.GetInt(key);
    };
    auto textPref = [&](std::string_view key) {
        if (world.prefs.HasKey(key)) prefs[std::string(key)] = world.prefs.GetString(key);
    };
    for (std::string_view key : {Keys::Music, Keys::Sound, Keys::Vibrations, Keys::CurrentLanguage}) intPref(key);
    for (const Keys::DailyCounter& counter : Keys::dailyCounters) intPref(counter.key);
    for (int row = 0; row < 4; ++row) textPref(Keys::Daily(row));
    intPref(Keys::SignNum);
    textPref(Keys::SignData);
    out["prefs"] = prefs;

    if (UIManager* ui = UIManager::Instance(world)) {
        out["hud"] = {{"money", TextOf(ui->moneyText)},         {"energy", TextOf(ui->energyText)},
                      {"yellowOre", TextOf(ui->yellowOreText)}, {"redOre", TextOf(ui->redOreText)},
                      {"gear", TextOf(ui->gearText)},           {"armsLevel", TextOf(ui->armsLevel)},
                      {"gunLevel", TextOf(ui->gunLevel)}};
        // The first entry refers to a component and has to go through its gameObject; the others
        // refer to objects and can use Shown.
        out["panels"] = {{"panel", ui->panel ? Json(ui->panel->gameObject()->activeInHierarchy()) : Json(nullptr)},
                         {"plot", Shown(ui->plot)},
                         {"set", Shown(ui->set)},
                         {"sign", Shown(ui->sign)},
                         {"mission", Shown(ui->mission)},
                         {"blindBox", Shown(ui->blindBox)},
                         {"blindBoxResult", Shown(ui->blindBoxResult)}};
        out["task"] = {{"shown", Shown(ui->task)}, {"marker", Shown(ui->taskPoint)}};
    }
    if (PlayerManager* hero = PlayerManager::Instance(world)) {
        const Transform* t = hero->transform();
        // The heading is rounded with scale 10, to one decimal: 137.46 becomes 1375 / 10 = 137.5.
        // Without an animator, anim reads 0.
        out["hero"] = {{"position", Vector(t->position())},
                       {"heading", Round(Math::EulerAngles(t->rotation()).y, 10)},
                       {"anim", hero->anim ? hero->anim->GetInteger("Player") : 0},
                       {"down", hero->isDie},
                       {"hits", hero->tapNum}};
    }

    if (EventManager* events = EventManager::Instance(world)) {
        Json strip = Json::array();
        // Indexed by the button's event type. The clamp below keeps the index inside these three
        // entries, so a value of 5 would print as the last name. The order here must match the
        // enum's values.
        constexpr const char* typeNames[] = {"Accelerate", "Double", "GetCoin"};
        for (const Ref<EventBtn>& button : events->eventBtnList)
            if (button && button->gameObject()->activeInHierarchy())
                strip.push_back(typeNames[std::clamp(int(button->thisEventType), 0, 2)]);
        // The text counts just while its badge is visible; otherwise a label left over from an
        // earlier countdown would look like a running one.
        auto countdown = [](const Ref<GameObject>& badge, const Ref<Text>& text) {
            return badge && badge->activeInHierarchy() && text ? Json(text->text) : Json(nullptr);
        };
        out["events"] = {{"strip", strip},
                         {"window", Shown(events->eventWindow)},
                         {"accelerating", events->isMagicHourglass},
                         {"doubling", events->isDouble},
                         {"accelerateCountdown", countdown(events->accelerateCountdownImg, events->accelerateCountdownText)},
                         {"doubleCountdown", countdown(events->doubleCountdownImg, events->doubleCountdownText)}};
    }
    // Every station with the labels it shows now ("LV2", "12/200", ...).
    Json stations = Json::object();
    // A station without text labels still gets an entry, with an empty list.
    std::vector<PayStation*> found;
    world.FindObjectsOfType(found, true);
    for (PayStation* station : found) {
        GameObject* go = station->gameObject();
        Json labels = Json::array();
        std::vector<Text*> texts;
        go->GetComponentsInChildren(texts, false);
        for (const Text* text : texts) labels.push_back(text->text);
        stations[GameDriver::PathOf(*go)] = {{"shown", go->activeInHierarchy()}, {"labels", labels}};
    }
    out["stations"] = stations;

    Json lines = Json::array();
    const auto& kept = world.log.Lines();
    // Written is a running total, while the log may hold fewer lines than that. With 500 kept, 730
    // written and 700 seen, 30 are fresh and the loop starts at 470. If more are fresh than are
    // kept, the minimum makes it start at 0 instead of wrapping below zero.
    const uint64_t fresh = world.log.Written() - logSeen;
    for (size_t i = kept.size() - std::min<size_t>(kept.size(), size_t(fresh)); i < kept.size(); ++i)
        lines.push_back(kept[i].text);
    logSeen = world.log.Written();
    out["log"] = lines;
    return out;
}

void Inspector::Tree(std::ostream& out) const {
    // The lambda receives itself as its first argument, because it cannot use its own name while
    // its type is still being deduced. A parent is printed before its children, two spaces further
    // in for each level.
    auto walk = [&](auto& self, const Transform& t, int depth) -> void {
        const GameObject& go = *t.gameObject();
        // The mark comes from the object's own flag, so a child that is hidden just because of its
        // parent carries no mark.
        out << std::string(size_t(depth) * 2, ' ') << go.name << (go.activeSelf() ? "" : " (inactive)") << '\n';
        for (const Transform* child : t.Children()) self(self, *child, depth + 1);
    };
    for (const Transform* root : world.ActiveScene().roots) walk(walk, *root, 0);
}
