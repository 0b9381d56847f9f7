/*
 * Settles on a font file in the constructor, then turns characters into atlas glyphs on demand.
 * Get looks in the glyph map first; on a miss it has Face open the file at the wanted raster size,
 * renders the character and copies its alpha into the atlas. An empty path means that no font is
 * usable: Face then returns null, Get gives no glyph, and LineSkip and Ascent estimate from the
 * size. The atlas and the glyph map are emptied together, since stored glyphs refer to places in
 * the atlas.
 */
#include "platform/render_gl/FontSet.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>

namespace {

// One character of each script the game writes: simplified, traditional.
constexpr FcChar32 probes[] = {0x4E2D /* 中 */, 0x9AD4 /* 體 */, 0x8BBE /* 设 */};

// A face that lacks even one of the probes, or reports no character set, counts as having no
// Chinese.
bool Covers(FcPattern* font) {
    FcCharSet* set = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &set) != FcResultMatch || !set) return false;
    for (FcChar32 c : probes)
        if (!FcCharSetHasChar(set, c)) return false;
    return true;
}

// The best face fontconfig offers for the pattern: file, index and whether it has Chinese.
bool Match(const char* pattern, std::string& file, int& index, bool& chinese) {
    FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!want) return false;
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, want, &result);
    FcPatternDestroy(want);
    if (!found) return false;
    FcChar8* name = nullptr;
    bool ok = FcPatternGetString(found, FC_FILE, 0, &name) == FcResultMatch && name;
    if (ok) {
        file = reinterpret_cast<const char*>(name);
        if (FcPatternGetInteger(found, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        chinese = Covers(found);
    }
    // The file name and the character set belong to found, so they are copied or used up before it
    // goes.
    FcPatternDestroy(found);
    return ok;
}

}  // namespace

FontSet::FontSet(TextureAtlas& a, std::string fontPath) : atlas(a) {
    glyphs.reserve(2048);
    if (!TTF_WasInit() && TTF_Init() != 0) {
        trouble = std::string("text cannot be drawn: ") + TTF_GetError();
        return;
    }
    if (!fontPath.empty()) {
        path = std::move(fontPath);
        chinese = true;  // the caller's choice
    } else {
        Find();
    }
    // Opening one size, 24, shows that the file can be used; clearing the path on failure makes
    // ok() false and keeps Face from trying it again.
    if (ok() && !Face(rasterSizes[2])) {
        trouble = "the font '" + path + "' cannot be opened: " + TTF_GetError();
        path.clear();
    }
}

FontSet::~FontSet() {
    for (const auto* set : {&faces, &outlinedFaces})
        for (TTF_Font* face : *set)
            if (face) TTF_CloseFont(face);
}

void FontSet::Find() {
    if (!FcInit()) {
        trouble = "fontconfig cannot start: no fonts found";
        return;
    }
    // FcFontMatch returns the nearest face even when that lacks the language asked for, hence the
    // check of covers before one is accepted.
    for (const char* pattern : {"sans-serif:lang=zh-cn", "sans-serif:lang=zh-tw"}) {
        std::string file;
        int index = 0;
        bool covers = false;
        if (Match(pattern, file, index, covers) && covers) {
            path = file;
            faceIndex = index;
            chinese = true;
            return;
        }
    }
    std::string file;
    int index = 0;
    bool covers = false;
    if (Match("sans-serif", file, index, covers)) {
        path = file;
        faceIndex = index;
    }
    trouble = path.empty() ? "no font found: texts are not shown (install fonts-wqy-microhei, see scripts/setup)"
                           : "no font with Chinese characters found: Chinese texts are not shown (install "
                             "fonts-wqy-microhei, see scripts/setup)";
}

// Takes the smallest size that is at least nine tenths of the request, so a slightly smaller
// raster is preferred to a much larger one: 26 pixels needs 23.4 and gets 24, 27 needs 24.3 and
// gets 32. Requests too large for the table get 80.
int FontSet::RasterSizeFor(float pixels) const {
    for (int size : rasterSizes)
        if (float(size) >= pixels * 0.9f) return size;
    return rasterSizes.back();
}

// Opens a face on first use and keeps it until the destructor. Null for a size not in rasterSizes,
// without a path, or when opening fails; a failed open is tried again at the next call.
TTF_Font* FontSet::Face(int rasterSize, bool outlined) {
    const auto at = std::find(rasterSizes.begin(), rasterSizes.end(), rasterSize);
    if (at == rasterSizes.end() || path.empty()) return nullptr;
    // A face of its own: the outline is a setting of the face, and it changes every glyph drawn.
    TTF_Font*& face = (outlined ? outlinedFaces : faces)[size_t(at - rasterSizes.begin())];
    if (!face) {
        face = TTF_OpenFontIndex(path.c_str(), rasterSize, faceIndex);
        if (face && outlined) TTF_SetFontOutline(face, OutlineWidth(rasterSize));
    }
    return face;
}

float FontSet::LineSkip(int rasterSize) {
    TTF_Font* face = Face(rasterSize);
    return face ? float(TTF_FontLineSkip(face)) : float(rasterSize);
}

float FontSet::Ascent(int rasterSize) {
    TTF_Font* face = Face(rasterSize);
    return face ? float(TTF_FontAscent(face)) : float(rasterSize) * 0.8f;
}

// The pointer survives the adding of other glyphs, as unordered_map does not move its elements,
// but a later Get that finds the atlas full clears the map and ends it.
const Glyph* FontSet::Get(char32_t character, int rasterSize, bool outlined) {
    // Unicode ends at 0x10FFFF, so bit 31 is free for the outline: an outlined A at size 24 has
    // the key 0x1880000041.
    const uint64_t key = uint64_t(rasterSize) << 32 | uint64_t(outlined) << 31 | character;
    if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;
    TTF_Font* face = Face(rasterSize, outlined);
    if (!face || !TTF_GlyphIsProvided32(face, character)) return nullptr;
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(face, character, &minX, &maxX, &minY, &maxY, &advance);
    glyph.advance = float(advance);
    glyph.top = float(TTF_FontAscent(face));
    if (character != U' ' && character != U'\u3000') {
        SDL_Surface* drawn = TTF_RenderGlyph32_Blended(face, character, SDL_Color{255, 255, 255, 255});
        if (drawn) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(drawn);
            if (argb) {
                std::optional<AtlasRect> rect = atlas.Allocate(argb->w, argb->h);
                if (!rect) {
                    // Full: start over with the glyphs of the texts shown from now on.
                    if (!warnedFull) std::fprintf(stderr, "text atlas full: glyphs are drawn again\n");
                    warnedFull = true;
                    atlas.ResetGlyphs();
                    // The stored uvs refer to places the atlas has just given up, so the map has
                    // to go with them.
                    glyphs.clear();
                    rect = atlas.Allocate(argb->w, argb->h);
                }
                if (rect) {
                    // The alpha byte of each ARGB pixel, top row first as SDL keeps them.
                    std::vector<uint8_t> alpha(size_t(argb->w) * size_t(argb->h));
                    SDL_LockSurface(argb);
                    for (int y = 0; y < argb->h; ++y) {
                        // Rows lie pitch bytes apart, which can be more than four times the width.
                        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                            size_t(y) * size_t(argb->pitch));
                        for (int x = 0; x < argb->w; ++x) alpha[size_t(y) * size_t(argb->w) + size_t(x)] = uint8_t(row[x] >> 24);
                    }
                    SDL_UnlockSurface(argb);
                    atlas.WriteAlpha(*rect, alpha.data(), argb->w, true);
                    glyph.uv = rect->uv(atlas.size());
                    glyph.size = Vector2(float(argb->w), float(argb->h));
                }
                SDL_FreeSurface(argb);
            }
        }
    }
    // Stored even when nothing was drawn, so a failed render keeps its advance and is not
    // attempted at each call.
    return &glyphs.emplace(key, glyph).first->second;
}
