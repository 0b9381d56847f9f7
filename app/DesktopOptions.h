#pragma once
// The desktop window's part of the command line.

#include <string>

namespace CLI {
class App;
}

struct DesktopOptions {
    int width = 1280;              // of the window, in screen units
    int height = 720;
    bool fullscreen = false;
    std::string screenshot;        // a PNG written after `after` seconds of play, then the game quits
    double after = 3;              // seconds of frames of 1/60 s (the clock is then stepped exactly)
    std::string font;              // a font file instead of the one fontconfig finds
};

void AddDesktopOptions(CLI::App& app, DesktopOptions& options);
// "1280x720" into width and height; false for anything else, or a side below 64 or above 16384.
bool ParseWindowSize(const std::string& text, int& width, int& height);
