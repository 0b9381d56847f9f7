// The winning script's game, dumped every 600 frames and its whole tree at the end, compared
// with a stored copy: work that makes frames cheaper must not change what the game does. Each
// dump is followed by a digest of every object's placement and active state, bit for bit, so that
// an object far from the hero that moved differently shows too. When the game is meant to change,
// the new copy is left beside the test program to replace the old.

#include "app/driver/ScriptRunner.h"
#include "content/Scenes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const std::filesystem::path scripts = std::filesystem::path(SMASH_DRIVER_SCRIPTS);
constexpr long long dumpEvery = 600;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The script cut after every 600th frame (its `frames` split where they cross one).
std::vector<std::string> Chunks(const std::string& script) {
    std::istringstream in(script);
    std::vector<std::string> chunks(1);
    long long played = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string word;
        long long count = 0;
        if (!(words >> word) || word != "frames" || !(words >> count)) {
            chunks.back() += line + '\n';
            continue;
        }
        while (count > 0) {
            const long long step = std::min(count, dumpEvery - played % dumpEvery);
            chunks.back() += "frames " + std::to_string(step) + '\n';
            played += step;
            count -= step;
            if (played % dumpEvery == 0) chunks.emplace_back();
        }
    }
    return chunks;
}

// FNV-1a over the bits of every object's local placement and active state, in tree order.
std::string Digest(World& world) {
    uint64_t hash = 14695981039346656037ull;
    auto add = [&](const void* bytes, size_t size) {
        for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const unsigned char*>(bytes)[i]) * 1099511628211ull;
    };
    size_t objects = 0;
    auto walk = [&](auto& self, const Transform& t) -> void {
        const Vector3 p = t.localPosition(), s = t.localScale();
        const Quaternion r = t.localRotation();
        add(&p, sizeof p);
        add(&r, sizeof r);
        add(&s, sizeof s);
        const bool active = t.gameObject()->activeSelf();
        add(&active, sizeof active);
        ++objects;
        for (const Transform* child : t.Children()) self(self, *child);
    };
    for (const Transform* root : world.ActiveScene().roots) walk(walk, *root);
    std::ostringstream line;
    line << "objects " << objects << " digest " << std::hex << hash << '\n';
    return line.str();
}

TEST(WinDumps, TheWinningGameIsTheStoredOneEvery600Frames) {
    TempDir dir;
    GameSession session({.dataDir = dir.Str(), .seed = 7, .echoLog = false}, [](World& world) { PrepareContent(world); });
    ASSERT_TRUE(session.Boot());
    std::ostringstream out, err;
    ScriptRunner runner(session, "win.script", out, err);
    std::vector<std::string> chunks = Chunks(ReadFile(scripts / "win.script"));
    chunks.back() += "tree\n";
    for (const std::string& chunk : chunks) {
        std::istringstream text(chunk + "dump\n");
        std::vector<std::string> errors;
        std::optional<Script> script = Script::Parse(text, "win.script", errors);
        ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
        ASSERT_EQ(runner.Run(*script), 0) << err.str();
        out << Digest(session.world());
    }

    const std::string played = out.str();
    const std::string stored = ReadFile(scripts / "win.dumps");
    if (played == stored) return;
    std::ofstream("win.dumps") << played;
    std::istringstream a(played), b(stored);
    std::string lineA, lineB;
    int line = 1;
    while (std::getline(a, lineA) && std::getline(b, lineB) && lineA == lineB) ++line;
    ADD_FAILURE() << "the game played differently from line " << line << " of the dumps:\n  now:    "
                  << lineA.substr(0, 400) << "\n  stored: " << lineB.substr(0, 400) << "\nthe new dumps are in "
                  << (std::filesystem::current_path() / "win.dumps").string() << "; copy them to " << scripts.string()
                  << " only when the game is meant to change";
}

}  // namespace
