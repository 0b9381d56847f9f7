#pragma once
// The automation script: one command a line, '#' starts a comment (at the start or after a space). The whole script is read and
// checked before anything runs, so a typo on line 40 fails before the game has booted.
//
//   wait SECONDS            frames of real time, whatever the time scale
//   frames N                (both at most Script::most)
//   wait-scene NAME         frames until that scene is active, at most Script::sceneWaitSeconds
//   joystick DX DY          press the knob at home and drag it by DX, DY screen pixels; held
//   release
//   pointer down|move|up X Y | pointer cancel
//   pointer ID down|move|up X Y | pointer ID cancel   ID: a finger's pointer (1-1000), 0 the mouse
//   click NAME-OR-PATH      the one active object named so, or whose path ends so ("1/GetCoin");
//                           NAME#K: the K-th of several
//   restart                 a fresh world booted from "Load" on the same stores, as a relaunch
//   set-clock ISO-DATETIME  the device's local clock
//   screen WIDTH HEIGHT     the screen's size in pixels, as a window resized to it
//   ad-close self|player    a shown ad closes by itself when its countdown ends, or only when pressed
//   dump | find NAME-OR-PATH | tree
//   screenshot FILE         the window's picture as a PNG (the desktop game only)
//   quit

#include <istream>
#include <optional>
#include <string>
#include <vector>

enum class CommandKind { Wait, Frames, WaitScene, Joystick, Release, Pointer, Click, Restart, SetClock, ScreenSize, AdClose, Dump, Find, Tree, Quit,
                         Screenshot };

struct Command {
    int line = 0;                 // 1-based, for messages
    CommandKind kind{};
    double number = 0;            // wait
    long long count = 0;          // frames; screen: the width
    long long size = 0;           // screen: the height
    float x = 0, y = 0;           // joystick, pointer
    int pointer = 0;              // pointer: its id
    std::string word;             // pointer: down, move, up or cancel; ad-close: self or player
    std::string text;             // click, find: the name; wait-scene: the scene; set-clock: the date and time;
                                  // screenshot: the file
};

struct Script {
    std::vector<Command> commands;

    static constexpr double most = 1e7;               // seconds of a wait, frames of frames
    static constexpr double sceneWaitSeconds = 60;    // of real time, for wait-scene

    // Every fault is one line "NAME:LINE: message"; no value when there was any.
    static std::optional<Script> Parse(std::istream& in, const std::string& name, std::vector<std::string>& errors);
};
