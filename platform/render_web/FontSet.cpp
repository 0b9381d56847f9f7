// The browser's FontSet: glyphs drawn by the page's canvas 2D in its sans-serif face, which on a
// phone is the system's own, Chinese included; no font is downloaded. An outlined glyph is the
// same character stroked round by the outline's width as well as filled, on a canvas grown by it
// on every side, as the desktop's outlined face draws it.
#include "platform/render_gl/FontSet.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <vector>

// Draws one character white on clear into the page's glyph canvas, grown by outline pixels all
// round and stroked that wide when outline > 0, and copies its alpha, top row first, into out (at
// most capacity bytes). metrics: advance, ascent, width, height. 0 when the glyph does not fit.
EM_JS(int, smash_draw_glyph, (int character, int size, int outline, unsigned char* out, int capacity, float* metrics), {
    const canvas = Module.smashGlyphCanvas || (Module.smashGlyphCanvas = document.createElement('canvas'));
    let context = canvas.getContext('2d', {willReadFrequently: true});
    const font = size + 'px ' + (Module.smashFontFamily || 'sans-serif');
    context.font = font;
    const text = String.fromCodePoint(character);
    const measured = context.measureText(text);
    const ascent = Math.ceil(measured.fontBoundingBoxAscent || size * 0.8);
    const descent = Math.ceil(measured.fontBoundingBoxDescent || size * 0.25);
    const left = Math.max(0, Math.ceil(measured.actualBoundingBoxLeft || 0));
    const w = Math.max(1, Math.ceil(Math.max(measured.width, (measured.actualBoundingBoxRight || 0) + left))) + 2 * outline;
    const h = Math.max(1, ascent + descent) + 2 * outline;
    HEAPF32[(metrics >> 2) + 0] = measured.width;
    HEAPF32[(metrics >> 2) + 1] = ascent + outline;
    HEAPF32[(metrics >> 2) + 2] = w;
    HEAPF32[(metrics >> 2) + 3] = h;
    if (w * h > capacity) return 0;
    if (canvas.width < w || canvas.height < h) {
        canvas.width = Math.max(canvas.width, w);
        canvas.height = Math.max(canvas.height, h);
        context = canvas.getContext('2d', {willReadFrequently: true});
    }
    context.clearRect(0, 0, w, h);
    context.font = font;
    context.textBaseline = 'alphabetic';
    context.fillStyle = '#fff';
    context.fillText(text, left + outline, ascent + outline);
    if (outline > 0) {
        context.strokeStyle = '#fff';
        context.lineWidth = 2 * outline;
        context.lineJoin = 'round';
        context.strokeText(text, left + outline, ascent + outline);
    }
    const pixels = context.getImageData(0, 0, w, h).data;
    for (let i = 0; i < w * h; ++i) HEAPU8[out + i] = pixels[i * 4 + 3];
    return 1;
});

// The face's ascent and line height at that size: metrics[0], metrics[1].
EM_JS(void, smash_font_lines, (int size, float* metrics), {
    const canvas = Module.smashGlyphCanvas || (Module.smashGlyphCanvas = document.createElement('canvas'));
    const context = canvas.getContext('2d', {willReadFrequently: true});
    context.font = size + 'px ' + (Module.smashFontFamily || 'sans-serif');
    const measured = context.measureText('Hg\u4E2D');
    const ascent = Math.ceil(measured.fontBoundingBoxAscent || size * 0.8);
    HEAPF32[(metrics >> 2) + 0] = ascent;
    HEAPF32[(metrics >> 2) + 1] = ascent + Math.ceil(measured.fontBoundingBoxDescent || size * 0.25);
});

FontSet::FontSet(TextureAtlas& a, std::string fontPath) : atlas(a) {
    glyphs.reserve(2048);
    path = fontPath.empty() ? std::string("the page's sans-serif") : std::move(fontPath);
    chinese = true;   // the system's fonts cover it on every phone the game runs on
}

FontSet::~FontSet() = default;   // no faces are opened: the page draws

void FontSet::Find() {}

int FontSet::RasterSizeFor(float pixels) const {
    for (int size : rasterSizes)
        if (float(size) >= pixels * 0.9f) return size;
    return rasterSizes.back();
}

TTF_Font* FontSet::Face(int, bool outlined) { return (outlined ? outlinedFaces : faces)[size_t(faceIndex)]; }   // none: the page draws

float FontSet::LineSkip(int rasterSize) {
    float metrics[2];
    smash_font_lines(rasterSize, metrics);
    return metrics[1];
}

float FontSet::Ascent(int rasterSize) {
    float metrics[2];
    smash_font_lines(rasterSize, metrics);
    return metrics[0];
}

const Glyph* FontSet::Get(char32_t character, int rasterSize, bool outlined) {
    const uint64_t key = uint64_t(rasterSize) << 32 | uint64_t(outlined) << 31 | character;
    if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;
    static std::vector<uint8_t> alpha(256 * 256);
    float metrics[4] = {};
    const bool drawn = smash_draw_glyph(int(character), rasterSize, outlined ? OutlineWidth(rasterSize) : 0, alpha.data(), int(alpha.size()), metrics) != 0;
    Glyph glyph;
    glyph.advance = metrics[0];
    glyph.top = metrics[1];
    const int w = int(metrics[2]), h = int(metrics[3]);
    if (drawn && character != U' ' && character != U'\u3000') {
        std::optional<AtlasRect> rect = atlas.Allocate(w, h);
        if (!rect) {
            // Full: start over with the glyphs of the texts shown from now on.
            if (!warnedFull) std::fprintf(stderr, "text atlas full: glyphs are drawn again\n");
            warnedFull = true;
            atlas.ResetGlyphs();
            glyphs.clear();
            rect = atlas.Allocate(w, h);
        }
        if (rect) {
            atlas.WriteAlpha(*rect, alpha.data(), w, true);
            glyph.uv = rect->uv(atlas.size());
            glyph.size = Vector2(float(w), float(h));
        }
    }
    return &glyphs.emplace(key, glyph).first->second;
}
