#pragma once
// The values of the game scene that belong to no object of the level: the starting Save, the
// tables and switches of DataManager, the bullet's speed and lifetime. content/config/scene.json:
//   {"version": 1, "Save": {"money": 0, ...}, "DataManager": {"signReward": [...], ...},
//    "Projectile": {"shootSpeed": 20, "lifetime": 2}}
// Each section names a component type and sets the fields of that component on the objects given,
// before they wake. A file that cannot be read, or a bad section or value, is one log line naming
// the file; everything else is applied, and what is missing keeps the code's values.

#include "platform/scene/All.h"

#include <string>
#include <vector>

class SceneConfig {
public:
    static constexpr int version = 1;

    // Applies the file at path to the components of the objects; false when anything was wrong.
    static bool ApplyFile(World& world, const std::string& path, const std::vector<GameObject*>& objects);
    static bool ApplyText(World& world, const std::string& text, const std::string& source,
                          const std::vector<GameObject*>& objects);
};

// The config file of the game scene.
std::string SceneConfigPath();
