#pragma once
// Where a run's frames are played. Headless there is none and the driver steps the world itself;
// the desktop front end plays each frame in its window, drawn and paced to the screen, so that a
// script can be watched. A world is attached before its first frame and detached before it ends.

#include <string>

class World;

class FramePlayer {
public:
    virtual ~FramePlayer() = default;

    // False with the reason when the world cannot be shown (no display, no OpenGL).
    virtual bool Attach(World& world, std::string& error) = 0;
    virtual void Detach() = 0;
    // One frame stepping the world by that many seconds; false when no more can be played (the
    // window was closed, or the game asked to quit).
    virtual bool Frame(double seconds) = 0;
    // The picture shown now, as a PNG file, without a step; false with the reason.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
};
