#include "content/audio/GameClips.h"

#include "content/audio/Music.h"
#include "content/audio/SoundEffects.h"
#include "content/audio/Synth.h"
#include "platform/audio/AudioBank.h"

#include <string>
#include <utility>
#include <vector>

namespace GameClips {

namespace {

struct Entry {
    const char* folder;
    const char* name;                   // the names the game asks for
    std::vector<float> (*draw)();
};

constexpr Entry entries[] = {
    {"Sound/", "Click", SoundEffects::Click},
    {"Sound/", "getCoin", SoundEffects::Coin},
    {"Sound/", "Energy", SoundEffects::Energy},
    {"Sound/", "Die", SoundEffects::Die},
    {"Sound/", "Gun", SoundEffects::Gun},
    {"Sound/", "Stone", SoundEffects::Stone},
    {"Sound/", "Fall", SoundEffects::Fall},
    {"Sound/", "frostimpact", SoundEffects::FrostImpact},
    {"Sound/", "Hit_01", SoundEffects::Hit},
    {"Sound/", "Arms", SoundEffects::Arms},
    {"Sound/", "Drift", SoundEffects::Drift},
    {"Sound/", "Show", SoundEffects::Show},
    {"Sound/", "LevelUp", SoundEffects::LevelUp},
    {"Music/", music.data(), Music::MainTheme},
};

using Drawn = std::vector<std::pair<std::string, AudioClipPtr>>;

// Clips never change, so one set serves every world of the process (tests make many).
const Drawn& Clips() {
    static const Drawn clips = [] {
        Drawn out;
        for (const Entry& e : entries)
            out.emplace_back(std::string(e.folder) + e.name,
                             std::make_shared<const AudioClip>(e.name, 1, Synth::rate, e.draw()));
        return out;
    }();
    return clips;
}

}  // namespace

void Register(World& world) {
    AudioBank& bank = world.Get<AudioBank>();
    for (const auto& [path, clip] : Clips()) bank.Add(path, clip);
}

}  // namespace GameClips
