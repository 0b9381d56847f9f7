#include "content/hud/PictureArt.h"

#include "content/hud/Pictures.h"
#include "content/prefabs/Palette.h"

#include <cmath>
#include <map>
#include <string>

namespace PictureArt {

namespace {

using V = Vector2;
using namespace Sprites;

const Color white{1, 1, 1, 1};
const Color ink{0.18f, 0.16f, 0.22f, 1};
const Color cream{1.0f, 0.96f, 0.86f, 1};
const Color green{0.36f, 0.78f, 0.35f, 1};
const Color orange{1.0f, 0.62f, 0.18f, 1};
const Color red{0.9f, 0.2f, 0.2f, 1};
const Color shadow{0, 0, 0, 0.25f};

// A raised button face: a darker lip under a lighter top.
void Button(Raster& r, V s, const Color& c) {
    const float radius = s.y * 0.3f;
    r.RoundRect(V(2, 0), V(s.x - 2, s.y - 6), radius, Palette::Shade(c, 0.35f));
    r.Gradient(V(2, 8), V(s.x - 2, s.y - 2), radius, Palette::Shade(c, -0.2f), c);
    r.RoundRect(V(s.x * 0.12f, s.y * 0.62f), V(s.x * 0.88f, s.y * 0.8f), s.y * 0.09f, Color(1, 1, 1, 0.25f));
}

void Coin(Raster& r, V c, float radius) {
    r.Circle(c, radius, Palette::Shade(Palette::money, 0.25f));
    r.Circle(c + V(0, radius * 0.06f), radius * 0.9f, Palette::money);
    r.Ring(c, radius * 0.62f, radius * 0.1f, Palette::Shade(Palette::money, 0.2f));
    r.Line(c + V(0, -radius * 0.4f), c + V(0, radius * 0.4f), radius * 0.16f, Palette::Shade(Palette::money, 0.35f));
}

void Bolt(Raster& r, V s, const Color& c) {
    r.Polygon({V(s.x * 0.58f, s.y * 0.95f), V(s.x * 0.22f, s.y * 0.45f), V(s.x * 0.48f, s.y * 0.45f),
               V(s.x * 0.38f, s.y * 0.05f), V(s.x * 0.8f, s.y * 0.58f), V(s.x * 0.53f, s.y * 0.58f)},
              c);
}

void Gem(Raster& r, V s, const Color& c) {
    r.Polygon({V(s.x * 0.5f, s.y * 0.05f), V(s.x * 0.92f, s.y * 0.55f), V(s.x * 0.72f, s.y * 0.85f),
               V(s.x * 0.28f, s.y * 0.85f), V(s.x * 0.08f, s.y * 0.55f)},
              c);
    r.Polygon({V(s.x * 0.5f, s.y * 0.05f), V(s.x * 0.62f, s.y * 0.55f), V(s.x * 0.38f, s.y * 0.55f)},
              Palette::Shade(c, -0.35f));
}

void Cog(Raster& r, V c, float radius, const Color& color) {
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2831853f * float(i) / 8;
        const V d(std::cos(a), std::sin(a));
        r.Line(c + d * radius * 0.7f, c + d * radius, radius * 0.32f, color);
    }
    r.Circle(c, radius * 0.78f, color);
    r.Circle(c, radius * 0.3f, Color(0, 0, 0, 0.45f));
}

void Resource(Raster& r, V s, ResourceType type) {
    const V c = s * 0.5f;
    const float radius = std::min(s.x, s.y) * 0.46f;
    switch (type) {
    case ResourceType::Money: Coin(r, c, radius); break;
    case ResourceType::Energy:
        r.Circle(c, radius, Palette::Shade(Palette::energy, 0.45f));
        Bolt(r, s, Palette::energy);
        break;
    case ResourceType::YellowOre: Gem(r, s, Palette::yellowOre); break;
    case ResourceType::RedOre: Gem(r, s, Palette::redOre); break;
    case ResourceType::Gear: Cog(r, c, radius, Palette::gear); break;
    }
}

void Weapon(Raster& r, V s, int level, bool gun) {
    r.Circle(s * 0.5f, s.x * 0.48f, Color(0.2f, 0.24f, 0.36f, 0.9f));
    if (gun) {
        const Color body = level == 3 ? white : Palette::darkSteel;
        r.RoundRect(V(s.x * 0.18f, s.y * 0.5f), V(s.x * 0.85f, s.y * 0.66f), 4, body);
        r.RoundRect(V(s.x * 0.22f, s.y * 0.28f), V(s.x * 0.38f, s.y * 0.52f), 4, body);
        if (level >= 2) r.Line(V(s.x * 0.8f, s.y * 0.6f), V(s.x * 0.92f, s.y * 0.6f), 6, Palette::black);
        if (level == 3) r.Circle(V(s.x * 0.7f, s.y * 0.58f), 7, Palette::energy);
        return;
    }
    const Color blade[] = {Palette::wood, Color(0.85f, 0.88f, 0.92f, 1), Palette::steel, Palette::redOre, Palette::energy};
    const Color& c = blade[std::clamp(level, 1, 5) - 1];
    r.Line(V(s.x * 0.28f, s.y * 0.22f), V(s.x * 0.76f, s.y * 0.78f), level == 1 ? 10 : 8, c);
    r.Line(V(s.x * 0.24f, s.y * 0.4f), V(s.x * 0.42f, s.y * 0.24f), 6, Palette::darkWood);
    if (level == 3) r.Polygon({V(s.x * 0.62f, s.y * 0.62f), V(s.x * 0.84f, s.y * 0.6f), V(s.x * 0.7f, s.y * 0.84f)}, c);
    if (level == 4) r.RoundRect(V(s.x * 0.6f, s.y * 0.62f), V(s.x * 0.86f, s.y * 0.86f), 4, c);
}

using Recipe = void (*)(Raster&, V);

const std::map<std::string, Recipe, std::less<>>& Recipes() {
    static const std::map<std::string, Recipe, std::less<>> recipes = {
        {joystickBase, [](Raster& r, V s) {
             r.Circle(s * 0.5f, s.x * 0.48f, Color(0.1f, 0.12f, 0.18f, 0.45f));
             r.Ring(s * 0.5f, s.x * 0.44f, 8, Color(1, 1, 1, 0.8f));
         }},
        {joystickKnob, [](Raster& r, V s) {
             r.Circle(s * 0.5f - V(0, 4), s.x * 0.46f, shadow);
             r.Circle(s * 0.5f, s.x * 0.44f, white);
             r.Circle(s * 0.5f, s.x * 0.3f, Color(0.85f, 0.88f, 0.95f, 1));
         }},
        {counter, [](Raster& r, V s) { r.RoundRect(V(0), s, s.y * 0.5f, Color(0.08f, 0.1f, 0.16f, 0.6f)); }},
        {badge, [](Raster& r, V s) {
             r.Circle(s * 0.5f, s.x * 0.48f, Color(0.12f, 0.16f, 0.3f, 0.85f));
             r.Ring(s * 0.5f, s.x * 0.44f, 6, Palette::money);
         }},
        {frame, [](Raster& r, V s) {
             // Dark, so the white texts of the dialogs read on it.
             r.RoundRect(V(0), s, 60, Color(1.0f, 0.78f, 0.35f, 1));
             r.Gradient(V(10), s - V(10), 52, Color(0.2f, 0.25f, 0.45f, 1), Color(0.12f, 0.14f, 0.28f, 1));
             r.RoundRect(V(10, s.y - 130), s - V(10), 52, Color(1.0f, 0.62f, 0.2f, 1));
         }},
        {button, [](Raster& r, V s) { Button(r, s, green); }},
        {adButton, [](Raster& r, V s) { Button(r, s, orange); }},
        {adMark, [](Raster& r, V s) {
             r.RoundRect(V(0), s, 10, red);
             r.Polygon({V(s.x * 0.35f, s.y * 0.25f), V(s.x * 0.75f, s.y * 0.5f), V(s.x * 0.35f, s.y * 0.75f)}, white);
         }},
        {closeButton, [](Raster& r, V s) {
             r.Circle(s * 0.5f - V(0, 3), s.x * 0.47f, Palette::Shade(red, 0.35f));
             r.Circle(s * 0.5f, s.x * 0.45f, red);
             r.Line(s * 0.3f, s * 0.7f, 10, white);
             r.Line(V(s.x * 0.3f, s.y * 0.7f), V(s.x * 0.7f, s.y * 0.3f), 10, white);
         }},
        {redDot, [](Raster& r, V s) {
             r.Circle(s * 0.5f, s.x * 0.48f, white);
             r.Circle(s * 0.5f, s.x * 0.38f, red);
         }},
        {barBack, [](Raster& r, V s) { r.RoundRect(V(0), s, s.y * 0.5f, Color(0.1f, 0.1f, 0.1f, 0.7f)); }},
        {barFill, [](Raster& r, V s) { r.RoundRect(V(0), s, s.y * 0.5f, white); }},
        {hand, [](Raster& r, V s) {
             r.RoundRect(V(s.x * 0.3f, s.y * 0.1f), V(s.x * 0.75f, s.y * 0.55f), 20, white);
             r.Line(V(s.x * 0.4f, s.y * 0.5f), V(s.x * 0.4f, s.y * 0.9f), 20, white);
             r.Circle(V(s.x * 0.4f, s.y * 0.9f), 14, Color(1, 0.85f, 0.3f, 1));
         }},
        {task, [](Raster& r, V s) {
             r.RoundRect(V(s.x * 0.15f, s.y * 0.05f), V(s.x * 0.85f, s.y * 0.9f), 14, Palette::wood);
             r.RoundRect(V(s.x * 0.22f, s.y * 0.12f), V(s.x * 0.78f, s.y * 0.8f), 8, cream);
             for (int i = 0; i < 3; ++i)
                 r.Line(V(s.x * 0.32f, s.y * (0.62f - 0.16f * float(i))), V(s.x * 0.68f, s.y * (0.62f - 0.16f * float(i))),
                        6, ink);
         }},
        {settings, [](Raster& r, V s) { Cog(r, s * 0.5f, s.x * 0.45f, Color(0.92f, 0.94f, 1, 1)); }},
        {hurt, [](Raster& r, V s) {
             r.RoundRect(V(0), s, 0, white);
             r.RoundRect(s * 0.08f, s * 0.92f, s.x * 0.3f, Color(1, 1, 1, 0));
         }},
        {backdrop, [](Raster& r, V s) { r.RoundRect(V(0), s, 0, white); }},
        {daySlot, [](Raster& r, V s) {
             r.RoundRect(V(0), s, 24, orange);
             r.Gradient(V(6), s - V(6), 20, Color(0.32f, 0.38f, 0.62f, 1), Color(0.22f, 0.26f, 0.48f, 1));
         }},
        {check, [](Raster& r, V s) {
             r.Circle(s * 0.5f, s.x * 0.48f, green);
             r.Line(V(s.x * 0.27f, s.y * 0.52f), V(s.x * 0.45f, s.y * 0.32f), 8, white);
             r.Line(V(s.x * 0.45f, s.y * 0.32f), V(s.x * 0.75f, s.y * 0.7f), 8, white);
         }},
        {missionRow, [](Raster& r, V s) {
             r.RoundRect(V(0), s, 28, Color(0.45f, 0.52f, 0.8f, 1));
             r.RoundRect(V(4), s - V(4), 24, Color(0.26f, 0.3f, 0.52f, 1));
         }},
        {switchOn, [](Raster& r, V s) {
             r.RoundRect(V(0), s, s.y * 0.5f, green);
             r.Circle(V(s.x - s.y * 0.5f, s.y * 0.5f), s.y * 0.4f, white);
         }},
        {switchOff, [](Raster& r, V s) {
             r.RoundRect(V(0), s, s.y * 0.5f, Color(0.6f, 0.6f, 0.62f, 1));
             r.Circle(V(s.y * 0.5f, s.y * 0.5f), s.y * 0.4f, white);
         }},
        {languageRow, [](Raster& r, V s) {
             r.RoundRect(V(0), s, 24, Color(0.45f, 0.52f, 0.8f, 1));
             r.RoundRect(V(4), s - V(4), 20, Color(0.3f, 0.35f, 0.58f, 1));
         }},
        {loadingBack, [](Raster& r, V s) {
             r.Gradient(V(0), s, 0, Color(0.16f, 0.2f, 0.38f, 1), Color(0.05f, 0.06f, 0.12f, 1));
             r.Circle(V(s.x * 0.5f, s.y * 0.62f), s.x * 0.22f, Color(1, 0.62f, 0.18f, 0.9f));
         }},
        {loadingBarBack, [](Raster& r, V s) { r.RoundRect(V(0), s, s.y * 0.5f, Color(1, 1, 1, 0.25f)); }},
        {loadingBar, [](Raster& r, V s) { r.RoundRect(V(0), s, s.y * 0.5f, Color(1, 0.7f, 0.2f, 1)); }},
        {spinner, [](Raster& r, V s) {
             for (int i = 0; i < 8; ++i) {
                 const float a = 6.2831853f * float(i) / 8;
                 r.Circle(s * 0.5f + V(std::cos(a), std::sin(a)) * s.x * 0.36f, s.x * 0.07f,
                          Color(1, 1, 1, 0.3f + 0.7f * float(i) / 8));
             }
         }},
    };
    return recipes;
}

}  // namespace

SpritePainter For(std::string_view name, Vector2 size) {
    const auto& recipes = Recipes();
    if (auto it = recipes.find(name); it != recipes.end()) {
        const Recipe recipe = it->second;
        return [recipe, size](Raster& r) { recipe(r, size); };
    }
    for (size_t i = 0; i < Sprites::Resources().size(); ++i)
        if (name == Sprites::Resources()[i]) return [i, size](Raster& r) { Resource(r, size, ResourceType(i)); };
    for (size_t i = 0; i < Sprites::Arms().size(); ++i)
        if (name == Sprites::Arms()[i]) return [i, size](Raster& r) { Weapon(r, size, int(i) + 1, false); };
    for (size_t i = 0; i < Sprites::Guns().size(); ++i)
        if (name == Sprites::Guns()[i]) return [i, size](Raster& r) { Weapon(r, size, int(i) + 1, true); };
    return [size](Raster& r) {
        r.RoundRect(V(0), size, std::min(size.x, size.y) * 0.2f, Color(0.2f, 0.22f, 0.3f, 1));
        r.RoundRect(V(3), size - V(3), std::min(size.x, size.y) * 0.18f, Color(0.92f, 0.93f, 0.97f, 1));
    };
}

float Border(std::string_view name) {
    if (name == frame) return 64;
    if (name == button || name == adButton) return 40;
    if (name == missionRow || name == languageRow || name == daySlot) return 30;
    return 0;
}

}  // namespace PictureArt
