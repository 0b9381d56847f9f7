/*
 * Keeps clips in a map sorted by path and answers a missing path with null, remembering it so that
 * later misses stay quiet.
 */
#include "platform/audio/AudioBank.h"

void AudioBank::Add(std::string path, AudioClipPtr clip) {
    if (!clip) {
        log.Warning("audio clip for '" + path + "' is empty; not added");
        return;
    }
    // Whoever still holds a replaced clip keeps it alive through the shared pointer.
    clips.insert_or_assign(std::move(path), std::move(clip));
}

AudioClipPtr AudioBank::Load(std::string_view path) {
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    if (reported.insert(std::string(path)).second) log.Warning("no audio clip at '" + std::string(path) + "'");
    return nullptr;
}

std::vector<std::string> AudioBank::Paths() const {
    std::vector<std::string> out;
    out.reserve(clips.size());
    for (const auto& [path, clip] : clips) out.push_back(path);
    return out;
}
