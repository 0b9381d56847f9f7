#pragma once
// Every clip of the game, in the asset bank under "Sound/" and "Music/". A world takes each one at
// a fixed point (the loading scene's steps, or Register). Where its sound is heard (a device is
// open), the clips are drawn once per process, on a thread of their own, so start-up does not wait
// for them, and the world waits for a clip there if it is not drawn yet. Elsewhere (headless, tests)
// a clip is only its length: nothing is drawn or waited for, and play goes the same, as it depends
// on the clips' lengths alone. The samples never depend on when or where they are drawn.

#include <cstddef>
#include <string_view>

class World;

namespace GameClips {

inline constexpr std::string_view music = "Main";  // the track of the music player: "Music/Main"

// Begins drawing every clip off the calling thread when the world's sound is heard; later calls do nothing.
void StartDrawingFor(World& world);
// Whether this process began drawing.
bool DrawingStarted();

size_t Count();
// The clip's share of a loading bar.
int DrawingWeight(size_t index);
// Puts clip index into the world's bank: where the world's sound is heard, drawn (waiting for it);
// elsewhere, undrawn.
void RegisterClip(World& world, size_t index);
// Every clip.
void Register(World& world);

}  // namespace GameClips
