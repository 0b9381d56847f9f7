#pragma once
// Writes the input a session's game took as an automation script that replays it headless: each
// pointer event as a `pointer` line (keys and a gamepad steer by such events too), the frames
// between them as `frames N`, a change of the screen's size as `screen W H` before the next
// input, and at the end a `dump` and the state it must show as a comment. The header says how to
// replay it; the replay starts from the first frame (--script-at-start), which its start has
// played already. Each line is flushed as written, so a session that dies leaves its input behind.

#include "platform/scene/World.h"
#include "platform/ui/PointerObserver.h"

#include <ostream>
#include <string>
#include <vector>

class ScriptRecorder final : public PointerObserver {
public:
    // about: comment lines for the header; environment and replayOptions: what the replay's
    // command line needs beyond the screen's size and the script ("TZ=UTC"; seed, clock, ...).
    ScriptRecorder(World& world, std::ostream& out, std::vector<std::string> about, std::string environment,
                   std::string replayOptions);

    void Observe(PointerAction action, Vector2 screen, int pointerId) override;
    // The frames since the last input, a dump, and what the dump shows now as a comment after
    // note. A session that plays on after it (the page's, asked for its script) records on.
    void End(const std::string& dump, const char* note = "the session ended on");

    // A coordinate as the shortest text that reads back as the same float.
    static std::string Number(float value);

private:
    void CatchUp();                        // the header once, the frames played since, the screen

    World& world;
    std::ostream& out;
    std::vector<std::string> about;
    std::string environment, replayOptions;
    bool started = false;
    int written = 1;                       // frames the replay has played: its start plays the first
    int width = 0, height = 0;             // the screen's size as the script has it
};
