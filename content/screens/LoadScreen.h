#pragma once
// The loading screen of the boot scene: a backdrop, the game's name, the loading caption, the bar
// "progress" (filled from the left) with its percentage "text" on it, a spinning indicator, and the
// Load component on the canvas, which loads the game scene and fills the bar.

class World;
class GameObject;

GameObject* BuildLoadScreen(World& world);
