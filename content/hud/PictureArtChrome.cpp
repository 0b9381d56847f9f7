// The chrome of the HUD and its dialogs: joystick, counters, frames, buttons, bars, rows, day
// faces, language rows, the loading screen's backdrop and bar.

#include "content/hud/PictureRecipes.h"
#include "content/hud/Pictures.h"
#include "content/prefabs/Palette.h"

#include <cmath>

namespace PictureRecipes {

using namespace PictureShapes;

namespace {

// A card with a rim, a body shaded top to bottom and a gloss along its top.
void Card(Raster& r, V s, float radius, const Color& rim, const Color& top, const Color& bottom) {
    // y grows upwards, so the gloss near s.y is at the top. The rim is painted whole and the body
    // over it, 6 units in, with a radius that shrinks too, for example from 30 to 25, so that its
    // corners follow the rim's.
    r.RoundRect(V(0), s, radius, rim);
    r.Gradient(V(6), s - V(6), radius - 5, top, bottom);
    r.RoundRect(V(14, s.y - 30), V(s.x - 14, s.y - 14), 8, Color(1, 1, 1, 0.12f));
}

// Sparkles: small four-pointed stars.
void Sparkle(Raster& r, V c, float size, const Color& color) {
    // Eight points clockwise from the top, tips and notches in turn; in another order the edges
    // would cross. Notches sit at 0.22 of the size, so a size of 14 has them about 3 units from
    // each axis.
    r.Polygon({c + V(0, size), c + V(size * 0.22f, size * 0.22f), c + V(size, 0), c + V(size * 0.22f, -size * 0.22f),
               c + V(0, -size), c + V(-size * 0.22f, -size * 0.22f), c + V(-size, 0), c + V(-size * 0.22f, size * 0.22f)},
              color);
}

// Positions and radii follow the size s, while ring widths and the chevrons' 22 and 18 are fixed
// in native units, so another native size changes the proportions.
void Joystick(Recipes& add) {
    add[Sprites::joystickBase] = [](Raster& r, V s) {
        const V c = s * 0.5f;
        r.Circle(c, s.x * 0.48f, Color(0.08f, 0.1f, 0.16f, 0.42f));
        r.Ring(c, s.x * 0.45f, 7, Color(1, 1, 1, 0.85f));
        r.Ring(c, s.x * 0.3f, 3, Color(1, 1, 1, 0.25f));
        for (int i = 0; i < 4; ++i) {  // a chevron at each of the four directions
            const float a = 1.5707963f * float(i);
            // d points outwards and n is d turned a quarter to the left. For i = 0 the tip lies to
            // the right of the centre and the other two corners 22 units back, 18 above and 18
            // below.
            const V d(std::cos(a), std::sin(a)), n(-d.y, d.x);
            const V tip = c + d * s.x * 0.41f;
            r.Polygon({tip, tip - d * 22.0f + n * 18.0f, tip - d * 22.0f - n * 18.0f}, Color(1, 1, 1, 0.7f));
        }
    };
    add[Sprites::joystickKnob] = [](Raster& r, V s) {
        const V c = s * 0.5f;
        // Painted first and 5 units lower, so the knob covers all but an edge of it.
        r.Circle(c - V(0, 5), s.x * 0.46f, shadow);
        r.Circle(c, s.x * 0.44f, Color(0.86f, 0.89f, 0.96f, 1));
        r.Circle(c + V(0, 3), s.x * 0.38f, white);
        r.Ring(c, s.x * 0.24f, 4, Color(0.7f, 0.76f, 0.88f, 1));
    };
    add[Sprites::hand] = [](Raster& r, V s) {
        const Color skin{1.0f, 0.86f, 0.7f, 1};
        const Color line = Darker(skin, 0.45f);
        r.Ring(V(s.x * 0.36f, s.y * 0.86f), s.x * 0.12f, 5, Color(1, 1, 1, 0.9f));  // the press
        // Both dark shapes come before both skin ones, each a little larger than its skin: what
        // sticks out is the outline. Finishing the finger before starting the palm would draw the
        // palm's dark edge across it.
        r.Line(V(s.x * 0.36f, s.y * 0.5f), V(s.x * 0.36f, s.y * 0.84f), s.x * 0.15f, line);
        r.RoundRect(V(s.x * 0.26f, s.y * 0.08f), V(s.x * 0.8f, s.y * 0.55f), s.x * 0.12f, line);
        r.Line(V(s.x * 0.36f, s.y * 0.5f), V(s.x * 0.36f, s.y * 0.83f), s.x * 0.11f, skin);
        r.RoundRect(V(s.x * 0.28f, s.y * 0.1f), V(s.x * 0.78f, s.y * 0.53f), s.x * 0.11f, skin);
        for (int i = 0; i < 3; ++i) {
            const float x = s.x * (0.5f + 0.1f * float(i));
            r.Line(V(x, s.y * 0.36f), V(x, s.y * 0.5f), 3, line);
        }
    };
}

void Hud(Recipes& add) {
    add[Sprites::counter] = [](Raster& r, V s) {
        r.RoundRect(V(0), s, s.y * 0.5f, Color(0.06f, 0.08f, 0.14f, 0.72f));
        r.RoundRect(V(3, s.y * 0.5f), s - V(3), s.y * 0.45f, Color(1, 1, 1, 0.08f));
    };
    add[Sprites::task] = [](Raster& r, V s) {
        Medallion(r, s * 0.5f, s.x * 0.48f, Color(0.26f, 0.5f, 0.9f, 1), white);
        const V a(s.x * 0.3f, s.y * 0.2f), b(s.x * 0.7f, s.y * 0.74f);
        r.RoundRect(a, b, 8, cream);
        r.RoundRect(V(s.x * 0.4f, s.y * 0.7f), V(s.x * 0.6f, s.y * 0.8f), 5, Palette::darkWood);
        for (int i = 0; i < 3; ++i) {
            const float y = s.y * (0.6f - 0.13f * float(i));
            Check(r, V(s.x * 0.4f, y), s.x * 0.05f, green, 4);
            r.Line(V(s.x * 0.47f, y), V(s.x * 0.63f, y), 5, ink);
        }
    };
    add[Sprites::settings] = [](Raster& r, V s) {
        Medallion(r, s * 0.5f, s.x * 0.48f, Color(0.3f, 0.34f, 0.48f, 1), white);
        Cog(r, s * 0.5f, s.x * 0.32f, Color(0.92f, 0.94f, 1, 1));
    };
    add[Sprites::redDot] = [](Raster& r, V s) {
        r.Circle(s * 0.5f, s.x * 0.48f, white);
        r.Circle(s * 0.5f, s.x * 0.38f, red);
        r.Line(V(s.x * 0.5f, s.y * 0.42f), V(s.x * 0.5f, s.y * 0.7f), s.x * 0.1f, white);
        r.Circle(V(s.x * 0.5f, s.y * 0.3f), s.x * 0.06f, white);
    };
    add[Sprites::hurt] = [](Raster& r, V s) {
        // Stronger towards the edges; the image's colour tints it.
        for (int i = 0; i < 12; ++i) {
            // Twelve frames one inside the other, each 0.012 of the height further in and 0.013
            // thick; the small overlap leaves no gaps. Alpha falls from 0.5 to about 0.04, and the
            // last frame ends 0.145 of the height from the edge.
            const float in = s.y * 0.012f * float(i), band = s.y * 0.013f;
            const Color c(1, 1, 1, 0.5f * (1 - float(i) / 12));
            r.RoundRect(V(in, in), V(s.x - in, in + band), 0, c);
            r.RoundRect(V(in, s.y - in - band), V(s.x - in, s.y - in), 0, c);
            // The side strips fit between the bottom and top ones; if they overlapped, the
            // translucent corners would come out stronger than the rest.
            r.RoundRect(V(in, in + band), V(in + band, s.y - in - band), 0, c);
            r.RoundRect(V(s.x - in - band, in + band), V(s.x - in, s.y - in - band), 0, c);
        }
    };
    add[Sprites::backdrop] = [](Raster& r, V s) { r.RoundRect(V(0), s, 0, white); };
    add[Sprites::eventBadge] = [](Raster& r, V s) {
        r.RoundRect(V(0), s, s.y * 0.5f, gold);
        // Inset by 5 with a radius 5 smaller, which keeps the gold rim even round the ends.
        r.Gradient(V(5), s - V(5), s.y * 0.5f - 5, Color(0.25f, 0.2f, 0.45f, 0.95f), Color(0.12f, 0.1f, 0.26f, 0.95f));
    };
}

void Dialogs(Recipes& add) {
    add[Sprites::frame] = [](Raster& r, V s) {
        r.RoundRect(V(0, -4), s - V(0, 4), 64, Color(0, 0, 0, 0.3f));
        // Nested layers: 8 units of gold rim, 6 of dark line, then the body. The outer radius of
        // 64 has to stay within the 70 that PictureArt::Border gives this picture, or stretching
        // would distort the corners.
        r.RoundRect(V(0), s, 64, Color(1.0f, 0.8f, 0.36f, 1));
        r.RoundRect(V(8), s - V(8), 58, Darker(gold, 0.35f));
        r.Gradient(V(14), s - V(14), 52, Color(0.22f, 0.27f, 0.5f, 1), Color(0.11f, 0.13f, 0.27f, 1));
    };
    add[Sprites::header] = [](Raster& r, V s) {
        // The tails go first, as the ribbon's body covers their inner ends from 0.06 to 0.1 of the
        // width. The point at 0.04 cuts the notch into the outer end; the right tail mirrors it at
        // 0.96.
        r.Polygon({V(0, s.y * 0.15f), V(s.x * 0.1f, s.y * 0.15f), V(s.x * 0.1f, s.y * 0.85f), V(0, s.y * 0.85f),
                   V(s.x * 0.04f, s.y * 0.5f)},
                  Darker(orange, 0.35f));
        r.Polygon({V(s.x, s.y * 0.15f), V(s.x * 0.9f, s.y * 0.15f), V(s.x * 0.9f, s.y * 0.85f), V(s.x, s.y * 0.85f),
                   V(s.x * 0.96f, s.y * 0.5f)},
                  Darker(orange, 0.35f));
        r.RoundRect(V(s.x * 0.06f, s.y * 0.04f), V(s.x * 0.94f, s.y * 0.96f), 20, Darker(orange, 0.2f));
        // Starts at 0.12 of the height where the dark body starts at 0.04, so a darker strip stays
        // visible along the bottom.
        r.Gradient(V(s.x * 0.06f, s.y * 0.12f), V(s.x * 0.94f, s.y * 0.96f), 20, Lighter(orange, 0.25f), orange);
    };
    add[Sprites::button] = [](Raster& r, V s) { Face(r, V(2, 0), V(s.x - 2, s.y - 2), s.y * 0.3f, green); };
    // Same shape as the plain button in another colour, so one border serves both.
    add[Sprites::adButton] = [](Raster& r, V s) { Face(r, V(2, 0), V(s.x - 2, s.y - 2), s.y * 0.3f, orange); };
    add[Sprites::adPlay] = [](Raster& r, V s) { Screen(r, s * 0.5f, s.x * 0.48f); };
    add[Sprites::adMark] = [](Raster& r, V s) {
        // Not ready yet: a clock.
        const V c = s * 0.5f;
        r.Circle(c, s.x * 0.48f, Color(0.3f, 0.3f, 0.34f, 1));
        r.Circle(c, s.x * 0.38f, white);
        r.Line(c, c + V(0, s.y * 0.26f), 5, ink);
        r.Line(c, c + V(s.x * 0.2f, 0), 5, ink);
    };
    add[Sprites::closeButton] = [](Raster& r, V s) {
        r.Circle(s * 0.5f - V(0, 3), s.x * 0.47f, Darker(red, 0.35f));
        r.Circle(s * 0.5f, s.x * 0.45f, red);
        r.Ring(s * 0.5f, s.x * 0.42f, 4, Color(1, 1, 1, 0.8f));
        r.Line(s * 0.32f, s * 0.68f, 10, white);
        r.Line(V(s.x * 0.32f, s.y * 0.68f), V(s.x * 0.68f, s.y * 0.32f), 10, white);
    };
    add[Sprites::barBack] = [](Raster& r, V s) {
        r.RoundRect(V(0), s, s.y * 0.5f, Color(0.05f, 0.06f, 0.1f, 0.8f));
    };
    add[Sprites::barFill] = [](Raster& r, V s) {
        // 2 units in from the edge, so a rim of the bar's back stays visible when both are laid
        // out at one size.
        r.Gradient(V(2), s - V(2), s.y * 0.5f - 2, Color(0.55f, 0.92f, 0.4f, 1), Color(0.25f, 0.65f, 0.25f, 1));
    };
    add[Sprites::check] = [](Raster& r, V s) {
        r.Circle(s * 0.5f, s.x * 0.48f, white);
        r.Circle(s * 0.5f, s.x * 0.42f, green);
        Check(r, s * 0.5f, s.x * 0.34f, white, s.x * 0.12f);
    };
    add[Sprites::missionRow] = [](Raster& r, V s) {
        Card(r, s, 30, Color(0.45f, 0.52f, 0.82f, 1), Color(0.3f, 0.35f, 0.6f, 1), Color(0.22f, 0.26f, 0.48f, 1));
    };
    // The three day faces share the radius 26 and so the same outline; they differ in colour, and
    // the signing one has sparkles on top.
    add[Sprites::daySlot] = [](Raster& r, V s) {
        Card(r, s, 26, Color(0.5f, 0.58f, 0.9f, 1), Color(0.3f, 0.36f, 0.64f, 1), Color(0.2f, 0.24f, 0.46f, 1));
    };
    add[Sprites::daySigning] = [](Raster& r, V s) {
        Card(r, s, 26, white, Color(1.0f, 0.78f, 0.3f, 1), Color(0.95f, 0.5f, 0.12f, 1));
        Sparkle(r, V(s.x * 0.16f, s.y * 0.8f), 14, white);
        Sparkle(r, V(s.x * 0.86f, s.y * 0.3f), 10, white);
    };
    add[Sprites::daySigned] = [](Raster& r, V s) {
        Card(r, s, 26, Color(0.45f, 0.47f, 0.52f, 1), Color(0.3f, 0.32f, 0.38f, 1), Color(0.22f, 0.23f, 0.28f, 1));
    };
    add[Sprites::languageRow] = [](Raster& r, V s) {
        Card(r, s, 30, Color(0.5f, 0.58f, 0.9f, 1), Color(0.32f, 0.38f, 0.66f, 1), Color(0.24f, 0.28f, 0.52f, 1));
    };
    add[Sprites::languageIcon] = [](Raster& r, V s) { r.Ring(s * 0.5f, s.x * 0.4f, s.x * 0.12f, white); };
    add[Sprites::languageIconChosen] = [](Raster& r, V s) {
        r.Ring(s * 0.5f, s.x * 0.4f, s.x * 0.12f, white);
        r.Circle(s * 0.5f, s.x * 0.24f, Color(0.45f, 0.9f, 0.4f, 1));
    };
}

void Loading(Recipes& add) {
    add[Sprites::loadingBack] = [](Raster& r, V s) {
        r.Gradient(V(0), s, 0, Color(0.2f, 0.3f, 0.6f, 1), Color(0.55f, 0.42f, 0.62f, 1));
    };
    add[Sprites::skyline] = [](Raster& r, V s) {
        // Hills and the town's roofs along the bottom, wider than any screen.
        r.Circle(V(s.x * 0.3f, -s.y * 1.2f), s.y * 2.0f, Color(0.25f, 0.45f, 0.3f, 1));
        // Both hills are circles centred below the picture: -1.2 + 2.0 and -1.5 + 2.3 both put the
        // crest at 0.8 of the height, and the larger radius gives the flatter hill.
        r.Circle(V(s.x * 0.75f, -s.y * 1.5f), s.y * 2.3f, Color(0.2f, 0.38f, 0.26f, 1));
        const Color roof{0.14f, 0.2f, 0.24f, 1};
        for (int i = 0; i < 14; ++i) {
            const float x = s.x * (0.02f + 0.07f * float(i)), w = s.x * 0.04f;
            // (i * 7) % 3 steps through 0, 1, 2 and starts again, so the houses are 0.25, 0.37 and
            // 0.49 of the height by turns.
            const float h = s.y * (0.25f + 0.12f * float((i * 7) % 3));
            r.RoundRect(V(x, 0), V(x + w, h), 0, roof);
            r.Polygon({V(x - 6, h), V(x + w + 6, h), V(x + w * 0.5f, h + w * 0.7f)}, roof);
            r.RoundRect(V(x + w * 0.35f, h * 0.5f), V(x + w * 0.65f, h * 0.7f), 2, Color(1, 0.85f, 0.45f, 0.9f));
        }
    };
    add[Sprites::loadingBarBack] = [](Raster& r, V s) {
        r.RoundRect(V(0), s, s.y * 0.5f, Color(0, 0, 0, 0.45f));
        r.RoundRect(V(3), s - V(3), s.y * 0.5f - 3, Color(1, 1, 1, 0.15f));
    };
    add[Sprites::loadingBar] = [](Raster& r, V s) {
        r.Gradient(V(4), s - V(4), s.y * 0.5f - 4, Color(1, 0.86f, 0.35f, 1), Color(1, 0.55f, 0.15f, 1));
    };
    add[Sprites::spinner] = [](Raster& r, V s) {
        for (int i = 0; i < 8; ++i) {
            // Eight dots 45 degrees apart, their alpha rising from 0.25 to about 0.91; the
            // brightest ends up next to the faintest, which gives the ring a head and a tail.
            const float a = 6.2831853f * float(i) / 8;
            r.Circle(s * 0.5f + V(std::cos(a), std::sin(a)) * s.x * 0.36f, s.x * 0.08f,
                     Color(1, 1, 1, 0.25f + 0.75f * float(i) / 8));
        }
    };
}

}  // namespace

// The groups store recipes by assignment, so adding a name that is already in the table replaces
// its recipe.
void AddChrome(Recipes& recipes) {
    Joystick(recipes);
    Hud(recipes);
    Dialogs(recipes);
    Loading(recipes);
}

}  // namespace PictureRecipes
