#pragma once
// Every clip of the game, in the asset bank under "Sound/" and "Music/". The clips are drawn
// once per process and shared by every world after that.

#include <string_view>

class World;

namespace GameClips {

inline constexpr std::string_view music = "Main";  // the track of the music player: "Music/Main"

void Register(World& world);

}  // namespace GameClips
