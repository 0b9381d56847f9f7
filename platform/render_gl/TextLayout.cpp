/*
 * Turns a string into positioned glyph rectangles in three steps that hand over through member
 * vectors. Parse makes one Char per visible or newline code point, with its colour, size and
 * glyph; Break cuts these into lines, kept as index ranges; Place turns the lines into rectangles
 * inside a Rect, with y growing upwards. Each step reads what the one before left, so they run in
 * that order. The results stay in the object and the next layout overwrites them.
 */
#include "platform/render_gl/TextLayout.h"

#include "platform/base/Compat.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

// Reads one UTF-8 code point at i, which must be inside s, and moves i past it. Broken input gives
// U+FFFD and still moves i by at least one byte, so a caller's loop ends. E4 B8 AD has two extra
// bytes: 4, then 0x138, then 0x4E2D.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return uint8_t(s[k]); };
    const uint8_t b0 = byte(i++);
    if (b0 < 0x80) return b0;
    // The lead byte tells how many bytes follow; -1 marks a continuation byte standing where a
    // character should start.
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + size_t(extra) > s.size()) return 0xFFFD;
    // Keeps the payload bits of the lead byte: mask 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes.
    char32_t c = b0 & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const uint8_t b = byte(i);
        // The offending byte is not consumed, so it is read again as the start of the next
        // character.
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        c = c << 6 | (b & 0x3F);
        ++i;
    }
    return c;
}

namespace {

bool IsWide(char32_t c) { return c >= 0x2E80 && c < 0xFFF0; }  // Chinese and its punctuation

// Takes a lower-case name, #RRGGBB or #RRGGBBAA, optionally in quotes. False leaves out untouched.
bool ParseColor(std::string_view v, Color& out) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr std::array<Named, 10> named{{{"red", {1, 0, 0, 1}},
                                                  {"green", {0, 0.5f, 0, 1}},
                                                  {"blue", {0, 0, 1, 1}},
                                                  {"white", {1, 1, 1, 1}},
                                                  {"black", {0, 0, 0, 1}},
                                                  {"yellow", {1, 0.92f, 0.016f, 1}},
                                                  {"orange", {1, 0.65f, 0, 1}},
                                                  {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                  {"cyan", {0, 1, 1, 1}},
                                                  {"lime", {0, 1, 0, 1}}}};
    for (const Named& n : named)
        if (v == n.name) {
            out = n.color;
            return true;
        }
    if (v.size() != 7 && v.size() != 9) return false;
    if (v[0] != '#') return false;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(v.data() + 1, v.data() + v.size(), value, 16);
    // Parsing must reach the end, so a stray letter as in #12345G is refused instead of giving a
    // shorter number.
    if (error != std::errc() || end != v.data() + v.size()) return false;
    // Six digits get full alpha appended: FF8000 becomes FF8000FF, and both forms unpack alike.
    if (v.size() == 7) value = value << 8 | 0xFF;
    out = Color(float(value >> 24 & 0xFF), float(value >> 16 & 0xFF), float(value >> 8 & 0xFF), float(value & 0xFF)) / 255.0f;
    return true;
}

}  // namespace

// Fills chars from text. Open colour and size tags are kept on two small stacks whose entry 0 is
// the base style. Bold and italic tags are removed without effect, and a tag that is not
// understood stays in the text as ordinary characters.
void TextLayout::Parse(std::string_view text, const Color& color, float size, bool rich, float pixelsPerUnit,
                       bool outlined) {
    chars.clear();
    std::array<Color, 8> colors{};
    std::array<float, 8> sizes{};
    int colorDepth = 0, sizeDepth = 0;
    colors[0] = color;
    sizes[0] = size;
    for (size_t i = 0; i < text.size();) {
        if (rich && text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag.starts_with("color=")) {
                    Color c;
                    // The tag's alpha is multiplied by the text's own, so fading the text fades
                    // its coloured parts too: 0.5 in a text at 0.5 gives 0.25. Beyond seven open
                    // tags a further one is still removed but changes nothing.
                    if ((known = ParseColor(tag.substr(6), c)) && colorDepth + 1 < int(colors.size()))
                        colors[size_t(++colorDepth)] = Color(Vector3(c), c.a * color.a);
                } else if (tag == "/color") {
                    // A closing tag too many stops at the base colour.
                    colorDepth = std::max(0, colorDepth - 1);
                } else if (tag.starts_with("size=")) {
                    float s = 0;
                    const std::string_view v = tag.substr(5);
                    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), s);
                    // The size replaces the current one rather than scaling it, and must be above
                    // zero.
                    if ((known = error == std::errc() && s > 0) && sizeDepth + 1 < int(sizes.size()))
                        sizes[size_t(++sizeDepth)] = s;
                } else if (tag == "/size") {
                    sizeDepth = std::max(0, sizeDepth - 1);
                } else {
                    known = tag == "b" || tag == "/b" || tag == "i" || tag == "/i";
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        const char32_t code = NextCodePoint(text, i);
        Char c{code, colors[size_t(colorDepth)], sizes[size_t(sizeDepth)], {}, {}, 0, false, false};
        // The raster is chosen for the size in pixels, while layout stays in the caller's units:
        // glyph measures are later multiplied by size / raster.
        c.raster = fonts.RasterSizeFor(c.size * pixelsPerUnit);
        // A newline or a character without a glyph is still stored, with known false. It takes no
        // width and draws nothing, and Break needs the newline to end a line.
        if (code != U'\n')
            if (const Glyph* g = fonts.Get(code, c.raster)) {
                c.glyph = *g;
                c.known = true;
                if (outlined)
                    if (const Glyph* o = fonts.Get(code, c.raster, true)) {
                        c.outline = *o;
                        c.outlined = true;
                    }
            }
        chars.push_back(c);
    }
}

// Fills lines greedily, each a range from begin up to but not including end. With a width of 10
// and characters 2 wide, "ab cde" overflows at e; the last break is after the space, so the cut is
// at index 3 and the second line starts with c.
void TextLayout::Break(float width, bool wrap) {
    lines.clear();
    size_t begin = 0, lastBreak = 0;
    float pen = 0, penAtBreak = 0, size = 0, sizeAtBreak = 0;
    auto advance = [](const Char& c) { return c.known ? c.glyph.advance * c.size / float(c.raster) : 0.0f; };
    for (size_t i = 0; i < chars.size(); ++i) {
        const Char& c = chars[i];
        if (c.code == U'\n') {
            // Counting the newline's own size gives an empty line its height.
            lines.push_back({begin, i, pen, std::max(size, c.size)});
            begin = lastBreak = i + 1;
            pen = penAtBreak = size = sizeAtBreak = 0;
            continue;
        }
        const float a = advance(c);
        // Wide characters need no space between them: a line may break before any one that is not
        // its first.
        if (IsWide(c.code) && i > begin) {
            lastBreak = i;
            penAtBreak = pen;
            sizeAtBreak = size;
        }
        // A line keeps at least one character, so one wider than the whole width still gets
        // placed. A space does not force a wrap, and the 0.01 absorbs rounding.
        if (wrap && i > begin && pen + a > width + 0.01f && c.code != U' ') {
            const bool atBreak = lastBreak > begin;
            // Without a break point in the line, the word is cut right before the character that
            // does not fit.
            const size_t cut = atBreak ? lastBreak : i;
            lines.push_back({begin, cut, atBreak ? penAtBreak : pen, atBreak ? sizeAtBreak : size});
            begin = lastBreak = cut;
            // Spaces at the start of the new line do not show.
            while (begin < i && chars[begin].code == U' ') ++begin;
            pen = size = 0;
            // Characters between the cut and i move to the new line, so its width and size are
            // measured again.
            for (size_t k = begin; k < i; ++k) {
                pen += advance(chars[k]);
                size = std::max(size, chars[k].size);
            }
            penAtBreak = pen;
            sizeAtBreak = size;
        }
        pen += a;
        size = std::max(size, c.size);
        if (c.code == U' ') {
            lastBreak = i + 1;
            penAtBreak = pen - a;
            sizeAtBreak = size;
        }
    }
    // Runs for empty text too, so lines always holds at least one entry.
    lines.push_back({begin, chars.size(), pen, size});
}

void TextLayout::Place(const Rect& rect, int alignment, float spacing, bool truncate) {
    placed.clear();
    placedOutlines.clear();
    // Line height and ascent are taken from one raster and divided by its size, so lines space
    // alike whichever rasters their glyphs use.
    const int raster = FontSet::rasterSizes[2];
    const float skip = fonts.LineSkip(raster) / float(raster), ascent = fonts.Ascent(raster) / float(raster);
    float total = 0;
    for (const Line& line : lines) total += line.size * skip * spacing;
    // Alignment 5 gives row 1 and column 2: middle right.
    const int row = alignment / 3, column = alignment % 3;  // TextAnchor: upper, middle, lower; left, centre, right
    // Top of the first line. In a rect from 0 to 100 with 40 of text, it is 100, 70 or 40 for
    // upper, middle and lower.
    float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + total * 0.5f : rect.yMin() + total;
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        const float height = line.size * skip * spacing;
        // Stops at the first line that would reach more than half a unit below the rect; the first
        // line is always kept.
        if (truncate && n > 0 && top - height < rect.yMin() - 0.5f) break;
        float width = line.width;
        size_t end = line.end;
        while (end > line.begin && chars[end - 1].code == U' ') {
            --end;
            width -= chars[end].known ? chars[end].glyph.advance * chars[end].size / float(chars[end].raster) : 0;
        }
        float pen = column == 0 ? rect.xMin() : column == 1 ? rect.center().x - width * 0.5f : rect.xMax() - width;
        // Set by the line's largest size, so mixed sizes stand on one baseline.
        const float baseline = top - line.size * ascent;
        for (size_t i = line.begin; i < end; ++i) {
            const Char& c = chars[i];
            if (!c.known) continue;
            const float scale = c.size / float(c.raster);
            // A glyph without a picture, such as a space, adds no rectangle but still moves the
            // pen.
            if (c.glyph.size.x > 0) {
                const float glyphTop = baseline + c.glyph.top * scale;
                placed.push_back({{pen, glyphTop - c.glyph.size.y * scale}, {pen + c.glyph.size.x * scale, glyphTop},
                                  c.glyph.uv, c.color});
            }
            if (c.outlined && c.outline.size.x > 0) {
                // The outlined glyph stands out of the plain one by its outline on every side.
                const float left = pen - float(FontSet::OutlineWidth(c.raster)) * scale;
                const float outlineTop = baseline + c.outline.top * scale;
                placedOutlines.push_back({{left, outlineTop - c.outline.size.y * scale},
                                          {left + c.outline.size.x * scale, outlineTop}, c.outline.uv, c.color});
            }
            pen += c.glyph.advance * scale;
        }
        top -= height;
    }
}

// Sizes below 1 count as 1, and a line spacing of zero or less counts as 1. The rect is in layout
// units; pixelsPerUnit only affects which raster is chosen. The returned list is valid until the
// next layout.
const std::vector<PlacedGlyph>& TextLayout::Lay(const Text& text, const Rect& rect, float pixelsPerUnit,
                                                 bool outlined) {
    Parse(text.text, text.color, float(std::max(1, text.fontSize)), text.richText, pixelsPerUnit, outlined);
    Break(rect.width, text.horizontalOverflow == HorizontalWrapMode::Wrap);
    Place(rect, int(text.alignment), text.lineSpacing > 0 ? text.lineSpacing : 1,
          text.verticalOverflow == VerticalWrapMode::Truncate);
    return placed;
}

// Tags are shown as plain text and nothing wraps, but newlines still start new lines.
const std::vector<PlacedGlyph>& TextLayout::LayPlain(std::string_view text, Vector2 topLeft, float size,
                                                     const Color& color) {
    Parse(text, color, size, false, 1);
    Break(0, false);
    // A huge rect hanging down from topLeft, with alignment 0 for upper left, so the text starts
    // at that corner and has room to run on.
    Place(Rect{topLeft.x, topLeft.y - 1e6f, 1e6f, 1e6f}, 0, 1, false);
    return placed;
}
