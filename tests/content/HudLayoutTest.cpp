// The HUD of the booted game on a portrait phone, a landscape window and a tall phone: every
// control of the HUD, and of each dialog while it is open, lies on the screen and covers no other.

#include "game/economy/UIManager.h"
#include "game/meta/EventManager.h"
#include "game/meta/MissionManager.h"
#include "game/meta/SettingManager.h"
#include "game/meta/SignInBtn.h"
#include "platform/ui/All.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Screen.h"
#include "tests/content/GameSceneFixture.h"

#include <string>
#include <vector>

namespace {

// What shows a state or takes a press, beside every button: the counters, the weapon badges, the
// joystick and the event badges. Each counts with its children (a badge's level under it).
bool IsDisplay(const GameObject& go) {
    const std::string& name = go.name;
    return (name.size() > 3 && name.ends_with("Bar") && go.GetComponent<Image>()) || name == "arms" ||
           name == "gun" || name == "RemoteBg" || name.ends_with("CountdownImg") || go.GetComponent<SignInBtn>() ||
           go.GetComponent<MissionManager>();
}

struct Control {
    GameObject* object;
    Rect rect;
};

bool IsAncestor(const GameObject* a, const GameObject* b) {
    for (Transform* t = b->transform()->parent(); t; t = t->parent())
        if (t->gameObject() == a) return true;
    return false;
}

// The screen rectangle around an object and its shown pictures and texts.
Rect Extent(GameObject* go) {
    Vector2 lo(1e9f), hi(-1e9f);
    std::vector<Graphic*> parts;
    go->GetComponentsInChildren(parts, false);
    auto grow = [&](RectTransform* rt) {
        if (!rt) return;
        const Rect r = RectTransformUtility::ScreenRect(*rt);
        lo = glm::min(lo, r.min());
        hi = glm::max(hi, r.max());
    };
    grow(go->GetComponent<RectTransform>());
    for (Graphic* part : parts) grow(part->gameObject()->GetComponent<RectTransform>());
    return Rect::MinMax(lo, hi);
}

// The controls under root, leaving out the subtrees of skip: buttons and other selectables,
// displays, and texts that show something and belong to neither.
std::vector<Control> Controls(GameObject* root, const std::vector<GameObject*>& skip) {
    std::vector<Control> out;
    std::vector<Transform*> all;
    root->GetComponentsInChildren(all, false);
    auto skipped = [&](GameObject* go) {
        for (GameObject* s : skip)
            if (go == s || IsAncestor(s, go)) return true;
        return false;
    };
    auto insideControl = [&](GameObject* go) {
        for (const Control& c : out)
            if (IsAncestor(c.object, go)) return true;
        return false;
    };
    for (Transform* t : all) {
        GameObject* go = t->gameObject();
        if (go == root || skipped(go)) continue;
        Selectable* selectable = go->GetComponent<Selectable>();
        const Text* text = go->GetComponent<Text>();
        if ((selectable && selectable->isActiveAndEnabled()) || IsDisplay(*go) ||
            (text && !text->text.empty() && !insideControl(go)))
            out.push_back({go, Extent(go)});
    }
    return out;
}

std::string PathOf(const GameObject* go) {
    std::string path = go->name;
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

// Every control lies within the screen, and no two that are not parent and child overlap.
void ExpectLaidOut(const std::vector<Control>& controls, Vector2 screen, const std::string& state) {
    SCOPED_TRACE(state);
    EXPECT_FALSE(controls.empty());
    const float slack = 0.5f;
    for (const Control& c : controls)
        EXPECT_TRUE(c.rect.xMin() >= -slack && c.rect.yMin() >= -slack && c.rect.xMax() <= screen.x + slack &&
                    c.rect.yMax() <= screen.y + slack)
            << PathOf(c.object) << " leaves the screen: " << c.rect.x << ", " << c.rect.y << " " << c.rect.width
            << " x " << c.rect.height;
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control &a = controls[i], &b = controls[j];
            if (IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object)) continue;
            const float w = std::min(a.rect.xMax(), b.rect.xMax()) - std::max(a.rect.xMin(), b.rect.xMin());
            const float h = std::min(a.rect.yMax(), b.rect.yMax()) - std::max(a.rect.yMin(), b.rect.yMin());
            EXPECT_FALSE(w > slack && h > slack) << PathOf(a.object) << " overlaps " << PathOf(b.object);
        }
}

struct ScreenSize {
    int width, height;
    const char* name;
};
void PrintTo(const ScreenSize& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}

class HudLayoutTest : public GameSceneFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    Vector2 screen() const { return Vector2(float(GetParam().width), float(GetParam().height)); }
    GameObject* Canvas() const { return ObjectAt("Canvas"); }
    void Press(const std::string& path) {
        GameObject* go = ObjectAt(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<Button>()->onClick.Invoke();
    }
    // The dialogs and the backdrop, left out of the HUD's own controls.
    std::vector<GameObject*> Dialogs() const {
        std::vector<GameObject*> out;
        for (const char* name : {"panel", "plot", "set", "sign", "mission", "blindBox", "blindBoxResult", "eventWindow",
                                 "uiTip", "Templates"})
            if (GameObject* go = ObjectAt(std::string("Canvas/") + name)) out.push_back(go);
        return out;
    }
    void ExpectDialog(const char* name) {
        GameObject* dialog = ObjectAt(std::string("Canvas/") + name);
        ASSERT_NE(dialog, nullptr) << name;
        ASSERT_TRUE(dialog->activeInHierarchy()) << name << " is open";
        std::vector<Control> controls = Controls(dialog, {});
        controls.push_back({dialog, Extent(dialog)});  // the dialog itself, title ribbon included
        ExpectLaidOut(controls, screen(), name);
    }
};

TEST_P(HudLayoutTest, EveryControlIsOnScreenAndClearOfTheOthers) {
    world.Get<Screen>().SetSize(GetParam().width, GetParam().height);
    Boot();
    Seconds(1);
    ExpectDialog("plot");
    Press("Canvas/plot/Plot");
    Seconds(5);
    ExpectDialog("sign");  // a first start: the calendar opens after the fly-over
    Press("Canvas/sign/SignBtnOnClick");
    Seconds(1);

    // The HUD over the level, with everything it can show at once: a full strip of events, both
    // countdowns, the marker.
    EventManager* events = EventManager::Instance();
    ASSERT_NE(events, nullptr);
    for (int i = 0; i < EventManager::maxButtons; ++i) events->CreateEvent();
    events->AccelerateEventStart();
    events->DoubleEventStart();
    Seconds(1);
    ASSERT_EQ(events->eventBtnList.size(), size_t(EventManager::maxButtons));
    ObjectAt("Canvas/task/taskPoint")->SetActive(true);
    ExpectLaidOut(Controls(Canvas(), Dialogs()), screen(), "HUD");

    UIManager* ui = UIManager::Instance();
    ui->Mission();
    Seconds(1);
    ExpectDialog("mission");
    ui->Mission();
    Seconds(1);

    Press("Canvas/Set");
    Seconds(1);
    ExpectDialog("set");
    Press("Canvas/set/Languages");
    Seconds(0.1);
    ExpectDialog("set");  // with its language row open
    Press("Canvas/set/Languages");
    Press("Canvas/set/Set");
    Seconds(1);

    ui->BlindBox();
    Seconds(1);
    ExpectDialog("blindBox");
    ui->BlindBox();
    ui->BlindBoxResult();
    Seconds(1);
    ExpectDialog("blindBoxResult");
    ui->BlindBoxResult();
    Seconds(1);

    events->ShowEventPanel(EventManager::EventType::GetCoin);
    Seconds(1);
    ExpectDialog("eventWindow");
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Values(ScreenSize{720, 1280, "phone"}, ScreenSize{1280, 720, "desktop"},
                                           ScreenSize{1080, 2400, "tallPhone"}),
                         [](const auto& screen) { return std::string(screen.param.name); });

}  // namespace
