/*
 * Plays a run's frames in a Desktop window that Attach opens and Detach closes. Between the two,
 * Frame and Screenshot forward to it; a null desktop means no window is open.
 */
#include "app/DesktopStage.h"

#include <filesystem>
#include <system_error>

DesktopStage::DesktopStage(DesktopOptions opts, std::string data)
    : options(std::move(opts)), dataDir(std::move(data)) {}

DesktopStage::~DesktopStage() {
    // The window must close before the display under it is released.
    desktop.reset();
    Desktop::ReleaseDisplay();
}

bool DesktopStage::Attach(World& world, std::string& error) {
    desktop = std::make_unique<Desktop>(world, options, dataDir);
    if (!desktop->Open(error)) {
        desktop.reset();
        return false;
    }
    desktop->SetPlayerInput(false);
    return true;
}

void DesktopStage::Detach() { desktop.reset(); }

bool DesktopStage::Frame(double seconds) {
    // A false from Desktop::Frame is tried again, so the caller gets false only without a window
    // or once quitting is requested.
    while (desktop && !desktop->quitRequested())
        if (desktop->Frame(seconds)) return true;
    return false;
}

bool DesktopStage::Screenshot(const std::string& path, std::string& error) {
    if (!desktop) {
        error = "the window is closed";
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;  // a folder that cannot be made shows as the file that cannot be written
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    if (desktop->ScreenshotNow(path)) return true;
    error = "cannot write the screenshot to " + path;
    return false;
}
