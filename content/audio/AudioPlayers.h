#pragma once
// The game scene's audio: AudioManager with its two players, and every clip in the bank.

class AudioManager;
class Transform;
class World;

// Both players start at full volume: the music loops and starts by itself, and AudioManager
// turns it to its start volume on the first frame, before it is first heard.
AudioManager* BuildAudioPlayers(World& world, Transform* parent = nullptr);
