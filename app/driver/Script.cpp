#include "app/driver/Script.h"

#include "platform/base/Compat.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool ToDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && at == end && std::isfinite(out);
}

bool ToCount(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && at == end;
}

struct Grammar {
    const char* name;
    CommandKind kind;
    int words;                    // after the command; -1: the rest of the line as one text
    const char* usage;
};

constexpr Grammar grammar[] = {
    {"wait", CommandKind::Wait, 1, "wait SECONDS"},
    {"frames", CommandKind::Frames, 1, "frames N"},
    {"joystick", CommandKind::Joystick, 2, "joystick DX DY"},
    {"release", CommandKind::Release, 0, "release"},
    {"pointer", CommandKind::Pointer, 3, "pointer down|move|up X Y"},
    {"click", CommandKind::Click, -1, "click NAME-OR-PATH"},
    {"restart", CommandKind::Restart, 0, "restart"},
    {"set-clock", CommandKind::SetClock, 1, "set-clock ISO-DATETIME"},
    {"dump", CommandKind::Dump, 0, "dump"},
    {"find", CommandKind::Find, -1, "find NAME-OR-PATH"},
    {"tree", CommandKind::Tree, 0, "tree"},
    {"quit", CommandKind::Quit, 0, "quit"},
};

// The command of one line, or the reason it is not one.
std::optional<Command> ParseLine(const std::vector<std::string>& words, const std::string& rest, std::string& error) {
    const Grammar* g = nullptr;
    for (const Grammar& candidate : grammar)
        if (words[0] == candidate.name) g = &candidate;
    if (!g) {
        error = "unknown command \"" + words[0] + "\"";
        return std::nullopt;
    }
    const int given = int(words.size()) - 1;
    if ((g->words >= 0 && given != g->words) || (g->words < 0 && rest.empty())) {
        error = "expected \"" + std::string(g->usage) + "\"";
        return std::nullopt;
    }
    Command c;
    c.kind = g->kind;
    switch (g->kind) {
    case CommandKind::Wait:
        if (!ToDouble(words[1], c.number) || c.number < 0) error = "SECONDS must be a number of 0 or more";
        break;
    case CommandKind::Frames:
        if (!ToCount(words[1], c.count) || c.count < 0) error = "N must be a whole number of 0 or more";
        break;
    case CommandKind::Pointer:
        if (words[1] != "down" && words[1] != "move" && words[1] != "up") error = "expected down, move or up";
        c.word = words[1];
        [[fallthrough]];
    case CommandKind::Joystick: {
        const size_t first = g->kind == CommandKind::Pointer ? 2 : 1;
        double x = 0, y = 0;
        if (error.empty() && (!ToDouble(words[first], x) || !ToDouble(words[first + 1], y)))
            error = "expected two numbers of screen pixels";
        c.x = float(x), c.y = float(y);
        break;
    }
    case CommandKind::Click:
    case CommandKind::Find: c.text = rest; break;
    case CommandKind::SetClock: c.text = words[1]; break;
    default: break;
    }
    if (!error.empty()) return std::nullopt;
    return c;
}

}  // namespace

std::optional<Script> Script::Parse(std::istream& in, const std::string& name, std::vector<std::string>& errors) {
    Script script;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        // The rest of the line after the command, for names that may hold spaces.
        std::string rest = line.substr(line.find(words[0]) + words[0].size());
        rest.erase(0, rest.find_first_not_of(" \t\r"));
        rest.erase(rest.find_last_not_of(" \t\r") + 1);
        std::string error;
        if (std::optional<Command> c = ParseLine(words, rest, error)) {
            c->line = number;
            script.commands.push_back(std::move(*c));
        } else {
            errors.push_back(name + ":" + std::to_string(number) + ": " + error);
        }
    }
    if (!errors.empty()) return std::nullopt;
    return script;
}
