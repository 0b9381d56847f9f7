#pragma once
// The folder of the game's data files (levels, animation controllers, scene texts). It starts as
// the content/ folder of the source tree the program was built from, which is what tests and a
// development build read; a front end finds the folder for its executable with LocateContent and
// sets it (or the one given by --content-dir) before any scene is built. Process-wide, like the
// files it names: every World of the process reads the same data.

#include <string>

const std::string& ContentRoot();
void SetContentRoot(std::string folder);              // an empty folder restores the source tree's
std::string ContentPath(const std::string& relative); // relative to ContentRoot()

// The content for the running executable: share/smashfield beside an installed one
// (<prefix>/bin/smashfield reads <prefix>/share/smashfield), else the source tree it was built
// from. Empty when neither holds the level file.
std::string LocateContent();
