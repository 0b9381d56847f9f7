#include "content/audio/GameClips.h"

#include "content/audio/Music.h"
#include "content/audio/SoundEffects.h"
#include "content/audio/Synth.h"
#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Compat.h"

#include <atomic>
#include <future>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace GameClips {

namespace {

struct Entry {
    const char* folder;
    const char* name;                   // the names the game asks for
    std::vector<float> (*draw)();
    double seconds;                     // how long what draw makes is
    int weight;                         // share of a loading bar: the music takes longest to draw
};

// The music last: it takes longest, and whatever waits for the clips in order waits for it least.
constexpr Entry entries[] = {
    {"Sound/", "Click", SoundEffects::Click, SoundEffects::clickSeconds, 1},
    {"Sound/", "getCoin", SoundEffects::Coin, SoundEffects::coinSeconds, 1},
    {"Sound/", "Energy", SoundEffects::Energy, SoundEffects::energySeconds, 1},
    {"Sound/", "Die", SoundEffects::Die, SoundEffects::dieSeconds, 1},
    {"Sound/", "Gun", SoundEffects::Gun, SoundEffects::gunSeconds, 1},
    {"Sound/", "Stone", SoundEffects::Stone, SoundEffects::stoneSeconds, 1},
    {"Sound/", "Fall", SoundEffects::Fall, SoundEffects::fallSeconds, 1},
    {"Sound/", "frostimpact", SoundEffects::FrostImpact, SoundEffects::frostImpactSeconds, 1},
    {"Sound/", "Hit_01", SoundEffects::Hit, SoundEffects::hitSeconds, 1},
    {"Sound/", "Arms", SoundEffects::Arms, SoundEffects::armsSeconds, 1},
    {"Sound/", "Drift", SoundEffects::Drift, SoundEffects::driftSeconds, 1},
    {"Sound/", "Show", SoundEffects::Show, SoundEffects::showSeconds, 1},
    {"Sound/", "LevelUp", SoundEffects::LevelUp, SoundEffects::levelUpSeconds, 1},
    {"Music/", music.data(), Music::MainTheme, Music::mainThemeSeconds, 4},
};
constexpr size_t count = std::size(entries);

AudioClipPtr Draw(const Entry& e) { return std::make_shared<const AudioClip>(e.name, 1, Synth::rate, e.draw()); }

std::atomic<bool> started{false};

// One drawing thread for the process; each clip is handed over through its own future.
class Drawing {
public:
    Drawing() {
        for (size_t i = 0; i < count; ++i) clips[i] = drawn[i].get_future().share();
        if (!SMASH_THREADS) {
            for (size_t i = 0; i < count; ++i) drawn[i].set_value(Draw(entries[i]));
            return;
        }
        try {
            worker = std::thread([this] {
                for (size_t i = 0; i < count; ++i) drawn[i].set_value(Draw(entries[i]));
            });
        } catch (const std::system_error&) {
            // No thread to be had: draw here; slower, the same samples.
            for (size_t i = 0; i < count; ++i) drawn[i].set_value(Draw(entries[i]));
        }
    }
    ~Drawing() {
        if (worker.joinable()) worker.join();
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    const AudioClipPtr& Clip(size_t index) const { return clips[index].get(); }

private:
    std::promise<AudioClipPtr> drawn[count];
    std::shared_future<AudioClipPtr> clips[count];
    std::thread worker;                 // last: it starts once the futures stand
};

Drawing& TheDrawing() {
    static Drawing drawing;
    started = true;
    return drawing;
}

bool Heard(World& world) {
    const AudioSystem* audio = world.Find<AudioSystem>();
    return audio && audio->Backend().Audible();
}

}  // namespace

void StartDrawingFor(World& world) {
    if (Heard(world)) TheDrawing();
}

bool DrawingStarted() { return started; }

size_t Count() { return count; }

int DrawingWeight(size_t index) { return index < count ? entries[index].weight : 0; }

void RegisterClip(World& world, size_t index) {
    if (index >= count) return;
    const Entry& e = entries[index];
    AudioClipPtr clip = Heard(world) ? TheDrawing().Clip(index)
                                     : std::make_shared<const AudioClip>(e.name, 1, Synth::rate, Synth::Frames(e.seconds));
    world.Get<AudioBank>().Add(std::string(e.folder) + e.name, std::move(clip));
}

void Register(World& world) {
    for (size_t i = 0; i < count; ++i) RegisterClip(world, i);
}

}  // namespace GameClips
