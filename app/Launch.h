#pragma once
// What every world of a run is given before it boots, from the command line: the device as it
// is, then what the options pretend (language, culture, clock, ads network), the content and the
// level, checked whole before the first frame.

#include "app/Options.h"
#include "platform/store/KeyValueFile.h"

#include <string>

class World;

// What the environment asks of every world's stores, for a harness that kills the game
// (docs/reliability.md): SMASHFIELD_COMMIT_TRACE=FILE appends the stores' record of each frame end
// to FILE (platform/store/CommitTrace.h), and SMASHFIELD_COMMIT_WAIT=1 has each frame end wait for
// its commit, as a frame at 60 fps gives it time to land. Empty, or the line that says what is wrong.
std::string StoreSettingsFromEnvironment(StoreSettings& settings);

// False when the level cannot be built; its reason is logged.
bool PrepareRun(World& world, const Options& options);

// The game playing an automation script, headless or in the desktop's window; the exit status.
int RunScript(const Options& options, const StoreSettings& stores = {});

// The headless game playing itself to the win (--autoplay); 0 on a win.
int RunAutoplay(const Options& options, const StoreSettings& stores = {});
