/*
 * Checks how locale names and environment variables become a language name, how a list of network
 * interfaces becomes one reachability value, and when the application takes a new value over. The
 * language and interface tests call static functions on plain data, so they need no world and no
 * real network. The application tests step a world's clock; the polling one puts in its own probe
 * and waits for the background work to go idle before it reads the counters.
 */
#include "platform/device/Application.h"
#include "platform/device/NetworkStatus.h"
#include "platform/device/SystemLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

TEST(SystemLanguageTest, LocaleNamesGiveTheEnginesLanguageNames) {
    // Region or script splits zh: CN, SG and Hans are simplified, TW, HK, MO and Hant traditional,
    // and zh alone stays plain Chinese. Encoding, a modifier such as @euro and a list after a
    // colon do not change the result, nor does case: EN_us is English.
    const std::pair<const char*, const char*> table[] = {
        {"zh_CN.UTF-8", "ChineseSimplified"},  {"zh_SG", "ChineseSimplified"},
        {"zh-Hans-CN", "ChineseSimplified"},   {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK.Big5-HKSCS", "ChineseTraditional"}, {"zh_MO", "ChineseTraditional"},
        {"zh_Hant", "ChineseTraditional"},     {"zh", "Chinese"},
        {"zh.UTF-8", "Chinese"},               {"en_US.UTF-8", "English"},
        {"en_GB", "English"},                  {"EN_us", "English"},
        {"ja_JP.eucJP", "Japanese"},           {"de_DE@euro", "German"},
        {"pt_BR", "Portuguese"},               {"nb_NO", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"},      {"iw_IL", "Hebrew"},
        {"ko_KR.UTF-8", "Korean"},             {"fr_CA:fr", "French"},
        {"C", "Unknown"},                      {"C.UTF-8", "Unknown"},
        {"POSIX", "Unknown"},                  {"", "Unknown"},
        {"tlh_KX", "Unknown"},
    };
    for (const auto& [locale, language] : table) EXPECT_EQ(SystemLanguage::FromLocale(locale), language) << locale;
}

TEST(SystemLanguageTest, EveryNameALocaleGivesIsKnownAndNothingElse) {
    const std::vector<std::string>& names = SystemLanguage::Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // adjacent_find compares neighbours only, so it proves there are no duplicates just because
    // the list is sorted, as checked above.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "each name once";
    // C and tlh_KX both give "Unknown", so that name has to be in the list too.
    for (const char* locale : {"zh_CN", "zh_TW", "zh", "en_US", "iw_IL", "in_ID", "sh_RS", "C", "tlh_KX"})
        EXPECT_TRUE(SystemLanguage::IsKnown(SystemLanguage::FromLocale(locale))) << locale;
    for (const char* name : {"Klingon", "english", "", "Chinese Simplified"})
        EXPECT_FALSE(SystemLanguage::IsKnown(name)) << name;
}

TEST(SystemLanguageTest, LcAllWinsThenLcMessagesThenLang) {
    // Static, so the lambda can use it without a capture and still converts to a plain function
    // pointer. The pointers it returns lead into the map's strings and hold only until the entry
    // is changed.
    static std::map<std::string, std::string> env;
    const auto get = [](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    env = {{"LANG", "ja_JP.UTF-8"}};
    EXPECT_EQ(SystemLanguage::FromEnvironment(get), "Japanese");
    env["LC_MESSAGES"] = "zh_TW.UTF-8";
    EXPECT_EQ(SystemLanguage::FromEnvironment(get), "ChineseTraditional");
    env["LC_ALL"] = "";  // set but empty counts as unset
    EXPECT_EQ(SystemLanguage::FromEnvironment(get), "ChineseTraditional");
    env["LC_ALL"] = "zh_CN.UTF-8";
    EXPECT_EQ(SystemLanguage::FromEnvironment(get), "ChineseSimplified");
    env.clear();
    EXPECT_EQ(SystemLanguage::FromEnvironment(get), "Unknown");
}

TEST(NetworkStatusTest, OnlyAnInterfaceUpWithAnAddressBeyondTheLinkReaches) {
    using R = NetworkReachability;
    // The three flags read as up, loopback and having an address beyond the link. Each of the
    // first three interfaces fails on one of them.
    const NetworkInterface lo{"lo", true, true, true};
    const NetworkInterface ethDown{"eth0", false, false, true};
    const NetworkInterface ethLinkOnly{"eth0", true, false, false};
    const NetworkInterface eth{"eth0", true, false, true};
    // Its flags equal those of eth, so only the name can mark it as a carrier connection.
    const NetworkInterface modem{"wwan0", true, false, true};
    EXPECT_EQ(NetworkStatus::Of({}), R::NotReachable);
    EXPECT_EQ(NetworkStatus::Of({lo, ethDown, ethLinkOnly}), R::NotReachable);
    EXPECT_EQ(NetworkStatus::Of({lo, eth}), R::ViaLocalAreaNetwork);
    EXPECT_EQ(NetworkStatus::Of({modem}), R::ViaCarrierDataNetwork);
    // The modem comes first in the list and still loses: the local network wins whatever the
    // order.
    EXPECT_EQ(NetworkStatus::Of({modem, eth}), R::ViaLocalAreaNetwork);

    // Loopback, link-local (169.254.x.x) and the unspecified address do not count. Private ranges
    // such as 192.168.x.x and 10.x.x.x do, since they reach past the link.
    const unsigned char v4[][4] = {{127, 0, 0, 1}, {169, 254, 3, 4}, {0, 0, 0, 0}, {192, 168, 1, 20}, {10, 0, 0, 1}};
    const bool v4Routable[] = {false, false, false, true, true};
    for (size_t i = 0; i < std::size(v4); ++i) EXPECT_EQ(NetworkStatus::IsRoutableIPv4(v4[i]), v4Routable[i]) << i;
    const unsigned char loop6[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    // fe80::/10 is IPv6's link-local range, the counterpart of 169.254.x.x.
    const unsigned char link6[16] = {0xfe, 0x80, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    const unsigned char global6[16] = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_FALSE(NetworkStatus::IsRoutableIPv6(loop6));
    EXPECT_FALSE(NetworkStatus::IsRoutableIPv6(link6));
    EXPECT_TRUE(NetworkStatus::IsRoutableIPv6(global6));
}

TEST(ApplicationTest, StartsFixedUntilToldToReadTheSystem) {
    World world{{.echoLog = false}};
    Application& app = world.Get<Application>();
    app.internetReachability = NetworkReachability::NotReachable;  // as a test sets it
    world.RunFor(5.0);
    EXPECT_EQ(app.internetReachability, NetworkReachability::NotReachable) << "not polled unless asked";
    EXPECT_EQ(app.systemLanguage, "English");
    app.SetTargetFrameRate(60);
    EXPECT_EQ(world.time.targetFrameRate, 60);
}

TEST(ApplicationTest, TheNetworkIsPolledOffTheFrameAndItsAnswerLandsAtTheFramesOwnPoint) {
    static const std::thread::id frameThread = std::this_thread::get_id();
    // Atomic because the probe also runs on another thread, and static so that the probe needs no
    // capture.
    static std::atomic<int> polls{0}, pollsOffTheFrame{0};
    static std::atomic<NetworkReachability> next{NetworkReachability::ViaCarrierDataNetwork};
    World world{{.echoLog = false}};
    Application& app = world.Get<Application>();
    app.network.SetProbe([] {
        ++polls;
        if (std::this_thread::get_id() != frameThread) ++pollsOffTheFrame;
        return next.load();
    });
    // The probe runs here on the calling thread, which is why two polls in total leave only one
    // counted off the frame.
    app.ReadFromSystem();
    EXPECT_EQ(app.internetReachability, NetworkReachability::ViaCarrierDataNetwork) << "read once at start-up";
    next = NetworkReachability::NotReachable;
    world.RunFor(1.99);
    // Without this wait, a poll started too early could still be running and go uncounted.
    app.network.WaitIdle();
    EXPECT_EQ(polls, 1) << "the next poll is due 2 s after the first";
    world.Step(0.01);  // reaches 2 s: this frame asks
    app.network.WaitIdle();
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(pollsOffTheFrame, 1);
    // The second answer is already complete after the wait, so this shows that it is held back
    // until the next step and not just late.
    EXPECT_EQ(app.internetReachability, NetworkReachability::ViaCarrierDataNetwork) << "not between frames";
    world.Step(0.01);
    EXPECT_EQ(app.internetReachability, NetworkReachability::NotReachable) << "at the next frame's point";
}
