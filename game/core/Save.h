#pragma once
// The in-memory copy of the lasting game state, reloaded from the save store after each write.

#include "game/core/Singleton.h"

class Save final : public Singleton<Save> {
public:
    void Init();  // reloads all nine fields; a missing key leaves its field as it is
    // Reloads the one field a write to key may have changed (none for another key): the nine keys
    // are written only through GameModel, which calls this after each write.
    void Reload(std::string_view key);

    int money = 0;
    int energy = 0;
    int yellowOre = 0;
    int redOre = 0;
    int gear = 0;
    int armsLevel = 1;          // 1 to 5
    int gunLevel = 1;           // 1 to 3
    int missionNum = 0;         // daily mission rewards claimed since the last new day
    bool isWin = false;

    static constexpr int maxArmsLevel = 5;
    static constexpr int maxGunLevel = 3;

    FIELDS(Save, money, energy, yellowOre, redOre, gear, armsLevel, gunLevel, missionNum, isWin)

protected:
    void Awake() override;

private:
    int LoadLevel(std::string_view key, int current, int max, bool& told);
    bool armsLevelTold = false;  // a stored level out of range was reported
    bool gunLevelTold = false;
};
