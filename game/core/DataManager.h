#pragma once
// The text tables the game's own code shows (language names, day labels, mission and event texts)
// and the number tables and switches that the scene sets for other managers.

#include "game/core/Language.h"
#include "game/core/Singleton.h"

#include <string>
#include <vector>

class DataManager final : public Singleton<DataManager> {
public:
    // Refills dailyTasks, randomEvent and eventTitle for Localization's current language.
    void Languages();
    // True over a carrier's data network or a local network.
    bool IsNetworkReachability() const;

    std::vector<std::string> languageText;              // by Language; filled on the first frame
    std::vector<std::string> dayText;                   // by Language, {0} the day; first frame
    std::vector<int> signReward = defaultSignReward;    // days 1 to 7, then day 7's Energy
    std::vector<int> dailyReward = defaultDailyReward;  // by mission row
    std::vector<std::string> dailyTasks;                // by mission row; Languages()
    std::vector<std::string> randomEvent;               // by EventType; entry 2 formats {0}{1}
    std::vector<std::string> eventTitle;                // by EventType
    std::vector<int> dailyGoals = requiredDailyGoals;   // the numbers of the task texts and caps
    Ref<Transform> button;                              // the skip button last pressed
    bool adIsRelease = false;                           // true: production ad units

    // Used when the scene gives none, and to complete a table the scene gives too short.
    static inline const std::vector<int> defaultSignReward = {100, 200, 300, 400, 500, 600, 1000, 50};
    static inline const std::vector<int> defaultDailyReward = {500, 500, 500, 500};
    static inline const std::vector<int> requiredDailyGoals = {20, 3, 5, 10};

    FIELDS(DataManager, languageText, dayText, signReward, dailyReward, dailyTasks, randomEvent, eventTitle,
           dailyGoals, button, adIsRelease)

protected:
    void Start() override;

private:
    Language CurrentLanguage() const;
};
