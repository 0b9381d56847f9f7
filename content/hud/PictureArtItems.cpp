// The pictures of the things the game names: the five resources, the melee weapons of levels 1 to
// 5 and the guns of levels 1 to 3 (as the hero's models: bat, sword, axe, hammer, energy blade;
// pistol, rifle, blaster), the three events, the four missions, the settings switches, the
// language globe, the story and blind-box pictures and the logo.

#include "content/hud/PictureRecipes.h"
#include "content/hud/Pictures.h"
#include "content/prefabs/Palette.h"

#include <cmath>

namespace PictureRecipes {

using namespace PictureShapes;

namespace {

// A place along a stick from a to b: u along it (0 to 1), v across it in native units.
struct Along {
    V a, b;
    V operator()(float u, float v) const {
        const V d = b - a;
        // The unit normal is d turned a quarter counter-clockwise, so with y upwards a positive v
        // lies to the left of the way from a to b. The floor of 1e-3 keeps a stick of zero length
        // from dividing by zero.
        const V n = V(-d.y, d.x) / std::max(std::sqrt(d.x * d.x + d.y * d.y), 1e-3f);
        // u scales with the stick's length but v does not: on a stick 92 units long, (0.5, 10)
        // lies 46 units along and 10 to the side.
        return a + d * u + n * v;
    }
};

// The angle is measured from the vertical and leans right when positive, since d is (sin, cos).
// The whole outline is painted darkened, then the half on the side of n is painted lighter over
// it, which makes a ridge down the middle. The sides run parallel to 0.72 of the length and then
// close to the tip.
void Crystal(Raster& r, V base, float angle, float length, float width, const Color& color) {
    const V d(std::sin(angle), std::cos(angle)), n(d.y, -d.x);
    const V tip = base + d * length, shoulder = base + d * (length * 0.72f);
    r.Polygon({base - n * width, shoulder - n * width, tip, shoulder + n * width, base + n * width}, Darker(color, 0.25f));
    r.Polygon({base, shoulder, tip, shoulder + n * width, base + n * width}, Lighter(color, 0.2f));
}

// The enum value is the index into the name list, so the list has to keep the order of
// ResourceType, or the pictures end up under the wrong names. The round figures take their radius
// from the width alone.
void Resources(Recipes& add) {
    const auto& names = Sprites::Resources();
    add[names[size_t(ResourceType::Money)]] = [](Raster& r, V s) { Coin(r, s * 0.5f, s.x * 0.46f); };
    add[names[size_t(ResourceType::Energy)]] = [](Raster& r, V s) {
        Medallion(r, s * 0.5f, s.x * 0.46f, Color(0.1f, 0.3f, 0.55f, 1), Palette::energy);
        Bolt(r, s * 0.5f, s.x * 0.36f, Lighter(Palette::energy, 0.2f));
    };
    add[names[size_t(ResourceType::YellowOre)]] = [](Raster& r, V s) {
        r.Polygon({V(s.x * 0.08f, s.y * 0.12f), V(s.x * 0.92f, s.y * 0.12f), V(s.x * 0.78f, s.y * 0.32f),
                   V(s.x * 0.22f, s.y * 0.32f)},
                  Color(0.45f, 0.42f, 0.4f, 1));
        // The feet of the crystals lie within the height of the grey base, which is therefore
        // painted first. The outer two lean apart, and the upright one comes last so that it
        // stands in front of them.
        Crystal(r, V(s.x * 0.32f, s.y * 0.22f), -0.45f, s.y * 0.5f, s.x * 0.1f, Palette::yellowOre);
        Crystal(r, V(s.x * 0.7f, s.y * 0.22f), 0.5f, s.y * 0.45f, s.x * 0.1f, Palette::yellowOre);
        Crystal(r, V(s.x * 0.5f, s.y * 0.18f), 0.0f, s.y * 0.72f, s.x * 0.13f, Palette::yellowOre);
    };
    add[names[size_t(ResourceType::RedOre)]] = [](Raster& r, V s) { Gem(r, s * 0.5f, s.x * 0.46f, Palette::redOre); };
    add[names[size_t(ResourceType::Gear)]] = [](Raster& r, V s) { Cog(r, s * 0.5f, s.x * 0.48f, Palette::gear); };
}

// The weapon badge's round back, its rim brighter with every level.
void WeaponBack(Raster& r, V s, int level, int levels) {
    const Color rims[] = {grey, green, Color(0.3f, 0.65f, 1, 1), purple, gold};
    // Integer division spreads the levels over the five rims. Of five, levels 1 to 5 give rims 0
    // to 4; of three, level 1 gives 5 / 3 - 1 = 0 (grey), level 2 gives 10 / 3 - 1 = 2 (blue) and
    // level 3 gives 15 / 3 - 1 = 4 (gold). The clamp holds other levels to an existing rim; levels
    // must not be 0.
    const Color& rim = rims[std::clamp(level * 5 / levels - 1, 0, 4)];
    Medallion(r, s * 0.5f, s.x * 0.47f, Color(0.16f, 0.2f, 0.34f, 1), rim);
}

// The weapon lies on one stick from lower left to upper right, with the grip near 0 and the
// business end near 1. Later shapes cover earlier ones, so the order of the calls within a case
// matters. A picture 65 wide gets half the native widths.
void Melee(Raster& r, V s, int level) {
    WeaponBack(r, s, level, 5);
    const Along stick{V(s.x * 0.27f, s.y * 0.24f), V(s.x * 0.74f, s.y * 0.77f)};
    const float u = s.x / 130;  // widths are given for the native 130
    switch (level) {
    case 1:  // bat
        r.Line(stick(0, 0), stick(0.45f, 0), 10 * u, Palette::darkWood);
        r.Polygon({stick(0.35f, -5 * u), stick(1, -11 * u), stick(1, 11 * u), stick(0.35f, 5 * u)}, Palette::wood);
        // The radius equals the half width of the bat's wide end, 11, so the end is rounded off
        // without a step.
        r.Circle(stick(1, 0), 11 * u, Palette::wood);
        r.Line(stick(0.05f, 0), stick(0.2f, 0), 12 * u, ink);
        break;
    case 2:  // sword
        r.Polygon({stick(0.3f, -7 * u), stick(0.92f, -7 * u), stick(1.05f, 0), stick(0.92f, 7 * u), stick(0.3f, 7 * u)},
                  Color(0.85f, 0.88f, 0.94f, 1));
        r.Line(stick(0.32f, 0), stick(0.95f, 0), 2 * u, Color(0.6f, 0.64f, 0.72f, 1));
        // The guard crosses the stick at 0.28 and is painted after the blade, so it hides the
        // blade's blunt start at 0.3.
        r.Line(stick(0.28f, -20 * u), stick(0.28f, 20 * u), 9 * u, gold);
        r.Line(stick(0.05f, 0), stick(0.26f, 0), 9 * u, Palette::darkWood);
        r.Circle(stick(0.03f, 0), 7 * u, gold);
        break;
    case 3:  // axe
        r.Line(stick(0, 0), stick(1, 0), 9 * u, Palette::wood);
        // The head sits on one side of the handle only. It starts at 4, just inside the handle's
        // half width of 4.5, so no gap shows between the two.
        r.Polygon({stick(0.62f, 4 * u), stick(0.95f, 4 * u), stick(1.02f, 30 * u), stick(0.55f, 30 * u)}, Palette::steel);
        r.Line(stick(0.56f, 29 * u), stick(1.01f, 29 * u), 4 * u, Lighter(Palette::steel, 0.5f));
        break;
    case 4:  // hammer
        r.Line(stick(0, 0), stick(0.85f, 0), 9 * u, Palette::darkSteel);
        r.Polygon({stick(0.72f, -26 * u), stick(1.02f, -26 * u), stick(1.02f, 26 * u), stick(0.72f, 26 * u)},
                  Palette::redOre);
        // This strip covers the first fifth of the head, 0.72 to 0.78 of a span that ends at 1.02,
        // and shades the side towards the grip.
        r.Polygon({stick(0.72f, -26 * u), stick(0.78f, -26 * u), stick(0.78f, 26 * u), stick(0.72f, 26 * u)},
                  Darker(Palette::redOre, 0.35f));
        break;
    default:  // energy blade
        // Glow, blade and core share one line at 20, 11 and 4 units wide. They have to be painted
        // from the widest to the narrowest, or the core would vanish under the others.
        r.Line(stick(0.3f, 0), stick(1.02f, 0), 20 * u, Color(0.25f, 0.85f, 1, 0.35f));
        r.Line(stick(0.3f, 0), stick(1, 0), 11 * u, Palette::energy);
        r.Line(stick(0.32f, 0), stick(0.98f, 0), 4 * u, white);
        r.Line(stick(0.27f, -16 * u), stick(0.27f, 16 * u), 7 * u, gold);
        r.Line(stick(0.04f, 0), stick(0.25f, 0), 10 * u, Palette::black);
        break;
    }
}

// Places are fractions of the picture, but the corner radii and line widths are plain units that
// do not grow with s. The muzzle points right. Levels other than 1 and 2 draw the blaster.
void Gun(Raster& r, V s, int level) {
    WeaponBack(r, s, level, 3);
    auto at = [s](float x, float y) { return V(s.x * x, s.y * y); };
    switch (level) {
    case 1:  // pistol
        r.RoundRect(at(0.24f, 0.5f), at(0.76f, 0.64f), 4, Palette::darkSteel);
        // The grip reaches up to 0.52, past the body's lower edge at 0.5, so the overlap leaves no
        // seam.
        r.Polygon({at(0.28f, 0.52f), at(0.42f, 0.52f), at(0.38f, 0.26f), at(0.24f, 0.26f)}, Palette::black);
        r.Line(at(0.27f, 0.6f), at(0.72f, 0.6f), 2, Lighter(Palette::darkSteel, 0.3f));
        r.Ring(at(0.47f, 0.45f), s.x * 0.05f, 3, Palette::black);
        break;
    case 2:  // rifle
        r.Polygon({at(0.1f, 0.4f), at(0.3f, 0.5f), at(0.3f, 0.6f), at(0.1f, 0.58f)}, Palette::darkWood);
        r.RoundRect(at(0.28f, 0.48f), at(0.72f, 0.62f), 3, Color(0.33f, 0.4f, 0.3f, 1));
        r.Line(at(0.7f, 0.56f), at(0.92f, 0.56f), 5, Palette::black);
        r.Polygon({at(0.48f, 0.49f), at(0.58f, 0.49f), at(0.6f, 0.3f), at(0.52f, 0.3f)}, Palette::black);
        r.Polygon({at(0.32f, 0.49f), at(0.4f, 0.49f), at(0.37f, 0.34f), at(0.3f, 0.34f)}, Palette::black);
        r.RoundRect(at(0.4f, 0.63f), at(0.6f, 0.68f), 2, Palette::black);
        break;
    default:  // blaster
        r.RoundRect(at(0.2f, 0.46f), at(0.66f, 0.66f), 8, white);
        r.Polygon({at(0.26f, 0.47f), at(0.4f, 0.47f), at(0.36f, 0.24f), at(0.22f, 0.24f)}, Palette::darkSteel);
        r.RoundRect(at(0.64f, 0.5f), at(0.84f, 0.62f), 4, Palette::energy);
        // The glow starts at 0.87 - 0.06 = 0.81, before the nozzle ends at 0.84, and is
        // translucent, so the tip of the nozzle shows through it.
        r.Circle(at(0.87f, 0.56f), s.x * 0.06f, Color(0.6f, 0.95f, 1, 0.8f));
        r.Ring(at(0.45f, 0.56f), s.x * 0.05f, 3, Palette::energy);
        r.Line(at(0.24f, 0.62f), at(0.6f, 0.62f), 2, Color(0.8f, 0.85f, 0.9f, 1));
        break;
    }
}

// Filling the map draws nothing: a recipe runs when it is called with a raster and a size. Inside
// each one the medallion comes first, because it would cover whatever was painted before it.
void Events(Recipes& add) {
    add[Sprites::eventAccelerate] = [](Raster& r, V s) {
        Medallion(r, s * 0.5f, s.x * 0.47f, Color(0.32f, 0.2f, 0.6f, 1), Color(0.75f, 0.6f, 1, 1));
        for (int i = 0; i < 3; ++i) {  // speed streaks
            const float y = s.y * (0.36f + 0.14f * float(i));
            r.Line(V(s.x * 0.14f, y), V(s.x * 0.3f, y), 5, Color(1, 1, 1, 0.7f));
        }
        // The centre is moved right to make room for the streaks. The widest parts, the end caps,
        // reach 0.75 of the radius, so the left edge is at 0.56 - 0.225 = 0.335, clear of the
        // streaks' end at 0.3.
        Hourglass(r, V(s.x * 0.56f, s.y * 0.5f), s.x * 0.3f);
    };
    add[Sprites::eventDouble] = [](Raster& r, V s) {
        Medallion(r, s * 0.5f, s.x * 0.47f, Color(0.12f, 0.45f, 0.32f, 1), Color(0.5f, 0.95f, 0.55f, 1));
        Coin(r, V(s.x * 0.36f, s.y * 0.62f), s.x * 0.17f);
        // This coin overlaps the first, their centres being about 0.23 apart with radii of 0.17,
        // and lies in front because it is painted second.
        Coin(r, V(s.x * 0.3f, s.y * 0.4f), s.x * 0.17f);
        TimesTwo(r, V(s.x * 0.64f, s.y * 0.48f), s.x * 0.24f, white, s.x * 0.07f);
    };
    add[Sprites::eventGetCoin] = [](Raster& r, V s) {
        Medallion(r, s * 0.5f, s.x * 0.47f, Color(0.6f, 0.26f, 0.16f, 1), gold);
        MoneyBag(r, V(s.x * 0.5f, s.y * 0.5f), s.x * 0.36f);
    };
}

// Pictures are matched to missions by position, so the list must hold at least four names, and
// reordering it moves the pictures to other missions.
void Missions(Recipes& add) {
    const auto& names = Sprites::Missions();
    add[names[0]] = [](Raster& r, V s) {  // break objects
        Star(r, s * 0.5f, s.x * 0.48f, Color(1, 0.85f, 0.4f, 1));
        Crate(r, s * 0.5f, s.x * 0.3f);
        // The crack starts on the crate's top edge: Crate fills 0.8 of its radius, and 0.5 + 0.8 *
        // 0.3 = 0.74.
        r.Line(V(s.x * 0.5f, s.y * 0.74f), V(s.x * 0.56f, s.y * 0.56f), 4, ink);
        r.Line(V(s.x * 0.56f, s.y * 0.56f), V(s.x * 0.48f, s.y * 0.46f), 4, ink);
    };
    add[names[1]] = [](Raster& r, V s) {  // take random events
        Medallion(r, s * 0.5f, s.x * 0.46f, Color(0.32f, 0.2f, 0.6f, 1), Color(0.75f, 0.6f, 1, 1));
        Star(r, s * 0.5f, s.x * 0.32f, gold);
    };
    add[names[2]] = [](Raster& r, V s) { Gift(r, s * 0.5f, s.x * 0.42f, purple, gold); };  // open blind boxes
    add[names[3]] = [](Raster& r, V s) { Screen(r, s * 0.5f, s.x * 0.44f); };                // watch ads
}

// A switch: the track shows the state, the knob what it switches.
void Switch(Raster& r, V s, bool on, void (*icon)(Raster&, V, float, const Color&, bool)) {
    const float h = s.y;
    r.RoundRect(V(0, -3), s - V(0, 3), h * 0.5f, Color(0, 0, 0, 0.3f));
    r.RoundRect(V(0), s, h * 0.5f, on ? green : Color(0.5f, 0.52f, 0.56f, 1));
    r.RoundRect(V(4, h * 0.5f), s - V(4), h * 0.45f, Color(1, 1, 1, 0.15f));
    // The knob's centre is half a height from the end, which is also the centre of the track's
    // round end, so the margin is even. On a switch of 100 by 40 it stands at x = 80 when on and
    // 20 when off, with a radius of 16.8.
    const V knob(on ? s.x - h * 0.5f : h * 0.5f, h * 0.5f);
    r.Circle(knob - V(0, 2), h * 0.43f, shadow);
    r.Circle(knob, h * 0.42f, white);
    const Color ink2 = on ? Darker(green, 0.3f) : Color(0.45f, 0.47f, 0.5f, 1);
    icon(r, knob, h * 0.28f, ink2, on);
    // The slash goes over the icon and so has to come last. The icon has already been given the
    // state, which lets the speaker and the phone leave out their waves as well.
    if (!on) Cross(r, knob, h * 0.3f, red, h * 0.08f);
}

void Switches(Recipes& add) {
    // These wrappers give the three figures one signature; the one for Note swallows the flag it
    // has no use for. They must stay without captures, as only then do they convert to the plain
    // function pointer that Switch takes.
    auto speaker = [](Raster& r, V c, float radius, const Color& color, bool on) { Speaker(r, c, radius, color, on); };
    auto note = [](Raster& r, V c, float radius, const Color& color, bool) { Note(r, c, radius, color); };
    auto phone = [](Raster& r, V c, float radius, const Color& color, bool on) { Phone(r, c, radius, color, on); };
    // The wrapper is captured by value because it is a local of this function, which has returned
    // by the time the recipe runs.
    add[Sprites::soundOn] = [speaker](Raster& r, V s) { Switch(r, s, true, speaker); };
    add[Sprites::soundOff] = [speaker](Raster& r, V s) { Switch(r, s, false, speaker); };
    add[Sprites::musicOn] = [note](Raster& r, V s) { Switch(r, s, true, note); };
    add[Sprites::musicOff] = [note](Raster& r, V s) { Switch(r, s, false, note); };
    add[Sprites::vibrationOn] = [phone](Raster& r, V s) { Switch(r, s, true, phone); };
    add[Sprites::vibrationOff] = [phone](Raster& r, V s) { Switch(r, s, false, phone); };
    add[Sprites::globe] = [](Raster& r, V s) {
        Globe(r, s * 0.5f, s.x * 0.46f, Color(0.3f, 0.6f, 0.95f, 1), Color(0.45f, 0.82f, 0.4f, 1));
    };
}

void Pictures(Recipes& add) {
    add[Sprites::plotArt] = [](Raster& r, V s) {
        // The town at dusk, and the hero's ship coming down in smoke beside it.
        r.Gradient(V(0), s, 28, Color(0.36f, 0.55f, 0.92f, 1), Color(0.98f, 0.72f, 0.5f, 1));
        r.Circle(V(s.x * 0.15f, s.y * 0.72f), s.y * 0.1f, Color(1, 0.95f, 0.75f, 1));
        r.RoundRect(V(0), V(s.x, s.y * 0.3f), 28, Color(0.4f, 0.66f, 0.34f, 1));
        // A band with square corners lies over the top of the ground, so the horizon runs straight
        // to both edges. The bottom corners keep the sky's radius of 28 as long as 0.2 of the
        // height is at least that.
        r.RoundRect(V(0, s.y * 0.2f), V(s.x, s.y * 0.3f), 0, Color(0.4f, 0.66f, 0.34f, 1));
        const Color walls[] = {cream, Color(0.95f, 0.8f, 0.6f, 1), Color(0.8f, 0.86f, 0.95f, 1)};
        for (int i = 0; i < 5; ++i) {
            // Houses start at 0.08, 0.19, 0.30, 0.41 and 0.52 of the width, each 0.08 wide with
            // gaps of 0.03. Their heights alternate between 0.22 and 0.27.
            const float x = s.x * (0.08f + 0.11f * float(i)), w = s.x * 0.08f, h = s.y * (0.22f + 0.05f * float(i % 2));
            // The walls start below the horizon at 0.3, so the houses stand in the grass and not
            // on its edge.
            const float y = s.y * 0.26f;
            r.RoundRect(V(x, y), V(x + w, y + h), 3, walls[i % 3]);
            r.Polygon({V(x - 5, y + h), V(x + w + 5, y + h), V(x + w * 0.5f, y + h + w * 0.55f)}, red);
            r.RoundRect(V(x + w * 0.3f, y + h * 0.3f), V(x + w * 0.7f, y + h * 0.6f), 2, Color(0.3f, 0.5f, 0.8f, 1));
        }
        // The puffs run from the upper right down towards the ship and grow from 0.04 to 0.09 of
        // the height. They are painted before the ship, which covers the nearest ones.
        for (int i = 0; i < 6; ++i)  // smoke trail
            r.Circle(V(s.x * (0.92f - 0.05f * float(i)), s.y * (0.88f - 0.06f * float(i))), s.y * (0.04f + 0.01f * float(i)),
                     Color(0.5f, 0.5f, 0.55f, 0.5f));
        const V ship(s.x * 0.72f, s.y * 0.42f);
        // The dome is a full circle centred on the hull's top edge; the hull painted next hides
        // its lower part.
        r.Circle(ship + V(0, s.y * 0.06f), s.y * 0.09f, Color(0.6f, 0.9f, 1, 0.9f));
        r.Polygon({ship + V(-s.x * 0.13f, 0), ship + V(-s.x * 0.06f, s.y * 0.06f), ship + V(s.x * 0.06f, s.y * 0.06f),
                   ship + V(s.x * 0.13f, 0), ship + V(s.x * 0.06f, -s.y * 0.05f), ship + V(-s.x * 0.06f, -s.y * 0.05f)},
                  Palette::steel);
        for (int i = -1; i <= 1; ++i) r.Circle(ship + V(s.x * 0.05f * float(i), 0), s.y * 0.018f, gold);
        // The hero, in the orange suit, waving.
        const V hero(s.x * 0.6f, s.y * 0.2f);
        // The figure is placed by fractions but drawn in plain units, so its size stays the same
        // whatever the picture's size. The head, at 40 with radius 11, reaches down to 29 and
        // overlaps the body's top at 30.
        r.RoundRect(hero + V(-9, 0), hero + V(9, 30), 6, orange);
        r.Circle(hero + V(0, 40), 11, white);
        r.Line(hero + V(8, 24), hero + V(20, 40), 6, orange);
    };
    add[Sprites::blindBoxArt] = [](Raster& r, V s) {
        const V c = s * 0.5f;
        Star(r, c, s.x * 0.5f, Color(1, 0.9f, 0.5f, 0.5f));
        Gift(r, c - V(0, s.y * 0.04f), s.x * 0.4f, purple, gold);
        // A question mark on the box.
        Arc(r, c + V(s.x * 0.2f, -s.y * 0.02f), s.x * 0.08f, 3.4f, -1.3f, s.x * 0.04f, white);
        // The stem takes up where the arc stops: at -1.3 radians the arc's end is about (0.22,
        // -0.1) from c in a square picture. Moving the arc or its end angle means moving this
        // point too.
        r.Line(c + V(s.x * 0.22f, -s.y * 0.1f), c + V(s.x * 0.2f, -s.y * 0.16f), s.x * 0.04f, white);
        r.Circle(c + V(s.x * 0.2f, -s.y * 0.24f), s.x * 0.025f, white);
    };
    add[Sprites::logo] = [](Raster& r, V s) {
        // A burst behind the game's name.
        const V c = s * 0.5f;
        // Even points are tips on the ellipse that touches the picture's edges, odd ones are
        // notches at 0.62 of that, which makes 12 spikes. The count has to stay even for the
        // pattern to close, and it must match the loop, the divisor and the list below.
        V q[24];
        for (int i = 0; i < 24; ++i) {
            const float a = 6.2831853f * float(i) / 24;
            const float k = i % 2 ? 0.62f : 1.0f;
            q[i] = c + V(std::cos(a) * s.x * 0.5f, std::sin(a) * s.y * 0.5f) * k;
        }
        r.Polygon({q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], q[8], q[9], q[10], q[11], q[12], q[13], q[14], q[15],
                   q[16], q[17], q[18], q[19], q[20], q[21], q[22], q[23]},
                  orange);
        // The darker plate shows as a rim around the red one, 0.03 of the height below but only
        // 0.01 above, which makes the plate look raised.
        r.RoundRect(V(s.x * 0.12f, s.y * 0.3f), V(s.x * 0.88f, s.y * 0.7f), s.y * 0.12f, Darker(red, 0.2f));
        r.RoundRect(V(s.x * 0.13f, s.y * 0.33f), V(s.x * 0.87f, s.y * 0.69f), s.y * 0.11f, red);
    };
}

}  // namespace

// Adds to the map or replaces what a name already holds; other entries stay. The name lists have
// to be ready at this point, since they are read here and not when a picture is drawn.
void AddItems(Recipes& recipes) {
    Resources(recipes);
    // The list's length sets the number of levels, counted from 1, hence the index level - 1. The
    // recipe keeps its own copy of level, because the loop variable is gone when it runs. A sixth
    // name would get the energy blade again.
    for (int level = 1; level <= int(Sprites::Arms().size()); ++level)
        recipes[Sprites::Arms()[size_t(level - 1)]] = [level](Raster& r, V s) { Melee(r, s, level); };
    // A fourth name would get the blaster again, with the gold rim.
    for (int level = 1; level <= int(Sprites::Guns().size()); ++level)
        recipes[Sprites::Guns()[size_t(level - 1)]] = [level](Raster& r, V s) { Gun(r, s, level); };
    Events(recipes);
    Missions(recipes);
    Switches(recipes);
    Pictures(recipes);
}

}  // namespace PictureRecipes
