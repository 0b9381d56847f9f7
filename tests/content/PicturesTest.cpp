// The HUD's pictures: every one has a drawing of its own, none is blank, and the pictures that
// stand for different things (resources, weapon levels, events, switch states, day faces) differ.

#include "content/hud/PictureArt.h"
#include "content/hud/Pictures.h"
#include "platform/scene/All.h"
#include "platform/ui/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The picture drawn at most 96 pixels a side, as the atlas would draw it smaller.
Raster Draw(const SpriteInfo& info) {
    const float scale = std::min(1.0f, 96.0f / std::max(info.size.x, info.size.y));
    Raster r(std::max(1, int(info.size.x * scale)), std::max(1, int(info.size.y * scale)), info.size);
    if (info.paint) info.paint(r);
    return r;
}

// The share of pixels that differ clearly between two drawings of the same size.
float Difference(const Raster& a, const Raster& b) {
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color d = glm::abs(a.At(x, y) - b.At(x, y));
            differ += std::max({d.r, d.g, d.b, d.a}) > 0.2f ? 1 : 0;
        }
    return float(differ) / float(a.width() * a.height());
}

struct PicturesTest : ::testing::Test {
    World world{{.echoLog = false}};
    PicturesTest() { RegisterPictures(world); }
    const SpriteInfo& Info(const std::string& name) {
        const SpriteInfo* info = world.Get<SpriteAtlas>().Find(name);
        EXPECT_NE(info, nullptr) << name;
        static const SpriteInfo none{};
        return info ? *info : none;
    }
};

TEST_F(PicturesTest, EveryPictureHasItsOwnDrawingAndShowsSomething) {
    const auto& all = world.Get<SpriteAtlas>().All();
    ASSERT_GT(all.size(), 50u);
    for (const auto& [name, info] : all) {
        EXPECT_TRUE(PictureArt::HasRecipe(name)) << name << " would show as a plain card";
        const Raster r = Draw(info);
        std::set<uint32_t> colours;
        int covered = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                const Color c = r.At(x, y);
                if (c.a < 0.05f) continue;
                ++covered;
                colours.insert(uint32_t(c.r * 15) << 12 | uint32_t(c.g * 15) << 8 | uint32_t(c.b * 15) << 4 |
                               uint32_t(c.a * 15));
            }
        EXPECT_GT(covered, 0) << name << " is empty";
        // A backdrop is a plain white for its tint; everything else is drawn.
        if (name != Sprites::backdrop) {
            EXPECT_GE(colours.size(), 2u) << name << " is a flat square";
        }
    }
}

TEST_F(PicturesTest, PicturesOfDifferentThingsLookDifferent) {
    using namespace Sprites;
    const std::vector<std::vector<std::string>> groups = {
        Resources(),
        Arms(),
        Guns(),
        Missions(),
        {eventAccelerate, eventDouble, eventGetCoin},
        {soundOn, soundOff, musicOn, musicOff, vibrationOn, vibrationOff},
        {daySlot, daySigning, daySigned},
        {languageIcon, languageIconChosen},
        {button, adButton},
    };
    for (const auto& group : groups)
        for (size_t i = 0; i < group.size(); ++i)
            for (size_t j = i + 1; j < group.size(); ++j) {
                const SpriteInfo &a = Info(group[i]), &b = Info(group[j]);
                ASSERT_EQ(a.size, b.size) << group[i] << " and " << group[j] << " share a place";
                EXPECT_GT(Difference(Draw(a), Draw(b)), 0.03f) << group[i] << " looks like " << group[j];
            }
}

}  // namespace
