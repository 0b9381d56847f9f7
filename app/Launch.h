#pragma once
// What every world of a run is given before it boots, from the command line: the device as it
// is, then what the options pretend (language, culture, clock, ads network), the content and the
// level, checked whole before the first frame.

#include "app/Options.h"
#include "app/driver/Script.h"
#include "platform/store/KeyValueFile.h"

#include <iosfwd>
#include <optional>
#include <string>

class FramePlayer;
class World;

// What the environment asks of every world's stores, for a harness that kills the game
// (docs/reliability.md): SMASHFIELD_COMMIT_TRACE=FILE appends the stores' record of each frame end
// to FILE (platform/store/CommitTrace.h), and SMASHFIELD_COMMIT_WAIT=1 has each frame end wait for
// its commit, as a frame at 60 fps gives it time to land. Empty, or the line that says what is wrong.
std::string StoreSettingsFromEnvironment(StoreSettings& settings);

// False when the level cannot be built; its reason is logged.
bool PrepareRun(World& world, const Options& options);

// What a replay's command line needs to play the session's game: the seed, the clock, the zone,
// the culture and language, the ads network, the content and the level; "--data-dir COPY" last.
std::string ReplayOptions(World& world, const Options& options);

// The game in its window until it is closed, its input written down as a script that replays it
// (--record, else last.script in the data folder); the exit status. freshData: the data folder
// held nothing before this run. (LaunchWindow.cpp: the desktop's only.)
int RunDesktopGame(World& world, const Options& options, bool freshData);

// The game playing an automation script, headless or in the desktop's window; the exit status.
// (LaunchWindow.cpp: the desktop's only.)
int RunScript(const Options& options, const StoreSettings& stores = {});

// The script's set-clock: the device's local clock from an ISO date and time.
bool SetClockFromIso(World& world, const std::string& iso, std::string& error);

// The script read from in, named name in messages; each fault written to err, and none returned
// when there was any. Headless, a command that needs a window is a fault too.
std::optional<Script> ReadScript(const Options& options, std::istream& in, const std::string& name, std::ostream& err);

// Plays the script on a game built from the options, in window when given, else headless; dumps
// to out, faults to err; the exit status.
int PlayScript(const Options& options, const Script& script, const std::string& name, std::ostream& out,
               std::ostream& err, FramePlayer* window = nullptr, const StoreSettings& stores = {});

// The game playing itself to the win (--autoplay), in the desktop's window unless headless; the
// exit status. Without a display, one line naming --headless and 1. (LaunchWindow.cpp: the desktop's only.)
int RunAutoplay(const Options& options, const StoreSettings& stores = {});

// Plays autoplay on a game built from the options, in window when given, else headless: 0 on a
// win, and when the window is closed before it, each with its summary on standard output.
int PlayAutoplay(const Options& options, FramePlayer* window = nullptr, const StoreSettings& stores = {});
