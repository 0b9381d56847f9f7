#pragma once
// The debug log. The game writes a few lines of its own; the engine reports bad data here,
// one clear line each. Lines are kept so tests and the automation script can read them.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    explicit Log(FILE* echoTo = stderr) : echo(echoTo), infoEcho(echoTo) {}
    // Information lines to one stream, warnings and errors to another (stdout and stderr).
    Log(FILE* problemsTo, FILE* infoTo) : echo(problemsTo), infoEcho(infoTo) {}
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    const std::vector<LogLine>& Lines() const { return lines; }
    uint64_t Written() const { return written; }  // every line ever written, also those dropped
    bool Contains(std::string_view fragment) const;
    void Clear() { lines.clear(); }
    void SetEcho(FILE* out) { echo = infoEcho = out; }  // nullptr keeps the log silent

private:
    std::vector<LogLine> lines;
    uint64_t written = 0;
    FILE* echo;      // warnings and errors
    FILE* infoEcho;
    static constexpr size_t maxLines = 4096;  // oldest half dropped beyond this
};
