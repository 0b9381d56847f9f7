#pragma once
// Plays the game from wherever its save stands to the win, through input alone, as a player
// would: WinBot walks, fights, gathers and pays at the stations; on top of it this claims the
// day's sign-in from the HUD. Fair play stops there, as the winning script does; plain play also
// collects met missions and now and then takes an event, a blind box or a rewarded ad, so that
// every feature gets used. It decides from what the scene
// shows each frame: the HUD's counters, dialogs and buttons, and what WinBot reads of the level.
//
// One progress line a game minute and a summary at the end go to out.

#include "app/driver/WinBot.h"

#include <ostream>
#include <string>
#include <unordered_map>

class Autoplay {
public:
    enum class Mode { Fair, Plain };

    struct Tally {
        int nodes = 0;                // broken
        int upgrades = 0;             // weapon levels bought
        int events = 0;               // events started
        int boxes = 0;                // blind boxes bought
        int ads = 0;                  // rewarded ads asked for
        int missions = 0;             // rewards collected
        int signIns = 0;              // days claimed
    };

    Autoplay(GameDriver& driver, Mode mode, std::ostream& out);

    // Plays until the win, until maxMinutes of game time have passed, or until the driver's
    // window is closed; 0 on a win or a closed window, else 1, each with its last line on out.
    int Play(double maxMinutes);
    // The same a frame at a time, for a front end that shows each frame (the page): Begin once
    // (false when the game is won already: nothing to play), Step until Done, then Finish for
    // Play's status and last line. A look at the HUD that presses through a dialog plays its
    // short waits within its step.
    bool Begin(double maxMinutes);
    void Step();
    bool Done() const;
    int Finish();

    bool Won() const { return bot.Won(); }
    const Tally& tally() const { return counts; }
    double Minutes() const;

    static constexpr double giveUpMinutes = 90;   // of game time, for a run from the command line
    static constexpr int lookEvery = 15;          // frames between looks at the HUD

private:
    void Look();
    GameObject* Active(const std::string& nameOrPath) const;
    bool Shown(const char* nameOrPath) const;
    bool StripHasButton() const;
    bool Press(const std::string& nameOrPath);    // lets the joystick go first; false when not there
    void Wait(double seconds);
    bool AdReady(const std::string& button) const;  // its "no ad" mark is hidden
    void ClaimSignIn();
    void ClaimMissions();
    void TakeEvent();
    void AnswerBlindBox();
    void VisitBlindBox();
    int Counter(int resource) const;              // the HUD's amount
    int Level(const char* badge) const;           // from the weapon badge's "LV2"
    std::string Amounts() const;
    void Progress();

    GameDriver& driver;
    WinBot bot;
    const Mode mode;
    std::ostream& out;
    Tally counts;
    mutable std::unordered_map<std::string, Ref<GameObject>> seen;
    int frame = 0;
    double maxMinutes = giveUpMinutes, maxFrames = 0;
    int levels = 0;                               // melee plus gun level, last seen
    int nextMinute = 1;
    int chances = 0;                              // offers seen in plain play, to take every other one
    double nextBox = 2;                           // game minute of the next walk to a blind box
    double visitSince = 0;

    static constexpr double boxEvery = 4, boxWalkMinutes = 1;  // game minutes
};
