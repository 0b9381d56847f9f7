/*
 * Reads a script into a list of commands and checks it without touching the game. For each line,
 * Parse cuts off the comment, splits the words and keeps the raw rest, and ParseLine then looks up
 * the command in a table, checks the number of words and converts the values. A fault is noted
 * with its line number and reading goes on, so one pass reports the first fault of each bad line.
 * A single fault is enough for the whole script to be refused.
 */
#include "app/driver/Script.h"

#include "app/driver/GameDriver.h"
#include "platform/base/Compat.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace {

// Runs of spaces, tabs and a trailing carriage return all separate words, so a blank line gives an
// empty list, which Parse skips.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The whole word must be used up: "1.5s" stops at the s and is refused. The finite test is needed
// because from_chars accepts "inf" and "nan".
bool ToDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && at == end && std::isfinite(out);
}

// Screen pixels as the event system holds them: read straight into a float, so that a recorded
// coordinate (written shortest) comes back as the very same number.
bool ToFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && at == end && std::isfinite(out);
}

// "2.5" and "1e3" stop before the end and are refused, and so is a number too large for long long.
// A minus sign is accepted, so callers check the range.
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

// The error message puts quotes around the usage text. The pointer entry therefore has inner
// quotes of its own, so that its two forms come out quoted separately. Its count of 3 leaves out
// the optional id.
constexpr Grammar grammar[] = {
    {"wait", CommandKind::Wait, 1, "wait SECONDS"},
    {"frames", CommandKind::Frames, 1, "frames N"},
    {"wait-scene", CommandKind::WaitScene, 1, "wait-scene NAME"},
    {"joystick", CommandKind::Joystick, 2, "joystick DX DY"},
    {"release", CommandKind::Release, 0, "release"},
    {"pointer", CommandKind::Pointer, 3, "pointer down|move|up X Y\" or \"pointer cancel"},
    {"click", CommandKind::Click, -1, "click NAME-OR-PATH"},
    {"restart", CommandKind::Restart, 0, "restart"},
    {"set-clock", CommandKind::SetClock, 1, "set-clock ISO-DATETIME"},
    {"ad-close", CommandKind::AdClose, 1, "ad-close self|player"},
    {"screen", CommandKind::ScreenSize, 2, "screen WIDTH HEIGHT"},
    {"dump", CommandKind::Dump, 0, "dump"},
    {"find", CommandKind::Find, -1, "find NAME-OR-PATH"},
    {"tree", CommandKind::Tree, 0, "tree"},
    {"quit", CommandKind::Quit, 0, "quit"},
    {"screenshot", CommandKind::Screenshot, -1, "screenshot FILE"},
};

// The command of one line, or the reason it is not one.
std::optional<Command> ParseLine(std::vector<std::string> words, const std::string& rest, std::string& error) {
    // "pointer ID ...": the pointer's id, then the command as without it.
    long long pointer = 0;
    // "pointer 3 up 10 20" is read as id 3 and goes on as "pointer up 10 20". If the second word
    // is not a number, the id stays 0, the mouse.
    if (words[0] == "pointer" && words.size() > 2 && ToCount(words[1], pointer)) {
        if (pointer < 0 || pointer > 1000) {
            error = "ID must be a whole number from 0 to 1000";
            return std::nullopt;
        }
        words.erase(words.begin() + 1);
    }
    const Grammar* g = nullptr;
    for (const Grammar& candidate : grammar)
        if (words[0] == candidate.name) g = &candidate;
    if (!g) {
        error = "unknown command " + GameDriver::Quote(words[0]);
        return std::nullopt;
    }
    const int given = int(words.size()) - 1;
    // Cancel has one word after the command where the table asks for 3, so it is exempt from the
    // count check.
    const bool cancel = g->kind == CommandKind::Pointer && given == 1 && words[1] == "cancel";
    if (!cancel && ((g->words >= 0 && given != g->words) || (g->words < 0 && rest.empty()))) {
        error = "expected \"" + std::string(g->usage) + "\"";
        return std::nullopt;
    }
    Command c;
    c.kind = g->kind;
    c.pointer = int(pointer);
    switch (g->kind) {
    case CommandKind::Wait:
        if (!ToDouble(words[1], c.number) || c.number < 0) error = "SECONDS must be a number of 0 or more";
        else if (c.number > Script::most) error = "SECONDS must be at most " + std::to_string(int(Script::most));
        break;
    // The upper limit of 1e7 also keeps the count within an int, to which the runner narrows it.
    case CommandKind::Frames:
        if (!ToCount(words[1], c.count) || c.count < 0) error = "N must be a whole number of 0 or more";
        else if (double(c.count) > Script::most) error = "N must be at most " + std::to_string(int(Script::most));
        break;
    case CommandKind::Pointer:
        c.word = words[1];
        if (cancel) break;
        if (words[1] != "down" && words[1] != "move" && words[1] != "up") error = "expected down, move or up";
        c.word = words[1];
        [[fallthrough]];
    case CommandKind::Joystick: {
        // The coordinates follow the action word for a pointer and the command itself for a
        // joystick. They are read just while there is no error, so a wrong action word keeps its
        // own message.
        const size_t first = g->kind == CommandKind::Pointer ? 2 : 1;
        if (error.empty() && (!ToFloat(words[first], c.x) || !ToFloat(words[first + 1], c.y)))
            error = "expected two numbers of screen pixels";
        break;
    }
    case CommandKind::Click:
    case CommandKind::Find:
    case CommandKind::Screenshot: c.text = rest; break;
    case CommandKind::ScreenSize:
        if (!ToCount(words[1], c.count) || !ToCount(words[2], c.size) || c.count < 64 || c.size < 64 || c.count > 16384 ||
            c.size > 16384)
            error = "WIDTH and HEIGHT must be whole numbers of pixels from 64 to 16384";
        break;
    case CommandKind::AdClose:
        if (words[1] != "self" && words[1] != "player") error = "expected self or player";
        c.word = words[1];
        break;
    case CommandKind::WaitScene:
    case CommandKind::SetClock: c.text = words[1]; break;
    default: break;
    }
    // The cases report a fault by filling error, so this one test covers them all.
    if (!error.empty()) return std::nullopt;
    return c;
}

}  // namespace

std::optional<Script> Script::Parse(std::istream& in, const std::string& name, std::vector<std::string>& errors) {
    Script script;
    std::string line;
    // Blank and comment lines are counted too, so the number matches what an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        // A comment starts the line or follows a space; "eventBtnPrefab#2" is a name.
        for (size_t hash = line.find('#'); hash != std::string::npos; hash = line.find('#', hash + 1))
            if (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t') {
                // In "click eventBtnPrefab#2 # second" the first hash follows a letter and is
                // passed over; the second follows a space and cuts the line.
                line.erase(hash);
                break;
            }
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        // The rest of the line after the command, for names that may hold spaces.
        std::string rest = line.substr(line.find(words[0]) + words[0].size());
        // Trims both ends but keeps inner spacing, which the split words would lose. For an
        // all-blank rest, the first erase gets npos and empties the string; in the second, npos +
        // 1 wraps to 0, which is valid on an empty string.
        rest.erase(0, rest.find_first_not_of(" \t\r"));
        rest.erase(rest.find_last_not_of(" \t\r") + 1);
        std::string error;
        // The words are passed by value because ParseLine removes a pointer id from its copy.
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
