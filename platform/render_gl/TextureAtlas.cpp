/*
 * Packs pieces into a copy of the texture held in memory and sends changed rows to OpenGL when the
 * texture is bound. Callers take a rectangle from Allocate, fill it with Write or WriteAlpha, and
 * call Bind before drawing. Only the constructor, the destructor and Bind touch OpenGL and need a
 * current context.
 */
#include "platform/render_gl/TextureAtlas.h"

#include <algorithm>
#include <cstring>

Vector4 AtlasRect::uv(int size) const {
    const float s = float(size);
    return {float(x) / s, float(y) / s, float(w) / s, float(h) / s};
}

TextureAtlas::TextureAtlas(int size) : side(size), pixels(size_t(size) * size_t(size) * 4, 0) {
    Gl::GenTextures(1, &id);
    Gl::BindTexture(GL_TEXTURE_2D, id);
    Gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    Gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    Gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    Gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    Gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The texture was created without data, so its contents are undefined; marking all rows makes
    // the first Bind clear it.
    dirtyLow = 0;
    dirtyHigh = side;
    // The white block sits on the first shelf. SealPictures must run before ResetGlyphs, or the
    // block is freed along with the glyphs.
    if (auto rect = Allocate(4, 4)) {
        const std::vector<uint8_t> block(4 * 4 * 4, 255);
        Write(*rect, block.data(), 16);
        // The middle of the block: filtering never reaches its neighbours.
        white = {(float(rect->x) + 2) / float(side), (float(rect->y) + 2) / float(side), 0, 0};
    }
}

TextureAtlas::~TextureAtlas() {
    if (id) Gl::DeleteTextures(1, &id);
}

std::optional<AtlasRect> TextureAtlas::Allocate(int w, int h) {
    // An empty piece, such as a space glyph, succeeds, so it is not mistaken for a full atlas.
    if (w <= 0 || h <= 0) return AtlasRect{0, 0, 0, 0};
    // One pixel on each side keeps linear filtering away from the neighbours. A piece 20 high
    // needs 22 and accepts shelves from 22 to 31.
    const int pw = w + 2, ph = h + 2;
    if (pw > side || ph > side) return std::nullopt;
    // The lowest shelf tall enough, wasting not much more than a third of its height; glyphs never
    // go on the pictures' shelves, so dropping them frees all they took.
    for (size_t i = sealed; i < shelves.size(); ++i)
        if (Shelf& shelf = shelves[i]; shelf.height >= ph && shelf.height <= ph + ph / 3 + 2 && shelf.used + pw <= side) {
            AtlasRect r{shelf.used + 1, shelf.y + 1, w, h};
            shelf.used += pw;
            return r;
        }
    if (top + ph > side) return std::nullopt;
    shelves.push_back({top, ph, pw});
    top += ph;
    return AtlasRect{1, shelves.back().y + 1, w, h};
}

void TextureAtlas::Write(const AtlasRect& rect, const uint8_t* rgba, int strideBytes) {
    for (int row = 0; row < rect.h; ++row)
        std::memcpy(&pixels[(size_t(rect.y + row) * size_t(side) + size_t(rect.x)) * 4], rgba + size_t(row) * size_t(strideBytes),
                    size_t(rect.w) * 4);
    // An empty range must not take part in the minimum, or its stale 0 would drag every row from
    // the bottom into the upload.
    dirtyLow = dirtyLow == dirtyHigh ? rect.y : std::min(dirtyLow, rect.y);
    dirtyHigh = std::max(dirtyHigh, rect.y + rect.h);
}

void TextureAtlas::WriteAlpha(const AtlasRect& rect, const uint8_t* alpha, int strideBytes, bool topRowFirst) {
    for (int row = 0; row < rect.h; ++row) {
        // Rows are stored bottom first, so for a source with its top row first and ten rows, row 0
        // reads source row 9.
        const uint8_t* in = alpha + size_t(topRowFirst ? rect.h - 1 - row : row) * size_t(strideBytes);
        uint8_t* out = &pixels[(size_t(rect.y + row) * size_t(side) + size_t(rect.x)) * 4];
        for (int x = 0; x < rect.w; ++x) {
            out[x * 4 + 0] = out[x * 4 + 1] = out[x * 4 + 2] = 255;
            out[x * 4 + 3] = in[x];
        }
    }
    dirtyLow = dirtyLow == dirtyHigh ? rect.y : std::min(dirtyLow, rect.y);
    dirtyHigh = std::max(dirtyHigh, rect.y + rect.h);
}

// Rectangles handed out since the seal become invalid; their space will be given to other pieces.
void TextureAtlas::ResetGlyphs() {
    shelves.resize(sealed);
    top = sealedTop;
    // Writes leave the padding alone, so old pixels there would bleed into new glyphs if they were
    // not cleared.
    std::fill(pixels.begin() + ptrdiff_t(size_t(top) * size_t(side) * 4), pixels.end(), 0);
    dirtyLow = dirtyLow == dirtyHigh ? top : std::min(dirtyLow, top);
    dirtyHigh = side;
}

// Call it after the last write of a batch: later writes stay in memory until the next Bind.
void TextureAtlas::Bind(int unit) {
    Gl::ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    Gl::BindTexture(GL_TEXTURE_2D, id);
    if (dirtyHigh > dirtyLow) {
        Gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        Gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyLow, side, dirtyHigh - dirtyLow, GL_RGBA, GL_UNSIGNED_BYTE,
                          &pixels[size_t(dirtyLow) * size_t(side) * 4]);
        dirtyLow = dirtyHigh = 0;
    }
}
