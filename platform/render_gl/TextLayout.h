#pragma once
// Lays a UI text out in its rectangle: rich-text tags (<color=red>, <color=#rrggbb>, <size=30>,
// <b>, <i>), line breaks, wrapping at spaces and between Chinese characters, the alignment and
// the vertical overflow. Produces glyph quads in the rectangle's local units; keeps its buffers
// from frame to frame.

#include "platform/render_gl/FontSet.h"
#include "platform/ui/Rect.h"

#include <string_view>
#include <vector>

class Text;

struct PlacedGlyph {
    Vector2 min, max;    // local units
    Vector4 uv;
    Color color;
};

class TextLayout {
public:
    explicit TextLayout(FontSet& fonts) : fonts(fonts) {}

    // pixelsPerUnit: screen pixels per local unit, to draw glyphs at the size they are seen.
    // outlined: outlines() then holds each glyph's outline, in the same order.
    const std::vector<PlacedGlyph>& Lay(const Text& text, const Rect& rect, float pixelsPerUnit, bool outlined = false);
    const std::vector<PlacedGlyph>& outlines() const { return placedOutlines; }
    // Plain text in one colour from a top-left corner (overlays); lines split at '\n'.
    const std::vector<PlacedGlyph>& LayPlain(std::string_view text, Vector2 topLeft, float size, const Color& color);

private:
    struct Char {
        char32_t code;
        Color color;
        float size;          // local units
        Glyph glyph;         // copied: the font set may drop its glyphs while a frame is laid
        Glyph outline;       // the glyph grown all round, when asked for
        int raster;
        bool known;
        bool outlined;
    };
    struct Line {
        size_t begin, end;
        float width, size;
    };
    void Parse(std::string_view text, const Color& color, float size, bool rich, float pixelsPerUnit,
               bool outlined = false);
    void Break(float width, bool wrap);
    void Place(const Rect& rect, int alignment, float spacing, bool truncate);

    FontSet& fonts;
    std::vector<Char> chars;
    std::vector<Line> lines;
    std::vector<PlacedGlyph> placed, placedOutlines;
};

// The next code point of UTF-8 text at i (advanced); a broken byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& i);
