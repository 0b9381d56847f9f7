#pragma once
// The game's sound effects, drawn in code at Synth::rate, mono, peaks below full scale.

#include <vector>

namespace SoundEffects {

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
