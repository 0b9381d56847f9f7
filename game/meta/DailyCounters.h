#pragma once
// The four daily mission counters ("Object", "Random", "BlindBox", "Advertise") and their marks.
// A counter is raised by 1 at its event; until its mission is collected it stops at its goal
// (GameModel::RaiseDailyCount), and the HUD lights its task marker when a mission can be claimed.

class World;

namespace DailyCounters {

constexpr int rows = 4;

void Raise(World& world, int row);           // the capping rule; a row outside 0 to 3 changes nothing
int Count(const World& world, int row);      // 0 when absent
bool Collected(const World& world, int row); // the row's mark holds "true"
bool Claimable(const World& world, int row); // goal met and not collected

}  // namespace DailyCounters
