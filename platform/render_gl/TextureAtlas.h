#pragma once
// One RGBA texture holding every picture and glyph the UI draws, so a whole canvas draws with one
// texture bound. Pieces are packed on shelves; pictures go in first and stay, glyphs fill the rest
// and are dropped together (ResetGlyphs) when it runs full. Uploads only the rows that changed.

#include "platform/base/Math.h"
#include "platform/render_gl/GlApi.h"

#include <cstdint>
#include <optional>
#include <vector>

struct AtlasRect {
    int x = 0, y = 0, w = 0, h = 0;
    Vector4 uv(int size) const;      // u, v of the corner and the extent, in 0..1
};

class TextureAtlas {
public:
    explicit TextureAtlas(int size = 2048);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    int size() const { return side; }
    // A free rectangle of that size (plus a pixel of padding around it); none when full.
    std::optional<AtlasRect> Allocate(int w, int h);
    // Copies RGBA rows (bottom first) into a rectangle.
    void Write(const AtlasRect& rect, const uint8_t* rgba, int strideBytes);
    void WriteAlpha(const AtlasRect& rect, const uint8_t* alpha, int strideBytes, bool topRowFirst);

    void SealPictures() { sealed = shelves.size(); sealedTop = top; }  // what is packed so far stays
    void ResetGlyphs();                                                  // frees all packed after the seal

    const Vector4& whiteUv() const { return white; }  // a texel of plain white for untextured shapes

    void Bind(int unit);              // uploads what changed, then binds
    GLuint texture() const { return id; }

private:
    struct Shelf {
        int y, height, used;
    };
    int side;
    std::vector<uint8_t> pixels;
    std::vector<Shelf> shelves;
    int top = 0;
    size_t sealed = 0;
    int sealedTop = 0;
    int dirtyLow = 0, dirtyHigh = 0;  // rows to upload, [low, high)
    Vector4 white{0};
    GLuint id = 0;
};
