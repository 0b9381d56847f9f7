#pragma once
// The loading screen of the boot scene: a backdrop, the loading caption, the progress bar
// "progress" (filled from the left) with its percentage "text", and a spinning indicator.

class World;
class GameObject;

GameObject* BuildLoadScreen(World& world);
