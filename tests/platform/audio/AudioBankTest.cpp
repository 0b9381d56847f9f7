/*
 * Checks that AudioBank finds clips by their full path, reports each missing path a single time,
 * lets a later Add replace an earlier one and refuses a null clip. Each test has its own World,
 * and so its own bank and log.
 */
#include "platform/audio/AudioBank.h"
#include "tests/platform/audio/AudioTestClips.h"

#include <gtest/gtest.h>

TEST(AudioBankTest, ClipsLoadByPathAndAMissingPathIsReportedOnce) {
    World world{{.echoLog = false}};
    AudioBank& bank = world.Get<AudioBank>();
    AudioClipPtr click = TestTone("Click", 0.1);
    bank.Add("Sound/Click", click);
    EXPECT_EQ(bank.Load("Sound/Click"), click);
    EXPECT_EQ(bank.Load("Music/Click"), nullptr) << "folders are part of the path";
    EXPECT_EQ(bank.Load("Music/Click"), nullptr);
    EXPECT_EQ(bank.Load("Sound/Nope"), nullptr);
    // Three loads failed but only two paths were missing, so the repeated one adds no line.
    ASSERT_EQ(world.log.Lines().size(), 2u);
    EXPECT_TRUE(world.log.Contains("no audio clip at 'Music/Click'"));
    EXPECT_TRUE(world.log.Contains("no audio clip at 'Sound/Nope'"));
}

TEST(AudioBankTest, AddingReplacesAndAnEmptyClipIsRefused) {
    World world{{.echoLog = false}};
    AudioBank& bank = world.Get<AudioBank>();
    bank.Add("Sound/Click", TestTone("old", 0.1));
    AudioClipPtr fresh = TestTone("new", 0.1);
    bank.Add("Sound/Click", fresh);
    bank.Add("Sound/Empty", nullptr);
    EXPECT_EQ(bank.Load("Sound/Click"), fresh);
    EXPECT_FALSE(bank.Contains("Sound/Empty"));
    EXPECT_EQ(bank.Paths(), std::vector<std::string>{"Sound/Click"});
    EXPECT_TRUE(world.log.Contains("'Sound/Empty' is empty"));
}
