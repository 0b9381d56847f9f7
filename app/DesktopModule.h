#pragma once
// The desktop front end lives in a module of its own (smashfield-desktop.so), opened only when a
// window is asked for: the headless game then loads no window, GPU, font or sound library at all.
// The module takes the engine from the executable, which exports its symbols for it.

#include <memory>
#include <string>

class FramePlayer;
class PointerObserver;
class World;
struct Options;

// The entries of the module, looked up by these names: the game in a window, and the window a
// script plays its frames in (the caller owns it).
#define SMASH_DESKTOP_ENTRY "SmashRunDesktop"
using RunDesktopEntry = int(World& world, const Options& options, PointerObserver* recorder);
#define SMASH_DESKTOP_STAGE_ENTRY "SmashMakeDesktopStage"
using MakeDesktopStageEntry = FramePlayer*(const Options& options, std::string& error);  // none: no display

// Opens the module and runs the game in a window until it is closed; the exit code. A module that
// cannot be found or opened is said on standard error, with the way to play without it. The
// recorder, if any, is told of the player's input.
int RunDesktopModule(World& world, const Options& options, PointerObserver* recorder = nullptr);
// The window a script plays in, not open yet; none when the module cannot be had or there is no
// display, said on standard error in one line as above.
std::unique_ptr<FramePlayer> MakeDesktopStage(const Options& options);
