/*
 * Draws small figures into a Raster by stacking flat shapes, each covering what was painted
 * before, so the order of calls within a figure decides what is seen. Most figures are laid out in
 * units of their radius around a centre, with y upwards, and turned into raster places by a small
 * helper; that is how one figure fits many sizes. Shades are derived from the colour passed in or
 * from the palette. Larger figures reuse smaller ones: the bag carries a coin, the coin a star,
 * and the speaker and the digit 2 are built on arcs. Nothing is kept between calls.
 */
#include "content/hud/PictureShapes.h"

#include "content/prefabs/Palette.h"

#include <cmath>

namespace PictureShapes {

namespace {

constexpr float pi = 3.14159265f;

// A point given in the figure's own units (-1 to 1 across), placed around c.
struct Place {
    V c;
    float radius;
    // With c at (50, 50) and a radius of 20, (0.5, -1) becomes (60, 30).
    V operator()(float x, float y) const { return c + V(x, y) * radius; }
};

}  // namespace

// t = 0 gives a and t = 1 gives b; t is not clamped, so values outside that range overshoot.
Color Mix(const Color& a, const Color& b, float t) {
    return a + (b - a) * t;
}

Color Darker(const Color& c, float by) {
    return Palette::Shade(c, by);
}

Color Lighter(const Color& c, float by) {
    return Color(Vector3(c) + (Vector3(1) - Vector3(c)) * by, c.a);
}

void Face(Raster& r, V min, V max, float radius, const Color& c) {
    // The lip is 6% of the height but at least 4 units: 6 at a height of 100, 4 at a height of 50.
    const float lip = std::max(4.0f, (max.y - min.y) * 0.06f);
    // The dark and the light shape have the same size and are offset by the lip, so the dark one
    // shows only along the bottom.
    r.RoundRect(min, max - V(0, lip), radius, Darker(c, 0.35f));
    r.Gradient(min + V(0, lip), max, radius, Lighter(c, 0.15f), Darker(c, 0.12f));
    const float h = max.y - min.y, w = max.x - min.x;
    r.RoundRect(V(min.x + w * 0.1f, min.y + h * 0.64f), V(max.x - w * 0.1f, min.y + h * 0.82f), h * 0.08f,
                Color(1, 1, 1, 0.28f));
}

void Medallion(Raster& r, V c, float radius, const Color& face, const Color& rim) {
    r.Circle(c - V(0, radius * 0.05f), radius, Darker(rim, 0.3f));
    r.Circle(c, radius, rim);
    // The face leaves 12% of the radius as rim, 6 units at a radius of 50.
    r.Circle(c, radius * 0.88f, face);
    r.Circle(c + V(-radius * 0.3f, radius * 0.35f), radius * 0.28f, Color(1, 1, 1, 0.12f));
}

void Coin(Raster& r, V c, float radius) {
    const Color& money = Palette::money;
    r.Circle(c - V(0, radius * 0.06f), radius, Darker(money, 0.4f));
    r.Circle(c, radius, Darker(money, 0.15f));
    // The face is smaller and raised a little, so the rim is 0.18 of the radius thick at the
    // bottom and 0.10 at the top.
    r.Circle(c + V(0, radius * 0.04f), radius * 0.86f, money);
    r.Ring(c, radius * 0.64f, radius * 0.09f, Darker(money, 0.22f));
    // A star stamped in the middle.
    Star(r, c, radius * 0.42f, Darker(money, 0.28f));
    r.Circle(c + V(-radius * 0.38f, radius * 0.4f), radius * 0.16f, Color(1, 1, 1, 0.55f));
}

void Bolt(Raster& r, V c, float radius, const Color& color) {
    const Place p{c, radius};
    // The larger dark bolt goes first and stays visible as an outline around the bright one.
    r.Polygon({p(0.2f, 1), p(-0.6f, -0.12f), p(-0.06f, -0.12f), p(-0.3f, -1), p(0.62f, 0.24f), p(0.1f, 0.24f)},
              Darker(color, 0.35f));
    r.Polygon({p(0.22f, 0.92f), p(-0.5f, -0.05f), p(0.0f, -0.05f), p(-0.2f, -0.85f), p(0.52f, 0.18f), p(0.05f, 0.18f)},
              color);
}

void Gem(Raster& r, V c, float radius, const Color& color) {
    const Place p{c, radius};
    // This outline is also the colour of the facets not painted below: the two upper corners and
    // the lower right side.
    r.Polygon({p(-0.6f, 0.6f), p(0.6f, 0.6f), p(1, 0.12f), p(0, -0.95f), p(-1, 0.12f)}, Darker(color, 0.2f));
    r.Polygon({p(-0.6f, 0.6f), p(0.6f, 0.6f), p(0.38f, 0.12f), p(-0.38f, 0.12f)}, Lighter(color, 0.35f));
    r.Polygon({p(-1, 0.12f), p(-0.38f, 0.12f), p(0, -0.95f)}, Darker(color, 0.38f));
    r.Polygon({p(-0.38f, 0.12f), p(0.38f, 0.12f), p(0, -0.95f)}, color);
    r.Line(p(-0.35f, 0.45f), p(-0.1f, 0.45f), radius * 0.1f, Color(1, 1, 1, 0.8f));
}

void Cog(Raster& r, V c, float radius, const Color& color) {
    for (int i = 0; i < 8; ++i) {
        const float a = 2 * pi * float(i) / 8;
        const V d(std::cos(a), std::sin(a));
        // The teeth start at 0.68, inside the disc of 0.74 painted next, so their inner ends are
        // hidden and they join it without a gap.
        r.Line(c + d * radius * 0.68f, c + d * radius * 0.9f, radius * 0.34f, color);
    }
    r.Circle(c, radius * 0.74f, color);
    r.Ring(c, radius * 0.5f, radius * 0.08f, Darker(color, 0.2f));
    // The hole is only a dark disc; the background does not show through it.
    r.Circle(c, radius * 0.26f, Darker(color, 0.55f));
}

void Arc(Raster& r, V c, float radius, float a0, float a1, float width, const Color& color) {
    // One stroke for every 11.25 degrees, and at least three: a quarter circle takes 8. The
    // absolute value lets a1 be smaller than a0, which draws the arc clockwise.
    const int steps = std::max(3, int(std::abs(a1 - a0) / (pi / 16)));
    V last = c + V(std::cos(a0), std::sin(a0)) * radius;
    for (int i = 1; i <= steps; ++i) {
        // Each angle is worked out from a0 and not added up, so rounding errors do not pile up and
        // the last stroke ends at a1.
        const float a = a0 + (a1 - a0) * float(i) / float(steps);
        const V next = c + V(std::cos(a), std::sin(a)) * radius;
        r.Line(last, next, width, color);
        last = next;
    }
}

void Speaker(Raster& r, V c, float radius, const Color& color, bool sounding) {
    const Place p{c, radius};
    r.RoundRect(p(-0.8f, -0.3f), p(-0.38f, 0.3f), radius * 0.08f, color);
    r.Polygon({p(-0.45f, 0.3f), p(0.05f, 0.75f), p(0.05f, -0.75f), p(-0.45f, -0.3f)}, color);
    if (!sounding) return;
    // Both waves are centred on the cone's mouth, and the outer one opens slightly wider, about 51
    // degrees to each side against 45.
    Arc(r, p(0.05f, 0), radius * 0.42f, -pi / 4, pi / 4, radius * 0.14f, color);
    Arc(r, p(0.05f, 0), radius * 0.78f, -pi / 3.5f, pi / 3.5f, radius * 0.14f, color);
}

void Note(Raster& r, V c, float radius, const Color& color) {
    const Place p{c, radius};
    r.Circle(p(-0.45f, -0.55f), radius * 0.3f, color);
    r.Circle(p(0.5f, -0.38f), radius * 0.3f, color);
    r.Line(p(-0.2f, -0.55f), p(-0.2f, 0.7f), radius * 0.16f, color);
    r.Line(p(0.75f, -0.38f), p(0.75f, 0.86f), radius * 0.16f, color);
    // The beam runs from -0.28 to 0.83, the outer edges of the two stems, and covers their upper
    // ends at 0.7 and 0.86.
    r.Polygon({p(-0.28f, 0.56f), p(0.83f, 0.74f), p(0.83f, 1.0f), p(-0.28f, 0.84f)}, color);
}

void Phone(Raster& r, V c, float radius, const Color& color, bool shaking) {
    const Place p{c, radius};
    r.RoundRect(p(-0.42f, -0.85f), p(0.42f, 0.85f), radius * 0.16f, color);
    // The display is the body's own colour at 35% brightness with the same alpha, so it suits
    // whatever colour is passed in.
    r.RoundRect(p(-0.32f, -0.55f), p(0.32f, 0.68f), radius * 0.05f, Color(Vector3(color) * 0.35f, color.a));
    r.Circle(p(0, -0.71f), radius * 0.08f, Color(Vector3(color) * 0.35f, color.a));
    if (!shaking) return;
    // The same zigzag is drawn on both sides; the sign mirrors it, and it swings between 0.62 and
    // 0.8 of the radius.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 0.62f, dx = side * 0.18f;
        r.Line(p(x, 0.45f), p(x + dx, 0.2f), radius * 0.1f, color);
        r.Line(p(x + dx, 0.2f), p(x, -0.05f), radius * 0.1f, color);
        r.Line(p(x, -0.05f), p(x + dx, -0.3f), radius * 0.1f, color);
    }
}

void Hourglass(Raster& r, V c, float radius) {
    const Place p{c, radius};
    const Color glass{0.8f, 0.93f, 1.0f, 0.55f};
    const Color sand{1.0f, 0.78f, 0.3f, 1};
    r.Polygon({p(-0.55f, 0.78f), p(0.55f, 0.78f), p(0.08f, 0.02f), p(0.08f, -0.02f), p(0.55f, -0.78f),
               p(-0.55f, -0.78f), p(-0.08f, -0.02f), p(-0.08f, 0.02f)},
              glass);
    r.Polygon({p(-0.28f, 0.34f), p(0.28f, 0.34f), p(0, 0.02f)}, sand);
    r.Polygon({p(-0.48f, -0.72f), p(0.48f, -0.72f), p(0, -0.32f)}, sand);
    // The stream ends at -0.5, below the heap's peak at -0.32, so it runs into the sand.
    r.Line(p(0, 0.02f), p(0, -0.5f), radius * 0.06f, sand);
    const Color wood = Palette::darkWood;
    // The caps come last and overlap the glass, which ends at 0.78, from 0.76 on.
    r.RoundRect(p(-0.75f, 0.76f), p(0.75f, 0.98f), radius * 0.08f, wood);
    r.RoundRect(p(-0.75f, -0.98f), p(0.75f, -0.76f), radius * 0.08f, wood);
}

void MoneyBag(Raster& r, V c, float radius) {
    const Place p{c, radius};
    const Color sack{0.42f, 0.7f, 0.36f, 1};
    r.Circle(p(0, -0.28f), radius * 0.7f, Darker(sack, 0.25f));
    r.Circle(p(0, -0.24f), radius * 0.66f, sack);
    r.Polygon({p(-0.3f, 0.32f), p(0.3f, 0.32f), p(0.16f, 0.5f), p(-0.16f, 0.5f)}, sack);
    r.Polygon({p(-0.16f, 0.5f), p(-0.45f, 0.92f), p(0, 0.72f), p(0.45f, 0.92f), p(0.16f, 0.5f)}, Lighter(sack, 0.1f));
    // The band hides the seam at 0.5 where the neck meets the flared top.
    r.RoundRect(p(-0.32f, 0.38f), p(0.32f, 0.54f), radius * 0.06f, Palette::darkWood);
    Coin(r, p(0, -0.28f), radius * 0.36f);
}

void Gift(Raster& r, V c, float radius, const Color& box, const Color& ribbon) {
    const Place p{c, radius};
    r.RoundRect(p(-0.78f, -0.9f), p(0.78f, 0.3f), radius * 0.06f, Darker(box, 0.15f));
    r.RoundRect(p(-0.9f, 0.26f), p(0.9f, 0.6f), radius * 0.06f, box);
    r.RoundRect(p(-0.14f, -0.9f), p(0.14f, 0.6f), 0, ribbon);
    // The lid's shadow is painted after the ribbon so that it falls across it too.
    r.RoundRect(p(-0.9f, 0.26f), p(0.9f, 0.34f), 0, Darker(box, 0.3f));
    r.Polygon({p(0, 0.62f), p(-0.55f, 0.98f), p(-0.62f, 0.62f)}, ribbon);
    r.Polygon({p(0, 0.62f), p(0.55f, 0.98f), p(0.62f, 0.62f)}, ribbon);
    r.Circle(p(0, 0.64f), radius * 0.12f, Darker(ribbon, 0.2f));
}

void Crate(Raster& r, V c, float radius) {
    const Place p{c, radius};
    const Color wood = Palette::wood;
    r.RoundRect(p(-0.8f, -0.8f), p(0.8f, 0.8f), radius * 0.08f, Darker(wood, 0.35f));
    r.RoundRect(p(-0.66f, -0.66f), p(0.66f, 0.66f), 0, wood);
    r.Line(p(-0.6f, -0.6f), p(0.6f, 0.6f), radius * 0.2f, Darker(wood, 0.2f));
    r.Line(p(-0.66f, 0), p(0.66f, 0), radius * 0.05f, Darker(wood, 0.35f));
}

void Screen(Raster& r, V c, float radius) {
    const Place p{c, radius};
    // The feet start inside the body, whose lower edge is at -0.72, and are painted first so that
    // it covers their joints.
    r.Line(p(-0.3f, -0.7f), p(-0.45f, -0.95f), radius * 0.1f, ink);
    r.Line(p(0.3f, -0.7f), p(0.45f, -0.95f), radius * 0.1f, ink);
    r.RoundRect(p(-0.95f, -0.72f), p(0.95f, 0.72f), radius * 0.16f, ink);
    r.Gradient(p(-0.8f, -0.57f), p(0.8f, 0.57f), radius * 0.08f, Color(0.35f, 0.6f, 0.95f, 1), Color(0.2f, 0.35f, 0.7f, 1));
    r.Polygon({p(-0.25f, 0.36f), p(0.42f, 0), p(-0.25f, -0.36f)}, white);
}

void Star(Raster& r, V c, float radius, const Color& color) {
    V q[10];
    for (int i = 0; i < 10; ++i) {
        // Starting at a quarter turn points the first tip straight up. Steps are 36 degrees; odd
        // points are notches at 0.45 of the radius.
        const float a = pi / 2 + 2 * pi * float(i) / 10;
        q[i] = c + V(std::cos(a), std::sin(a)) * (i % 2 ? radius * 0.45f : radius);
    }
    r.Polygon({q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], q[8], q[9]}, color);
}

void Check(Raster& r, V c, float radius, const Color& color, float width) {
    const Place p{c, radius};
    r.Line(p(-0.6f, 0.02f), p(-0.18f, -0.42f), width, color);
    r.Line(p(-0.18f, -0.42f), p(0.65f, 0.5f), width, color);
}

void Cross(Raster& r, V c, float radius, const Color& color, float width) {
    // A single stroke from upper left to lower right, 0.8 of the radius along each axis, so its
    // ends lie about 1.13 radii from c.
    r.Line(c + V(-radius, radius) * 0.8f, c + V(radius, -radius) * 0.8f, width, color);
}

void ArrowUp(Raster& r, V c, float radius, const Color& color) {
    const Place p{c, radius};
    r.Polygon({p(0, 1), p(0.8f, 0.1f), p(0.32f, 0.1f), p(0.32f, -0.9f), p(-0.32f, -0.9f), p(-0.32f, 0.1f),
               p(-0.8f, 0.1f)},
              color);
}

void Globe(Raster& r, V c, float radius, const Color& sea, const Color& land) {
    const Place p{c, radius};
    r.Circle(c, radius, sea);
    r.Polygon({p(-0.7f, 0.45f), p(-0.25f, 0.72f), p(0.05f, 0.45f), p(-0.15f, 0.05f), p(-0.45f, -0.05f),
               p(-0.72f, 0.1f)},
              land);
    r.Polygon({p(0.2f, -0.1f), p(0.62f, 0.05f), p(0.7f, -0.4f), p(0.35f, -0.72f), p(0.12f, -0.45f)}, land);
    for (float y : {-0.45f, 0.0f, 0.45f}) {
        // Half the chord of the circle at that height, shortened to 0.96: at 0.45 it is about
        // 0.86. The line ends then lie under the ring painted last.
        const float half = std::sqrt(1 - y * y) * 0.96f;
        r.Line(p(-half, y), p(half, y), radius * 0.05f, Color(1, 1, 1, 0.45f));
    }
    r.Line(p(0, -0.96f), p(0, 0.96f), radius * 0.05f, Color(1, 1, 1, 0.45f));
    r.Ring(c, radius * 0.97f, radius * 0.08f, Darker(sea, 0.35f));
}

void TimesTwo(Raster& r, V c, float radius, const Color& color, float width) {
    const Place p{c, radius};
    r.Line(p(-0.85f, 0.25f), p(-0.35f, -0.3f), width, color);
    r.Line(p(-0.85f, -0.3f), p(-0.35f, 0.25f), width, color);
    // The 2: a hook over a slope and a foot.
    Arc(r, p(0.45f, 0.32f), radius * 0.34f, pi * 0.95f, -pi * 0.2f, width, color);
    // 0.81 and -0.59 are the cosine and sine of the arc's end angle, -0.2 pi, so the slope starts
    // where the hook ends. Change the angle and these must follow.
    r.Line(p(0.45f + 0.34f * 0.81f, 0.32f - 0.34f * 0.59f), p(0.1f, -0.62f), width, color);
    r.Line(p(0.1f, -0.62f), p(0.85f, -0.62f), width, color);
}

}  // namespace PictureShapes
