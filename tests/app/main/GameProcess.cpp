/*
 * Runs a program through the shell with its output streams sent to files in a temporary folder,
 * and reads both back once it has ended.
 */
#include "tests/app/main/GameProcess.h"

#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string Quoted(const std::string& text) {
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so a quote in the text closes the quoting, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

GameRun RunGame(const std::string& program, const std::string& arguments, const std::string& environment,
                const std::string& folder) {
    const TempDir streams;
    // Environment and arguments go in unquoted, so the shell splits them into words; a caller
    // quotes any path in them itself. With /dev/null as input, a program that reads it gets end of
    // file instead of waiting.
    const std::string command = "cd " + Quoted(folder) + " && env " + environment + " timeout -s KILL 60 " +
                                Quoted(program) + " " + arguments + " < /dev/null > " + Quoted(streams.File("out")) +
                                " 2> " + Quoted(streams.File("err"));
    const int status = std::system(command.c_str());
    GameRun run;
    // timeout's own status for a killed run is 137, which no front end gives.
    run.status = WIFEXITED(status) && WEXITSTATUS(status) != 137 ? WEXITSTATUS(status) : -1;
    run.out = Read(streams.File("out"));
    run.err = Read(streams.File("err"));
    return run;
}
