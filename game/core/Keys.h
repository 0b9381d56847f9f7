#pragma once
// Every key the game keeps in its two stores: the game's persisted-state format.

#include <string>
#include <string_view>

namespace Keys {

// SaveStore: integers unless noted.
inline constexpr std::string_view Money = "Money";
inline constexpr std::string_view Energy = "Energy";
inline constexpr std::string_view YellowOre = "YellowOre";
inline constexpr std::string_view RedOre = "RedOre";
inline constexpr std::string_view Gear = "Gear";
inline constexpr std::string_view ArmsLevel = "ArmsLevel";
inline constexpr std::string_view GunLevel = "GunLevel";
inline constexpr std::string_view IsWin = "IsWin";            // boolean
inline constexpr std::string_view MissionNum = "MissionNum";
// What has been paid into each cost slot (1 to 3) of a station's current level, so that a relaunch
// goes on from a partial payment; set back to 0 when the level is bought.
inline constexpr std::string_view ArmsPaid[3] = {"ArmsPaid1", "ArmsPaid2", "ArmsPaid3"};
inline constexpr std::string_view GunPaid[3] = {"GunPaid1", "GunPaid2", "GunPaid3"};
inline constexpr std::string_view FinallyPaid[3] = {"FinallyPaid1", "FinallyPaid2", "FinallyPaid3"};

// PreferenceStore: integers unless noted.
inline constexpr std::string_view Music = "Music";            // 1 on (default), 0 off
inline constexpr std::string_view Sound = "Sound";            // 1 on (default), 0 off
inline constexpr std::string_view Vibrations = "Vibrations";  // 1 on (default), 0 off
inline constexpr std::string_view CurrentLanguage = "CurrentLanguage";  // Language value, default 1
inline constexpr std::string_view Object = "Object";          // daily counters, default 0
inline constexpr std::string_view Random = "Random";
inline constexpr std::string_view BlindBox = "BlindBox";
inline constexpr std::string_view Advertise = "Advertise";
inline constexpr std::string_view SignNum = "signNum";        // days signed in this cycle, 0 to 7
inline constexpr std::string_view SignData = "signData";      // text: local date and time of the last sign-in

// "Daily0" to "Daily3": text "true" once that mission's reward was claimed today.
inline constexpr std::string_view MissionClaimed = "true";
inline std::string Daily(int row) { return "Daily" + std::to_string(row); }

// The daily counters with their goals, by mission row.
struct DailyCounter {
    std::string_view key;
    int goal;
};
inline constexpr DailyCounter dailyCounters[4] = {{Object, 20}, {Random, 3}, {BlindBox, 5}, {Advertise, 10}};

// Every fixed key of each store (the daily claims are Daily(0) to Daily(3)).
inline constexpr std::string_view saveKeys[] = {Money,       Energy,      YellowOre,   RedOre,         Gear,
                                                ArmsLevel,   GunLevel,    IsWin,       MissionNum,     ArmsPaid[0],
                                                ArmsPaid[1], ArmsPaid[2], GunPaid[0],  GunPaid[1],     GunPaid[2],
                                                FinallyPaid[0], FinallyPaid[1], FinallyPaid[2]};
inline constexpr std::string_view preferenceKeys[] = {Music,  Sound,     Vibrations, CurrentLanguage, Object,
                                                      Random, BlindBox,  Advertise,  SignNum,         SignData};

inline constexpr int defaultOn = 1;
inline constexpr int defaultLanguage = 1;

}  // namespace Keys
