#pragma once
// The game's clips by asset path ("Sound/Click", "Music/Main"). Content registers them at
// start-up; components load them by path. A path with no clip loads as none and is reported
// once, so a sound asked for every blow does not flood the log.

#include "platform/audio/AudioClip.h"
#include "platform/scene/World.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class AudioBank final : public WorldSystem {
public:
    explicit AudioBank(World& world) : log(world.log) {}
    void Run(Phase) override {}

    void Add(std::string path, AudioClipPtr clip);  // replaces a clip already at path
    AudioClipPtr Load(std::string_view path);         // none when nothing is at path
    bool Contains(std::string_view path) const { return clips.find(path) != clips.end(); }
    std::vector<std::string> Paths() const;           // in path order

private:
    Log& log;
    std::map<std::string, AudioClipPtr, std::less<>> clips;
    std::set<std::string, std::less<>> reported;      // missing paths already logged
};
