#pragma once
// The desktop's window as the place a scripted or self-playing run plays its frames, so a bug
// report's script, or autoplay, can be watched: each frame steps the world by the run's fixed step,
// drawn and paced to the screen's rate, so the run is the one the headless game plays, at the
// speed it would be played. The player's own mouse, keys and gamepad are left out, so the replay
// stays the script's. While the window is out of focus the game stands still and the run waits
// with it. A restart closes the window and opens a new one on the fresh world, as a relaunch does.

#include "app/Desktop.h"
#include "app/driver/FramePlayer.h"

#include <memory>
#include <string>

class DesktopStage : public FramePlayer {
public:
    // Made once the display is held (Desktop::HoldDisplay), so that a restart's new window finds it.
    DesktopStage(DesktopOptions options, std::string dataDir);
    ~DesktopStage() override;

    bool Attach(World& world, std::string& error) override;
    void Detach() override;
    bool Frame(double seconds) override;
    bool Screenshot(const std::string& path, std::string& error) override;

private:
    DesktopOptions options;
    std::string dataDir;
    std::unique_ptr<Desktop> desktop;
};
