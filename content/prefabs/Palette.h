#pragma once
// The game's colours, so that a resource looks the same on its node, its pieces, its wreck and
// its HUD picture.

#include "game/core/ResourceType.h"
#include "platform/base/Math.h"

namespace Palette {

inline const Color money{1.0f, 0.80f, 0.18f, 1};
inline const Color energy{0.25f, 0.85f, 1.0f, 1};
inline const Color yellowOre{0.95f, 0.78f, 0.25f, 1};
inline const Color redOre{0.92f, 0.22f, 0.25f, 1};
inline const Color gear{0.62f, 0.66f, 0.72f, 1};

inline const Color steel{0.55f, 0.58f, 0.63f, 1};
inline const Color darkSteel{0.28f, 0.30f, 0.34f, 1};
inline const Color wood{0.62f, 0.42f, 0.24f, 1};
inline const Color darkWood{0.42f, 0.27f, 0.15f, 1};
inline const Color concrete{0.72f, 0.70f, 0.66f, 1};
inline const Color skin{0.96f, 0.78f, 0.62f, 1};
inline const Color white{1, 1, 1, 1};
inline const Color black{0.08f, 0.08f, 0.10f, 1};
inline const Color hazard{0.98f, 0.76f, 0.10f, 1};
inline const Color grass{0.45f, 0.66f, 0.36f, 1};
inline const Color grassDark{0.40f, 0.60f, 0.32f, 1};
inline const Color leaves{0.25f, 0.55f, 0.28f, 1};

inline Color Resource(ResourceType type) {
    switch (type) {
    case ResourceType::Money: return money;
    case ResourceType::Energy: return energy;
    case ResourceType::YellowOre: return yellowOre;
    case ResourceType::RedOre: return redOre;
    case ResourceType::Gear: return gear;
    }
    return white;
}

// A colour a share darker (0: the same, 1: black), keeping its opacity.
inline Color Shade(const Color& c, float by) { return Color(Vector3(c) * (1 - by), c.a); }

}  // namespace Palette
