#pragma once
// The keys of the scenes' fixed texts, as content/i18n/terms.json spells them, so that builders
// attach terms by name (LocalizedText::SetTerm(Term::SignTitle)) and a misspelt key fails to compile.
// Texts the game's own code writes (counters, mission and event lines, day labels, level tips)
// are not terms: they come from DataManager or are formatted in code.

#include "content/ContentRoot.h"
#include "platform/ads/AdTerms.h"

#include <string>

class World;

namespace Term {

inline constexpr const char* SettingsTitle = "Settings/Title";
inline constexpr const char* SettingsMusic = "Settings/Music";
inline constexpr const char* SettingsSound = "Settings/Sound";
inline constexpr const char* SettingsVibration = "Settings/Vibration";
inline constexpr const char* SettingsLanguage = "Settings/Language";
inline constexpr const char* SettingsLanguageCN = "Settings/LanguageCN";
inline constexpr const char* SettingsLanguageEN = "Settings/LanguageEN";
inline constexpr const char* SettingsLanguageTW = "Settings/LanguageTW";
inline constexpr const char* SettingsOn = "Settings/On";
inline constexpr const char* SettingsOff = "Settings/Off";

inline constexpr const char* SignTitle = "Sign/Title";
inline constexpr const char* SignHint = "Sign/Hint";
inline constexpr const char* SignClaim = "Sign/Claim";
inline constexpr const char* SignDoubleClaim = "Sign/DoubleClaim";
inline constexpr const char* SignClaimed = "Sign/Claimed";

inline constexpr const char* MissionsTitle = "Missions/Title";
inline constexpr const char* MissionsHint = "Missions/Hint";
inline constexpr const char* MissionsEntry = "Missions/Entry";
inline constexpr const char* MissionsClaim = "Missions/Claim";
inline constexpr const char* MissionsSkip = "Missions/Skip";
inline constexpr const char* MissionsCompleted = "Missions/Completed";

inline constexpr const char* BlindBoxTitle = "BlindBox/Title";
inline constexpr const char* BlindBoxPrompt = "BlindBox/Prompt";
inline constexpr const char* BlindBoxBuy = "BlindBox/Buy";
inline constexpr const char* BlindBoxPad = "BlindBox/Pad";

inline constexpr const char* BlindBoxResultTitle = "BlindBoxResult/Title";
inline constexpr const char* BlindBoxResultSpent = "BlindBoxResult/Spent";
inline constexpr const char* BlindBoxResultWon = "BlindBoxResult/Won";
inline constexpr const char* BlindBoxResultAgain = "BlindBoxResult/Again";
inline constexpr const char* BlindBoxResultTake = "BlindBoxResult/Take";

inline constexpr const char* EventTrigger = "Event/Trigger";
inline constexpr const char* EventClose = "Event/Close";

inline constexpr const char* HudJoystickTip = "Hud/JoystickTip";
inline constexpr const char* HudSpeedUp = "Hud/SpeedUp";
inline constexpr const char* HudDouble = "Hud/Double";

inline constexpr const char* PlotTitle = "Plot/Title";
inline constexpr const char* PlotStory = "Plot/Story";
inline constexpr const char* PlotStart = "Plot/Start";

inline constexpr const char* StationMelee = "Station/Melee";
inline constexpr const char* StationGun = "Station/Gun";
inline constexpr const char* StationUpgrade = "Station/Upgrade";

inline constexpr const char* FinalTitle = "Final/Title";
inline constexpr const char* FinalHint = "Final/Hint";
inline constexpr const char* FinalDone = "Final/Done";

inline constexpr const char* WinText = "Win/Text";
inline constexpr const char* WinTitle = "Win/Title";

inline constexpr const char* LoadLoading = "Load/Loading";

inline constexpr const char* AdsNotReady = "Ads/NotReady";
// The ads SDK's own screens.
inline constexpr const char* AdsTitle = AdTerms::title;
inline constexpr const char* AdsBody = AdTerms::body;
inline constexpr const char* AdsRewardIn = AdTerms::rewardIn;
inline constexpr const char* AdsEndsIn = AdTerms::endsIn;
inline constexpr const char* AdsRewarded = AdTerms::rewarded;
inline constexpr const char* AdsClose = AdTerms::close;

// Every key above, in file order.
inline constexpr const char* all[] = {
    SettingsTitle, SettingsMusic, SettingsSound, SettingsVibration, SettingsLanguage, SettingsLanguageCN,
    SettingsLanguageEN, SettingsLanguageTW, SettingsOn, SettingsOff, SignTitle, SignHint,
    SignClaim, SignDoubleClaim, SignClaimed, MissionsTitle, MissionsHint, MissionsEntry,
    MissionsClaim, MissionsSkip, MissionsCompleted, BlindBoxTitle, BlindBoxPrompt, BlindBoxBuy,
    BlindBoxPad, BlindBoxResultTitle, BlindBoxResultSpent, BlindBoxResultWon, BlindBoxResultAgain, BlindBoxResultTake,
    EventTrigger, EventClose, HudJoystickTip, HudSpeedUp, HudDouble, PlotTitle,
    PlotStory, PlotStart, StationMelee, StationGun, StationUpgrade, FinalTitle,
    FinalHint, FinalDone, WinText, WinTitle, LoadLoading, AdsNotReady, AdsTitle,
    AdsBody, AdsRewardIn, AdsEndsIn, AdsRewarded, AdsClose,
};

}  // namespace Term

// Loads contentRoot/i18n/terms.json into the world's localisation, which re-translates every text
// already carrying a term. A key of Term missing from the file is logged; false only when the
// file could not be read at all.
bool LoadSceneTexts(World& world, const std::string& contentRoot = ContentRoot());
