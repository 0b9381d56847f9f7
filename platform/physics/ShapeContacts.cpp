// Contacts between two shapes: how far apart they are or how deep they overlap, and which way to
// push the first out of the second. Round cores (points, segments) use exact closest points while
// they are apart and the separating-axis test once the core itself is inside; polytopes use the
// separating-axis test with face normals and edge cross products, which is exact for overlap.

#include "platform/physics/CollisionMesh.h"
#include "platform/physics/Shapes.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }

struct PolyView {
    const Vector3* verts = nullptr;
    uint32_t vertCount = 0;
    const Vector3* normals = nullptr;   // face planes of a solid, for inside tests
    const float* offsets = nullptr;
    uint32_t faceCount = 0;
    const Vector3* axes = nullptr;      // face directions for the separating-axis test
    uint32_t axisCount = 0;
    const Vector3* edgeDirs = nullptr;
    uint32_t edgeDirCount = 0;
    const uint32_t* edges = nullptr;    // vertex pairs
    uint32_t edgeCount = 0;
    const uint32_t* tris = nullptr;     // boundary triangles
    const uint32_t* faceFirst = nullptr;// triangles of each face; none: a single flat triangle
    bool solid = false;
};

struct BoxTopology {
    uint32_t tris[36];
    uint32_t faceFirst[7] = {0, 2, 4, 6, 8, 10, 12};
    uint32_t edges[24];
    BoxTopology() {
        // Faces +x, -x, +y, -y, +z, -z; corner i has bit 0, 1, 2 set for +x, +y, +z.
        const uint32_t faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
        for (int f = 0; f < 6; ++f) {
            const uint32_t* q = faces[f];
            const uint32_t t[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
            for (int k = 0; k < 6; ++k) tris[6 * f + k] = t[k];
        }
        int e = 0;
        for (uint32_t v = 0; v < 8; ++v)
            for (uint32_t bit = 1; bit < 8; bit <<= 1)
                if (!(v & bit)) {
                    edges[e++] = v;
                    edges[e++] = v | bit;
                }
    }
};
const BoxTopology boxTopology;

struct BoxPoly {
    Vector3 verts[8];
    Vector3 normals[6];
    float offsets[6];
    PolyView view;
    explicit BoxPoly(const WorldShape& box) {
        for (int i = 0; i < 8; ++i)
            verts[i] = box.center + box.axes[0] * (i & 1 ? box.half.x : -box.half.x) +
                       box.axes[1] * (i & 2 ? box.half.y : -box.half.y) +
                       box.axes[2] * (i & 4 ? box.half.z : -box.half.z);
        for (int i = 0; i < 3; ++i) {
            normals[2 * i] = box.axes[i];
            normals[2 * i + 1] = -box.axes[i];
            offsets[2 * i] = Dot(box.axes[i], box.center) + box.half[i];
            offsets[2 * i + 1] = -Dot(box.axes[i], box.center) + box.half[i];
        }
        view = {verts, 8, normals, offsets, 6, box.axes, 3, box.axes, 3, boxTopology.edges, 12, boxTopology.tris,
                boxTopology.faceFirst, true};
    }
};

constexpr uint32_t TriangleEdges[6] = {0, 1, 1, 2, 2, 0};
constexpr uint32_t TriangleTris[3] = {0, 1, 2};

struct TrianglePoly {
    Vector3 verts[3];
    Vector3 normal;
    Vector3 edgeDirs[3];
    PolyView view;
    TrianglePoly(const Vector3& a, const Vector3& b, const Vector3& c) : verts{a, b, c} {
        normal = Math::Normalized(Cross(b - a, c - a));
        edgeDirs[0] = b - a;
        edgeDirs[1] = c - b;
        edgeDirs[2] = a - c;
        view = {verts, 3, nullptr, nullptr, 0, &normal, 1, edgeDirs, 3, TriangleEdges, 3, TriangleTris, nullptr, false};
    }
};

PolyView HullView(const WorldShape& s) {
    const ConvexHull& h = *s.hull;
    const uint32_t faces = uint32_t(h.faceFirst.size() - 1);
    return {s.verts, s.vertCount, s.normals, s.offsets, faces, s.normals, faces, s.edgeDirs,
            uint32_t(h.edgeDirections.size() / 2), h.edges.data(), uint32_t(h.edges.size() / 2), h.triangles.data(),
            h.faceFirst.data(), true};
}

// One convex piece of a shape: a round core with a radius, a box, or another polytope.
struct Part {
    bool round = false;
    Vector3 a{0}, b{0};
    float radius = 0;
    const PolyView* poly = nullptr;
    const WorldShape* box = nullptr;    // its corners and faces are made only where a test needs them
};

void Project(const PolyView& p, const Vector3& axis, float& lo, float& hi) {
    lo = hi = Dot(p.verts[0], axis);
    for (uint32_t i = 1; i < p.vertCount; ++i) {
        const float d = Dot(p.verts[i], axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

Vector3 Centroid(const PolyView& p) {
    Vector3 sum(0);
    for (uint32_t i = 0; i < p.vertCount; ++i) sum += p.verts[i];
    return sum / float(p.vertCount);
}

bool Inside(const PolyView& p, const Vector3& point) {
    if (!p.solid) return false;
    for (uint32_t f = 0; f < p.faceCount; ++f)
        if (Dot(p.normals[f], point) > p.offsets[f]) return false;
    return true;
}

// Squared distance from a point outside the polytope to its boundary, and the nearest point.
float PointPolySq(const Vector3& point, const PolyView& p, Vector3& nearest) {
    float best = Infinity;
    auto consider = [&](uint32_t t) {
        const Vector3 q = Shapes::ClosestOnTriangle(point, p.verts[p.tris[3 * t]], p.verts[p.tris[3 * t + 1]],
                                                    p.verts[p.tris[3 * t + 2]]);
        const float d = Dot(q - point, q - point);
        if (d < best) {
            best = d;
            nearest = q;
        }
    };
    if (!p.faceFirst) {
        consider(0);
        return best;
    }
    for (uint32_t f = 0; f < p.faceCount; ++f) {
        if (Dot(p.normals[f], point) <= p.offsets[f]) continue;  // the nearest point is on a face the point faces
        for (uint32_t t = p.faceFirst[f]; t < p.faceFirst[f + 1]; ++t) consider(t);
    }
    return best;
}

bool SegmentCrosses(const Vector3& a, const Vector3& b, const PolyView& p) {
    if (p.solid) {
        float enter = 0, leave = 1;
        const Vector3 d = b - a;
        for (uint32_t f = 0; f < p.faceCount; ++f) {
            const float start = Dot(p.normals[f], a) - p.offsets[f];
            const float speed = Dot(p.normals[f], d);
            if (std::abs(speed) < 1e-12f) {
                if (start > 0) return false;
                continue;
            }
            const float t = -start / speed;
            if (speed < 0) enter = std::max(enter, t);
            else leave = std::min(leave, t);
            if (enter > leave) return false;
        }
        return true;
    }
    // A flat triangle: the segment meets it.
    const Vector3 &v0 = p.verts[0], &v1 = p.verts[1], &v2 = p.verts[2];
    const Vector3 n = Cross(v1 - v0, v2 - v0);
    const float sa = Dot(n, a - v0), sb = Dot(n, b - v0);
    if ((sa > 0 && sb > 0) || (sa < 0 && sb < 0)) return false;
    if (sa == sb) return false;  // in the plane: left to the edge distances
    const Vector3 x = a + (b - a) * (sa / (sa - sb));
    return Dot(Cross(v1 - v0, x - v0), n) >= 0 && Dot(Cross(v2 - v1, x - v1), n) >= 0 &&
           Dot(Cross(v0 - v2, x - v2), n) >= 0;
}

// Nearest points of a segment (or point) and a polytope it does not cross.
float SegmentPolySq(const Vector3& a, const Vector3& b, const PolyView& p, Vector3& onSegment, Vector3& onPoly) {
    Vector3 q;
    float best = PointPolySq(a, p, q);
    onSegment = a;
    onPoly = q;
    if (a == b) return best;
    const float atB = PointPolySq(b, p, q);
    if (atB < best) {
        best = atB;
        onSegment = b;
        onPoly = q;
    }
    for (uint32_t e = 0; e < p.edgeCount; ++e) {
        Vector3 c1, c2;
        const float d = Shapes::SegmentSegment(a, b, p.verts[p.edges[2 * e]], p.verts[p.edges[2 * e + 1]], c1, c2);
        if (d < best) {
            best = d;
            onSegment = c1;
            onPoly = c2;
        }
    }
    return best;
}

// The separating-axis search: keeps the axis of least overlap (largest separation).
struct AxisSearch {
    float best = -Infinity;   // separation along the best axis; < 0 is overlap
    Vector3 normal{0};        // pushes the first part out of the second
    float margin = 0;
    bool separated = false;

    // firstLo..firstHi and secondLo..secondHi: the parts' extents along the unit axis;
    // sides: +1 or -1 to allow only that push direction, 0 for both.
    void Consider(const Vector3& axis, float firstLo, float firstHi, float secondLo, float secondHi, int sides) {
        const float alongPlus = firstLo - secondHi;   // the first part lies on the + side
        const float alongMinus = secondLo - firstHi;  // the first part lies on the - side
        float s = -Infinity;
        Vector3 n;
        if (sides >= 0 && alongPlus > s) {
            s = alongPlus;
            n = axis;
        }
        if (sides <= 0 && alongMinus > s) {
            s = alongMinus;
            n = -axis;
        }
        if (std::max(alongPlus, alongMinus) > margin) separated = true;
        if (s > best) {
            best = s;
            normal = n;
        }
    }
};

bool Unit(Vector3& axis) {
    const float length2 = Dot(axis, axis);
    if (length2 < 1e-12f) return false;
    axis /= std::sqrt(length2);
    return true;
}

// The side of a flat triangle that a point lies on, for pushing out to the side the shape came from.
int TriangleSide(const PolyView& p, const Vector3& point) {
    if (p.solid) return 0;
    return Dot(p.axes[0], point - p.verts[0]) >= 0 ? 1 : -1;
}

// A round core apart from a polytope by d2 (squared), at those nearest points: its contact, unless
// the core lies on the surface itself, which the separating-axis search then answers.
bool RoundApart(float d2, const Vector3& onSegment, const Vector3& onPoly, float radius, Contact& out, Vector3& core) {
    const float d = std::sqrt(d2);
    if (d <= 1e-6f) return false;
    out.normal = (onSegment - onPoly) / d;
    out.depth = radius - d;
    out.point = onPoly;
    core = onSegment;
    return true;
}

bool RoundPolyDeep(const Vector3& a, const Vector3& b, float radius, const PolyView& p, float margin, Contact& out,
                   Vector3& core);

// Round core a..b with radius against a polytope; the normal points from the polytope to the core.
bool RoundPoly(const Vector3& a, const Vector3& b, float radius, const PolyView& p, float margin, Contact& out,
               Vector3& core) {
    const bool crosses = Inside(p, a) || SegmentCrosses(a, b, p);
    if (!crosses) {
        Vector3 onSegment, onPoly;
        const float d2 = SegmentPolySq(a, b, p, onSegment, onPoly);
        if (d2 > (radius + margin) * (radius + margin)) return false;
        if (RoundApart(d2, onSegment, onPoly, radius, out, core)) return true;
    }
    return RoundPolyDeep(a, b, radius, p, margin, out, core);
}

// The same against a box, in the box's own frame, where its faces are slabs, its nearest point a
// clamp, and an edge can hold the nearest point only if the core reaches outside both faces it joins.
bool RoundBox(const Vector3& a, const Vector3& b, float radius, const WorldShape& box, float margin, Contact& out,
              Vector3& core) {
    Vector3 la, lb;
    for (int i = 0; i < 3; ++i) {
        const float c = Dot(box.center, box.axes[i]);
        la[i] = Dot(a, box.axes[i]) - c;
        lb[i] = Dot(b, box.axes[i]) - c;
        // Most boxes near a capsule are apart along one of their own axes: a cheap way out.
        const float reach = box.half[i] + radius + margin;
        if ((la[i] > reach && lb[i] > reach) || (la[i] < -reach && lb[i] < -reach)) return false;
    }
    const Vector3& h = box.half;
    float enter = 0, leave = 1;
    bool crosses = true;
    for (int i = 0; i < 3 && crosses; ++i) {
        const float d = lb[i] - la[i];
        if (std::abs(d) < 1e-12f) {
            crosses = std::abs(la[i]) <= h[i];
            continue;
        }
        const float t0 = (-h[i] - la[i]) / d, t1 = (h[i] - la[i]) / d;
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
        crosses = enter <= leave;
    }
    if (!crosses) {
        auto nearestOnBox = [&](const Vector3& p) { return glm::clamp(p, -h, h); };
        Vector3 onSegment = la, onBox = nearestOnBox(la);
        float best = Dot(la - onBox, la - onBox);
        if (la != lb) {
            const Vector3 atB = nearestOnBox(lb);
            const float dB = Dot(lb - atB, lb - atB);
            if (dB < best) {
                best = dB;
                onSegment = lb;
                onBox = atB;
            }
            bool outside[3][2];
            for (int i = 0; i < 3; ++i) {
                outside[i][1] = la[i] > h[i] || lb[i] > h[i];
                outside[i][0] = la[i] < -h[i] || lb[i] < -h[i];
            }
            constexpr int across[3][2] = {{1, 2}, {2, 0}, {0, 1}};
            for (int k = 0; k < 3; ++k) {   // the four edges along axis k
                const int i = across[k][0], j = across[k][1];
                if (!(outside[i][0] || outside[i][1]) || !(outside[j][0] || outside[j][1])) continue;
                for (int side = 0; side < 4; ++side) {
                    const int si = side & 1, sj = side >> 1;
                    if (!outside[i][si] || !outside[j][sj]) continue;
                    Vector3 from, to;
                    from[i] = to[i] = si ? h[i] : -h[i];
                    from[j] = to[j] = sj ? h[j] : -h[j];
                    from[k] = -h[k];
                    to[k] = h[k];
                    Vector3 c1, c2;
                    const float d = Shapes::SegmentSegment(la, lb, from, to, c1, c2);
                    if (d < best) {
                        best = d;
                        onSegment = c1;
                        onBox = c2;
                    }
                }
            }
        }
        if (best > (radius + margin) * (radius + margin)) return false;
        auto toWorld = [&](const Vector3& l) {
            return box.center + box.axes[0] * l.x + box.axes[1] * l.y + box.axes[2] * l.z;
        };
        if (RoundApart(best, toWorld(onSegment), toWorld(onBox), radius, out, core)) return true;
    }
    const BoxPoly poly(box);
    return RoundPolyDeep(a, b, radius, poly.view, margin, out, core);
}

// A core that crosses the polytope or lies on it: the axis of least overlap.
bool RoundPolyDeep(const Vector3& a, const Vector3& b, float radius, const PolyView& p, float margin, Contact& out,
                   Vector3& core) {
    const Vector3 mid = (a + b) * 0.5f;
    const int side = TriangleSide(p, mid);
    AxisSearch search;
    search.margin = margin;  // the extents below already carry the radius
    auto consider = [&](Vector3 axis, int sides) {
        if (!Unit(axis)) return;
        float lo, hi;
        Project(p, axis, lo, hi);
        const float sa = Dot(a, axis), sb = Dot(b, axis);
        search.Consider(axis, std::min(sa, sb) - radius, std::max(sa, sb) + radius, lo, hi, sides);
    };
    for (uint32_t i = 0; i < p.axisCount; ++i) consider(p.axes[i], side);
    if (a != b)
        for (uint32_t i = 0; i < p.edgeDirCount; ++i) consider(Cross(b - a, p.edgeDirs[i]), 0);
    if (search.best == -Infinity) return false;
    out.normal = search.normal;
    out.depth = -search.best;
    float lo, hi;
    Project(p, out.normal, lo, hi);
    out.point = mid - out.normal * (Dot(out.normal, mid) - hi);
    core = mid;
    return out.depth >= -margin;
}

bool PolyPoly(const PolyView& first, const PolyView& second, float margin, Contact& out) {
    AxisSearch search;
    search.margin = margin;
    const int firstSide = TriangleSide(second, Centroid(first));
    const int secondSide = -TriangleSide(first, Centroid(second));
    auto consider = [&](Vector3 axis, int sides) {
        if (!Unit(axis)) return;
        float aLo, aHi, bLo, bHi;
        Project(first, axis, aLo, aHi);
        Project(second, axis, bLo, bHi);
        search.Consider(axis, aLo, aHi, bLo, bHi, sides);
    };
    for (uint32_t i = 0; i < first.axisCount && !search.separated; ++i)
        consider(first.axes[i], first.solid ? 0 : secondSide);
    for (uint32_t i = 0; i < second.axisCount && !search.separated; ++i)
        consider(second.axes[i], second.solid ? 0 : firstSide);
    for (uint32_t i = 0; i < first.edgeDirCount && !search.separated; ++i)
        for (uint32_t j = 0; j < second.edgeDirCount && !search.separated; ++j)
            consider(Cross(first.edgeDirs[i], second.edgeDirs[j]), 0);
    if (search.separated || search.best == -Infinity) return false;
    out.normal = search.normal;
    out.depth = -search.best;
    // The first part's deepest corner, carried onto the second part's surface.
    Vector3 deepest = first.verts[0];
    for (uint32_t i = 1; i < first.vertCount; ++i)
        if (Dot(first.verts[i], out.normal) < Dot(deepest, out.normal)) deepest = first.verts[i];
    float lo, hi;
    Project(second, out.normal, lo, hi);
    out.point = deepest + out.normal * (hi - Dot(out.normal, deepest));
    return true;
}

// A box part as a polytope, made only when a test needs its corners and faces.
struct PolyOf {
    std::optional<BoxPoly> box;
    const PolyView* view;
    explicit PolyOf(const Part& part) : view(part.poly) {
        if (part.box) view = &box.emplace(*part.box).view;
    }
};

bool TouchParts(const Part& first, const Part& second, float margin, Contact& out) {
    if (first.round && second.round) {
        Vector3 c1, c2;
        const float d2 = Shapes::SegmentSegment(first.a, first.b, second.a, second.b, c1, c2);
        const float reach = first.radius + second.radius;
        if (d2 > (reach + margin) * (reach + margin)) return false;
        const float d = std::sqrt(d2);
        out.normal = d > 1e-6f ? (c1 - c2) / d : Vector3(0, 1, 0);
        out.depth = reach - d;
        out.point = c2 + out.normal * second.radius;
        return true;
    }
    Vector3 core;
    auto roundAgainst = [&](const Part& round, const Part& solid) {
        return solid.box ? RoundBox(round.a, round.b, round.radius, *solid.box, margin, out, core)
                         : RoundPoly(round.a, round.b, round.radius, *solid.poly, margin, out, core);
    };
    if (first.round) return roundAgainst(first, second);
    if (second.round) {
        if (!roundAgainst(second, first)) return false;
        out.normal = -out.normal;
        out.point = core + out.normal * second.radius;
        return true;
    }
    return PolyPoly(*PolyOf(first).view, *PolyOf(second).view, margin, out);
}

bool Overlap(const Bounds& a, const Bounds& b, float margin) {
    return a.min.x <= b.max.x + margin && b.min.x <= a.max.x + margin && a.min.y <= b.max.y + margin &&
           b.min.y <= a.max.y + margin && a.min.z <= b.max.z + margin && b.min.z <= a.max.z + margin;
}

// Calls use(part) with the shape as one part, or with each triangle near `near` for a mesh.
template <class Use>
bool ForEachPart(const WorldShape& s, const Bounds& near, float margin, Use&& use) {
    switch (s.kind) {
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: return use(Part{true, s.a, s.b, s.radius, nullptr});
    case ShapeKind::Box: return use(Part{false, {}, {}, 0, nullptr, &s});
    case ShapeKind::Convex: {
        const PolyView view = HullView(s);
        return use(Part{false, {}, {}, 0, &view});
    }
    case ShapeKind::Mesh: {
        bool any = false;
        for (uint32_t i = 0; i < s.triCount; ++i) {
            const Vector3& a = s.verts[s.tris[3 * i]];
            const Vector3& b = s.verts[s.tris[3 * i + 1]];
            const Vector3& c = s.verts[s.tris[3 * i + 2]];
            const Bounds box{glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))};
            if (!Overlap(box, near, margin)) continue;
            const TrianglePoly tri(a, b, c);
            if (Dot(tri.normal, tri.normal) == 0) continue;  // degenerate
            if (use(Part{false, {}, {}, 0, &tri.view})) any = true;
        }
        return any;
    }
    }
    return false;
}

}  // namespace

namespace Shapes {

bool Touch(const WorldShape& first, const WorldShape& second, float margin, Contact& contact) {
    if (first.empty || second.empty) return false;
    if (first.kind == ShapeKind::Mesh && second.kind == ShapeKind::Mesh) return false;
    const Bounds firstBox = BoundsOf(first), secondBox = BoundsOf(second);
    if (!Overlap(firstBox, secondBox, margin)) return false;
    // Of several triangles, the deepest decides.
    bool found = false;
    return ForEachPart(first, secondBox, margin, [&](const Part& a) {
        return ForEachPart(second, firstBox, margin, [&](const Part& b) {
            Contact c;
            if (!TouchParts(a, b, margin, c)) return false;
            if (!found || c.depth > contact.depth) contact = c;
            found = true;
            return true;
        });
    });
}

}  // namespace Shapes
