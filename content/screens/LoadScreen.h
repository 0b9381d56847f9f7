#pragma once
// The loading screen of the boot scene: a backdrop, the loading caption, the progress bar
// "progress" (filled from the left) with its percentage "text", a spinning indicator, and the
// Load component on the canvas, which loads the game scene and fills the bar.

class World;
class GameObject;

GameObject* BuildLoadScreen(World& world);
