/*
 * Completes the scene's number tables once in Start, then copies one language's texts from the
 * constant tables into the vectors that other code reads. Languages() can run again after a
 * language switch and refills only the three text lists, so the number tables stay as Start left
 * them. The language comes from Localization when there is one, else from the preference store.
 */
#include "game/core/DataManager.h"

#include "game/core/Keys.h"
#include "game/core/Localization.h"
#include "platform/device/Application.h"
#include "platform/store/PreferenceStore.h"

#include <array>

namespace {

using Texts = std::array<const char*, 4>;

// Columns by Language: CN, EN, TW.
constexpr std::array<Texts, languageCount> dailyTaskTable = {{
    {"毁坏20个物品", "触发3次随机事件", "参与5次盲盒抽奖", "观看10次广告"},
    {"Destroy 20 items", "Trigger 3 random events", "Participate in 5 blind box draws", "Watch 10 ads"},
    {"毀壞20個物品", "觸發3次隨機事件", "參與5次盲盒抽獎", "觀看10次廣告"},
}};
// The English third text names the coins itself and has no {1}, unlike the other two.
constexpr std::array<Texts, languageCount> randomEventTable = {{
    {"30s内移动速度加快", "一分钟内收益双倍", "获得{0}{1}"},
    {"Speed up within 30s", "Double the income within 1 minute", "Get {0} gold coins"},
    {"30s內移動速度加快", "一分鐘內收益雙倍", "獲得{0}{1}"},
}};
constexpr std::array<Texts, languageCount> eventTitleTable = {{
    {"获得神秘力量！", "系统出现故障！", "队友前来支援！"},
    {"Get mystical power!", "System failure!", "Teammates come to support!"},
    {"獲得神秘力量！", "系統出現故障！", "隊友前來支援！"},
}};

// count must not pass the texts a row really has: the three-text tables leave their fourth pointer
// null, and a std::string can't be built from null.
std::vector<std::string> Column(const Texts& texts, size_t count) { return {texts.begin(), texts.begin() + count}; }

// Readers index these tables without bounds checks, so a short table from a level file is
// completed from the defaults; the goals are fixed by the task texts and the counters' caps.
void Complete(World& world, const char* name, std::vector<int>& table, const std::vector<int>& defaults) {
    if (table.size() >= defaults.size()) return;
    world.log.Warning("DataManager." + std::string(name) + " has " + std::to_string(table.size()) + " entries, " +
                      std::to_string(defaults.size()) + " needed; the rest are the defaults");
    // Only the missing tail is added: a signReward of five entries keeps them and gains 600, 1000
    // and 50.
    table.insert(table.end(), defaults.begin() + table.size(), defaults.end());
}

}  // namespace

void DataManager::Start() {
    Complete(world(), "signReward", signReward, defaultSignReward);
    Complete(world(), "dailyReward", dailyReward, defaultDailyReward);
    // Replaced whole, not completed: a level's own goal would disagree with the number in the task
    // text and with the cap in Keys.
    if (dailyGoals != requiredDailyGoals) {
        world().log.Warning("DataManager.dailyGoals must be 20, 3, 5, 10 to match the tasks and their caps; using those");
        dailyGoals = requiredDailyGoals;
    }

    languageText = {"简体中文", "ENGLISH", "繁體中文"};
    dayText = {"第{0}天", "Day {0}", "第{0}天"};
    Languages();
}

void DataManager::Languages() {
    const auto language = static_cast<size_t>(CurrentLanguage());
    // A negative stored value turns into a huge size_t, so this one test rejects both ends; the
    // lists then keep their earlier texts.
    if (language >= languageCount) return;
    dailyTasks = Column(dailyTaskTable[language], 4);
    randomEvent = Column(randomEventTable[language], 3);
    eventTitle = Column(eventTitleTable[language], 3);
}

Language DataManager::CurrentLanguage() const {
    if (const Localization* localization = Localization::Instance(world())) return localization->languageIsChinese;
    // The game scene can be opened without the boot scene (tests, tools): follow the stored choice.
    world().log.Warning("DataManager: no Localization in this run; using the stored CurrentLanguage");
    return static_cast<Language>(world().prefs.GetInt(Keys::CurrentLanguage, Keys::defaultLanguage));
}

bool DataManager::IsNetworkReachability() const {
    const NetworkReachability reach = world().Get<Application>().internetReachability;
    return reach == NetworkReachability::ViaCarrierDataNetwork || reach == NetworkReachability::ViaLocalAreaNetwork;
}
