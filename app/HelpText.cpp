/*
 * Builds the --help text from the parser's own options, so their names and descriptions cannot
 * drift from what is parsed, then appends two fixed tables.
 */
#include "app/HelpText.h"

#include <CLI/CLI.hpp>

#include <string_view>

namespace {

// With the two spaces on either side, descriptions start after 28 characters. Longer names push
// their own description to the right.
constexpr size_t nameColumn = 24;

constexpr std::string_view controls[] = {
    "Move: drag with the mouse (or a finger) in the lower part of the window, hold the arrow keys or WASD, "
    "or push a gamepad's left stick",
    "Fight: the hero attacks what is in reach by itself, and shoots at police when you let go",
    "Dialogs: the arrows, Tab or the D-pad move the yellow focus; Enter or the A button press it; a full-screen "
    "ad takes the focus to its close control; a blind box's offer, which walking off its pad closes, leaves the "
    "arrows, WASD and the stick steering (Tab moves its focus)",
    "Escape or the B button closes the dialog or ad on top, and leaves the game when none is open",
    "F3 shows frame time and counts; F12 saves a PNG in the data folder's screenshots/",
    "The game pauses while its window is not in focus",
};

// Both front ends end with one of these.
constexpr std::pair<int, std::string_view> exitStatuses[] = {
    {0, "done: the window closed, the frames or the script played, --help or --version"},
    {1, "the game could not run: its level, its data files or a display"},
    {2, "a bad command line or script"},
};

// Short names come before long ones, and then the value's name if the option takes one: "-h,
// --help" or "--window WxH". Flags have type size 0 and get no value.
std::string NamesOf(const CLI::Option& option) {
    std::string names;
    for (const std::string& name : option.get_snames()) names += (names.empty() ? "-" : ", -") + name;
    for (const std::string& name : option.get_lnames()) names += (names.empty() ? "--" : ", --") + name;
    // A validator's name follows the value's after a colon; the value's alone says enough.
    if (option.get_type_size() != 0) {
        // For --ads the type name reads "MODE:{...}", which is cut to "MODE". Without a colon,
        // find gives npos and substr keeps the whole name.
        const std::string value = option.get_type_name();
        names += " " + value.substr(0, value.find(':'));
    }
    return names;
}

}  // namespace

std::string HelpText(const CLI::App& app) {
    std::string text = app.get_description() + "\n\nUsage: smashfield [OPTIONS]\n\nOptions:\n";
    for (const CLI::Option* option : app.get_options()) {
        const std::string names = NamesOf(*option);
        // The comparison guards an unsigned subtraction, which would wrap to a huge count for
        // names over 24 characters. "--window WxH" has 12, so it gets 12 spaces of padding.
        text += "  " + names + std::string(names.size() < nameColumn ? nameColumn - names.size() : 0, ' ') + "  " +
                option->get_description() + "\n";
    }
    text += "\nControls in the window:\n";
    for (std::string_view line : controls) text += "  - " + std::string(line) + "\n";
    text += "\nExit status:\n";
    for (const auto& [status, meaning] : exitStatuses) text += "  " + std::to_string(status) + "  " + std::string(meaning) + "\n";
    return text;
}
