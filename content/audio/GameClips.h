#pragma once
// Every clip of the game, in the asset bank under "Sound/" and "Music/". The clips are drawn once
// per process, on a thread of their own, so start-up does not wait for them; a world takes each
// one at a fixed point (the loading scene's steps, or Register), waiting there for it if it is not
// drawn yet. The samples never depend on when or where they are drawn.

#include <cstddef>
#include <string_view>

class World;

namespace GameClips {

inline constexpr std::string_view music = "Main";  // the track of the music player: "Music/Main"

// Begins drawing every clip off the calling thread; later calls do nothing.
void StartDrawing();

size_t Count();
// The clip's share of a loading bar.
int DrawingWeight(size_t index);
// Puts clip index into the world's bank, waiting for it to be drawn.
void RegisterClip(World& world, size_t index);
// Every clip.
void Register(World& world);

}  // namespace GameClips
