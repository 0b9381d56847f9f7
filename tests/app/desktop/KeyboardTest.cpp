// The game in its window played from the keyboard and a gamepad, the keys as SDL hands them to the
// window: the focus frame over a dialog's controls, a rewarded ad on top of that dialog, the
// back key (Escape, the gamepad's B) closing what is open before it leaves, and steering off a
// blind-box pad while its offer is shown.

#include "app/Desktop.h"
#include "game/ads/AdMiddleware.h"
#include "game/meta/EventManager.h"
#include "game/player/PlayerManager.h"
#include "platform/render_gl/UiBatcher.h"
#include "tests/app/desktop/Shots.h"
#include "tests/support/BootedGame.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using Event = EventManager::EventType;

struct Box {
    Vector2 min{0}, max{0};
};

// The booted game, with a window that draws it and takes the keys.
struct WindowGame : BootedGame {
    std::unique_ptr<Desktop> desktop;

    bool Open() {
        desktop = std::make_unique<Desktop>(world, DesktopOptions{}, "");
        std::string error;
        const bool open = desktop->Open(error);
        EXPECT_TRUE(open) << error;
        return open;
    }
    ~WindowGame() { desktop.reset(); }

    // A frame through the window: its keys, the step and the drawing. (Seconds steps without drawing.)
    void Drawn() { desktop->Frame(1.0 / 60.0); }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
        Drawn();
    }
    // A key held down or let go as SDL reports it: its state, which steering reads, then the event.
    // The offscreen driver has no keyboard of its own to do the first.
    void Hold(SDL_Scancode code, bool down) {
        const_cast<Uint8*>(SDL_GetKeyboardState(nullptr))[code] = down ? 1 : 0;
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        SDL_PushEvent(&e);
    }
    // The gamepad's left stick along x, from -1 to 1.
    void StickX(float x) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        e.caxis.value = Sint16(x * 32767);
        SDL_PushEvent(&e);
    }
    void Pad(SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = Uint8(button);
        e.cbutton.state = SDL_PRESSED;
        SDL_PushEvent(&e);
        Drawn();
    }

    static Box BoxOf(GameObject* go) {
        const auto corners = go->GetComponent<RectTransform>()->GetWorldCorners();
        return {glm::min(Vector2(corners[0]), Vector2(corners[2])), glm::max(Vector2(corners[0]), Vector2(corners[2]))};
    }
    // Where the yellow line of the focus frame was drawn in the last frame, and in which list.
    static bool Yellow(const std::vector<UiVertex>& vertices, Box& box, size_t& first) {
        const uint32_t yellow = PackColor(UiBatcher::focusLine);
        bool any = false;
        for (size_t i = 0; i < vertices.size(); ++i) {
            if (vertices[i].color != yellow) continue;
            const Vector2 p(vertices[i].position);
            if (!any) first = i;
            box = any ? Box{glm::min(box.min, p), glm::max(box.max, p)} : Box{p, p};
            any = true;
        }
        return any;
    }
    // The focus frame stands 4 pixels out of the focused control all round.
    ::testing::AssertionResult FrameAround(GameObject* control) {
        if (!control) return ::testing::AssertionFailure() << "no control";
        UiBatcher& ui = desktop->sceneRenderer().overlay();
        Box frame;
        size_t first = 0;
        const bool inCanvas = Yellow(ui.screen(), frame, first);
        if (!inCanvas && !Yellow(ui.overlay(), frame, first)) return ::testing::AssertionFailure() << "no focus frame";
        const Box want = BoxOf(control);
        if (glm::length(frame.min - (want.min - Vector2(4))) > 1.5f || glm::length(frame.max - (want.max + Vector2(4))) > 1.5f)
            return ::testing::AssertionFailure() << "the frame is around (" << frame.min.x << ", " << frame.min.y
                                                 << ")-(" << frame.max.x << ", " << frame.max.y << "), not "
                                                 << control->name;
        return ::testing::AssertionSuccess();
    }

    AdMiddleware* Ads() const { return AdMiddleware::_adMiddleware(world); }
    EventManager* Events() const { return EventManager::Instance(world); }
};

// Pixels of the focus frame's yellow in a box (screen pixels, y up) of a screenshot.
int YellowPixels(const Shot& shot, Box box) {
    int n = 0;
    for (int y = int(box.min.y); y < int(box.max.y); ++y)
        for (int x = int(box.min.x); x < int(box.max.x); ++x) {
            const int row = shot.height - 1 - y;
            if (x < 0 || row < 0 || x >= shot.width || row >= shot.height) continue;
            const uint8_t* p = &shot.rgb[(size_t(row) * size_t(shot.width) + size_t(x)) * 3];
            n += p[0] > 220 && p[1] > 190 && p[2] < 90;
        }
    return n;
}

Shot Screenshot(WindowGame& game, const std::string& name) {
    const std::string dir = SMASH_SHOT_DIR;
    std::filesystem::create_directories(dir);
    game.desktop->RequestScreenshot(dir + "/" + name + ".png");
    game.Drawn();
    EXPECT_TRUE(game.desktop->screenshotOk());
    return Shot::Load(dir + "/" + name + ".png");
}

}  // namespace

TEST(Keyboard, ARewardedAdTakesTheFocusFromTheDialogBelowAndGivesItBack) {
    WindowGame game;
    ASSERT_TRUE(game.Open());
    game.BootWith(AdsMode::Fill, false);
    game.StartPlay();
    game.Seconds(2.5);  // the first rewarded ad has loaded
    game.Events()->ShowEventPanel(Event::Double);
    game.Seconds(0.6);
    game.Drawn();
    GameObject* close = game.Find("Canvas/eventWindow/EventCloseBtnOnclick");
    GameObject* trigger = game.Find("Canvas/eventWindow/EventTriggerBtnOnclick");
    ASSERT_TRUE(close && trigger);
    EXPECT_TRUE(game.FrameAround(close)) << "the dialog's first control in reading order";
    game.Key(SDLK_TAB);
    EXPECT_TRUE(game.FrameAround(trigger));

    // Enter presses the trigger: the ad covers the dialog, and the focus is on the ad's close control.
    game.Key(SDLK_RETURN);
    game.Drawn();
    ASSERT_TRUE(game.sdk.IsShowing());
    GameObject* adClose = game.Find("AdOverlay/Close");
    ASSERT_NE(adClose, nullptr);
    EXPECT_TRUE(game.FrameAround(adClose));
    game.Key(SDLK_TAB);
    EXPECT_TRUE(game.FrameAround(adClose)) << "the dialog below is out of reach while the ad is up";
    // Drawn with the ad, above it; and nothing of a frame shows over the ad around the trigger below.
    Box frame;
    size_t first = 0;
    EXPECT_FALSE(WindowGame::Yellow(game.desktop->sceneRenderer().overlay().overlay(), frame, first))
        << "the frame is drawn in its dialog's layer, not over every layer";
    const Shot shot = Screenshot(game, "keyboard-ad");
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(YellowPixels(shot, WindowGame::BoxOf(game.Find("Canvas/eventWindow"))), 0)
        << "a frame shows over the ad on the dialog below";
    const Box ring = WindowGame::BoxOf(adClose);
    EXPECT_GT(YellowPixels(shot, {ring.min - Vector2(8), ring.max + Vector2(8)}), 100) << "the ad's frame shows";

    // Closed early it earns nothing, and the focus is back where it was in the dialog.
    game.Key(SDLK_RETURN);
    game.Drawn();
    EXPECT_FALSE(game.sdk.IsShowing());
    EXPECT_FALSE(game.Events()->isDouble);
    EXPECT_TRUE(game.FrameAround(trigger));

    // Watched to the end of its countdown, Enter on the close control ends it as a click would: rewarded.
    game.Seconds(2.1);  // the next ad loads
    game.Key(SDLK_RETURN);
    game.Drawn();
    ASSERT_TRUE(game.sdk.IsShowing());
    game.Seconds(AdsSdk::countdownSeconds + 0.2);
    game.Drawn();
    EXPECT_TRUE(game.FrameAround(game.Find("AdOverlay/Close")));
    game.Key(SDLK_KP_ENTER);
    game.Drawn();
    EXPECT_FALSE(game.sdk.IsShowing());
    EXPECT_TRUE(game.Events()->isDouble);
}

TEST(Keyboard, TheBackKeyClosesWhatIsOnTopAndLeavesOnlyWithNothingOpen) {
    WindowGame game;
    ASSERT_TRUE(game.Open());
    game.BootWith(AdsMode::Fill, false);
    struct Case {
        const char* what;
        std::function<void()> open;             // none: as the previous case left it
        bool pad;                               // the gamepad's B instead of Escape
        std::function<bool()> shown;
        bool staysOpen;
        bool leaves;
    };
    const Case cases[] = {
        {"the story panel, which has no close control", nullptr, false,
         [&] { return game.Find("Canvas/plot") && game.Find("Canvas/plot")->activeSelf(); }, true, false},
        {"the event window",
         [&] {
             game.StartPlay();
             game.Seconds(2.5);
             game.Events()->ShowEventPanel(Event::Double);
         },
         false, [&] { return game.Find("Canvas/eventWindow")->activeSelf(); }, false, false},
        {"a rewarded ad", [&] { game.Ads()->ShowRewardAd(AdType::RandomEvent); }, true,
         [&] { return game.sdk.IsShowing(); }, false, false},
        {"nothing", nullptr, false, [] { return false; }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.open) c.open();
        game.Seconds(0.6);
        if (c.pad) game.Pad(SDL_CONTROLLER_BUTTON_B);
        else game.Key(SDLK_ESCAPE);
        game.Seconds(0.6);
        EXPECT_EQ(c.shown(), c.staysOpen);
        EXPECT_EQ(game.desktop->quitRequested(), c.leaves);
        if (game.desktop->quitRequested()) break;
    }
}

// The purchase dialog of a blind-box pad is left by walking off the pad: the keys and the stick that
// steer keep steering while it is shown, whether or not the box can be paid for.
TEST(Keyboard, TheSteeringKeysAndTheStickWalkOffABlindBoxPadAndCloseItsDialog) {
    WindowGame game;
    ASSERT_TRUE(game.Open());
    game.BootWith(AdsMode::NoFill);
    game.StartPlay();
    GameObject* pad = game.Find("Level/BlindBoxes/MoneyBox");
    ASSERT_NE(pad, nullptr);
    Transform* hero = PlayerManager::Instance(game.world)->transform();
    struct Case {
        const char* what;
        std::function<void(bool)> hold;        // the way west, held or let go
        int money;
    };
    const Case cases[] = {
        {"A", [&](bool down) { game.Hold(SDL_SCANCODE_A, down); }, 500},
        {"the left arrow", [&](bool down) { game.Hold(SDL_SCANCODE_LEFT, down); }, 500},
        {"the stick", [&](bool down) { game.StickX(down ? -1 : 0); }, 500},
        {"A, the box out of reach", [&](bool down) { game.Hold(SDL_SCANCODE_A, down); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.SetHeld(Keys::Money, c.money);
        hero->SetPosition(pad->transform()->position() + Vector3(-6, 0, 0));
        game.Seconds(0.6);
        hero->SetPosition(pad->transform()->position());
        game.Seconds(0.6);  // the contact, then the dialog's opening
        game.Drawn();
        ASSERT_TRUE(game.Find("Canvas/blindBox")->activeSelf());
        game.Key(SDLK_ESCAPE);
        EXPECT_FALSE(game.desktop->quitRequested()) << "the back key left the game with the offer shown";
        const Vector3 on = hero->position();
        // The window's frames press the knob and drag it; the press then holds while time goes by.
        c.hold(true);
        game.Drawn();
        game.Drawn();
        game.Seconds(1.5);
        c.hold(false);
        game.Drawn();
        game.Seconds(0.6);
        const Vector3 off = hero->position();
        EXPECT_GT(glm::length(Vector2(off.x - on.x, off.z - on.z)), 3) << "the hero stayed on the pad";
        EXPECT_FALSE(game.Find("Canvas/blindBox")->activeSelf());
        EXPECT_EQ(game.Held(Keys::Money), c.money) << "nothing was bought";
    }
}
