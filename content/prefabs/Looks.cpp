/*
 * Adds up the game's characters, weapons, resource nodes, scenery and stations from coloured
 * primitives. A prefab builder hands one of these functions to Look, which supplies the
 * MeshBuilder; the function appends its parts in the object's own coordinates, y up, and keeps no
 * state between calls. The people share one body and add their own head and gear. Touching parts
 * overlap by a few hundredths rather than share a plane, so a changed size or position has to be
 * checked against its neighbours.
 */
#include "content/prefabs/Looks.h"

#include "content/prefabs/Palette.h"
#include "platform/render/MeshBuilder.h"

namespace Looks {

namespace {

using namespace Palette;

Quaternion Turn(float x, float y, float z) { return Math::Euler(x, y, z); }

// A person two units tall, feet on the origin, facing +z; the head is left to the caller.
void Figure(MeshBuilder& b, const Color& shirt, const Color& trousers, const Color& hands) {
    // Mirrors every limb through the sign of x. The sign also flips the arm's tilt: at +12 degrees
    // the right arm's lower end swings out to about x 0.58, y 0.84, where the hand at (0.56, 0.86)
    // covers it. Moving the shoulder or changing the angle means moving the hand too.
    for (const float side : {-1.0f, 1.0f}) {
        b.Capsule({0.17f * side, 0.45f, 0}, 0.16f, 0.9f, trousers);
        b.Sphere({0.17f * side, 0.08f, 0.06f}, 0.15f, black, 10);
        b.Capsule({0.5f * side, 1.22f, 0}, 0.11f, 0.78f, shirt, Turn(0, 0, 12 * side));
        b.Sphere({0.56f * side, 0.86f, 0}, 0.11f, hands, 10);
    }
    // The torso spans y 0.72 to 1.72, so it swallows the leg tops at 0.9 and leaves the callers'
    // heads, centred near 1.93, sunk slightly into its upper end.
    b.Capsule({0, 1.22f, 0}, 0.36f, 1.0f, shirt);
}

// The callers' y and z must put the centres just under the surface of the head. With y 1.95 and z
// 0.25, a centre lies about 0.27 from the middle of a head of radius 0.28, so most of each small
// sphere shows.
void Eyes(MeshBuilder& b, float y, float z) {
    for (const float side : {-1.0f, 1.0f}) b.Sphere({0.1f * side, y, z}, 0.045f, black, 8);
}

}  // namespace

void Hero(MeshBuilder& b) {
    const Color suit{1.0f, 0.52f, 0.16f, 1};
    Figure(b, suit, Shade(suit, 0.35f), white);
    b.Box({0, 1.3f, -0.38f}, {0.55f, 0.65f, 0.28f}, steel);                // air pack
    b.Cylinder({0.15f, 1.72f, -0.42f}, 0.03f, 0.5f, darkSteel);            // antenna
    b.Sphere({0.15f, 2.0f, -0.42f}, 0.06f, redOre, 8);
    b.Sphere({0, 1.93f, 0}, 0.33f, white);                                 // helmet
    b.Ellipsoid({0, 1.95f, 0.17f}, {0.24f, 0.15f, 0.18f}, {0.12f, 0.22f, 0.42f, 1});  // visor
    b.Box({0, 1.5f, 0.35f}, {0.3f, 0.12f, 0.04f}, white);                  // chest stripe
}

// Weapons stand upright along +y with the grip near the origin. BuildArmsStation asks for levels 2
// to 5; any number without a case of its own, 5 included, gets the energy blade.
void Arms(MeshBuilder& b, int level) {
    switch (level) {
    case 1:  // bat
        b.Cylinder({0, 0.45f, 0}, 0.06f, 1.0f, wood).Cylinder({0, 0.85f, 0}, 0.09f, 0.35f, darkWood);
        break;
    case 2:  // sword
        // The guard spans y 0.15 to 0.21 and so hides the joint between the grip, which ends at
        // 0.17, and the blade, which starts at 0.2.
        b.Box({0, 0.7f, 0}, {0.1f, 1.0f, 0.03f}, {0.85f, 0.88f, 0.92f, 1})
            .Box({0, 0.18f, 0}, {0.34f, 0.06f, 0.08f}, darkSteel)
            .Cylinder({0, 0.0f, 0}, 0.04f, 0.34f, darkWood);
        break;
    case 3:  // axe
        b.Cylinder({0, 0.45f, 0}, 0.05f, 1.1f, wood).Box({0.14f, 0.85f, 0}, {0.3f, 0.32f, 0.05f}, steel);
        break;
    case 4:  // hammer
        b.Cylinder({0, 0.45f, 0}, 0.05f, 1.1f, darkSteel).Box({0, 0.98f, 0}, {0.5f, 0.26f, 0.26f}, redOre);
        break;
    default:  // energy blade
        b.Capsule({0, 0.75f, 0}, 0.07f, 1.2f, energy)
            .Cylinder({0, 0.1f, 0}, 0.06f, 0.3f, black)
            .Box({0, 0.24f, 0}, {0.3f, 0.05f, 0.1f}, money);
        break;
    }
}

// Guns point along +z with the grip hanging below the origin, unlike the upright melee weapons.
// Level 3 and any number other than 1 or 2 share the last shape.
void Gun(MeshBuilder& b, int level) {
    const Quaternion along = Turn(90, 0, 0);  // a cylinder's length along +z
    switch (level) {
    case 1:
        b.Box({0, 0, 0.12f}, {0.12f, 0.16f, 0.4f}, darkSteel).Box({0, -0.14f, 0}, {0.1f, 0.22f, 0.12f}, black);
        break;
    case 2:
        b.Box({0, 0, 0.2f}, {0.14f, 0.2f, 0.7f}, {0.3f, 0.36f, 0.28f, 1})
            .Cylinder({0, 0.03f, 0.65f}, 0.04f, 0.4f, black, along)
            .Box({0, -0.15f, 0}, {0.1f, 0.24f, 0.12f}, black);
        break;
    default:
        b.Box({0, 0, 0.2f}, {0.22f, 0.26f, 0.7f}, white)
            .Cylinder({0, 0, 0.6f}, 0.09f, 0.3f, energy, along)
            .Cylinder({0, 0, 0.3f}, 0.14f, 0.08f, energy, along)
            .Box({0, -0.18f, 0}, {0.12f, 0.26f, 0.14f}, darkSteel);
        break;
    }
}

void Bystander(MeshBuilder& b) {
    Figure(b, {0.35f, 0.72f, 0.45f, 1}, {0.25f, 0.35f, 0.62f, 1}, skin);
    b.Sphere({0, 1.92f, 0}, 0.28f, skin);
    b.Ellipsoid({0, 2.05f, -0.04f}, {0.3f, 0.18f, 0.3f}, {0.35f, 0.22f, 0.12f, 1});  // hair
    Eyes(b, 1.95f, 0.25f);
}

void Police(MeshBuilder& b) {
    const Color uniform{0.16f, 0.24f, 0.5f, 1};
    Figure(b, uniform, Shade(uniform, 0.45f), skin);
    b.Sphere({0, 1.92f, 0}, 0.28f, skin);
    Eyes(b, 1.95f, 0.25f);
    // The cap reaches y 2.21, just over the head's top at 2.20, so no skin pokes through. The
    // peak's underside at 2.075 stays above the cap's bottom at 2.07 to keep the two from lying
    // flush.
    b.Cylinder({0, 2.14f, 0}, 0.3f, 0.14f, uniform).Box({0, 2.095f, 0.28f}, {0.4f, 0.04f, 0.2f}, black);
    b.Box({0.16f, 1.48f, 0.35f}, {0.12f, 0.14f, 0.04f}, money);                // badge
    b.Box({0, 0.92f, 0}, {0.76f, 0.1f, 0.76f}, black);                         // belt
}

void Boss(MeshBuilder& b) {
    const Color armour{0.55f, 0.12f, 0.14f, 1};
    Figure(b, armour, darkSteel, darkSteel);
    for (const float side : {-1.0f, 1.0f}) {
        b.Sphere({0.45f * side, 1.62f, 0}, 0.22f, darkSteel, 12);
        b.Cone({0.45f * side, 1.9f, 0}, 0.08f, 0.25f, money, Math::Identity(), 8);
    }
    b.Sphere({0, 1.94f, 0}, 0.3f, darkSteel);
    b.Box({0, 1.96f, 0.24f}, {0.38f, 0.08f, 0.08f}, redOre);                  // eye slit
    b.Cone({0, 2.3f, 0}, 0.1f, 0.3f, money, Math::Identity(), 8);
}

// There is no default: a type without a case adds nothing to the mesh.
void Node(MeshBuilder& b, ResourceType type) {
    const Color c = Resource(type);
    switch (type) {
    case ResourceType::Money:  // a cash machine with coins stacked on top
        b.Box({0, 1.0f, 0}, {1.6f, 2.0f, 1.2f}, {0.3f, 0.42f, 0.6f, 1})
            .Box({0, 2.08f, 0}, {1.64f, 0.2f, 1.24f}, c)
            .Box({0, 1.45f, 0.61f}, {1.0f, 0.55f, 0.04f}, {0.1f, 0.3f, 0.3f, 1})
            .Box({0, 0.95f, 0.61f}, {0.7f, 0.28f, 0.04f}, darkSteel);
        // Coins 0.3 apart with a radius of 0.22 overlap, so each sits 0.04 higher than the last:
        // the tops come at 2.33, 2.37 and 2.41 and never share a plane.
        for (int i = 0; i < 3; ++i) b.Cylinder({-0.3f + 0.3f * float(i), 2.26f + 0.04f * float(i), 0}, 0.22f, 0.14f, c);
        break;
    case ResourceType::Energy:  // a battery cell
        // The band and the foot are wider than the cell, 0.70 and 0.72 against 0.68, so their
        // sides stand clear of its wall.
        b.Cylinder({0, 1.06f, 0}, 0.68f, 2.08f, c)
            .Cylinder({0, 2.22f, 0}, 0.32f, 0.25f, steel)
            .Cylinder({0, 1.55f, 0}, 0.7f, 0.22f, black)
            .Cylinder({0, 0.1f, 0}, 0.72f, 0.2f, darkSteel);
        break;
    case ResourceType::YellowOre:  // golden boulders
        b.Rock({0, 0.7f, 0}, {1.9f, 1.5f, 1.8f}, Shade(c, 0.1f), 11)
            .Rock({0.7f, 0.4f, 0.6f}, {0.9f, 0.8f, 0.8f}, c, 12)
            .Rock({-0.7f, 0.35f, -0.4f}, {0.8f, 0.7f, 0.9f}, c, 13);
        break;
    case ResourceType::RedOre:  // red crystals out of dark stone
        // The side crystals lean away from the middle one: at x 0.45 a z turn of -25 tips the
        // point toward +x, and at x -0.4 a turn of 22 tips it toward -x.
        b.Rock({0, 0.35f, 0}, {2.0f, 0.8f, 1.9f}, {0.32f, 0.28f, 0.3f, 1}, 21)
            .Cone({0, 1.0f, 0}, 0.32f, 1.5f, c, Math::Identity(), 6)
            .Cone({0.45f, 0.8f, 0.2f}, 0.22f, 1.0f, c, Turn(0, 0, -25), 6)
            .Cone({-0.4f, 0.75f, -0.25f}, 0.22f, 0.9f, Shade(c, 0.15f), Turn(20, 0, 22), 6)
            .Cone({0.1f, 0.7f, -0.5f}, 0.18f, 0.8f, c, Turn(-25, 0, 0), 6);
        break;
    case ResourceType::Gear:  // a generator with its flywheel
        b.Box({0, 0.15f, 0}, {2.2f, 0.3f, 2.2f}, darkSteel)
            .Box({-0.2f, 0.89f, 0}, {1.5f, 1.2f, 1.4f}, c)
            .Cylinder({0.75f, 0.95f, 0}, 0.62f, 0.22f, steel, Turn(0, 0, 90), 20)
            .Cylinder({0.88f, 0.95f, 0}, 0.18f, 0.1f, darkSteel, Turn(0, 0, 90))
            .Cylinder({-0.5f, 1.75f, 0.3f}, 0.14f, 0.6f, darkSteel);
        // Teeth go round the wheel's x axis, one every 45 degrees. The same turn places and
        // orients a tooth: for i = 2 the offset (0, 0.66, 0) becomes (0, 0, 0.66). Each reaches
        // from 0.58 to 0.74 out, rooted inside the wheel's radius of 0.62.
        for (int i = 0; i < 8; ++i) {
            const float a = 45.0f * float(i);
            const Quaternion spin = Turn(a, 0, 0);
            b.Box(Vector3(0.75f, 0.95f, 0) + spin * Vector3(0, 0.66f, 0), {0.2f, 0.16f, 0.16f}, steel, spin);
        }
        break;
    }
}

// Takes its colour from the same resource as Node, so the remains match what stood there, and
// stays under 0.4 high.
void Wreck(MeshBuilder& b, ResourceType type) {
    const Color c = Shade(Resource(type), 0.45f);
    b.Rock({0, 0.18f, 0}, {1.6f, 0.36f, 1.4f}, c, 31)
        .Rock({0.7f, 0.12f, 0.5f}, {0.6f, 0.24f, 0.5f}, concrete, 32)
        .Rock({-0.6f, 0.12f, -0.5f}, {0.5f, 0.22f, 0.6f}, c, 33);
}

void Fence(MeshBuilder& b) {
    for (const float x : {-1.9f, 1.9f}) b.Box({x, 1.0f, 0}, {0.22f, 2.0f, 0.22f}, darkWood);
    for (const float y : {0.6f, 1.45f}) b.Box({0, y, 0}, {3.8f, 0.18f, 0.14f}, darkWood);
    // Seven planks centred from x -1.5 to 1.5 leave gaps of 0.2. Their backs at z 0.065 sink into
    // the rails, whose front is at 0.07.
    for (int i = 0; i < 7; ++i) b.Box({-1.5f + 0.5f * float(i), 0.95f, 0.095f}, {0.3f, 1.8f, 0.06f}, wood);
}

void Door(MeshBuilder& b) {
    // The slab has the same 3 x 3 x 0.4 size that BuildDoor gives the collider.
    b.Box({0, 1.5f, 0}, {3, 3, 0.4f}, darkSteel);
    // Plates stand out of the door and sink into it, never flush with its faces: faces on one
    // another flicker.
    for (const float z : {-0.21f, 0.21f}) {
        for (int i = 0; i < 3; ++i)
            b.Box({0, 0.2f + 0.3f * float(i), z}, {2.96f, 0.15f, 0.04f}, i % 2 ? black : hazard);
        b.Box({0, 1.9f, z}, {2.4f, 1.5f, 0.04f}, steel);
        // Scaling z keeps its sign, so each side gets its own handle. It starts at 0.2225 from the
        // middle, inside the steel plate that ends at 0.23.
        b.Box({1.1f, 1.2f, z * 1.25f}, {0.12f, 0.4f, 0.08f}, money);
    }
}

void Wall(MeshBuilder& b) {
    // The block's top ends inside the cap, so the cap's top alone is seen there.
    b.Box({0, 0.95f, 0}, {1, 3.9f, 1}, concrete).Box({0, 2.9f, 0}, {1.02f, 0.2f, 1.02f}, Shade(concrete, 0.2f));
}

void Obstacle(MeshBuilder& b) {
    b.Box({0, 1, 0}, {2, 2, 2}, wood);
    // Darker planks along the edges.
    // Each set a little thicker than the last, so where they cross no faces lie flush.
    for (const float x : {-0.92f, 0.92f})
        for (const float z : {-0.92f, 0.92f}) b.Box({x, 1, z}, {0.22f, 2.02f, 0.22f}, darkWood);
    // At the top the uprights end at y 2.01, the bars along x at 2.02 and those along z at 2.025,
    // so one face is uppermost wherever they cross.
    for (const float y : {0.08f, 1.92f}) {
        for (const float z : {-0.92f, 0.92f}) b.Box({0, y, z}, {2.02f, 0.2f, 0.2f}, darkWood);
        for (const float x : {-0.92f, 0.92f}) b.Box({x, y, 0}, {0.2f, 0.21f, 2.02f}, darkWood);
    }
}

// The turn is part of the mesh, so the cube looks askew even on an unrotated object.
void Piece(MeshBuilder& b) { b.Box({0, 0, 0}, {1, 1, 1}, white, Turn(20, 30, 10)); }

void Ground(MeshBuilder& b) {
    b.Checker({0, 0, 0}, {88, 88}, 22, grass, grassDark);
    // The slab's top lies at -0.02, just under the turf, and it reaches 1 unit past the turf on
    // every side.
    b.Box({0, -0.52f, 0}, {90, 1, 90}, {0.42f, 0.36f, 0.28f, 1});  // the earth under the turf, seen at its edge
}

void Tree(MeshBuilder& b) {
    b.Cylinder({0, 0.8f, 0}, 0.22f, 1.6f, darkWood)
        .Cone({0, 2.2f, 0}, 1.2f, 1.8f, leaves, Math::Identity(), 10)
        .Cone({0, 3.1f, 0}, 0.9f, 1.5f, Shade(leaves, -0.15f), Math::Identity(), 10);
}

void Ship(MeshBuilder& b) {
    // Set before any shape is added, so that the whole ship shares the tilt and the parts below
    // can be given as if it stood level.
    b.At({0, 0.6f, 0}, Turn(0, 0, 14));  // nose down in the ground
    b.Ellipsoid({0, 0.6f, 0}, {3.2f, 0.6f, 3.2f}, steel, 24)
        .Sphere({0, 1.1f, 0}, 1.2f, {0.55f, 0.85f, 0.95f, 1}, 18)
        .Cylinder({0, 0.6f, 0}, 3.0f, 0.18f, darkSteel, Math::Identity(), 24);
    for (int i = 0; i < 6; ++i) {
        const Quaternion around = Turn(0, 60.0f * float(i), 0);
        b.Sphere(around * Vector3(2.5f, 0.62f, 0), 0.16f, money, 8);
    }
}

void Station(MeshBuilder& b, const Color& accent) {
    b.Cylinder({0, 0.1f, 0}, 1.6f, 0.2f, darkSteel, Math::Identity(), 24)
        .Cylinder({0, 0.21f, 0}, 1.3f, 0.06f, accent, Math::Identity(), 24);
    for (const float x : {-1.4f, 1.4f}) b.Box({x, 1.4f, 1.3f}, {0.16f, 2.8f, 0.16f}, steel);
    // The beam's top at 2.82 closes over the posts, which end at 2.8.
    b.Box({0, 2.75f, 1.3f}, {3.0f, 0.14f, 0.14f}, accent);
}

void FinalStation(MeshBuilder& b) {
    b.Cylinder({0, 0.15f, 0}, 2.2f, 0.3f, darkSteel, Math::Identity(), 32)
        .Cylinder({0, 0.31f, 0}, 1.9f, 0.06f, hazard, Math::Identity(), 32);
    for (const float x : {-1.6f, 1.6f})
        for (const float z : {-1.6f, 1.6f}) b.Box({x, 1.65f, z}, {0.2f, 3.1f, 0.2f}, steel);
    // An open frame on the posts, not a roof, and none across the front: the camera sees the hero
    // on the pad. The beacon stands on the beam across the pad's middle, which, like the one at
    // the back, covers only what lies behind the hero.
    for (const float z : {0.0f, 1.6f}) b.Box({0, 3.25f, z}, {3.44f, 0.2f, 0.22f}, darkSteel);
    // Slightly thinner than the cross beams, 0.18 against 0.2, so the faces differ in height where
    // they meet. The ends at z 1.55 and -1.55 stop inside the back beam and the front posts.
    for (const float x : {-1.6f, 1.6f}) b.Box({x, 3.25f, 0}, {0.18f, 0.18f, 3.1f}, darkSteel);
    // The base at 3.32 sinks into the beam, whose top is at 3.35.
    b.Cone({0, 3.82f, 0}, 0.5f, 1.0f, steel, Math::Identity(), 16);
}

// Holds only what is added on completion: BuildFinalStation puts it on a child while
// FinalStation's mesh stays on the parent. The stem starts at y 3.9, inside the beacon whose tip
// is at 4.32, so moving the beacon means moving this too.
void FinalStationDone(MeshBuilder& b) {
    b.Sphere({0, 5.0f, 0}, 0.7f, money, 16).Cylinder({0, 4.3f, 0}, 0.2f, 0.8f, hazard, Math::Identity(), 12);
}

}  // namespace Looks
