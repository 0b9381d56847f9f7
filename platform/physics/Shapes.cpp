/*
 * Casts rays and swept spheres against one placed shape (sphere, capsule, box, convex hull or
 * triangle mesh), tests spheres for overlap and works out bounds. Cast first turns away a start
 * that already touches the shape, then picks a routine by kind and radius: a ray against a grown
 * sphere or capsule, a clipped ray for a box or hull at radius zero, or tests triangle by
 * triangle. Directions must have unit length, because ray parameters are used directly as
 * distances. No state is kept between calls, and a hit is written only when the cast returns true.
 */
#include "platform/physics/Shapes.h"

#include "platform/physics/CollisionMesh.h"

#include <cmath>
#include <limits>

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }

// A first guess along the ray that keeps the quadratic of a far start well conditioned:
// the ray is advanced to just before the shape's bounding sphere.
float Approach(const Vector3& origin, const Vector3& direction, const Vector3& center, float extent) {
    // The result is zero when the origin is already near the sphere or the sphere lies behind it,
    // so a ray is never moved backwards.
    return std::max(0.0f, Dot(center - origin, direction) - extent - 1e-3f);
}

bool RaySphere(const Vector3& origin, const Vector3& direction, float maxDistance, const Vector3& center, float radius,
               ShapeHit& hit) {
    const float skip = Approach(origin, direction, center, radius);
    if (skip > maxDistance) return false;
    const Vector3 m = origin + direction * skip - center;
    const float b = Dot(m, direction);
    const float c = Dot(m, m) - radius * radius;
    if (c < 0 && skip == 0) return false;  // starts inside
    // Outside the sphere and moving away from its centre: both roots lie behind the start.
    if (c > 0 && b > 0) return false;
    const float disc = b * b - c;
    if (disc < 0) return false;
    // The clamp absorbs rounding when the advanced start already lies on the surface, so the
    // distance never falls below skip.
    const float t = skip + std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxDistance) return false;
    hit.distance = t;
    hit.point = origin + direction * t;
    hit.normal = Math::Normalized(hit.point - center);
    return true;
}

// The box is not hit from inside or from its surface (Cast checks that first).
bool RayBox(const WorldShape& box, const Vector3& origin, const Vector3& direction, float maxDistance, ShapeHit& hit) {
    // Clips the ray against the three pairs of parallel faces in the box's own axes. The ray is
    // inside the box between the latest entry and the earliest exit, and the axis of the latest
    // entry gives the normal.
    const Vector3 rel = origin - box.center;
    // Starting leave at maxDistance lets the loop reject a box that is entered too far away.
    float enter = -Infinity, leave = maxDistance;
    int axis = -1;
    float sign = 1;
    for (int i = 0; i < 3; ++i) {
        const float o = Dot(rel, box.axes[i]);
        const float d = Dot(direction, box.axes[i]);
        const float h = box.half[i];
        // A ray parallel to this pair of faces can't cross them, so it misses if it runs outside
        // them and is otherwise unconstrained. This also avoids dividing by zero.
        if (std::abs(d) < 1e-12f) {
            if (std::abs(o) > h) return false;
            continue;
        }
        const float inv = 1.0f / d;
        // With half 1, o = -5 and d = 1, the slab is entered at 4 and left at 6. For d = -1 the
        // two values come out in reverse order, hence the swap.
        float t1 = (-h - o) * inv, t2 = (h - o) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            axis = i;
            // A ray travelling along +axis enters through the negative face, so the outward normal
            // has the opposite sign to d.
            sign = d > 0 ? -1.0f : 1.0f;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    if (axis < 0 || enter < 0 || enter > maxDistance) return false;
    hit.distance = enter;
    hit.point = origin + direction * enter;
    hit.normal = box.axes[axis] * sign;
    return true;
}

// The same clipping as RayBox, with one plane per face. A face the ray moves against (negative
// speed) can only delay the entry, and a face it moves along with can only bring the exit forward.
bool RayConvex(const WorldShape& hull, const Vector3& origin, const Vector3& direction, float maxDistance,
               ShapeHit& hit) {
    // faceFirst has one entry more than there are faces, because each face's triangles end where
    // the next face's begin.
    const uint32_t faces = uint32_t(hull.hull->faceFirst.size() - 1);
    float enter = -Infinity, leave = maxDistance;
    int face = -1;
    for (uint32_t f = 0; f < faces; ++f) {
        const float distance = Dot(hull.normals[f], origin) - hull.offsets[f];
        const float speed = Dot(hull.normals[f], direction);
        if (std::abs(speed) < 1e-12f) {
            if (distance > 0) return false;
            continue;
        }
        const float t = -distance / speed;
        if (speed < 0) {
            if (t > enter) {
                enter = t;
                face = int(f);
            }
        } else {
            leave = std::min(leave, t);
        }
        if (enter > leave) return false;
    }
    if (face < 0 || enter < 0 || enter > maxDistance) return false;  // a start inside meets no entering face ahead
    hit.distance = enter;
    hit.point = origin + direction * enter;
    hit.normal = hull.normals[face];
    return true;
}

// Solves for the barycentric coordinates u and v and the distance t together, leaving as soon as
// one is out of range. Both sides of the triangle can be hit, and the normal is turned to face the
// ray.
bool RayTriangle(const Vector3& origin, const Vector3& direction, float maxDistance, float slack, const Vector3& a,
                 const Vector3& b, const Vector3& c, ShapeHit& hit) {
    const Vector3 e1 = b - a, e2 = c - a;
    const Vector3 p = Cross(direction, e2);
    const float det = Dot(e1, p);
    // det is near zero when the ray runs parallel to the plane or the triangle has no area; the
    // division below needs neither to be the case.
    if (std::abs(det) < 1e-14f) return false;
    const float inv = 1.0f / det;
    const Vector3 s = origin - a;
    const float u = Dot(s, p) * inv;
    if (u < 0 || u > 1) return false;
    const Vector3 q = Cross(s, e1);
    const float v = Dot(direction, q) * inv;
    if (v < 0 || u + v > 1) return false;
    const float t = Dot(e2, q) * inv;
    if (t < 0 || t > maxDistance) return false;
    Vector3 n = Math::Normalized(Cross(e1, e2));
    // t times the cosine to the normal is the start's perpendicular height above the plane. At t =
    // 5 and a cosine of 0.2 the height is 1, so a shallow ray is judged by height and not by how
    // far it travels.
    if (t * std::abs(Dot(n, direction)) <= slack) return false;  // starts on this triangle
    if (Dot(n, direction) > 0) n = -n;
    hit.distance = t;
    hit.point = origin + direction * t;
    hit.normal = n;
    return true;
}

// Tests that p is on the inner side of each edge. Only signs matter, so n may have any length, but
// it must follow the winding a, b, c.
bool InTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& n) {
    return Dot(Cross(b - a, p - a), n) >= 0 && Dot(Cross(c - b, p - b), n) >= 0 && Dot(Cross(a - c, p - c), n) >= 0;
}

// A sphere that does not overlap the triangle at the start, swept along the ray.
bool SweepTriangle(const Vector3& origin, const Vector3& direction, float maxDistance, float radius, const Vector3& a,
                   const Vector3& b, const Vector3& c, ShapeHit& hit) {
    const Vector3 n = Cross(b - a, c - a);
    const float length = Math::Magnitude(n);
    if (length > 1e-12f) {
        const Vector3 unit = n / length;
        // The signed height of the centre selects the side to work from, so the triangle's winding
        // does not affect the result.
        const float start = Dot(unit, origin - a);
        const Vector3 facing = start >= 0 ? unit : -unit;
        const float gap = std::abs(start) - radius;
        const float speed = Dot(facing, direction);
        // A negative gap means the sphere already straddles the plane beside the triangle, so its
        // first touch can only be on an edge or corner.
        if (gap >= 0 && speed < 0) {
            // A centre 5 above the plane with radius 1 and speed -0.5 has a gap of 4 and touches
            // the plane at t = 8.
            const float t = gap / -speed;
            if (t > maxDistance) return false;  // the plane is reached first: no edge comes sooner
            const Vector3 p = origin + direction * t - facing * radius;
            // Pass n here and not facing: facing may be flipped, which would reverse every edge
            // test.
            if (InTriangle(p, a, b, c, n)) {
                hit.distance = t;
                hit.point = p;
                hit.normal = facing;
                return true;
            }
        }
    }
    // Otherwise the first touch is on an edge or a corner: the edges as capsules of the radius.
    bool found = false;
    const Vector3* corners[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        ShapeHit h;
        const Vector3& p = *corners[i];
        const Vector3& q = *corners[(i + 1) % 3];
        // Passing the best distance so far as the limit means a later edge can replace the hit
        // only if it is no farther away.
        if (Shapes::RayCapsule(origin, direction, found ? hit.distance : maxDistance, p, q, radius, h)) {
            hit = h;
            // h.point is the position of the sphere's centre at the touch, one radius away from
            // the edge. The normal from RayCapsule already points from the edge to that centre and
            // stays as it is.
            const Vector3 core = Shapes::ClosestOnSegment(h.point, p, q);
            hit.point = core;  // the touch is on the edge itself
            found = true;
        }
    }
    return found;
}

// Box corners and faces as triangles, for sweeps of a sphere.
struct BoxCorners {
    Vector3 v[8];
    explicit BoxCorners(const WorldShape& box) {
        for (int i = 0; i < 8; ++i)
            v[i] = box.center + box.axes[0] * (i & 1 ? box.half.x : -box.half.x) +
                   box.axes[1] * (i & 2 ? box.half.y : -box.half.y) + box.axes[2] * (i & 4 ? box.half.z : -box.half.z);
    }
};

// Indices into BoxCorners::v, three per triangle, which makes the 12 triangles Cast passes on.
// Changing the corner numbering means changing this table too.
constexpr uint32_t BoxTriangles[36] = {1, 3, 7, 1, 7, 5, 0, 4, 6, 0, 6, 2, 2, 6, 7, 2, 7, 3,
                                       0, 1, 5, 0, 5, 4, 4, 5, 7, 4, 7, 6, 0, 2, 3, 0, 3, 1};

// Keeps the nearest hit by shrinking the limit after each success. The caller must have ruled out
// a starting overlap, as SweepTriangle expects.
bool SweepTriangles(const Vector3* verts, const uint32_t* tris, uint32_t triCount, const Vector3& origin,
                    const Vector3& direction, float maxDistance, float radius, ShapeHit& hit) {
    bool found = false;
    for (uint32_t i = 0; i < triCount; ++i) {
        ShapeHit h;
        if (SweepTriangle(origin, direction, found ? hit.distance : maxDistance, radius, verts[tris[3 * i]],
                          verts[tris[3 * i + 1]], verts[tris[3 * i + 2]], h)) {
            hit = h;
            found = true;
        }
    }
    return found;
}

bool SphereTouchesTriangle(const Vector3& center, float radius, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 n = Cross(b - a, c - a);
    const float s = Dot(n, center - a);
    const float r2 = radius * radius;
    // A cheap plane test before the closest point is needed. s is the height times the length of
    // n, so both sides carry that squared length and no root is taken. With |n| = 4, height 3 and
    // radius 2, 144 > 64 rejects the triangle.
    if (s * s > r2 * Dot(n, n)) return false;
    const Vector3 d = Shapes::ClosestOnTriangle(center, a, b, c) - center;
    return Dot(d, d) <= r2;
}

bool SphereOverlapsConvex(const WorldShape& hull, const Vector3& center, float radius) {
    const ConvexHull& topology = *hull.hull;
    const uint32_t faces = uint32_t(topology.faceFirst.size() - 1);
    bool inside = true;
    for (uint32_t f = 0; f < faces; ++f) {
        const float s = Dot(hull.normals[f], center) - hull.offsets[f];
        // The hull lies behind each of its planes, so one plane farther away than the radius
        // settles it. This needs unit normals, since s is compared with a length.
        if (s > radius) return false;
        if (s > 0) inside = false;
    }
    if (inside) return true;
    // Outside: the nearest point lies on a face whose plane the centre is in front of.
    const float r2 = radius * radius;
    for (uint32_t f = 0; f < faces; ++f) {
        // Faces that look away from the centre can't hold the nearest point, so their triangles
        // are skipped.
        if (Dot(hull.normals[f], center) - hull.offsets[f] <= 0) continue;
        for (uint32_t t = topology.faceFirst[f]; t < topology.faceFirst[f + 1]; ++t) {
            const uint32_t* tri = &topology.triangles[3 * t];
            const Vector3 d = Shapes::ClosestOnTriangle(center, hull.verts[tri[0]], hull.verts[tri[1]],
                                                        hull.verts[tri[2]]) - center;
            if (Dot(d, d) <= r2) return true;
        }
    }
    return false;
}

bool SphereOverlaps(const WorldShape& shape, const Vector3& center, float radius) {
    if (shape.empty) return false;
    switch (shape.kind) {
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: {
        // A sphere shares the capsule's path, which needs its a and b both to hold the centre;
        // ClosestOnSegment then returns a.
        const float r = shape.radius + radius;
        const Vector3 d = Shapes::ClosestOnSegment(center, shape.a, shape.b) - center;
        return Dot(d, d) <= r * r;
    }
    case ShapeKind::Box: {
        const Vector3 rel = center - shape.center;
        // Only axes on which the centre is outside the box add to the squared distance. Excesses
        // of 3 and 4 on two axes give 25, which just touches a sphere of radius 5.
        float d2 = 0;
        for (int i = 0; i < 3; ++i) {
            const float o = std::abs(Dot(rel, shape.axes[i])) - shape.half[i];
            if (o > 0) d2 += o * o;
        }
        return d2 <= radius * radius;
    }
    case ShapeKind::Convex: return SphereOverlapsConvex(shape, center, radius);
    // A mesh is treated as a surface without volume: a sphere enclosed by it but touching no
    // triangle does not overlap.
    case ShapeKind::Mesh:
        for (uint32_t i = 0; i < shape.triCount; ++i)
            if (SphereTouchesTriangle(center, radius, shape.verts[shape.tris[3 * i]], shape.verts[shape.tris[3 * i + 1]],
                                      shape.verts[shape.tris[3 * i + 2]]))
                return true;
        return false;
    }
    return false;
}

// Float rounding of a placement (a capsule's lowest point worked out from its object's position)
// puts a start that lies on a surface a few units in the last place to either side of it; a start
// this close counts as on it.
float StartSlack(const Vector3& origin) {
    // The slack grows with the largest coordinate, as float spacing does, and the added 1 keeps it
    // from vanishing near the world origin. At a largest coordinate of 999 it is 0.001.
    const Vector3 a = glm::abs(origin);
    return 1e-6f * (1 + std::max(a.x, std::max(a.y, a.z)));
}

// A cast that starts on or in a shape (the sphere of `radius` touching it) does not meet it.
bool StartsOn(const WorldShape& shape, const Vector3& origin, float radius, float slack) {
    // A swept sphere is tested with its radius widened by the slack. A plain ray against a box or
    // hull instead moves each face out by the slack, which needs no closest point.
    if (radius > 0) return SphereOverlaps(shape, origin, radius + slack);
    switch (shape.kind) {
    case ShapeKind::Box: {
        const Vector3 d = origin - shape.center;
        for (int i = 0; i < 3; ++i)
            if (std::abs(Dot(d, shape.axes[i])) > shape.half[i] + slack) return false;
        return true;
    }
    case ShapeKind::Convex: {
        const uint32_t faces = uint32_t(shape.hull->faceFirst.size() - 1);
        for (uint32_t f = 0; f < faces; ++f)
            if (Dot(shape.normals[f], origin) - shape.offsets[f] > slack) return false;
        return true;
    }
    default: return SphereOverlaps(shape, origin, slack);
    }
}

}  // namespace

namespace Shapes {

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float length2 = Dot(ab, ab);
    // Both ends coincide, so any fraction would give the same point; returning early avoids
    // dividing zero by zero.
    if (length2 <= 0) return a;
    return a + ab * Math::Clamp01(Dot(p - a, ab) / length2);
}

// Finds which region of the triangle p projects into, trying corners and edges before the
// interior. d1 to d6 are projections of p on the two sides from a, taken relative to each corner,
// and va, vb and vc are the unscaled barycentric weights.
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // A weight vc that is not positive puts p on the outer side of ab. With d1 = 1 and d3 = -3 the
    // nearest point is 1 / 4 of the way from a to b.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // p projects inside, so dividing by the sum turns the weights into fractions that add up to 1.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Returns the squared distance between the segments and stores the nearest points in c1 and c2.
// For (0,0,0)-(4,0,0) and (6,1,0)-(6,5,0), s is clamped to 1 and t from -0.25 to 0, so the points
// are (4,0,0) and (6,1,0) and the result is 5.
float SegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                     Vector3& c2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    constexpr float tiny = 1e-12f;
    float s = 0, t = 0;
    if (a <= tiny && e <= tiny) {
        s = t = 0;
    } else if (a <= tiny) {
        t = Math::Clamp01(f / e);
    } else {
        const float c = Dot(d1, r);
        if (e <= tiny) {
            s = Math::Clamp01(-c / a);
        } else {
            const float b = Dot(d1, d2);
            const float denom = a * e - b * b;
            // denom is a * e times the squared sine of the angle between the segments, so the
            // threshold does not depend on their lengths. Nearly parallel segments have no unique
            // nearest pair, and s = 0 serves as the starting choice.
            s = denom > tiny * a * e ? Math::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the point on the second segment, so s must be worked out again for
            // that end.
            if (t < 0) {
                t = 0;
                s = Math::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Math::Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    const Vector3 d = c1 - c2;
    return Dot(d, d);
}

// Takes the nearest hit among the cylinder side and the two end spheres. A start strictly inside
// is refused, while one exactly on the surface goes on to the tests.
bool RayCapsule(const Vector3& origin, const Vector3& direction, float maxDistance, const Vector3& a, const Vector3& b,
                float radius, ShapeHit& hit) {
    {
        const Vector3 d = ClosestOnSegment(origin, a, b) - origin;
        if (Dot(d, d) < radius * radius) return false;  // starts inside
    }
    const Vector3 mid = (a + b) * 0.5f;
    // The bounding sphere is centred on the middle of the axis and reaches half its length plus
    // the radius.
    const float skip = Approach(origin, direction, mid, radius + Math::Magnitude(b - a) * 0.5f);
    if (skip > maxDistance) return false;
    const Vector3 o = origin + direction * skip;
    bool found = false;
    // From here on distances are measured from the advanced point o, so the limit shrinks by skip
    // and skip is added back at the end.
    float best = maxDistance - skip;
    const Vector3 ba = b - a, oa = o - a;
    const float baba = Dot(ba, ba);
    if (baba > 1e-12f) {
        const float bard = Dot(ba, direction), baoa = Dot(ba, oa);
        const float k2 = baba - bard * bard;
        // k2 approaches zero when the ray runs along the axis. It can then meet the capsule first
        // only at an end, so the side is left out and the division by k2 avoided.
        if (k2 > 1e-9f * baba) {
            const float k1 = baba * Dot(oa, direction) - baoa * bard;
            const float k0 = baba * Dot(oa, oa) - baoa * baoa - radius * radius * baba;
            const float h = k1 * k1 - k2 * k0;
            if (h >= 0) {
                const float t = (-k1 - std::sqrt(h)) / k2;
                const float y = baoa + t * bard;
                // y is the position along the axis scaled by baba, so 0 to baba covers the
                // cylinder between the ends. With an axis of length 2, baba is 4 and a hit at
                // mid-height has y = 2. Hits beyond either end belong to the end spheres.
                if (y > 0 && y < baba && t >= 0 && t <= best) {
                    best = t;
                    found = true;
                    hit.point = o + direction * t;
                    hit.normal = Math::Normalized(hit.point - (a + ba * (y / baba)));
                }
            }
        }
    }
    ShapeHit cap;
    for (const Vector3* end : {&a, &b})
        if (RaySphere(o, direction, best, *end, radius, cap) && cap.distance <= best) {
            best = cap.distance;
            found = true;
            hit.point = cap.point;
            hit.normal = cap.normal;
        }
    if (!found) return false;
    hit.distance = skip + best;
    return true;
}

Bounds BoundsOf(const WorldShape& shape) {
    switch (shape.kind) {
    case ShapeKind::Sphere:
    case ShapeKind::Capsule:
        return {glm::min(shape.a, shape.b) - Vector3(shape.radius), glm::max(shape.a, shape.b) + Vector3(shape.radius)};
    case ShapeKind::Box: {
        // Adding the absolute axes scaled by their half sizes gives the reach along each world
        // axis. A box of half size 1 turned 45 degrees about z reaches about 1.414 in x and y.
        const Vector3 extent = glm::abs(shape.axes[0]) * shape.half.x + glm::abs(shape.axes[1]) * shape.half.y +
                               glm::abs(shape.axes[2]) * shape.half.z;
        return {shape.center - extent, shape.center + extent};
    }
    case ShapeKind::Convex:
    case ShapeKind::Mesh: {
        // Without vertices there is nothing to start the minimum and maximum from, so the bounds
        // shrink to the centre point.
        if (shape.vertCount == 0) return {shape.center, shape.center};
        Bounds box{shape.verts[0], shape.verts[0]};
        for (uint32_t i = 1; i < shape.vertCount; ++i) {
            box.min = glm::min(box.min, shape.verts[i]);
            box.max = glm::max(box.max, shape.verts[i]);
        }
        return box;
    }
    }
    return {};
}

bool OverlapsSphere(const WorldShape& shape, const Vector3& center, float radius) {
    return SphereOverlaps(shape, center, radius);
}

// On success distance is how far the origin or sphere centre travels, and point lies on the shape
// itself, not at the sphere's centre. A radius of zero makes it a plain ray.
bool Cast(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance, float radius,
          ShapeHit& hit) {
    if (shape.empty) return false;
    const float slack = StartSlack(origin);
    // A mesh is left out here because its start is checked for each triangle below: a cast resting
    // on one triangle must still be able to hit another.
    if (shape.kind != ShapeKind::Mesh && StartsOn(shape, origin, radius, slack)) return false;
    switch (shape.kind) {
    case ShapeKind::Sphere:
        if (!RaySphere(origin, direction, maxDistance, shape.center, shape.radius + radius, hit)) return false;
        // The ray met the sphere grown by the cast radius, so the point is drawn back to the real
        // surface. For a shape of radius 2 and a cast of 0.5, the hit at 2.5 from the centre moves
        // in to 2.
        hit.point -= hit.normal * radius;
        return true;
    case ShapeKind::Capsule:
        if (!RayCapsule(origin, direction, maxDistance, shape.a, shape.b, shape.radius + radius, hit)) return false;
        hit.point -= hit.normal * radius;
        return true;
    case ShapeKind::Box: {
        if (radius <= 0) return RayBox(shape, origin, direction, maxDistance, hit);
        // Pushing the faces out by the radius would leave square corners where a swept sphere
        // needs rounded ones, so the box is swept as triangles, whose edges act as capsules.
        const BoxCorners corners(shape);
        return SweepTriangles(corners.v, BoxTriangles, 12, origin, direction, maxDistance, radius, hit);
    }
    case ShapeKind::Convex:
        if (radius <= 0) return RayConvex(shape, origin, direction, maxDistance, hit);
        return SweepTriangles(shape.verts, shape.hull->triangles.data(), uint32_t(shape.hull->triangles.size() / 3),
                              origin, direction, maxDistance, radius, hit);
    case ShapeKind::Mesh: {
        bool found = false;
        for (uint32_t i = 0; i < shape.triCount; ++i) {
            const Vector3& a = shape.verts[shape.tris[3 * i]];
            const Vector3& b = shape.verts[shape.tris[3 * i + 1]];
            const Vector3& c = shape.verts[shape.tris[3 * i + 2]];
            ShapeHit h;
            const float limit = found ? hit.distance : maxDistance;
            const bool touched = radius <= 0 ? RayTriangle(origin, direction, limit, slack, a, b, c, h)
                                             : !SphereTouchesTriangle(origin, radius + slack, a, b, c) &&
                                                   SweepTriangle(origin, direction, limit, radius, a, b, c, h);
            if (touched) {
                hit = h;
                found = true;
            }
        }
        return found;
    }
    }
    return false;
}

}  // namespace Shapes
