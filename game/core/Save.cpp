#include "game/core/Save.h"

#include "game/core/Keys.h"
#include "platform/store/SaveStore.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

void Save::Awake() {
    Singleton::Awake();
    Init();
}

void Save::Init() {
    for (std::string_view key : {Keys::Money, Keys::Energy, Keys::YellowOre, Keys::RedOre, Keys::Gear, Keys::ArmsLevel,
                                 Keys::GunLevel, Keys::IsWin, Keys::MissionNum})
        Reload(key);
}

void Save::Reload(std::string_view key) {
    const SaveStore& store = world().save;
    if (key == Keys::Money) money = store.Load(key, money);
    else if (key == Keys::Energy) energy = store.Load(key, energy);
    else if (key == Keys::YellowOre) yellowOre = store.Load(key, yellowOre);
    else if (key == Keys::RedOre) redOre = store.Load(key, redOre);
    else if (key == Keys::Gear) gear = store.Load(key, gear);
    else if (key == Keys::ArmsLevel) armsLevel = LoadLevel(key, armsLevel, maxArmsLevel, armsLevelTold);
    else if (key == Keys::GunLevel) gunLevel = LoadLevel(key, gunLevel, maxGunLevel, gunLevelTold);
    else if (key == Keys::IsWin) isWin = store.Load(key, isWin);
    else if (key == Keys::MissionNum) missionNum = store.Load(key, missionNum);
}

// Levels index per-level tables, so a hand-edited or damaged save must not push them out of range.
// Told once: a level is reloaded after every write of it. (A level beyond 32 bits reads as the default, which the
// store itself reports.)
int Save::LoadLevel(std::string_view key, int current, int max, bool& told) {
    const int stored = world().save.Load(key, current);
    const int held = std::clamp(stored, 1, max);
    if (held != stored && !std::exchange(told, true))
        world().log.Warning("save value " + std::string(key) + " = " + std::to_string(stored) + " is outside 1 to " +
                            std::to_string(max) + "; using " + std::to_string(held));
    return held;
}
