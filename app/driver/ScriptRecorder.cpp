/*
 * Turns pointer events into script lines that can be replayed. Before an event or the final dump
 * is written, CatchUp brings the script up to the present: the header on first use, then the
 * frames played, then a changed screen size. That order puts each input on the same frame in the
 * replay as in the session.
 */
#include "app/driver/ScriptRecorder.h"

#include "platform/base/Compat.h"
#include "platform/ui/Screen.h"

#include <charconv>

ScriptRecorder::ScriptRecorder(World& w, std::ostream& o, std::vector<std::string> a, std::string env,
                               std::string options)
    : world(w), out(o), about(std::move(a)), environment(std::move(env)), replayOptions(std::move(options)) {}

std::string ScriptRecorder::Number(float value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof(text), value);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

void ScriptRecorder::CatchUp() {
    const Screen& screen = world.Get<Screen>();
    if (!started) {
        started = true;
        width = screen.width();
        height = screen.height();
        for (const std::string& line : about) out << "# " << line << '\n';
        out << "# Replay: " << environment << (environment.empty() ? "" : " ") << "smashfield --headless --script-at-start " << replayOptions << " --window " << width << 'x'
            << height << " --script FILE\n";
        // A shown ad waits for its close control, as it did for the player.
        out << "ad-close player\n";
    }
    // The count starts at 1, so a first event at frame 31 writes "frames 30". A second event in
    // that same frame finds a difference of 0 and writes no frames line.
    const int frames = world.time.frameCount() - written;
    if (frames > 0) out << "frames " << frames << '\n';
    if (frames > 0) written += frames;
    if (screen.width() != width || screen.height() != height) {
        width = screen.width();
        height = screen.height();
        out << "screen " << width << ' ' << height << '\n';
    }
}

void ScriptRecorder::Observe(PointerAction action, Vector2 screen, int pointerId) {
    CatchUp();
    out << "pointer ";
    if (pointerId != 0) out << pointerId << ' ';   // the mouse's commands read as they always have
    switch (action) {
    case PointerAction::Down: out << "down " << Number(screen.x) << ' ' << Number(screen.y) << '\n'; break;
    case PointerAction::Move: out << "move " << Number(screen.x) << ' ' << Number(screen.y) << '\n'; break;
    case PointerAction::Up: out << "up " << Number(screen.x) << ' ' << Number(screen.y) << '\n'; break;
    case PointerAction::Cancel: out << "cancel\n"; break;
    }
    out.flush();
}

void ScriptRecorder::End(const std::string& dump, const char* note) {
    CatchUp();
    // The hash makes the expected state a comment to the parser, so the dump text has to be a
    // single line.
    out << "dump\n# " << note << ": " << dump << '\n';
    out.flush();
}
