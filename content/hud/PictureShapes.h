#pragma once
// The drawing vocabulary of the HUD's pictures: colours and small figures (coin, bolt, gem, cog,
// speaker, note, phone, hourglass, ...) drawn into a Raster around a centre at a given size, so
// one figure serves an icon, a switch knob and a dialog picture alike.

#include "platform/ui/Raster.h"

#include <functional>
#include <map>
#include <string>

namespace PictureShapes {

using V = Vector2;

inline const Color white{1, 1, 1, 1};
inline const Color ink{0.16f, 0.15f, 0.22f, 1};
inline const Color cream{1.0f, 0.96f, 0.86f, 1};
inline const Color green{0.36f, 0.78f, 0.35f, 1};
inline const Color orange{1.0f, 0.62f, 0.18f, 1};
inline const Color gold{1.0f, 0.80f, 0.25f, 1};
inline const Color red{0.9f, 0.22f, 0.22f, 1};
inline const Color purple{0.55f, 0.32f, 0.85f, 1};
inline const Color navy{0.16f, 0.2f, 0.38f, 1};
inline const Color grey{0.62f, 0.63f, 0.66f, 1};
inline const Color shadow{0, 0, 0, 0.25f};

Color Mix(const Color& a, const Color& b, float t);
Color Darker(const Color& c, float by);   // by 0: the same, 1: black
Color Lighter(const Color& c, float by);  // by 0: the same, 1: white

// A raised face: a darker lip under a lighter top, with a gloss.
void Face(Raster& r, V min, V max, float radius, const Color& c);
// A round medallion: rim, face and a soft highlight; the background of icons.
void Medallion(Raster& r, V c, float radius, const Color& face, const Color& rim);

// Figures, each centred on c and about 2 x radius across.
void Coin(Raster& r, V c, float radius);
void Bolt(Raster& r, V c, float radius, const Color& color);
void Gem(Raster& r, V c, float radius, const Color& color);
void Cog(Raster& r, V c, float radius, const Color& color);
void Speaker(Raster& r, V c, float radius, const Color& color, bool sounding);
void Note(Raster& r, V c, float radius, const Color& color);
void Phone(Raster& r, V c, float radius, const Color& color, bool shaking);
void Hourglass(Raster& r, V c, float radius);
void MoneyBag(Raster& r, V c, float radius);
void Gift(Raster& r, V c, float radius, const Color& box, const Color& ribbon);
void Crate(Raster& r, V c, float radius);
void Screen(Raster& r, V c, float radius);  // a screen with a play mark: an ad
void Star(Raster& r, V c, float radius, const Color& color);
void Check(Raster& r, V c, float radius, const Color& color, float width);
void Cross(Raster& r, V c, float radius, const Color& color, float width);  // a slash over a figure
void ArrowUp(Raster& r, V c, float radius, const Color& color);
void Globe(Raster& r, V c, float radius, const Color& sea, const Color& land);
// The digit 2 and a times sign, in strokes of the given width.
void TimesTwo(Raster& r, V c, float radius, const Color& color, float width);
// An arc of strokes from angle a0 to a1 (radians, counter-clockwise from +x).
void Arc(Raster& r, V c, float radius, float a0, float a1, float width, const Color& color);

using Recipe = std::function<void(Raster&, V size)>;
using Recipes = std::map<std::string, Recipe, std::less<>>;

}  // namespace PictureShapes
