#pragma once
// The UI's typeface: a sans-serif face with Chinese characters found through fontconfig, opened
// with SDL2_ttf at a few pixel sizes, its glyphs drawn into the texture atlas as they are first
// needed. Without such a face it falls back to any sans-serif face (Latin only) and says so in
// problem(); without any face, texts are not drawn. Each glyph also comes outlined: the same
// shape grown by a few pixels all round (SDL2_ttf's outline), drawn dark under a label's letters.

#include "platform/render_gl/TextureAtlas.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

struct Glyph {
    Vector4 uv{0};          // in the atlas; zero extent for blanks
    Vector2 size{0};        // of its quad, in pixels of its raster size
    float top = 0;          // of its quad above the baseline
    float advance = 0;      // pen move, pixels
};

class FontSet {
public:
    FontSet(TextureAtlas& atlas, std::string fontPath = {});  // empty: ask fontconfig
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    bool ok() const { return !path.empty(); }
    bool hasChinese() const { return chinese; }
    const std::string& fontFile() const { return path; }
    const std::string& problem() const { return trouble; }  // empty when Chinese shows

    static constexpr std::array<int, 8> rasterSizes{14, 18, 24, 32, 40, 48, 64, 80};
    int RasterSizeFor(float pixels) const;                   // the one drawn for a text that many pixels tall

    // None for a character the face lacks. An outlined glyph's quad is its plain glyph's grown
    // by OutlineWidth on every side.
    const Glyph* Get(char32_t character, int rasterSize, bool outlined = false);
    static int OutlineWidth(int rasterSize) { return rasterSize < 24 ? 1 : rasterSize / 12; }
    float LineSkip(int rasterSize);
    float Ascent(int rasterSize);

    size_t GlyphCount() const { return glyphs.size(); }

private:
    TTF_Font* Face(int rasterSize, bool outlined = false);
    void Find();

    TextureAtlas& atlas;
    std::string path;
    int faceIndex = 0;
    bool chinese = false;
    std::string trouble;
    std::array<TTF_Font*, rasterSizes.size()> faces{}, outlinedFaces{};
    std::unordered_map<uint64_t, Glyph> glyphs;           // by size << 32 | outlined << 31 | character
    bool warnedFull = false;
};
