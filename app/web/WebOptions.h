#pragma once
// The page's parameters as the game's options, mirroring the command line: ?seed= ?clock=
// ?culture= ?lang= (the system language) ?ads= ?level= ?script= ?autoplay[=fair]
// (?save=NAME: the test run's save kept across reloads of the page, apart from the player's). A value that cannot be used is
// left out with one line saying why in problems; the rest still applies.

#include "app/Options.h"

#include <functional>
#include <string>
#include <vector>

struct WebOptions {
    Options options;
    std::vector<std::string> problems;
    bool testRun = false;       // a level, script or autoplay came with the link: a temporary save
    bool keptTestSave = false;  // ?save=NAME: the test run's save is kept, in a folder of its own
};

// param gives a parameter's value, or none when the page has no such parameter.
using PageParam = std::function<std::optional<std::string>(const char* name)>;
WebOptions ReadWebOptions(const PageParam& param);
