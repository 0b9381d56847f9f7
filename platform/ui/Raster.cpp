/*
 * Turns each shape into a signed distance function and a shade function, which Paint samples at
 * the pixel centres of the shape's box. Distance becomes edge coverage, and Blend lays the shaded
 * colour over what is already there, so later shapes cover earlier ones.
 */
#include "platform/ui/Raster.h"

#include <algorithm>
#include <cmath>

// Sizes below 1 are raised to 1, so the scale never divides by zero. The scale reads w and h,
// which therefore must stay declared before it.
Raster::Raster(int width, int height, Vector2 nativeSize)
    : w(std::max(1, width)), h(std::max(1, height)),
      scale(float(w) / std::max(nativeSize.x, 1.0f), float(h) / std::max(nativeSize.y, 1.0f)),
      rgba(size_t(w) * size_t(h) * 4, 0) {}

Color Raster::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return Color(0);
    const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Source-over for straight alpha. Opaque white at coverage 0.5 on an empty pixel stores white with
// alpha 128, not grey, because the colour is divided by the resulting alpha. Nothing checks x and
// y here; Paint's clipping keeps them inside the image.
void Raster::Blend(int x, int y, const Color& color, float coverage) {
    const float a = color.a * coverage;
    if (a <= 0) return;
    uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
    const float da = float(p[3]) / 255.0f;
    const float outA = a + da * (1 - a);
    for (int i = 0; i < 3; ++i) {
        const float d = float(p[i]) / 255.0f;
        const float out = outA > 0 ? (color[i] * a + d * da * (1 - a)) / outA : 0;
        p[i] = uint8_t(std::lround(Math::Clamp01(out) * 255));
    }
    p[3] = uint8_t(std::lround(Math::Clamp01(outA) * 255));
}

template <class Distance, class Shade>
void Raster::Paint(Vector2 min, Vector2 max, Distance distance, Shade shade) {
    // With unequal scales the coarser axis sets the width of the soft edge.
    const float pixel = 1.0f / std::min(scale.x, scale.y);  // one pixel, in native units
    // The box grows by a pixel to hold the soft edge, then is cut to the image; a shape wholly
    // outside leaves an empty loop.
    const int x0 = std::max(0, int(std::floor((min.x - pixel) * scale.x)));
    const int x1 = std::min(w - 1, int(std::ceil((max.x + pixel) * scale.x)));
    const int y0 = std::max(0, int(std::floor((min.y - pixel) * scale.y)));
    const int y1 = std::min(h - 1, int(std::ceil((max.y + pixel) * scale.y)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vector2 p((float(x) + 0.5f) / scale.x, (float(y) + 0.5f) / scale.y);
            // Coverage is 0.5 on the outline, 1 from half a pixel inside and 0 from half a pixel
            // outside.
            const float coverage = Math::Clamp01(0.5f - distance(p) / pixel);
            if (coverage > 0) Blend(x, y, shade(p), coverage);
        }
}

void Raster::RoundRect(Vector2 min, Vector2 max, float radius, const Color& color) {
    Gradient(min, max, radius, color, color);
}

void Raster::Gradient(Vector2 min, Vector2 max, float radius, const Color& top, const Color& bottom) {
    const Vector2 center = (min + max) * 0.5f, half = (max - min) * 0.5f;
    // A radius above half the shorter side becomes that half, giving a capsule or a circle.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Paint(
        min, max,
        [&](Vector2 p) {
            // Measures from the box shrunk by the radius. With half size 10 and radius 2, a point
            // 11 right of the centre gives q = (3, -8), so the distance is 3 + 0 - 2 = 1, outside.
            const Vector2 q = glm::abs(p - center) - half + Vector2(radius);
            return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
        },
        [&](Vector2 p) { return glm::mix(bottom, top, Math::Clamp01((p.y - min.y) / std::max(max.y - min.y, 1e-3f))); });
}

void Raster::Circle(Vector2 center, float radius, const Color& color) {
    Paint(
        center - Vector2(radius), center + Vector2(radius), [&](Vector2 p) { return glm::length(p - center) - radius; },
        [&](Vector2) { return color; });
}

// The band is centred on the radius: radius 10 and thickness 4 cover 8 to 12.
void Raster::Ring(Vector2 center, float radius, float thickness, const Color& color) {
    Paint(
        center - Vector2(radius + thickness), center + Vector2(radius + thickness),
        [&](Vector2 p) { return std::abs(glm::length(p - center) - radius) - thickness * 0.5f; },
        [&](Vector2) { return color; });
}

void Raster::Line(Vector2 a, Vector2 b, float thickness, const Color& color) {
    const float r = thickness * 0.5f;
    Paint(
        glm::min(a, b) - Vector2(r), glm::max(a, b) + Vector2(r),
        [&](Vector2 p) {
            const Vector2 ab = b - a;
            // Clamping t to the segment makes the ends round; the floor on the divisor turns a
            // line of no length into a dot.
            const float t = Math::Clamp01(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f));
            return glm::length(p - (a + ab * t)) - r;
        },
        [&](Vector2) { return color; });
}

void Raster::Polygon(std::initializer_list<Vector2> points, const Color& color) {
    if (points.size() < 3) return;
    const std::vector<Vector2> v(points);
    Vector2 lo = v[0], hi = v[0];
    for (const Vector2& p : v) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Paint(
        lo, hi,
        [&](Vector2 p) {
            // Distance to the outline, negative inside by the even-odd rule.
            float d = glm::dot(p - v[0], p - v[0]);
            bool inside = false;
            for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                const Vector2 e = v[j] - v[i], wv = p - v[i];
                const Vector2 b = wv - e * Math::Clamp01(glm::dot(wv, e) / std::max(glm::dot(e, e), 1e-6f));
                d = std::min(d, glm::dot(b, b));
                // Counts edges crossed to the right of p. The strict test on both ends counts a
                // shared corner once and skips level edges, so the division never meets a zero
                // height.
                if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                    inside = !inside;
            }
            // Squared distances are compared in the loop, so one root is enough.
            return (inside ? -1.0f : 1.0f) * std::sqrt(d);
        },
        [&](Vector2) { return color; });
}
