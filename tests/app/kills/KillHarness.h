#pragma once
// Plays the real game (`--headless --autoplay`) on a data folder and kills it with SIGKILL at random
// moments: while it starts, during its boot, in play, while it pays at a station and as it writes
// both stores in one frame (a sign-in's claim); then
// relaunches it and goes on, round after round, each round from a fresh folder to the win. After
// every launch both stores are whole, nothing was set aside, weapon levels and the win never went
// back, and the files hold exactly what the game's commit record (CommitRecord) says it held after
// its newest batch or the one before. The moments come from the round's seed, so a failing round
// is played again with the same plan.

#include <cstdint>
#include <random>
#include <string>

class CommitRecord;

struct KillFigures {
    int kills = 0, rounds = 0, launches = 0;
    int starting = 0, booting = 0, playing = 0, paying = 0;  // kills by moment
    int claiming = 0;                 // ... at a batch that writes both stores (a sign-in's claim)
    int beforeOpen = 0;               // kills that came before the stores were opened
    int betweenFiles = 0;             // kills between the save file's commit and the preferences'
    int foundNewest = 0;              // kills after which the files held the newest batch
    int foundBefore = 0;              // ... the batch before it (the newest was in flight)
    uint64_t mostFramesBehind = 0;    // from the state found to the newest frame recorded
    int mostFrameEndsLost = 0;        // of those with writes, after the state found
    int holds = 0;                    // frame ends whose writes waited for a later commit
    double seconds = 0;               // of wall time

    std::string Summary() const;
};

class KillHarness {
public:
    struct Settings {
        std::string game;             // the program
        std::string folder;           // for the data folders, copies and output streams
        uint64_t seed = 1;            // of the first round; round r plays seed + r
        int kills = 40;
        bool waitForCommit = false;   // each frame end waits for its commit, as at 60 fps
    };

    explicit KillHarness(Settings settings) : settings(std::move(settings)) {}

    bool Run();                       // false at the first fault
    const std::string& Fault() const { return fault; }
    const KillFigures& Figures() const { return figures; }

private:
    enum class Moment { Starting, Booting, Playing, Paying, Claiming, Never };
    struct Plan {
        Moment moment = Moment::Never;
        uint64_t frame = 0;           // Booting, Playing: at the first line of this frame or later
        int batches = 0;              // Paying, Claiming: at this batch of the kind
        int micros = 0;               // Starting: after the launch; else after the line
    };
    struct Launch {
        bool killed = false;          // by the plan
        bool hung = false;            // killed as it ran far too long
        int status = -1;              // the exit status when it ended by itself
        std::string out, err;
    };

    bool PlayRound(uint64_t seed, int kills);
    Plan Draw(std::mt19937_64& random) const;
    Launch Start(const std::string& data, uint64_t seed, bool plain, int day, const Plan& plan, CommitRecord& record);
    bool Failed(const std::string& what);

    const Settings settings;
    KillFigures figures;
    std::string fault;
    std::string where;                // the round and launch, for a fault
};
