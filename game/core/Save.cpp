#include "game/core/Save.h"

#include "game/core/Keys.h"

#include <algorithm>

void Save::Awake() {
    Singleton::Awake();
    Init();
}

void Save::Init() {
    const SaveStore& store = world().save;
    money = store.Load(Keys::Money, money);
    energy = store.Load(Keys::Energy, energy);
    yellowOre = store.Load(Keys::YellowOre, yellowOre);
    redOre = store.Load(Keys::RedOre, redOre);
    gear = store.Load(Keys::Gear, gear);
    armsLevel = LoadLevel(Keys::ArmsLevel, armsLevel, maxArmsLevel);
    gunLevel = LoadLevel(Keys::GunLevel, gunLevel, maxGunLevel);
    isWin = store.Load(Keys::IsWin, isWin);
    missionNum = store.Load(Keys::MissionNum, missionNum);
}

// Levels index per-level tables, so a hand-edited or damaged save must not push them out of range.
int Save::LoadLevel(std::string_view key, int current, int max) {
    const int stored = world().save.Load(key, current);
    const int held = std::clamp(stored, 1, max);
    if (held != stored)
        world().log.Warning("save value " + std::string(key) + " = " + std::to_string(stored) + " is outside 1 to " +
                            std::to_string(max) + "; using " + std::to_string(held));
    return held;
}
