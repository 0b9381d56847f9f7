#pragma once
// A picture drawn in code: anti-aliased shapes painted over an RGBA image (straight alpha, bottom
// row first, as textures are read). Shapes are given in the picture's native units with y up,
// whatever the image's pixel size, so one recipe draws the picture at any resolution.

#include "platform/base/Math.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class Raster {
public:
    Raster(int width, int height, Vector2 nativeSize);

    int width() const { return w; }
    int height() const { return h; }
    const std::vector<uint8_t>& pixels() const { return rgba; }
    Color At(int x, int y) const;

    void RoundRect(Vector2 min, Vector2 max, float radius, const Color& color);
    // A round rectangle shaded from top to bottom colour.
    void Gradient(Vector2 min, Vector2 max, float radius, const Color& top, const Color& bottom);
    void Circle(Vector2 center, float radius, const Color& color);
    void Ring(Vector2 center, float radius, float thickness, const Color& color);
    void Line(Vector2 a, Vector2 b, float thickness, const Color& color);     // round ends
    void Polygon(std::initializer_list<Vector2> points, const Color& color);  // any simple outline

private:
    // Paints coverage (from a signed distance in native units, negative inside) over a box.
    template <class Distance, class Shade>
    void Paint(Vector2 min, Vector2 max, Distance distance, Shade shade);
    void Blend(int x, int y, const Color& color, float coverage);

    int w, h;
    Vector2 scale;       // pixels per native unit
    std::vector<uint8_t> rgba;
};
