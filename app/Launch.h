#pragma once
// What every world of a run is given before it boots, from the command line: the device as it
// is, then what the options pretend (language, culture, clock, ads network), the content and the
// level, checked whole before the first frame.

#include "app/Options.h"

class World;

// False when the level cannot be built; its reason is logged.
bool PrepareRun(World& world, const Options& options);

// The game in its window until it is closed, its input written down as a script that replays it
// (--record, else last.script in the data folder); the exit status. freshData: the data folder
// held nothing before this run.
int RunDesktopGame(World& world, const Options& options, bool freshData);

// The game playing an automation script, headless or in the desktop's window; the exit status.
int RunScript(const Options& options);

// The headless game playing itself to the win (--autoplay); 0 on a win.
int RunAutoplay(const Options& options);
