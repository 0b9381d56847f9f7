#include "platform/physics/Shapes.h"

#include <gtest/gtest.h>

#include <random>

namespace {

WorldShape MakeBox(const Vector3& center, const Quaternion& rotation, const Vector3& half) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    for (int i = 0; i < 3; ++i) s.axes[i] = rotation * Vector3(i == 0, i == 1, i == 2);
    s.half = half;
    return s;
}

WorldShape MakeCapsule(const Vector3& a, const Vector3& b, float radius) {
    WorldShape s;
    s.kind = a == b ? ShapeKind::Sphere : ShapeKind::Capsule;
    s.center = (a + b) * 0.5f;
    s.a = a;
    s.b = b;
    s.radius = radius;
    return s;
}

float PointBoxDistance(const WorldShape& box, const Vector3& p) {
    float d2 = 0;
    for (int i = 0; i < 3; ++i) {
        const float o = std::abs(glm::dot(p - box.center, box.axes[i])) - box.half[i];
        if (o > 0) d2 += o * o;
    }
    return std::sqrt(d2);
}

// The distance from a point to a convex set is convex along a line: a ternary search finds the
// nearest point of the segment without knowing anything of edges or faces.
float SegmentBoxDistance(const WorldShape& box, const Vector3& a, const Vector3& b) {
    float lo = 0, hi = 1;
    for (int i = 0; i < 100; ++i) {
        const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (PointBoxDistance(box, a + (b - a) * m1) < PointBoxDistance(box, a + (b - a) * m2)) hi = m2;
        else lo = m1;
    }
    return PointBoxDistance(box, a + (b - a) * lo);
}

}  // namespace

TEST(ContactTest, CapsuleToBoxGapMatchesAnIndependentSearch) {
    std::mt19937 rng(5);
    auto u = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    int apart = 0;
    for (int n = 0; n < 400; ++n) {
        const WorldShape box = MakeBox({0, 0, 0}, Math::Euler(u(0, 360), u(0, 360), u(0, 360)),
                                       {u(0.2f, 1.5f), u(0.2f, 1.5f), u(0.2f, 1.5f)});
        const Vector3 a{u(-3, 3), u(-3, 3), u(-3, 3)};
        const Vector3 b = n % 4 == 0 ? a : a + Vector3(u(-2, 2), u(-2, 2), u(-2, 2));  // some are spheres
        const float radius = 0.3f;
        const float gap = SegmentBoxDistance(box, a, b) - radius;
        if (gap < 0.01f) continue;  // overlapping: depth comes from separating axes, checked elsewhere
        ++apart;
        Contact c;
        ASSERT_TRUE(Shapes::Touch(MakeCapsule(a, b, radius), box, 100, c)) << n;
        EXPECT_NEAR(-c.depth, gap, 2e-4f) << "case " << n;
        EXPECT_FALSE(Shapes::Touch(MakeCapsule(a, b, radius), box, gap - 1e-3f, c)) << "case " << n;
        EXPECT_TRUE(Shapes::Touch(MakeCapsule(a, b, radius), box, gap + 1e-3f, c)) << "case " << n;
        // The normal leads from the box to the capsule: moving the capsule along it opens the gap.
        const float further = SegmentBoxDistance(box, a + c.normal * 0.1f, b + c.normal * 0.1f) - radius;
        EXPECT_NEAR(further, gap + 0.1f, 1e-3f) << "case " << n;
    }
    EXPECT_GT(apart, 200);
}

TEST(ContactTest, OverlapDepthPushesOutOfBoxesByTheShortestWay) {
    const WorldShape box = MakeBox({0, 0, 0}, Math::Identity(), {2, 1, 3});
    struct Case {
        Vector3 a, b;
        Vector3 normal;
        float depth;
    } cases[] = {
        {{0, 0.8f, 0}, {0, 0.8f, 0}, {0, 1, 0}, 0.5f},            // sphere centre inside, near the top
        {{1.9f, -2, 0}, {1.9f, 2, 0}, {1, 0, 0}, 0.4f},           // upright capsule through the box, near +x
        {{-3, 0, -2.9f}, {3, 0, -2.9f}, {0, 0, -1}, 0.4f},        // lying along x, near -z
        {{0, 1.2f, 0}, {0, 1.2f, 0}, {0, 1, 0}, 0.1f},            // sphere above the top, core outside
    };
    for (const Case& k : cases) {
        Contact c;
        ASSERT_TRUE(Shapes::Touch(MakeCapsule(k.a, k.b, 0.3f), box, 0, c));
        EXPECT_NEAR(glm::distance(c.normal, k.normal), 0, 1e-5f);
        EXPECT_NEAR(c.depth, k.depth, 1e-5f);
    }
}
