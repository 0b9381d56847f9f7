#pragma once
// The game's sound effects, drawn in code at Synth::rate, mono, peaks below full scale.

#include <vector>

namespace SoundEffects {

// Each clip's length, known without drawing it.
inline constexpr double clickSeconds = 0.05;
inline constexpr double coinSeconds = 0.5;
inline constexpr double energySeconds = 0.3;
inline constexpr double dieSeconds = 0.9;
inline constexpr double gunSeconds = 0.35;
inline constexpr double stoneSeconds = 0.35;
inline constexpr double fallSeconds = 0.3;
inline constexpr double frostImpactSeconds = 0.5;
inline constexpr double hitSeconds = 0.18;
inline constexpr double armsSeconds = 0.35;
inline constexpr double driftSeconds = 0.07;
inline constexpr double showSeconds = 0.7;
inline constexpr double levelUpSeconds = 1.1;

std::vector<float> Click();        // a short bright tick
std::vector<float> Coin();         // two rising bell notes
std::vector<float> Energy();       // a sparkling upward blip
std::vector<float> Die();          // a slow sinking wail
std::vector<float> Gun();          // a crack of filtered noise with a low body
std::vector<float> Stone();        // a dull thud with grit
std::vector<float> Fall();         // a falling square-wave bloop
std::vector<float> FrostImpact();  // an icy hit with ringing inharmonic partials
std::vector<float> Hit();          // a short punch
std::vector<float> Arms();         // a low two-note "not yet"
std::vector<float> Drift();        // a tiny coin-drop tick, played in runs
std::vector<float> Show();         // a rising whoosh
std::vector<float> LevelUp();      // a four-note fanfare

}  // namespace SoundEffects
