#pragma once
// The named pictures of the HUD and the loading screen, with their native sizes and how each is
// drawn (PictureArt); the desktop renderer draws them into its atlas at start-up.

#include "game/core/ResourceType.h"

#include <string>
#include <vector>

class World;

namespace Sprites {

// The HUD over the level.
inline constexpr const char* joystickBase = "joystick_base";
inline constexpr const char* joystickKnob = "joystick_knob";
inline constexpr const char* counter = "hud_counter";
inline constexpr const char* hand = "tip_hand";
inline constexpr const char* task = "task_icon";
inline constexpr const char* settings = "settings_icon";
inline constexpr const char* redDot = "red_dot";
inline constexpr const char* hurt = "hurt_flash";
inline constexpr const char* backdrop = "backdrop";
inline constexpr const char* eventAccelerate = "event_accelerate";
inline constexpr const char* eventDouble = "event_double";
inline constexpr const char* eventGetCoin = "event_get_coin";
inline constexpr const char* eventBadge = "event_badge";

// The dialogs.
inline constexpr const char* frame = "panel_frame";
inline constexpr const char* header = "panel_header";
inline constexpr const char* button = "button";
inline constexpr const char* adButton = "button_ad";
inline constexpr const char* adPlay = "ad_play";
inline constexpr const char* adMark = "ad_mark";
inline constexpr const char* closeButton = "button_close";
inline constexpr const char* barBack = "bar_bg";
inline constexpr const char* barFill = "bar_fill";
inline constexpr const char* check = "check";
inline constexpr const char* plotArt = "plot_art";
inline constexpr const char* blindBoxArt = "blind_box";
inline constexpr const char* daySlot = "sign_day";
inline constexpr const char* daySigning = "sign_day_today";
inline constexpr const char* daySigned = "sign_day_done";
inline constexpr const char* missionRow = "mission_row";
inline constexpr const char* soundOn = "set_sound_on";
inline constexpr const char* soundOff = "set_sound_off";
inline constexpr const char* musicOn = "set_music_on";
inline constexpr const char* musicOff = "set_music_off";
inline constexpr const char* vibrationOn = "set_vibration_on";
inline constexpr const char* vibrationOff = "set_vibration_off";
inline constexpr const char* globe = "language_globe";
inline constexpr const char* languageRow = "language_row";
inline constexpr const char* languageIcon = "language_icon";
inline constexpr const char* languageIconChosen = "language_icon_chosen";

// The loading screen.
inline constexpr const char* loadingBack = "loading_bg";
inline constexpr const char* skyline = "loading_skyline";
inline constexpr const char* logo = "logo";
inline constexpr const char* loadingBarBack = "loading_bar_bg";
inline constexpr const char* loadingBar = "loading_bar";
inline constexpr const char* spinner = "spinner";

// The resource pictures by ResourceType, the weapon pictures by level - 1, and the missions'
// pictures by row index.
const std::vector<std::string>& Resources();
const std::vector<std::string>& Arms();
const std::vector<std::string>& Guns();
const std::vector<std::string>& Missions();
inline const std::string& Resource(ResourceType type) {
    return Resources()[size_t(type)];
}

}  // namespace Sprites

// Adds every picture to the world's atlas (again: the atlas replaces a name it has).
void RegisterPictures(World& world);
