#pragma once
// The world's sound output: one backend (silent by default, the device in the desktop build)
// and the sources now playing. At the end of each frame (Phase::Devices) it hands the backend
// what changed, so a source started and turned down in the same frame never sounds loud.

#include "platform/audio/AudioBackend.h"
#include "platform/scene/World.h"

#include <memory>
#include <vector>

class AudioSource;

class AudioSystem final : public WorldSystem {
public:
    explicit AudioSystem(World& world);
    void Run(Phase phase) override;

    // Sources playing on the old backend start again on the new one at their positions.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() const { return *backend; }

private:
    friend class AudioSource;
    void Track(AudioSource& source);             // synced every frame until it stops
    void RestartAll();

    std::unique_ptr<AudioBackend> backend;
    std::vector<Ref<AudioSource>> playing;
};
