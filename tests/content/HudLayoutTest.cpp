// The HUD of the booted game on a portrait phone, a landscape window and tall phones: every
// control of the HUD, and of each dialog while it is open, lies on the screen above the banner's
// strip and covers no other; the joystick's knob stays there wherever a press starts, and the
// joystick rests off the hero.

#include "game/hud/UIManager.h"
#include "game/meta/EventManager.h"
#include "game/meta/MissionManager.h"
#include "game/meta/SettingManager.h"
#include "game/meta/SignInBtn.h"
#include "game/player/DragController.h"
#include "game/player/PlayerManager.h"
#include "platform/ads/AdOverlay.h"
#include "platform/camera/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/All.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Screen.h"
#include "tests/content/GameSceneFixture.h"

#include <cmath>
#include <sstream>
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

constexpr float slack = 0.5f;

bool Inside(const Rect& r, const Rect& area) {
    return r.xMin() >= area.xMin() - slack && r.yMin() >= area.yMin() - slack && r.xMax() <= area.xMax() + slack &&
           r.yMax() <= area.yMax() + slack;
}

bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return w > slack && h > slack;
}

std::string Describe(const Rect& r) {
    std::ostringstream out;
    out << r.x << ", " << r.y << " " << r.width << " x " << r.height;
    return out.str();
}

Rect Union(const Rect& a, const Rect& b) { return Rect::MinMax(glm::min(a.min(), b.min()), glm::max(a.max(), b.max())); }

// Every control lies within the free area, and no two that are not parent and child overlap.
void ExpectLaidOut(const std::vector<Control>& controls, const Rect& free, const std::string& state) {
    SCOPED_TRACE(state);
    EXPECT_FALSE(controls.empty());
    for (const Control& c : controls)
        EXPECT_TRUE(Inside(c.rect, free)) << PathOf(c.object) << " leaves the free area " << Describe(free) << ": " << Describe(c.rect);
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control &a = controls[i], &b = controls[j];
            if (IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object)) continue;
            EXPECT_FALSE(Overlap(a.rect, b.rect)) << PathOf(a.object) << " overlaps " << PathOf(b.object);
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
    // The screen less the banner ad's strip along its bottom, as the ads SDK shows it.
    Rect FreeArea() {
        GameObject* banner = BuildBannerStrip(world);
        banner->SetActive(true);
        const Rect strip = RectTransformUtility::ScreenRect(*banner->transform()->Find("Strip")->GetComponent<RectTransform>());
        banner->SetActive(false);
        EXPECT_GT(strip.height, 0);
        return Rect::MinMax(Vector2(0, strip.yMax()), screen());
    }
    // The screen rectangle around what the main camera shows of the hero.
    Rect HeroOnScreen() {
        Camera* eye = Camera::main(world);
        EXPECT_NE(eye, nullptr);
        if (!eye) return {};
        const Transform* lens = eye->transform();
        const Quaternion toLens = glm::inverse(lens->rotation());
        const float tanY = std::tan(eye->fieldOfView * Math::Deg2Rad * 0.5f), tanX = tanY * screen().x / screen().y;
        std::vector<MeshRenderer*> parts;
        PlayerManager::Instance(world)->gameObject()->GetComponentsInChildren(parts, false);
        Vector2 lo(1e9f), hi(-1e9f);
        for (const MeshRenderer* part : parts) {
            if (!part->mesh) continue;
            const Vector3 a = part->mesh->boundsMin(), b = part->mesh->boundsMax();
            for (int corner = 0; corner < 8; ++corner) {
                const Vector3 local(corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z);
                const Vector3 p = toLens * (Vector3(part->transform()->localToWorldMatrix() * Vector4(local, 1)) -
                                            lens->position());
                const Vector2 s((0.5f + 0.5f * p.x / (p.z * tanX)) * screen().x,
                                (0.5f + 0.5f * p.y / (p.z * tanY)) * screen().y);
                lo = glm::min(lo, s);
                hi = glm::max(hi, s);
            }
        }
        EXPECT_LT(lo.x, hi.x) << "the hero shows";
        return Rect::MinMax(lo, hi);
    }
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
    void ExpectTheKnobInTheFreeAreaAndOffTheHero() {
        const Rect free = FreeArea();
        GameObject* knob = ObjectAt("Canvas/Joystick/RemoteBg/Core");
        ASSERT_NE(knob, nullptr);
        const Rect area = RectTransformUtility::ScreenRect(*ObjectAt("Canvas/Joystick")->GetComponent<RectTransform>());
        const float reach = knob->GetComponent<DragController>()->maxRadius;
        const Vector2 home = ScreenCentre(knob);
        const Rect hand = Extent(ObjectAt("Canvas/uiTip/hand"));
        EXPECT_TRUE(hand.Contains(home)) << "the tip's hand at " << Describe(hand) << " points at the knob at " << home.x
                                         << ", " << home.y;
        Rect homeReach = Extent(ObjectAt("Canvas/Joystick/RemoteBg"));
        const Vector2 starts[] = {home, area.min() + Vector2(2), Vector2(area.xMax() - 2, area.yMin() + 2),
                                  area.max() - Vector2(2), Vector2(area.xMin() + 2, area.yMax() - 2)};
        for (const Vector2 start : starts)
            for (int step = 0; step < 8; ++step) {
                const float angle = float(step) * 45 * Math::Deg2Rad;
                const Vector2 way(std::cos(angle), std::sin(angle));
                events.PointerDown(start);
                events.PointerMove(start + way * 2000.0f);
                SCOPED_TRACE(::testing::Message() << "from " << start.x << ", " << start.y << " towards " << way.x
                                                  << ", " << way.y);
                EXPECT_NEAR(Math::Magnitude(ScreenCentre(knob) - start), reach, 1) << "the joystick took the press";
                const Rect at = Extent(knob);
                EXPECT_TRUE(Inside(at, free)) << "the knob leaves the free area " << Describe(free) << ": "
                                              << Describe(at);
                if (start == home) homeReach = Union(homeReach, at);
                events.PointerUp(start + way * 2000.0f);
                Frame();
                EXPECT_LT(Math::Magnitude(ScreenCentre(knob) - home), 0.01f) << "the joystick went home";
            }
        const Rect hero = HeroOnScreen();
        EXPECT_FALSE(Overlap(homeReach, hero)) << "the joystick's reach " << Describe(homeReach)
                                               << " covers the hero at " << Describe(hero);
    }
    void ExpectDialog(const char* name) {
        GameObject* dialog = ObjectAt(std::string("Canvas/") + name);
        ASSERT_NE(dialog, nullptr) << name;
        ASSERT_TRUE(dialog->activeInHierarchy()) << name << " is open";
        std::vector<Control> controls = Controls(dialog, {});
        controls.push_back({dialog, Extent(dialog)});  // the dialog itself, title ribbon included
        ExpectLaidOut(controls, FreeArea(), name);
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
    EventManager* events = EventManager::Instance(world);
    ASSERT_NE(events, nullptr);
    for (int i = 0; i < EventManager::maxButtons; ++i) events->CreateEvent();
    events->AccelerateEventStart();
    events->DoubleEventStart();
    Seconds(1);
    ASSERT_EQ(events->eventBtnList.size(), size_t(EventManager::maxButtons));
    ObjectAt("Canvas/task/taskPoint")->SetActive(true);
    ExpectLaidOut(Controls(Canvas(), Dialogs()), FreeArea(), "HUD");

    UIManager* ui = UIManager::Instance(world);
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

// A press on the knob at its home and presses at the corners of the touch area, where the base
// jumps to the finger, each dragged far in eight directions: the knob never leaves the free area.
// The joystick at home and the knob's travel from there leave the hero in view; the tip's hand
// lies on the knob.
TEST_P(HudLayoutTest, TheKnobTravelsInTheFreeAreaAndRestsOffTheHero) {
    world.Get<Screen>().SetSize(GetParam().width, GetParam().height);
    ClaimTodaysSignIn();
    Boot();
    StartPlaying();
    Seconds(2);  // the follow camera settles on the hero
    ExpectTheKnobInTheFreeAreaAndOffTheHero();
}

// The same after the window turns from the other orientation while the game runs.
TEST_P(HudLayoutTest, TheKnobFitsAgainWhenTheWindowTurns) {
    world.Get<Screen>().SetSize(GetParam().height, GetParam().width);
    ClaimTodaysSignIn();
    Boot();
    StartPlaying();
    world.Get<Screen>().SetSize(GetParam().width, GetParam().height);
    Seconds(2);
    ExpectTheKnobInTheFreeAreaAndOffTheHero();
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Values(ScreenSize{720, 1280, "phone"}, ScreenSize{1280, 720, "desktop"},
                                           ScreenSize{1080, 2340, "phone1080"},
                                           ScreenSize{1080, 2400, "tallPhone"}),
                         [](const auto& screen) { return std::string(screen.param.name); });

}  // namespace
