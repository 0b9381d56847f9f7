#pragma once
// What --help prints: the options as the parser knows them, the controls of the window and the
// exit statuses. The README's tables hold the same lines (a test compares them).

#include <string>

namespace CLI {
class App;
}

std::string HelpText(const CLI::App& app);
