#pragma once
// What every world of a run is given before it boots, from the command line: the device as it
// is, then what the options pretend (language, culture, clock, ads network), the content and the
// level, checked whole before the first frame.

#include "app/Options.h"

#include <iosfwd>
#include <string>

class World;

// False when the level cannot be built; its reason is logged.
bool PrepareRun(World& world, const Options& options);

// The headless game playing an automation script; the exit status.
int RunScript(const Options& options);
// The script's set-clock: the device's local clock from an ISO date and time.
bool SetClockFromIso(World& world, const std::string& iso, std::string& error);

// The same with the script read from in, named name in messages, dumps to out, faults to err.
int PlayScript(const Options& options, std::istream& in, const std::string& name, std::ostream& out,
               std::ostream& err);
