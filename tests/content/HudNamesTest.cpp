// Names that explain the tree, walked in the built game and loading scenes: every button is named
// after the method its press calls, and every object a HUD component refers to after the field
// that refers to it, but where the game fixes other names (rows 1 to 4, days 1 to 7, the language
// rows, the dialogs' child paths).

#include "content/screens/LoadScreen.h"
#include "game/player/GameControl.h"
#include "game/core/Load.h"
#include "game/hud/UIManager.h"
#include "game/meta/EventBtn.h"
#include "game/meta/EventManager.h"
#include "game/meta/MissionManager.h"
#include "game/meta/SettingManager.h"
#include "game/meta/SignIn.h"
#include "game/meta/SignInBtn.h"
#include "game/world/Up.h"
#include "platform/ui/All.h"
#include "tests/content/GameSceneFixture.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Whether the button's press calls method on target; told by taking the action off the button.
template <class T, void (T::*method)()>
bool Calls(Button& button, Component* target) {
    T* component = dynamic_cast<T*>(target);
    return component && button.onClick.RemoveListener(component, method);
}
using Probe = bool (*)(Button&, Component*);

// Every method the HUD's buttons call, by name.
const std::map<std::string, Probe>& Methods() {
    static const std::map<std::string, Probe> methods = {
        {"Mission", &Calls<UIManager, &UIManager::Mission>},
        {"Plot", &Calls<UIManager, &UIManager::Plot>},
        {"Set", &Calls<SettingManager, &SettingManager::Set>},
        {"Music", &Calls<SettingManager, &SettingManager::Music>},
        {"Sound", &Calls<SettingManager, &SettingManager::Sound>},
        {"Vibrations", &Calls<SettingManager, &SettingManager::Vibrations>},
        {"Languages", &Calls<SettingManager, &SettingManager::Languages>},
        {"LanguageSwitch", &Calls<SettingManager, &SettingManager::LanguageSwitch>},
        {"SignBtnOnClick", &Calls<SignIn, &SignIn::SignBtnOnClick>},
        {"SignDoubleBtnOnClick", &Calls<SignIn, &SignIn::SignDoubleBtnOnClick>},
        {"GetCoin", &Calls<MissionManager, &MissionManager::GetCoin>},
        {"Skip", &Calls<MissionManager, &MissionManager::Skip>},
        {"EventTriggerBtnOnclick", &Calls<EventManager, &EventManager::EventTriggerBtnOnclick>},
        {"EventCloseBtnOnclick", &Calls<EventManager, &EventManager::EventCloseBtnOnclick>},
        {"EventBtnOnclick", &Calls<EventBtn, &EventBtn::EventBtnOnclick>},
    };
    return methods;
}

// Names fixed otherwise, with the method they call: the language rows, and the event button
// template (named after EventManager's field) with its copies in the strip.
const std::map<std::string, std::string> fixedButtons = {{"CN", "LanguageSwitch"},
                                                         {"EN", "LanguageSwitch"},
                                                         {"TW", "LanguageSwitch"},
                                                         {"eventBtnPrefab", "EventBtnOnclick"}};

std::string PathOf(const GameObject* go) {
    std::string path = go->name;
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

GameObject* ObjectOf(Object* target) {
    if (auto* go = dynamic_cast<GameObject*>(target)) return go;
    if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject();
    return nullptr;
}

// The components each method action of a button calls.
std::vector<Component*> Targets(Button& button) {
    struct Collector final : FieldVisitor {
        std::vector<Component*> out;
        void VisitRef(const char* name, RefBase& ref, const RefTarget&) override {
            if (std::string(name) == "onClick") out.push_back(dynamic_cast<Component*>(ref.Raw()));
        }
    } collector;
    button.VisitFields(collector);
    return collector.out;
}

// Each reference field of a component with what it points at (every entry of a list).
std::vector<std::pair<std::string, GameObject*>> References(Component& component) {
    struct Collector final : FieldVisitor {
        std::vector<std::pair<std::string, GameObject*>> out;
        void VisitRef(const char* name, RefBase& ref, const RefTarget&) override {
            if (GameObject* go = ObjectOf(ref.Raw())) out.emplace_back(name, go);
        }
        void VisitRefs(const char* name, const RefList& refs) override {
            for (size_t i = 0; i < refs.size(refs.list); ++i)
                if (GameObject* go = ObjectOf(refs.at(refs.list, i).Raw())) out.emplace_back(name, go);
        }
    } collector;
    component.VisitFields(collector);
    return collector.out;
}

template <class T> std::vector<T*> All(World& world) {
    std::vector<T*> out;
    for (Transform* root : world.ActiveScene().roots) {
        std::vector<T*> found;
        root->gameObject()->GetComponentsInChildren(found, true);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

// A field's objects carry its name, buttons theirs; allowed names other than the field's, by
// "Class.field".
void ExpectNamedAfterFields(Component& component, const std::string& type,
                            const std::map<std::string, std::set<std::string>>& others = {},
                            const std::set<std::string>& notHud = {}) {
    for (const auto& [field, target] : References(component)) {
        if (target->GetComponent<Button>() || notHud.count(field)) continue;  // a button is named after its method
        const auto allowed = others.find(type + "." + field);
        if (allowed != others.end() && allowed->second.count(target->name)) continue;
        EXPECT_EQ(target->name, field) << type << "." << field << " points at " << PathOf(target);
    }
}

using HudNamesTest = GameSceneFixture;

TEST_F(HudNamesTest, EveryButtonIsNamedAfterTheMethodItCalls) {
    Boot();
    std::vector<Button*> buttons = All<Button>(world);
    ASSERT_GT(buttons.size(), 15u);
    for (Button* button : buttons) {
        GameObject* go = button->gameObject();
        const std::string parent = go->transform()->parent() ? go->transform()->parent()->gameObject()->name : "";
        // The blind-box dialogs' buttons get their actions when a dialog is filled for a pad.
        if ((parent == "blindBox" || parent == "blindBoxResult") && (go->name == "Yes" || go->name == "NoThanks"))
            continue;
        const auto fixed = fixedButtons.find(go->name);
        const std::string method = fixed == fixedButtons.end() ? go->name : fixed->second;
        const std::vector<Component*> targets = Targets(*button);
        EXPECT_FALSE(targets.empty()) << PathOf(go) << " calls no component's method";
        EXPECT_EQ(button->onClick.ListenerCount(), targets.size())
            << PathOf(go) << ": bind a button to a method, so that its name says what it does";
        const auto probe = Methods().find(method);
        ASSERT_TRUE(probe != Methods().end()) << PathOf(go) << " is named after no method a HUD button calls";
        for (Component* target : targets)
            EXPECT_TRUE(probe->second(*button, target)) << PathOf(go) << " does not call " << method;
    }
}

TEST_F(HudNamesTest, EveryObjectAHudComponentRefersToIsNamedAfterItsField) {
    Boot();
    UIManager* ui = UIManager::Instance(world);
    ASSERT_NE(ui, nullptr);
    ExpectNamedAfterFields(*ui, "UIManager",
                           {{"UIManager.player", {"Player"}},
                            {"UIManager.playerCamera", {"Main Camera"}},
                            {"UIManager.ad", {"4"}}},  // the ad row, named with its number
                           {"resource"});                // the level's areas
    for (SettingManager* settings : All<SettingManager>(world)) ExpectNamedAfterFields(*settings, "SettingManager");
    for (MissionManager* row : All<MissionManager>(world)) ExpectNamedAfterFields(*row, "MissionManager");
    for (SignInBtn* day : All<SignInBtn>(world)) ExpectNamedAfterFields(*day, "SignInBtn");
    for (Up* label : All<Up>(world)) ExpectNamedAfterFields(*label, "Up");
    ASSERT_NE(EventManager::Instance(world), nullptr);
    ExpectNamedAfterFields(*EventManager::Instance(world), "EventManager");
    SignIn* signIn = SignIn::Instance(world);
    ASSERT_NE(signIn, nullptr);
    ASSERT_EQ(signIn->signBtn.size(), 7u);
    for (size_t day = 0; day < 7; ++day) EXPECT_EQ(signIn->signBtn[day]->name, std::to_string(day + 1));
    ASSERT_NE(GameControl::Instance(world), nullptr);
    ExpectNamedAfterFields(*GameControl::Instance(world), "GameControl");

    World load{{.echoLog = false}};
    GameObject* screen = BuildLoadScreen(load);
    ExpectNamedAfterFields(*screen->GetComponent<Load>(), "Load");
}

}  // namespace
