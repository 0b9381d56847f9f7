#pragma once
// The desktop front end lives in a module of its own (smashfield-desktop.so), opened only when a
// window is asked for: the headless game then loads no window, GPU, font or sound library at all.
// The module takes the engine from the executable, which exports its symbols for it.

class World;
struct Options;

// The one entry of the module, looked up by this name.
#define SMASH_DESKTOP_ENTRY "SmashRunDesktop"
using RunDesktopEntry = int(World& world, const Options& options);

// Opens the module and runs the game in a window until it is closed; the exit code. A module that
// cannot be found or opened is said on standard error, with the way to play without it.
int RunDesktopModule(World& world, const Options& options);
