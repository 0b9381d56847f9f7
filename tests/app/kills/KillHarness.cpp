/*
 * Starts a game again and again on one data folder, kills it with SIGKILL at drawn moments and
 * checks what its files then hold. Run plays rounds until enough kills are made; PlayRound
 * launches the game through Start with a plan from Draw. Start feeds the game's commit lines from
 * a pipe to a CommitRecord, which both times the kill and tells what the files may hold. PlayRound
 * compares that with ReadDataFolder's values and carries them to the next launch, which must open
 * its stores with the same ones. The first mismatch ends the run with a message in fault.
 */
#include "tests/app/kills/KillHarness.h"

#include "tests/app/kills/CommitRecord.h"
#include "tests/app/kills/DataFolder.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves it to the program to declare this.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A launch that runs this long has hung: it is killed and the round fails.
constexpr auto hangsAfter = std::chrono::seconds(120);

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The number a stored integer or boolean ("1:5", "2:1") holds; 0 when absent.
long long Number(const Values& values, const char* key) {
    const auto found = values.find(key);
    return found == values.end() ? 0 : std::atoll(found->second.c_str() + found->second.find(':') + 1);
}

// Each launch a day later, so that every one claims a sign-in: the preferences' mark and the
// money it pays into the save, written in one frame.
std::string ClockOn(int day) {
    using namespace std::chrono;
    // Going through sys_days carries over months and years: day 10 gives 2027-01-01.
    const year_month_day date{sys_days{2026y / December / 22} + days{day}};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT20:00:00", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    return text;
}

// Waits busily, since a sleep may return later than asked, and the waits here can be a few
// microseconds.
void Spin(int micros) {
    const auto until = Clock::now() + std::chrono::microseconds(micros);
    while (Clock::now() < until) {
    }
}

}  // namespace

std::string KillFigures::Summary() const {
    char text[512];
    std::snprintf(text, sizeof text,
                  "%d kills in %d rounds (%d launches) in %.1f s: %d while starting (%d before the stores "
                  "opened), %d booting, %d playing, %d paying at a station, %d writing both stores (%d between the two files' commits); the files then held the newest batch %d "
                  "times, the one before it %d times, at most %llu frames behind the newest recorded and %d frame ends "
                  "with writes lost; %d frame ends left their writes for a later commit",
                  kills, rounds, launches, seconds, starting, beforeOpen, booting, playing, paying, claiming, betweenFiles, foundNewest,
                  foundBefore, static_cast<unsigned long long>(mostFramesBehind), mostFrameEndsLost, holds);
    return text;
}

// Returns false so that a caller can report and leave in one statement; where names the launch
// last begun.
bool KillHarness::Failed(const std::string& what) {
    fault = where + ": " + what;
    return false;
}

// Out of 100 picks 12 kill while starting, 13 booting, 35 playing, 25 paying and 15 claiming. All
// draws come from the round's generator, so the same seed draws the same plans.
KillHarness::Plan KillHarness::Draw(std::mt19937_64& random) const {
    const auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    Plan plan;
    const int pick = uniform(0, 99);
    plan.moment = pick < 12   ? Moment::Starting
                  : pick < 25 ? Moment::Booting
                  : pick < 60 ? Moment::Playing
                  : pick < 85 ? Moment::Paying
                              : Moment::Claiming;
    switch (plan.moment) {
    case Moment::Starting: plan.micros = uniform(0, 40'000); break;
    case Moment::Booting: plan.frame = uint64_t(uniform(0, 150)), plan.micros = uniform(0, 300); break;
    case Moment::Playing: plan.frame = uint64_t(uniform(150, 40'000)), plan.micros = uniform(0, 300); break;
    case Moment::Paying: plan.batches = uniform(1, 60), plan.micros = uniform(0, 1'500); break;
    case Moment::Claiming: plan.batches = uniform(1, 3), plan.micros = uniform(0, 300); break;
    case Moment::Never: break;
    }
    return plan;
}

KillHarness::Launch KillHarness::Start(const std::string& data, uint64_t seed, bool plain, int day, const Plan& plan,
                                       CommitRecord& record) {
    Launch launch;
    // Both files are emptied at each launch, so they hold the output of the latest one only.
    const std::string outPath = settings.folder + "/out", errPath = settings.folder + "/err";
    // Everything the child needs is made before the fork: between it and exec only system calls.
    std::vector<std::string> args = {settings.game, "--headless", "--autoplay", plain ? "plain" : "fair",
                                     "--data-dir",  data,         "--seed",     std::to_string(seed),
                                     "--clock",     ClockOn(day)};
    // Descriptor 3 is where the child puts the pipe's write end before exec.
    std::vector<std::string> env = {"SMASHFIELD_COMMIT_TRACE=/dev/fd/3",
                                    std::string("SMASHFIELD_COMMIT_WAIT=") + (settings.waitForCommit ? "1" : "0")};
    // Settings of this family inherited from the caller are dropped, so that they cannot clash
    // with the two above.
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("SMASHFIELD_COMMIT_")) env.emplace_back(*e);
    // These point into the strings of args and env, which must not change or go away before the
    // exec; a null pointer ends each list, as execve requires.
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    for (std::string& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return launch;
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Copies made by dup2 stay open across exec, while the originals are closed by their
        // O_CLOEXEC flag.
        dup2(in, 0), dup2(out, 1), dup2(err, 2), dup2(pipeFds[1], 3);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when exec fails; _exit leaves without running the parent's exit handlers or
        // flushing its buffers a second time.
        _exit(127);
    }
    // The parent must let go of the write end, or the pipe would never report its end after the
    // game dies.
    close(in), close(out), close(err), close(pipeFds[1]);
    bool sent = false;
    int counted = -1;                     // batches of the plan's kind before its count starts
    const auto dueAt = started + std::chrono::microseconds(plan.micros);
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const auto now = Clock::now();
        auto wait = started + hangsAfter - now;
        // A kill while starting is due by the clock and may come before any line does, so the wait
        // must end by then.
        if (!sent && plan.moment == Moment::Starting) wait = std::min(wait, dueAt - now);
        const auto nanos = std::max<long long>(0, std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count());
        // ppoll takes nanoseconds where poll counts whole milliseconds, too coarse for these
        // moments; 1,500,000,000 is split into 1 s and 500,000,000 ns.
        const timespec timeout{time_t(nanos / 1'000'000'000), long(nanos % 1'000'000'000)};
        pollfd poll{pipeFds[0], POLLIN, 0};
        const int ready = ppoll(&poll, 1, &timeout, nullptr);
        if (ready > 0) {
            const ssize_t n = read(pipeFds[0], buffer.data(), buffer.size());
            if (n <= 0) break;            // the game has ended: every line it wrote is read
            record.Feed({buffer.data(), size_t(n)});
        } else if (ready < 0 && errno != EINTR) {
            break;
        }
        // After the kill the loop only drains the pipe: lines written before the death still count
        // towards the newest batch.
        if (sent) continue;
        if (Clock::now() >= started + hangsAfter) {
            kill(pid, SIGKILL);
            // Marking it hung keeps killed false below, so this kill does not pass for a planned
            // one.
            sent = launch.hung = true;
            continue;
        }
        const int batches = plan.moment == Moment::Paying ? record.Payments() : record.Tied();
        // Taken once, when the open line has first been seen, so the plan counts the batches that
        // come after this point.
        if (counted < 0 && record.Opened()) counted = batches;
        bool due = false;
        switch (plan.moment) {
        case Moment::Starting: due = Clock::now() >= dueAt; break;
        case Moment::Booting:
        // Frames without writes leave no line, so the first line at or past the planned frame
        // decides: for frame 500, lines at 480 and 512 bring the kill after 512.
        case Moment::Playing: due = record.Opened() && record.LastFrame() >= plan.frame; break;
        case Moment::Paying:
        case Moment::Claiming: due = counted >= 0 && batches - counted >= plan.batches; break;
        case Moment::Never: break;
        }
        if (!due) continue;
        // For Starting the delay is already part of dueAt, counted from the launch.
        if (plan.moment != Moment::Starting) Spin(plan.micros);
        kill(pid, SIGKILL);
        sent = true;
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // The game may end by itself just before the signal lands; then it exited normally and does
    // not count as killed.
    launch.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && !launch.hung;
    if (WIFEXITED(status)) launch.status = WEXITSTATUS(status);
    launch.out = ReadFile(outPath);
    launch.err = ReadFile(errPath);
    return launch;
}

bool KillHarness::Run() {
    const auto started = Clock::now();
    for (uint64_t round = 0; figures.kills < settings.kills; ++round) {
        // A round kills six to ten times, fewer when the count is nearly made, then plays to the win.
        std::mt19937_64 random(settings.seed + round);
        // With 96 of 100 kills made, a draw of 8 is cut to 4.
        const int kills = std::min(std::uniform_int_distribution<int>(6, 10)(random), settings.kills - figures.kills);
        const int before = figures.kills;
        if (!PlayRound(settings.seed + round, kills)) return false;
        // Without a kill the count would not advance, and the loop in Run might never end.
        if (figures.kills == before) return Failed("the game won before any of the round's kills came");
        ++figures.rounds;
        figures.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    }
    return true;
}

// Launches the game on one fresh folder until a launch after the win finds it won, checking the
// files each time.
bool KillHarness::PlayRound(uint64_t seed, int kills) {
    std::mt19937_64 random(seed);
    // The result is dropped: this moves the generator past what Run used for the kill count, so
    // that the first plan is not drawn from the same number.
    std::uniform_int_distribution<int>(6, 10)(random);  // drawn by Run
    const bool plain = seed % 2 == 1;
    const std::string data = settings.folder + "/data-" + std::to_string(seed);
    std::filesystem::remove_all(data);
    StoredValues held;                                  // what the files hold: nothing yet
    long long arms = 0, gun = 0, won = 0;
    for (int launch = 0;; ++launch) {
        const bool afterWin = won != 0;
        // Launches are counted, not kills that landed: with 7 kills, launches 0 to 6 draw a plan,
        // unless the win comes first.
        const Plan plan = launch < kills && !afterWin ? Draw(random) : Plan{};
        where = "round " + std::to_string(seed) + " (" + (plain ? "plain" : "fair") + "), launch " +
                std::to_string(launch + 1) + " (played again by scripts/kill-soak 10 " + std::to_string(seed) + ")";
        CommitRecord record;
        // Launch 2 of seed 3 plays with seed 302, so each launch of the round plays differently
        // yet can be repeated.
        const Launch run = Start(data, seed * 100 + uint64_t(launch), plain, launch, plan, record);
        ++figures.launches;
        figures.holds += record.Holds();
        const std::string streams = "\n--- standard error:\n" + run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
        if (run.hung) return Failed("the game still ran after two minutes" + streams);
        if (!record.Fault().empty()) return Failed("the commit record holds " + std::string(record.Fault()));
        // Compared with what the files held after the launch before. A game killed before it
        // opened its stores has nothing to compare.
        if (record.Opened() && record.OpenValues() != held)
            return Failed("the game opened its stores as " + Difference(record.OpenValues(), held) + streams);
        if (run.err.find(" store '") != std::string::npos) return Failed("a store said something went wrong" + streams);
        if (settings.waitForCommit && record.Holds() > 0)
            return Failed("a frame end left its writes for a later commit although it waited for its commit");
        const DataFolderReading found = ReadDataFolder(data, settings.folder + "/copy");
        if (!found.problem.empty()) return Failed(found.problem);
        // What the files may hold: the newest batch's values, or, while it was in flight, the one's before.
        const CommitRecord::Batch opened{held, 0};
        // Without an open line nothing was committed, so the files must still hold what they held
        // before.
        const CommitRecord::Batch& newest = record.Opened() ? record.Newest() : opened;
        const CommitRecord::Batch* before = record.BeforeNewest();
        const bool isNewest = found.values == newest.values;
        // The batch before is accepted only after a kill; a game that ended by itself must have
        // its newest batch in the files.
        if (!isNewest && !(run.killed && before && found.values == before->values))
            return Failed("the files hold " + Difference(found.values, newest.values) + " against the newest batch (frame " +
                          std::to_string(newest.frame) + ")" +
                          (before ? "; " + Difference(found.values, before->values) + " against the one before" : "") +
                          streams);
        if (run.killed) ++(isNewest ? figures.foundNewest : figures.foundBefore);
        if (record.Opened()) {
            // When the files do not hold the newest batch, before is not null, as the check above
            // has already returned otherwise.
            const CommitRecord::Batch& kept = isNewest ? newest : *before;
            figures.mostFramesBehind = std::max(figures.mostFramesBehind, record.LastFrame() - kept.frame);
            figures.mostFrameEndsLost = std::max(figures.mostFrameEndsLost, record.Lines() - kept.line);
        }
        const long long nowArms = Number(found.values.save, "ArmsLevel"), nowGun = Number(found.values.save, "GunLevel"),
                        nowWon = Number(found.values.save, "IsWin");
        // Levels and the win may stay or rise from launch to launch, even when the kill cost the
        // newest batch.
        if (nowArms < arms || nowGun < gun || nowWon < won)
            return Failed("progress went back: melee " + std::to_string(arms) + " to " + std::to_string(nowArms) + ", gun " +
                          std::to_string(gun) + " to " + std::to_string(nowGun) + ", won " + std::to_string(won) + " to " +
                          std::to_string(nowWon));
        arms = nowArms, gun = nowGun, won = nowWon;
        // What was found, not what was recorded, is the next launch's starting point, since a kill
        // may have left the batch before.
        held = found.values;
        if (run.killed) {
            ++figures.kills;
            ++(plan.moment == Moment::Starting ? figures.starting
               : plan.moment == Moment::Booting ? figures.booting
               : plan.moment == Moment::Playing ? figures.playing
               : plan.moment == Moment::Paying  ? figures.paying
                                                : figures.claiming);
            if (!record.Opened()) ++figures.beforeOpen;
            figures.betweenFiles += found.betweenFiles;
            continue;
        }
        // From here on the game ended by itself, perhaps before its planned kill came, so it must
        // exit with 0 and leave a won save.
        if (run.status != 0) return Failed("the game ended with status " + std::to_string(run.status) + streams);
        if (!won) return Failed("the game ended by itself but its save has not won" + streams);
        // afterWin was taken before this launch, so the launch that wins goes round once more, and
        // only the next one, started on a won save, can end the round.
        if (afterWin) {
            if (run.out.find("won already") == std::string::npos)
                return Failed("a launch after the win did not find it won:\n" + run.out);
            return true;
        }
    }
}
