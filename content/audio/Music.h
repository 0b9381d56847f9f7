#pragma once
// The game's music: a looping chiptune of eight bars, mono, at Synth::rate. Its end flows into
// its start without a seam.

#include <vector>

namespace Music {

inline constexpr double beatsPerMinute = 120;
inline constexpr int bars = 8;
inline constexpr double mainThemeSeconds = bars * 4 * 60.0 / beatsPerMinute;  // four beats a bar

std::vector<float> MainTheme();

}  // namespace Music
