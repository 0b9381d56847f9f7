// Rewarded ads from a feature's request to its reward, through the router, the adapter and the
// simulated SDK of the booted game; music, time scale and the ad buttons around full-screen ads.

#include "content/Scenes.h"
#include "game/ads/AdMiddleware.h"
#include "game/ads/AdsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/Config.h"
#include "game/core/DataManager.h"
#include "game/player/GameControl.h"
#include "game/meta/EventManager.h"
#include "game/meta/MissionManager.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/BootedGame.h"

#include <cmath>
#include <vector>

namespace {

using Event = EventManager::EventType;

// Kept apart from the gtest fixture so that a test can also build several games of its own in a
// loop, each with a fresh world, SDK and preferences.
struct AdsGame : BootedGame {
    AdsManager* Router() const { return AdsManager::instance(world); }
    AdMobManager* Adapter() const { return Router()->adMob.Get(); }
    AdMiddleware* Ads() const { return AdMiddleware::_adMiddleware(world); }
    EventManager* Events() const { return EventManager::Instance(world); }
    AudioSource* Music() const { return AudioManager::Instance(world)->MusicPlayer.Get(); }

    // The event window open on an event, its trigger ready for a press.
    void OpenEventWindow(Event type) {
        Events()->ShowEventPanel(type);
        Seconds(0.3);
    }
    // Real seconds at which the adapter asked for each rewarded ad, over a stretch of play.
    std::vector<double> RewardedRequestTimes(double seconds) {
        // The SDK's request counter is compared after each frame, and a change is stamped with the
        // unscaled clock. The times therefore stay real seconds when the time scale is 1.5 or 0.
        // Requests made within one frame would share a single entry.
        std::vector<double> times;
        int asked = sdk.LoadsAsked(AdKind::Rewarded);
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            Frame();
            if (sdk.LoadsAsked(AdKind::Rewarded) != asked) times.push_back(world.time.unscaledTime());
            asked = sdk.LoadsAsked(AdKind::Rewarded);
        }
        return times;
    }
};

struct AdRoutingTest : ::testing::Test, AdsGame {};

TEST_F(AdRoutingTest, WithNoAdReadyTheRewardRunsInsideTheRequestAndTheMusicPlaysOn) {
    BootWith(AdsMode::NoFill);
    Seconds(3);
    ASSERT_FALSE(Router()->IsLoaded());
    OpenEventWindow(Event::Double);
    const float musicAt = Music()->time();
    // The track has to be well past its start, or a jump back to the beginning could not be told
    // from music that simply went on.
    ASSERT_GT(musicAt, 2.0f);

    Ads()->ShowRewardAd(AdType::RandomEvent);
    // No frame is stepped since the request, so the flag can only have been set inside the call
    // itself.
    EXPECT_TRUE(Events()->isDouble) << "the reward ran before the request returned";
    EXPECT_EQ(Pref(Keys::Advertise), 1) << "one watched ad";
    EXPECT_EQ(Pref(Keys::Random), 1);
    EXPECT_FALSE(sdk.IsShowing());
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_NEAR(Music()->time(), musicAt, 0.001f) << "no ad opened: the music does not jump back";
}

TEST_F(AdRoutingTest, ALoadedAdRewardsWhenItClosesAfterTheRewardWasEarned) {
    BootWith(AdsMode::Fill);
    // By now the load asked for at boot has been answered; the next line makes sure of it.
    Seconds(2.1);
    ASSERT_TRUE(Router()->IsLoaded());
    StartPlay();
    OpenEventWindow(Event::Accelerate);
    ASSERT_TRUE(Click("Canvas/eventWindow/EventTriggerBtnOnclick"));
    ASSERT_TRUE(sdk.IsShowing());
    // A shown ad is spent at once, before it closes, so a second request now would find none
    // ready.
    EXPECT_FALSE(Router()->IsLoaded());
    Frame();
    EXPECT_FALSE(Music()->isPlaying()) << "stopped while the ad plays";
    // With the frame above this stops just short of the ad's end, and the 0.3 s further down
    // passes it. The reward is thus pinned between about 4.8 and 5.1 s after the ad opened.
    Seconds(4.8);
    EXPECT_EQ(world.time.timeScale, 1.0f) << "no reward before the countdown ends";
    EXPECT_EQ(Pref(Keys::Advertise), 0);
    Seconds(0.3);
    EXPECT_FALSE(sdk.IsShowing());
    // The changed time scale is the mark left by the speed-up event, so it shows that the reward
    // reached the event that asked.
    EXPECT_EQ(world.time.timeScale, EventManager::speedUp);
    EXPECT_EQ(Pref(Keys::Advertise), 1);
    EXPECT_EQ(Pref(Keys::Random), 1);
    EXPECT_TRUE(Music()->isPlaying());
    // One load was asked for at boot and one after this ad.
    EXPECT_EQ(sdk.LoadsAsked(AdKind::Rewarded), 2) << "the next ad is asked for after the reward";
}

TEST_F(AdRoutingTest, AnEarlyCloseGivesNothingAndTheMusicGoesOnWhereItStopped) {
    BootWith(AdsMode::Fill, false);
    Seconds(2.5);
    OpenEventWindow(Event::Double);
    // Taken just before the ad opens. The ad stays up for about 2 s, so music that had played on
    // under it would end about 2 s ahead of this, and music that was restarted would end near 0.
    // Only a pause lands within 0.05 s.
    const float musicAt = Music()->time();
    Ads()->ShowRewardAd(AdType::RandomEvent);
    Frame();
    ASSERT_TRUE(sdk.IsShowing());
    Seconds(2);
    ASSERT_TRUE(Click("AdOverlay/Close"));
    Frame();
    EXPECT_FALSE(Events()->isDouble);
    EXPECT_EQ(Pref(Keys::Advertise), 0);
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_NEAR(Music()->time(), musicAt, 0.05f);
    // The window stays open for another try, and the next ad is on its way.
    EXPECT_TRUE(Find("Canvas/eventWindow")->activeSelf());
    // The new load gets its time to be answered, as after boot.
    Seconds(2.1);
    EXPECT_TRUE(Router()->IsLoaded());
}

// A request replaces the purpose waiting for a reward, even while an ad is on screen. The event is
// counted once when the second request is granted at once, and again when the ad opened for the
// blind box closes, which makes two for Random and two watched ads.
TEST_F(AdRoutingTest, TwoRequestsBeforeACloseRewardTheLastPurpose) {
    BootWith(AdsMode::Fill);
    Seconds(2.1);
    OpenEventWindow(Event::Double);
    Ads()->ShowRewardAd(AdType::BlindBox);             // shows the loaded ad
    ASSERT_TRUE(sdk.IsShowing());
    Ads()->ShowRewardAd(AdType::RandomEvent);          // none ready: granted at once
    EXPECT_EQ(Pref(Keys::Random), 1);
    Seconds(5.2);
    ASSERT_FALSE(sdk.IsShowing());
    EXPECT_EQ(Pref(Keys::Random), 2) << "the close rewarded the event, the purpose asked last";
    EXPECT_EQ(Pref(Keys::Advertise), 2);
}

TEST_F(AdRoutingTest, AFailedLoadIsRetriedAboutFiveSecondsOfGameTimeLaterWhileOnline) {
    struct Case {
        AdsMode mode;
        float timeScale;
        double gap;             // real seconds between requests: the answer, then the retry; 0: none
    };
    // The answer from the SDK takes real time, while the wait of 5 s before a retry runs in game
    // time. At scale 1.5 that wait lasts 5 / 1.5, about 3.33 real seconds, and at scale 0 it never
    // ends.
    const Case cases[] = {
        {AdsMode::NoFill, 1.0f, AdsSdk::responseSeconds + 5},
        {AdsMode::NoFill, 1.5f, AdsSdk::responseSeconds + 5 / 1.5},
        {AdsMode::NoFill, 0.0f, 0},  // no game time, no retry
        {AdsMode::Offline, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AdsModeName(c.mode)) + " at time scale " + std::to_string(c.timeScale));
        // Each case boots its own game, so no request or retry wait carries over from the case
        // before; the fixture's own game is not booted here.
        AdsGame game;
        game.BootWith(c.mode);
        game.world.time.timeScale = c.timeScale;
        game.Seconds(AdsSdk::responseSeconds + 5);  // past any retry begun while booting
        const std::vector<double> times = game.RewardedRequestTimes(30);
        if (c.gap == 0) {
            EXPECT_TRUE(times.empty());
            // The one request is the one made while booting.
            EXPECT_EQ(game.sdk.LoadsAsked(AdKind::Rewarded), 1);
            continue;
        }
        // How many requests fall into 30 s depends on where in a gap the stretch begins, hence the
        // count rounded down or one more. A gap of 6 s, say, would allow 5 or 6. Two retry
        // routines running side by side would ask about twice as often.
        EXPECT_GE(int(times.size()), int(30 / c.gap));
        EXPECT_LE(int(times.size()), int(30 / c.gap) + 1) << "one routine at a time";
        // Starts at 1, since a gap needs an earlier request to measure from. The tolerance of 0.05
        // s is three frames at 60 a second.
        for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], c.gap, 0.05) << i;
    }
}

TEST_F(AdRoutingTest, ANoticeFromAReplacedAdIsIgnored) {
    // A retry is under way and will fail, but the adapter asks for another ad meanwhile, which
    // loads: the stale failure must neither start a retry nor make the ready ad look spent.
    BootWith(AdsMode::NoFill);
    const int asked = sdk.LoadsAsked(AdKind::Rewarded);
    // Steps to the very frame in which the retry is asked for, giving up after 600 frames, which
    // is 10 s and enough for the wait of about five.
    for (int frame = 0; frame < 600 && sdk.LoadsAsked(AdKind::Rewarded) == asked; ++frame) Frame();
    ASSERT_GT(sdk.LoadsAsked(AdKind::Rewarded), asked) << "a retry";
    Frame();
    // The mode changes only once the retry is under way, so that the old request still fails while
    // the one made by Init below is filled.
    sdk.SetMode(AdsMode::Fill);
    const int before = sdk.LoadsAsked(AdKind::Rewarded);
    Adapter()->Init();
    // Longer than the retry wait of about five seconds, so a retry begun by the stale failure
    // would show up in the count below.
    Seconds(8);
    EXPECT_EQ(sdk.LoadsAsked(AdKind::Rewarded), before + 1) << "no retry for the replaced ad";
    ASSERT_TRUE(Router()->IsLoaded());
    Ads()->ShowRewardAd(AdType::RandomEvent);
    EXPECT_TRUE(sdk.IsShowing()) << "the ready ad is the one shown";
}

TEST_F(AdRoutingTest, ClosingAnInterstitialSetsTheTimeScaleTo1AndTheSpeedUpRunsOut) {
    BootWith(AdsMode::Fill);
    Seconds(2.1);
    ASSERT_TRUE(Router()->InterstitialAdIsLoad());
    ASSERT_TRUE(Router()->CheckInterstitialAd());
    // The speed-up starts before the ad opens, so that closing the ad has a raised time scale to
    // set back.
    Events()->AccelerateEventStart();
    ASSERT_EQ(world.time.timeScale, EventManager::speedUp);
    Ads()->ShowInterstitialAd();
    ASSERT_TRUE(sdk.IsShowing());
    EXPECT_FALSE(Router()->InterstitialAdIsLoad());
    Seconds(5.1);
    EXPECT_FALSE(sdk.IsShowing());
    // The scale and the event's flag are separate state: closing the ad resets the first and
    // leaves the second to the countdown.
    EXPECT_EQ(world.time.timeScale, 1.0f);
    EXPECT_TRUE(Events()->isMagicHourglass) << "its countdown still runs";
    EXPECT_EQ(sdk.LoadsAsked(AdKind::Interstitial), 2);
    // About 30 s after the start of the speed-up the countdown has ended, which clears the flag
    // and hides its image.
    Seconds(25);
    EXPECT_FALSE(Events()->isMagicHourglass);
    EXPECT_FALSE(Find("Canvas/accelerateCountdownImg")->activeSelf());
}

TEST_F(AdRoutingTest, RequestsUseTheTestUnitsUnlessAdIsReleaseIsSet) {
    for (const bool release : {false, true}) {
        SCOPED_TRACE(release);
        AdsGame game;
        game.BootWith(AdsMode::Fill);
        DataManager::Instance(game.world)->adIsRelease = release;
        // The adapter was already set up during boot with the flag as it stood then, so it has to
        // run Init again to choose its units by the new value.
        game.Adapter()->Init();
        game.Seconds(0.5);
        AdMobManager* adapter = game.Adapter();
        if (release) {
            EXPECT_EQ(adapter->bannerView.unitId(), "smashfield-release/banner");
            EXPECT_EQ(adapter->interstitialAd.unitId(), "smashfield-release/interstitial");
            EXPECT_EQ(adapter->rewardedAd.unitId(), "smashfield-release/rewarded");
        } else {
            EXPECT_EQ(adapter->bannerView.unitId(), AdsSdk::testBannerUnit);
            EXPECT_EQ(adapter->interstitialAd.unitId(), AdsSdk::testInterstitialUnit);
            EXPECT_EQ(adapter->rewardedAd.unitId(), AdsSdk::testRewardedUnit);
        }
    }
}

TEST_F(AdRoutingTest, TheAdButtonsFollowAvailabilityWhileAdsAreRequired) {
    // The setting is shared by the whole process, so it is kept here and put back at the end for
    // the tests that follow. It is switched off before booting so that the game starts with ads
    // required.
    const bool notAd = Config::isNotAd;
    Config::isNotAd = false;
    BootWith(AdsMode::Fill);
    Button* trigger = Find("Canvas/eventWindow/EventTriggerBtnOnclick")->GetComponent<Button>();
    GameObject* mark = trigger->transform()->Find("AdMark")->gameObject();
    // Nothing has loaded right after boot, so the button cannot be pressed and its mark shows.
    EXPECT_FALSE(trigger->interactable);
    EXPECT_TRUE(mark->activeSelf());
    Seconds(2.1);
    EXPECT_TRUE(trigger->interactable) << "the per-frame check reports the load in the game scene";
    EXPECT_FALSE(mark->activeSelf());
    // Without an ad and without the no-ad mode a request is dropped.
    Ads()->ShowRewardAd(AdType::RandomEvent);
    // The first ad runs out and closes in this time, but the next one has not loaded yet. The
    // second request thus finds no ad and, with the no-ad mode off, gives no reward either, which
    // leaves Random at 1.
    Seconds(5.2);
    Ads()->ShowRewardAd(AdType::RandomEvent);
    EXPECT_FALSE(sdk.IsShowing());
    EXPECT_EQ(Pref(Keys::Random), 1) << "only the ad that was watched";
    // The subscription goes with GameControl.
    world.Destroy(GameControl::Instance(world));
    Frame();
    // The next ad loads after GameControl is gone, so the news of it must pass without reaching
    // the destroyed component.
    Seconds(2.1);
    EXPECT_TRUE(Router()->IsLoaded());
    Config::isNotAd = notAd;
}

TEST_F(AdRoutingTest, ALaterRouterRemovesItselfSoTheSdkIsSetUpOnce) {
    BootWith(AdsMode::Fill);
    AdsManager* first = Router();
    world.LoadScene(Scenes::Load);  // the boot scene again, with a router of its own
    Frames(5);
    EXPECT_EQ(Router(), first);
    std::vector<AdsManager*> routers;
    // Inactive objects are searched too, so a second router that was merely switched off would
    // still be counted.
    world.FindObjectsOfType(routers, true);
    EXPECT_EQ(routers.size(), 1u);
    EXPECT_EQ(sdk.Initializations(), 1);
}

TEST_F(AdRoutingTest, TheBannerLoadsOnceTheSdkIsSetUpAndTheHudKeepsItsStripFree) {
    BootWith(AdsMode::Fill);
    Seconds(2.5);
    EXPECT_TRUE(Router()->BannerIsLoaded());
    ASSERT_TRUE(sdk.BannerOnScreen());
    // Corners run bottom left, top left, top right, bottom right: index 1 gives the strip's top
    // edge and index 0 below gives the joystick's bottom edge.
    const float stripTop = Find("AdBanner/Strip")->GetComponent<RectTransform>()->GetWorldCorners()[1].y;
    const float joystickBottom = Find("Canvas/Joystick")->GetComponent<RectTransform>()->GetWorldCorners()[0].y;
    // A strip without height would make the comparison below pass for nothing.
    EXPECT_GT(stripTop, 0);
    EXPECT_GE(joystickBottom, stripTop - 0.01f) << "the joystick sits above the banner";
    Router()->HideBanner();
    EXPECT_FALSE(sdk.BannerOnScreen());
    Router()->ShowBanner();
    EXPECT_TRUE(sdk.BannerOnScreen());
}

TEST_F(AdRoutingTest, ASkipRewardWhoseButtonIsGoneDoesNothing) {
    BootWith(AdsMode::NoFill);
    DataManager* data = DataManager::Instance(world);
    GameObject* row = Find("Canvas/mission/list/Content/2");
    ASSERT_NE(row, nullptr);
    // The button goes with its row, so the first request meets a reference to a destroyed object
    // and the second a null one. With no ad to fill, the reward runs inside each request, so both
    // cases are reached without stepping a frame.
    data->button = row->transform()->Find("skip");
    world.Destroy(row);
    Frame();
    Ads()->ShowRewardAd(AdType::Skip);
    data->button = nullptr;
    Ads()->ShowRewardAd(AdType::Skip);
    EXPECT_FALSE(sdk.IsShowing());
}

TEST_F(AdRoutingTest, ASkipIsRewardedOnTheRowThatAskedAndNoOther) {
    BootWith(AdsMode::NoFill);
    MissionManager* row = Find("Canvas/mission/list/Content/2")->GetComponent<MissionManager>();
    MissionManager* other = Find("Canvas/mission/list/Content/1")->GetComponent<MissionManager>();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(row->index, MissionManager::adRow) << "a row whose count the watched ad does not raise too";
    ASSERT_NE(other->index, MissionManager::adRow);
    const int otherBefore = Pref(Keys::dailyCounters[size_t(other->index)].key);

    // With no ad to fill, the reward is granted before Skip returns, so the counters can be read
    // at once. The row's own count jumps to its goal and the other row's keeps the value read
    // above.
    row->Skip();
    EXPECT_EQ(Pref(Keys::dailyCounters[size_t(row->index)].key), Keys::dailyCounters[size_t(row->index)].goal);
    EXPECT_EQ(Pref(Keys::Advertise), 1) << "one watched ad";
    EXPECT_EQ(Pref(Keys::dailyCounters[size_t(other->index)].key), otherBefore);
}

}  // namespace
