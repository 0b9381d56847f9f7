// The cost labels over each station as the window draws them, in portrait and in landscape: with
// the camera where it follows the hero onto a station's pad, each label's place on screen holds
// the label's text, light letters edged in dark so they read on any ground. Each shot is taken
// twice with the clock stopped, with the labels and without, so only the labels differ.

#include "app/Desktop.h"
#include "content/Scenes.h"
#include "game/core/Keys.h"
#include "game/core/ObjectPool.h"
#include "game/economy/PayStation.h"
#include "platform/camera/Camera.h"
#include "platform/camera/FollowCamera.h"
#include "platform/device/Application.h"
#include "platform/locale/Culture.h"
#include "platform/locale/LocalClock.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/app/desktop/Shots.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace {

const std::string shotDir = SMASH_SHOT_DIR;

struct Box {
    int x0, y0, x1, y1;  // top-left origin, pixels
};

// The pixels of the box in the first shot that differ from the second, and how many of those are
// dark (every channel below 80): the letters' edging.
struct Change {
    int pixels = 0, changed = 0, dark = 0;
};

Change Compare(const Shot& with, const Shot& without, const Box& b) {
    Change c;
    for (int y = std::max(0, b.y0); y < std::min(with.height, b.y1); ++y)
        for (int x = std::max(0, b.x0); x < std::min(with.width, b.x1); ++x) {
            ++c.pixels;
            const size_t i = (size_t(y) * size_t(with.width) + size_t(x)) * 3;
            int d = 0, brightest = 0;
            for (size_t k = 0; k < 3; ++k) {
                d = std::max(d, std::abs(int(with.rgb[i + k]) - int(without.rgb[i + k])));
                brightest = std::max(brightest, int(with.rgb[i + k]));
            }
            if (d <= 24) continue;
            ++c.changed;
            if (brightest < 80) ++c.dark;
        }
    return c;
}

struct Game {
    World world{{.echoLog = false}};
    std::unique_ptr<Desktop> desktop;

    explicit Game(DesktopOptions options) {
        ObjectPool::ResetInstance(world);
        world.Get<Application>().systemLanguage = "English";
        // Today's sign-in claimed already: no calendar opens over the view.
        world.prefs.SetInt(Keys::SignNum, 1);
        world.prefs.SetString(Keys::SignData, world.Get<Culture>().FormatDateTime(world.Get<LocalClock>().Now()));
        PrepareContent(world);
        RegisterScenes(world);
        world.LoadScene(Scenes::Load);
        desktop = std::make_unique<Desktop>(world, options, "");
    }
    ~Game() {
        desktop.reset();
        ObjectPool::ResetInstance(world);
    }
    // Game time in steps of a tenth of a second, so that the waits cost little real time.
    void Seconds(double s) {
        for (int i = 0; i < int(s * 10 + 0.5); ++i) desktop->Frame(0.1);
    }
    Shot Take(const std::string& name) {
        std::filesystem::create_directories(shotDir);
        const std::string path = shotDir + "/" + name + ".png";
        desktop->RequestScreenshot(path);
        desktop->Frame(1.0 / 60.0);
        EXPECT_TRUE(desktop->screenshotOk()) << path;
        return Shot::Load(path);
    }
    // Past the story panel, to where the camera follows the hero.
    bool Play() {
        GameObject* start = nullptr;
        for (int frame = 0; frame < 600 && !start; ++frame) {
            desktop->Frame(0.1);
            start = world.Find("Canvas/plot/Plot");
        }
        if (!start) return false;
        Seconds(1);
        const auto c = start->GetComponent<RectTransform>()->GetWorldCorners();
        world.Get<EventSystem>().Click(Vector2((c[0] + c[2]) * 0.5f));
        Seconds(5);
        return world.Find("plot") == nullptr;
    }
    // The rectangle's place on screen as the renderer projects it, top-left origin.
    Box OnScreen(const RectTransform& rect, const Camera& camera) const {
        const Transform& eye = *camera.transform();
        const float w = float(desktop->width()), h = float(desktop->height());
        const Matrix4 view = glm::inverse(glm::translate(Matrix4(1), eye.position()) * glm::mat4_cast(eye.rotation()));
        const Matrix4 projection = glm::perspectiveLH_NO(camera.fieldOfView * Math::Deg2Rad, w / h,
                                                         camera.nearClipPlane, camera.farClipPlane) * view;
        Vector2 lo(1e9f), hi(-1e9f);
        for (const Vector3& corner : rect.GetWorldCorners()) {
            const Vector4 clip = projection * Vector4(corner, 1);
            const Vector2 pixel((clip.x / clip.w + 1) * 0.5f * w, (1 - clip.y / clip.w) * 0.5f * h);
            lo = glm::min(lo, pixel);
            hi = glm::max(hi, pixel);
        }
        return {int(lo.x), int(lo.y), int(hi.x) + 1, int(hi.y) + 1};
    }
};

// The shown texts on the station's world-space canvases.
std::vector<Text*> Labels(GameObject& station) {
    std::vector<Text*> texts, out;
    station.GetComponentsInChildren(texts);
    for (Text* t : texts)
        if (const Canvas* canvas = t->canvas(); canvas && canvas->renderMode == RenderMode::WorldSpace && !t->text.empty())
            out.push_back(t);
    return out;
}

}  // namespace

TEST(StationLabelsShot, EachLabelShowsItsTextEdgedInDarkInBothOrientations) {
    struct Orientation {
        const char* name;
        int width, height;
    };
    for (const Orientation& o : {Orientation{"portrait", 720, 1280}, Orientation{"landscape", 1280, 720}}) {
        DesktopOptions options;
        options.width = o.width;
        options.height = o.height;
        Game game(options);
        std::string error;
        ASSERT_TRUE(game.desktop->Open(error)) << error;
        ASSERT_TRUE(game.Play()) << o.name << ": the story panel closes";
        Camera* camera = Camera::main(game.world);
        ASSERT_NE(camera, nullptr);
        auto* follow = camera->GetComponent<FollowCamera>();
        std::vector<PayStation*> stations;
        game.world.FindObjectsOfType(stations);
        ASSERT_EQ(stations.size(), 3u);
        for (PayStation* station : stations) {
            GameObject& root = *station->gameObject();
            // Where the camera follows the hero standing on the pad, the clock stopped there.
            follow->ClearTarget();
            Tweens::Kill(camera->transform());
            game.world.time.timeScale = 1;
            camera->transform()->SetPosition(root.transform()->position() + follow->offset);
            game.Seconds(0.5);
            game.world.time.timeScale = 0;
            const std::string tag = std::string(o.name) + "-" + root.name;
            const Shot with = game.Take("labels-" + tag);
            const std::vector<Text*> labels = Labels(root);
            ASSERT_GE(labels.size(), 2u) << tag;
            std::vector<Color> colours;
            for (Text* label : labels) {
                colours.push_back(label->color);
                label->color.a = 0;
            }
            const Shot without = game.Take("labels-" + tag + "-hidden");
            for (size_t i = 0; i < labels.size(); ++i) labels[i]->color = colours[i];
            ASSERT_FALSE(with.empty());
            ASSERT_FALSE(without.empty());
            for (const Text* label : labels) {
                const Box box = game.OnScreen(*label->rectTransform(), *camera);
                EXPECT_TRUE(box.x0 >= 0 && box.y0 >= 0 && box.x1 <= with.width && box.y1 <= with.height)
                    << tag << " " << label->gameObject()->name << " is on screen";
                const Change c = Compare(with, without, box);
                const std::string what = tag + " " + label->gameObject()->name + " \"" + label->text + "\": " +
                                         std::to_string(c.changed) + " of " + std::to_string(c.pixels) +
                                         " pixels drawn, " + std::to_string(c.dark) + " dark";
                // Letters cover a twentieth of the label's box at least, and a tenth of what they
                // change is their dark edge.
                EXPECT_GE(c.changed * 20, c.pixels) << what;
                EXPECT_GE(c.dark * 10, c.changed) << what;
            }
        }
    }
}
