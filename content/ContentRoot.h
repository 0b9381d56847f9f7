#pragma once
// The folder of the game's data files (levels, animation controllers, scene texts). It starts as
// the content/ folder of the source tree the program was built from; a front end may point it
// at another copy (--content-dir) before any scene is built.

#include <string>

const std::string& ContentRoot();
void SetContentRoot(std::string folder);              // an empty folder restores the built-in one
std::string ContentPath(const std::string& relative); // relative to ContentRoot()
