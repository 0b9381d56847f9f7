// The GL driver, SDL's audio plugins and fontconfig keep memory to the end of the process, which
// a leak check counts against the program: in the desktop tests, and in the game they start,
// leaks go unchecked while every other check of the sanitizers stays on. The headless suites
// check the game's own code for leaks.

#include <cstdlib>

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

// Inherited by the game the tests start as a process of its own.
const int leaksOff = setenv("ASAN_OPTIONS", "detect_leaks=0", 0);

}  // namespace
