// The simulated ads SDK as the adapter meets it: loads answered by the mode on the stepped real
// clock, notices in Phase::Messages, the overlay that holds game time and takes every press.

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdsSdk.h"
#include "platform/device/Application.h"
#include "platform/i18n/Localize.h"
#include "platform/ui/All.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Writes every notice it hears, with the frame it came in.
class Listener : public ComponentOf<Listener> {
public:
    // Entries read "name@frame", such as "loaded@120", so a test can check order and timing
    // together.
    std::vector<std::string> heard;
    std::string lastError;
    void Listen(AdHandle& ad) {
        ad.OnLoaded().AddListener(this, &Listener::Loaded);
        ad.OnFailedToLoad().AddListener(this, &Listener::Failed);
        ad.OnOpening().AddListener(this, &Listener::Opening);
        ad.OnEarnedReward().AddListener(this, &Listener::Earned);
        ad.OnClosed().AddListener(this, &Listener::Closed);
    }
    void Loaded(const AdNotice& n) { Note("loaded", n); }
    void Failed(const AdNotice& n) {
        lastError = n.error;
        Note("failed", n);
    }
    void Opening(const AdNotice& n) { Note("opening", n); }
    void Earned(const AdNotice& n) { Note("earned", n); }
    void Closed(const AdNotice& n) { Note("closed", n); }

private:
    void Note(const char* what, const AdNotice&) {
        heard.push_back(std::string(what) + "@" + std::to_string(world().time.frameCount()));
    }
};

// A press on a control of its own canvas, below any overlay.
class Pressed : public ComponentOf<Pressed> {
public:
    int clicks = 0;
    void Click() { ++clicks; }
};

struct AdsSdkTest : ::testing::Test {
    World world{{.echoLog = false}};
    AdsSdk& sdk = world.Get<AdsSdk>();
    Listener* listener = world.CreateGameObject("listener")->AddComponent<Listener>();

    // The overlay's countdown takes its wording from these terms, with {0} replaced by the seconds
    // left. The tests compare the finished text, so changing a term here changes what they must
    // expect.
    AdsSdkTest() {
        world.Get<Localize>().LoadTermsText(R"({"languages": ["English"], "terms": {
            "Ads/RewardIn": {"English": "Reward in {0} s"}, "Ads/Rewarded": {"English": "Reward earned"}}})",
                                            "test terms");
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60.0);
    }
    // Returns a rewarded ad that is ready to show. The notices of the load are cleared, so what a
    // test finds in heard afterwards starts with the opening. The check inside is an EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    AdRewarded LoadedRewarded() {
        sdk.SetMode(AdsMode::Fill);
        AdRewarded ad = sdk.CreateRewarded(AdsSdk::testRewardedUnit);
        listener->Listen(ad);
        ad.LoadAd(AdRequest{});
        // A load is answered on frame 120, which is 2 s at 60 frames a second; one more frame
        // leaves room for rounding.
        Frames(121);
        EXPECT_TRUE(ad.IsLoaded());
        listener->heard.clear();
        return ad;
    }
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre, whatever the pivot
    // or anchors of the rect.
    Vector2 CenterOf(GameObject* go) {
        const auto corners = go->GetComponent<RectTransform>()->GetWorldCorners();
        return Vector2((corners[0] + corners[2]) * 0.5f);
    }
    // Gives null both when no overlay is up and when it lacks the part, so callers can ask at any
    // moment of an ad's life.
    GameObject* OverlayPart(const char* path) {
        GameObject* root = world.Find("AdOverlay");
        Transform* part = root ? root->transform()->Find(path) : nullptr;
        return part ? part->gameObject() : nullptr;
    }
    std::string CountdownText() {
        GameObject* countdown = OverlayPart("Countdown");
        return countdown ? countdown->GetComponent<Text>()->text : "";
    }
};

TEST_F(AdsSdkTest, ALoadIsAnsweredTwoSecondsOfRealTimeLaterWhateverTheTimeScale) {
    sdk.SetMode(AdsMode::Fill);
    world.time.timeScale = 0;  // game time stands still; the network does not
    AdRewarded ad = sdk.CreateRewarded(AdsSdk::testRewardedUnit);
    listener->Listen(ad);
    ad.LoadAd(AdRequest{});
    // 119 frames come to about 1.98 s, so the load must still be open; the single frame after that
    // reaches 2 s.
    Frames(119);
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_TRUE(listener->heard.empty());
    Frames(1);
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(listener->heard, std::vector<std::string>{"loaded@120"});
    EXPECT_EQ(sdk.LoadsAsked(AdKind::Rewarded), 1);
}

TEST_F(AdsSdkTest, FailuresFollowTheModeAndTheUnit) {
    struct Case {
        AdsMode mode;
        std::string_view unit;
        const char* error;
        NetworkReachability network;
    };
    const Case cases[] = {
        {AdsMode::NoFill, AdsSdk::testRewardedUnit, "no fill", NetworkReachability::ViaLocalAreaNetwork},
        {AdsMode::Offline, AdsSdk::testRewardedUnit, "network unreachable", NetworkReachability::NotReachable},
        {AdsMode::Fill, "", "invalid ad unit id", NetworkReachability::ViaLocalAreaNetwork},
        {AdsMode::Fill, std::string_view("a unit id far too long for any ad network to have handed it to a game"),
         "invalid ad unit id", NetworkReachability::ViaLocalAreaNetwork},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AdsModeName(c.mode)) + " '" + std::string(c.unit) + "'");
        // Each case gets its own World, so neither the mode, the network state nor the log of one
        // case can leak into the next.
        World w{{.echoLog = false}};
        AdsSdk& s = w.Get<AdsSdk>();
        s.SetMode(c.mode);
        // Setting the mode also sets the reachability that the rest of the game reads from
        // Application; only Offline makes it NotReachable.
        EXPECT_EQ(w.Get<Application>().internetReachability, c.network);
        Listener* l = w.CreateGameObject("listener")->AddComponent<Listener>();
        AdRewarded ad = s.CreateRewarded(c.unit);
        l->Listen(ad);
        ad.LoadAd(AdRequest{});
        w.RunFor(2.0);
        EXPECT_EQ(l->heard.size(), 1u);
        EXPECT_EQ(l->lastError, c.error);
        EXPECT_FALSE(ad.IsLoaded());
        // Show on an ad without a loaded creative must do nothing, rather than open an empty
        // overlay that would hold game time.
        ad.Show();
        EXPECT_FALSE(s.IsShowing()) << "an ad that failed is never shown";
    }
}

TEST_F(AdsSdkTest, AWatchedRewardedAdHoldsGameTimeTakesEveryPressAndEarnsBeforeItCloses) {
    AdRewarded ad = LoadedRewarded();
    // A control of the game under the overlay.
    RectTransform* canvasRect = RectTransform::Create(world, "GameCanvas");
    canvasRect->gameObject()->AddComponent<Canvas>()->referenceResolution = Vector2(1080, 1920);
    RectTransform* under = RectTransform::Create(world, "Under", canvasRect->transform());
    under->SetSizeDelta(Vector2(400, 400));
    Image* face = under->gameObject()->AddComponent<Image>();
    Button* button = under->gameObject()->AddComponent<Button>();
    button->targetGraphic = face;
    Pressed* pressed = under->gameObject()->AddComponent<Pressed>();
    button->onClick.AddListener(pressed, &Pressed::Click);

    // Both values are kept because the ad must stop game time by some means other than timeScale:
    // time() has to stay equal while the scale keeps its old value.
    const float gameTime = world.time.time();
    const float scale = world.time.timeScale;
    ad.Show();
    ASSERT_TRUE(sdk.IsShowing());
    EXPECT_FALSE(ad.IsLoaded()) << "shown once";
    // The opening notice is not raised inside Show; it is delivered during the next frame, hence
    // its frame number equals the current count.
    Frames(1);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"opening@" + std::to_string(world.time.frameCount())});
    EXPECT_EQ(CountdownText(), "Reward in 5 s");
    world.Get<EventSystem>().Click(CenterOf(under->gameObject()));
    EXPECT_EQ(pressed->clicks, 0) << "the overlay takes the press";

    Frames(239);  // 4 s in
    EXPECT_EQ(world.time.time(), gameTime) << "game time stands still under the ad";
    EXPECT_EQ(world.time.timeScale, scale) << "the time scale is not touched";
    EXPECT_EQ(listener->heard.size(), 1u) << "no reward before the countdown ends";
    // 1 + 239 + 60 = 300 frames, or 5 s: the countdown ends here and the reward is noted, with the
    // closing following one frame later.
    Frames(60);
    ASSERT_EQ(listener->heard.size(), 2u);
    EXPECT_EQ(listener->heard[1].substr(0, 6), "earned");
    Frames(1);
    ASSERT_EQ(listener->heard.size(), 3u);
    EXPECT_EQ(listener->heard[2].substr(0, 6), "closed") << "headless, it closes by itself";
    EXPECT_FALSE(sdk.IsShowing());
    Frames(2);
    EXPECT_GT(world.time.time(), gameTime) << "game time runs again";
    EXPECT_EQ(world.Find("AdOverlay"), nullptr);
    // The same press at the same point as before now reaches the button, which proves that it was
    // the overlay that held it back and not a wrong position.
    world.Get<EventSystem>().Click(CenterOf(under->gameObject()));
    EXPECT_EQ(pressed->clicks, 1);
}

TEST_F(AdsSdkTest, TheCloseControlEndsTheAdEarlyWithoutAReward) {
    // With this off the ad stays open after its countdown, so the test decides when it closes.
    sdk.completeByItself = false;
    struct Case {
        double closeAfter;
        std::vector<std::string> heard;  // after the opening
    };
    // The countdown lasts 5 s, so closing after 2 s gives no reward, while closing after 6 s finds
    // the reward already earned.
    for (const Case& c : {Case{2.0, {"closed"}}, Case{6.0, {"earned", "closed"}}}) {
        SCOPED_TRACE(c.closeAfter);
        listener->heard.clear();
        AdRewarded ad = LoadedRewarded();
        ad.Show();
        world.RunFor(c.closeAfter);
        EXPECT_TRUE(sdk.IsShowing()) << "on the desktop it waits for the close control";
        if (c.closeAfter > AdsSdk::countdownSeconds) {
            EXPECT_EQ(CountdownText(), "Reward earned");
        }
        world.Get<EventSystem>().Click(CenterOf(OverlayPart("Close")));
        EXPECT_FALSE(sdk.IsShowing());
        // IsShowing turns false with the click itself, but the closed notice needs one more frame
        // to be delivered.
        Frames(1);
        std::vector<std::string> what;
        // Entry 0 is the opening. "earned" and "closed" both have six letters, so the cut drops
        // the "@frame" part exactly.
        for (size_t i = 1; i < listener->heard.size(); ++i) what.push_back(listener->heard[i].substr(0, 6));
        EXPECT_EQ(what, c.heard);
    }
}

TEST_F(AdsSdkTest, TheCountdownShowsWholeSecondsLeft) {
    sdk.completeByItself = false;
    AdRewarded ad = LoadedRewarded();
    ad.Show();
    std::vector<std::string> shown;
    // 400 frames are about 6.7 s, well past the 5 s countdown. Only changes of text are kept, so a
    // number that was skipped, repeated later or shown as 0 would break the list.
    for (int frame = 0; frame < 400; ++frame) {
        Frames(1);
        if (shown.empty() || shown.back() != CountdownText()) shown.push_back(CountdownText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Reward in 5 s", "Reward in 4 s", "Reward in 3 s", "Reward in 2 s",
                                                "Reward in 1 s", "Reward earned"}));
}

TEST_F(AdsSdkTest, InitialisationCallsBackOnTheSdkThreadAndTheMainLoopRunsOnTheNextDelivery) {
    std::thread::id callbackThread;
    // Stays -1 until the main loop has run the inner function, so it also tells "not yet" from a
    // real frame number.
    int ranOnMainAt = -1;
    std::thread::id mainThread;
    sdk.Initialize([&](const AdsInitStatus& status) {
        EXPECT_TRUE(status.ready);
        callbackThread = std::this_thread::get_id();
        // The callback arrives on another thread, so work that touches the World is handed to the
        // main loop instead of being done here.
        sdk.RunOnMainLoop([&] {
            mainThread = std::this_thread::get_id();
            ranOnMainAt = world.time.frameCount();
        });
    });
    // 14 frames are about 0.23 s, just short of the 0.25 s at which initialisation is answered.
    Frames(14);
    EXPECT_EQ(ranOnMainAt, -1);
    Frames(1);  // 0.25 s
    EXPECT_NE(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(mainThread, std::this_thread::get_id());
    EXPECT_EQ(ranOnMainAt, 15);
}

TEST_F(AdsSdkTest, ANoticeForAComponentThatIsGoneIsSkipped) {
    sdk.SetMode(AdsMode::Fill);
    AdRewarded ad = sdk.CreateRewarded(AdsSdk::testRewardedUnit);
    listener->Listen(ad);
    ad.LoadAd(AdRequest{});
    // The listener goes while its load is still open. The notice then has nobody to reach, but the
    // ad itself must still become loaded.
    world.Destroy(listener->gameObject());
    Frames(130);
    EXPECT_TRUE(ad.IsLoaded());
}

TEST_F(AdsSdkTest, AnAdLetGoOfStillAnswersTheLoadInHandThenGoes) {
    sdk.SetMode(AdsMode::NoFill);
    {
        // The only handle ends with this block, while the load is still unanswered.
        AdRewarded ad = sdk.CreateRewarded(AdsSdk::testRewardedUnit);
        listener->Listen(ad);
        ad.LoadAd(AdRequest{});
    }
    EXPECT_EQ(sdk.LiveAds(), 1) << "the load in hand keeps it";
    // The listener still gets the one failure notice on the way, and once it is answered nothing
    // keeps the ad alive.
    Frames(121);
    EXPECT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(sdk.LiveAds(), 0);
}

TEST_F(AdsSdkTest, TheBannerShowsOnceLoadedUntilHiddenDestroyedOrLetGo) {
    sdk.SetMode(AdsMode::Fill);
    AdBanner banner = sdk.CreateBanner(AdsSdk::testBannerUnit, AdSize::Smart, AdPosition::Bottom);
    banner.LoadAd(AdRequest{});
    EXPECT_FALSE(sdk.BannerOnScreen());
    Frames(121);
    ASSERT_TRUE(sdk.BannerOnScreen());
    // Corner 0 is bottom left, 1 top left and 2 top right, so these three give the strip's lower
    // edge, height and full width.
    const auto strip = world.Find("AdBanner/Strip")->GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_FLOAT_EQ(strip[0].y, 0) << "along the bottom";
    EXPECT_FLOAT_EQ(strip[1].y, AdsSdk::bannerHeight);
    EXPECT_FLOAT_EQ(strip[2].x, 1080);
    // Hiding keeps the loaded banner: Show brings it back at once, without another LoadAd or a
    // wait.
    banner.Hide();
    EXPECT_FALSE(sdk.BannerOnScreen());
    banner.Show();
    EXPECT_TRUE(sdk.BannerOnScreen());
    // Assigning an empty handle drops the last hold on the banner; the frame that follows gives
    // the SDK time to take it down.
    banner = AdBanner();
    Frames(1);
    EXPECT_FALSE(sdk.BannerOnScreen()) << "a banner let go of leaves the screen";
}

}  // namespace
