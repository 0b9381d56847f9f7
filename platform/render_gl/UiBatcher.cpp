/*
 * Walks each active root canvas and its descendants once per frame and appends coloured, textured
 * triangles to a screen or a world vertex list. Build clears the lists, gets the pictures into the
 * atlas, notes the focused dialog, sorts the canvases and hands each to Walk, which sends images
 * to DrawImage and texts to DrawText. Both rely on Quad for rectangles, which is also where mask
 * clipping happens. The overlay methods append to a third list that Build clears too, so they have
 * to be called after it. Pictures, glyphs and plain shapes take their texture coordinates from the
 * one atlas.
 */
#include "platform/render_gl/UiBatcher.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Red ends in the lowest byte and alpha in the highest. Channels are clamped before scaling, so a
// value above 1 cannot spill into its neighbour; 0.5 gives 127.5, which rounds to 128.
uint32_t PackColor(const Color& c) {
    const auto byte = [](float v) { return uint32_t(std::lround(Math::Clamp01(v) * 255)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

namespace {

// Unity's default tint of a control that cannot be pressed.
const Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
// The edge of a world label's letters; its opacity is a share of the letters' own.
const Color outlineColor{0.05f, 0.05f, 0.07f, 0.85f};

Vector3 Apply(const Matrix4& m, Vector2 p) { return Vector3(m * Vector4(p.x, p.y, 0, 1)); }

// Matrices are indexed column first, so m[0][1] and m[1][0] are the rotation and skew terms.
// Mirrored axes are refused as well: Quad divides by these scales and needs low and high to stay
// in order.
bool AxisAligned(const Matrix4& m) {
    return std::abs(m[0][1]) < 1e-4f && std::abs(m[1][0]) < 1e-4f && m[0][0] > 0 && m[1][1] > 0;
}

}  // namespace

// Room for 4096 screen quads and 1024 each of world and overlay quads, at six vertices a quad, so
// that ordinary frames need not grow the lists.
UiBatcher::UiBatcher(TextureAtlas& a, FontSet& f) : atlas(a), fonts(f), layout(f) {
    screenVertices.reserve(6 * 4096);
    worldVertices.reserve(6 * 1024);
    overlayVertices.reserve(6 * 1024);
    stack.reserve(256);
}

void UiBatcher::PreparePictures(const SpriteAtlas& sprites) {
    // Only the number of pictures is compared, so this costs next to nothing on frames where none
    // was added. A picture that found no room is tried again only when the count changes.
    if (sprites.Count() == picturesSeen) return;
    picturesSeen = sprites.Count();
    for (const auto& [name, info] : sprites.All()) {
        if (pictureUv.count(name)) continue;
        // Small pictures at their size; big ones smaller, but never so small that a kept border blurs.
        const float longest = std::max({info.size.x, info.size.y, 1.0f});
        // A 400 by 200 picture gets scale 0.4 and is stored as 160 by 80. With a border of 40 the
        // scale rises to 24/40 = 0.6, so it is stored as 240 by 120 and the border keeps 24
        // texels.
        float scale = std::min(1.0f, 160.0f / longest);
        if (info.border > 0) scale = std::max(scale, std::min(1.0f, 24.0f / info.border));
        const int w = std::max(1, int(std::lround(info.size.x * scale)));
        const int h = std::max(1, int(std::lround(info.size.y * scale)));
        Raster raster(w, h, info.size);
        if (info.paint) info.paint(raster);
        else raster.RoundRect(Vector2(0), info.size, 0, Color(1));
        const std::optional<AtlasRect> rect = atlas.Allocate(w, h);
        // Without an entry in pictureUv, DrawImage falls back to the white texel, and the image
        // shows as a rectangle in its own colour.
        if (!rect) {
            std::fprintf(stderr, "picture atlas full: '%s' is drawn as a plain rectangle\n", name.c_str());
            continue;
        }
        atlas.Write(*rect, raster.pixels().data(), w * 4);
        pictureUv.emplace(name, rect->uv(atlas.size()));
    }
    // The seal comes after the last picture is written, so that a later ResetGlyphs leaves these
    // rectangles alone and the coordinates kept in pictureUv stay true.
    atlas.SealPictures();
}

// Null when the picture has no place in the atlas. The pointer stays good while more pictures are
// added, as an unordered_map does not move its elements.
const Vector4* UiBatcher::PictureUv(const std::string& name) const {
    auto it = pictureUv.find(name);
    return it == pictureUv.end() ? nullptr : &it->second;
}

void UiBatcher::Build(World& world, float worldPixelsPerUnit) {
    screenVertices.clear();
    worldVertices.clear();
    overlayVertices.clear();
    if (const SpriteAtlas* sprites = world.Find<SpriteAtlas>()) PreparePictures(*sprites);
    const Screen* screen = world.Find<Screen>();
    // Without a Screen all three lists stay empty, rather than holding the previous frame's
    // triangles.
    if (!screen) return;
    // Reset each frame; it is set again only if the focus has a group and FocusedRect could fill
    // in focusMin and focusMax.
    focusLayer = nullptr;
    if (const KeyboardFocus* focus = world.Find<KeyboardFocus>(); focus && focus->group())
        if (focus->FocusedRect(focusMin, focusMax)) focusLayer = focus->group()->transform();
    roots.clear();
    for (Canvas* canvas : screen->canvases())
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) roots.push_back(canvas);
    // By sorting order, keeping the order enabled among equals; an insertion sort, as a stable sort
    // would take a buffer from the heap every frame.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t k = i; k > 0 && roots[k - 1]->sortingOrder > roots[k]->sortingOrder; --k)
            std::swap(roots[k - 1], roots[k]);
    for (Canvas* canvas : roots) {
        const bool screenSpace = canvas->renderMode == RenderMode::ScreenSpaceOverlay;
        Walk(canvas->transform(), screenSpace, screenSpace ? 1.0f : worldPixelsPerUnit);
    }
}

// Depth first with a stack of its own instead of recursion. A parent is drawn before its children
// and so lies beneath them, and each visit carries the clip inherited from its ancestors.
void UiBatcher::Walk(Transform* root, bool screenSpace, float pixelsPerUnit) {
    std::vector<UiVertex>& out = screenSpace ? screenVertices : worldVertices;
    stack.clear();
    stack.push_back({root, {false, Vector2(0), Vector2(0)}});
    while (!stack.empty()) {
        Visit visit = stack.back();
        stack.pop_back();
        if (visit.frameHere) {
            FocusFrame(out);
            continue;
        }
        GameObject* go = visit.t->gameObject();
        // Skipping here drops the whole subtree, since the children are not pushed. A disabled
        // Graphic, by contrast, hides only itself.
        if (!go->activeInHierarchy() || go->IsDoomed()) continue;
        Clip clip = visit.clip;
        const RectTransform* rt = go->GetComponent<RectTransform>();
        if (screenSpace && rt)
            if (const auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled()) {
                const auto corners = rt->GetWorldCorners();
                const Vector2 lo(corners[0]), hi(corners[2]);
                // Nested masks intersect: 0..100 and 60..160 leave 60..100. Masks that do not meet
                // leave min above max, which Quad finds empty and draws nothing for. The clip
                // covers this object's own graphic as well as its children.
                clip = clip.on ? Clip{true, glm::max(clip.min, lo), glm::min(clip.max, hi)} : Clip{true, lo, hi};
            }
        if (const Graphic* g = go->GetComponent<Graphic>(); g && g->enabled() && rt) {
            Color tint(1);
            if (const auto* control = go->GetComponent<Selectable>();
                control && !control->interactable && control->targetGraphic.Get() == g)
                tint = disabledTint;
            // The threshold is about half a step of 8-bit opacity, so what would be invisible
            // costs no vertices.
            if (g->color.a * tint.a > 0.002f) {
                if (const auto* image = dynamic_cast<const Image*>(g)) DrawImage(*image, g->color * tint, out, clip);
                else if (const auto* text = dynamic_cast<const Text*>(g))
                    DrawText(*text, tint, out, clip, pixelsPerUnit, !screenSpace);
            }
        }
        // Pushed before the children, so it is popped after the last descendant has been drawn,
        // yet before the dialog's next sibling.
        if (screenSpace && visit.t == focusLayer) stack.push_back({visit.t, clip, true});
        const auto& children = visit.t->Children();
        // Pushed last to first, so that the first child is popped, and drawn, first.
        for (size_t i = children.size(); i-- > 0;) stack.push_back({children[i], clip});
    }
}

// Appends two triangles, six vertices, for a rectangle in the local units of m. uv holds a corner
// and an extent, not two corners. Empty or inverted rectangles add nothing, which the nine-piece
// and mask code depend on.
void UiBatcher::Quad(std::vector<UiVertex>& out, const Matrix4& m, Vector2 min, Vector2 max, Vector4 uv,
                     uint32_t color, const Clip& clip) {
    if (max.x <= min.x || max.y <= min.y) return;
    if (clip.on && AxisAligned(m)) {
        // Clip in the canvas's space (screen pixels): cut the rectangle and its picture alike.
        const Vector2 scale(m[0][0], m[1][1]), offset(m[3][0], m[3][1]);
        // The clip is brought into local units by undoing the matrix's scale and offset, so the
        // cut can be made before the corners are transformed.
        const Vector2 lo = (clip.min - offset) / scale, hi = (clip.max - offset) / scale;
        const Vector2 cutMin = glm::max(min, lo), cutMax = glm::min(max, hi);
        if (cutMax.x <= cutMin.x || cutMax.y <= cutMin.y) return;
        const Vector2 size = max - min;
        // The cut as shares of the full rectangle. Cutting 0..100 down to 25..100 gives t0.x =
        // 0.25 and t1.x = 1, so a uv extent of 0.4 starts 0.1 later and shrinks to 0.3.
        const Vector2 t0 = (cutMin - min) / size, t1 = (cutMax - min) / size;
        uv = {uv.x + uv.z * t0.x, uv.y + uv.w * t0.y, uv.z * (t1.x - t0.x), uv.w * (t1.y - t0.y)};
        min = cutMin;
        max = cutMax;
    }
    const Vector3 p00 = Apply(m, min), p10 = Apply(m, {max.x, min.y}), p11 = Apply(m, max), p01 = Apply(m, {min.x, max.y});
    const Vector2 u00(uv.x, uv.y), u11(uv.x + uv.z, uv.y + uv.w);
    out.push_back({p00, u00, color});
    out.push_back({p10, {u11.x, u00.y}, color});
    out.push_back({p11, u11, color});
    out.push_back({p00, u00, color});
    out.push_back({p11, u11, color});
    out.push_back({p01, {u00.x, u11.y}, color});
}

void UiBatcher::DrawImage(const Image& image, const Color& color, std::vector<UiVertex>& out, const Clip& clip) {
    const RectTransform* rt = image.rectTransform();
    Rect r = rt->rect();
    const Matrix4& m = image.transform()->localToWorldMatrix();
    const uint32_t packed = PackColor(color);
    Vector4 uv = atlas.whiteUv();
    const SpriteInfo* info = nullptr;
    if (!image.sprite.empty())
        if (auto it = pictureUv.find(image.sprite); it != pictureUv.end()) {
            uv = it->second;
            if (const SpriteAtlas* sprites = image.world().Find<SpriteAtlas>()) info = sprites->Find(image.sprite);
        }
    // Fits the picture inside the rectangle about its centre: a square picture in a 200 by 100
    // rectangle is drawn 100 by 100. The shrunken rectangle is also what filling and slicing work
    // on below.
    if (image.preserveAspect && info && info->size.x > 0 && info->size.y > 0) {
        const float aspect = info->size.x / info->size.y;
        const Vector2 c = r.center();
        Vector2 size = r.size();
        if (size.x / std::max(size.y, 1e-3f) > aspect) size.x = size.y * aspect;
        else size.y = size.x / aspect;
        r = Rect{c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    }
    // Filled images are finished within this block, so a border on their picture is not sliced.
    if (image.type == ImageType::Filled) {
        const float fill = image.fillAmount();
        if (fill <= 0) return;
        if (image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical) {
            const int axis = image.fillMethod == FillMethod::Horizontal ? 0 : 1;
            Vector2 lo = r.min(), hi = r.max();
            Vector4 cut = uv;
            const float length = (hi[axis] - lo[axis]) * fill;
            if (image.fillOrigin == 0) {
                hi[axis] = lo[axis] + length;
            } else {
                // Filling from the far end keeps the high edge fixed. At a fill of 0.25 the
                // picture starts 75% along, so it is uncovered in place rather than squeezed.
                lo[axis] = hi[axis] - length;
                cut[axis] += uv[axis + 2] * (1 - fill);
            }
            cut[axis + 2] = uv[axis + 2] * fill;
            Quad(out, m, lo, hi, cut, packed, clip);
            return;
        }
        // Radial: a fan from the centre, clockwise from the top, over the share filled.
        const Vector2 c = r.center(), half = r.size() * 0.5f;
        // 48 steps make a full turn, so a fill of 0.25 takes 12 steps of 7.5 degrees; even a
        // sliver gets one triangle.
        const int steps = std::max(1, int(std::ceil(fill * 48)));
        const float sweep = fill * 6.2831853f * (image.fillClockwise ? -1.0f : 1.0f);
        // Where a ray from the centre meets the rectangle's border: the nearer of the vertical and
        // horizontal sides. The small floor avoids dividing by zero when the ray runs along an
        // axis.
        auto edge = [&](float angle) {
            const Vector2 d(std::cos(angle), std::sin(angle));
            const float t = std::min(half.x / std::max(std::abs(d.x), 1e-4f), half.y / std::max(std::abs(d.y), 1e-4f));
            return c + d * t;
        };
        auto uvOf = [&](Vector2 p) {
            const Vector2 t = (p - r.min()) / glm::max(r.size(), Vector2(1e-4f));
            return Vector2(uv.x + uv.z * t.x, uv.y + uv.w * t.y);
        };
        // A quarter turn, which points straight up; with y upwards, a negative sweep then runs
        // clockwise.
        const float start = 1.5707963f;
        for (int i = 0; i < steps; ++i) {
            const Vector2 a = edge(start + sweep * float(i) / float(steps)), b = edge(start + sweep * float(i + 1) / float(steps));
            const Vector2 tri[3] = {c, a, b};
            for (const Vector2& p : tri) out.push_back({Apply(m, p), uvOf(p), packed});
        }
        return;
    }
    const float border = info ? info->border : 0;
    if (border <= 0 || !info) {
        Quad(out, m, r.min(), r.max(), uv, packed, clip);
        return;
    }
    // Nine pieces: the corners keep their size, the edges and middle stretch.
    const float b = std::min({border, r.width * 0.5f, r.height * 0.5f});
    // Taken from the full border, not the limited b, so a squeezed corner still shows its whole
    // part of the picture. Dividing by the picture's own size makes the scale it was stored at
    // irrelevant.
    const Vector2 uvBorder(uv.z * border / info->size.x, uv.w * border / info->size.y);
    const float xs[4] = {r.xMin(), r.xMin() + b, r.xMax() - b, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - b, r.yMax()};
    const float us[4] = {uv.x, uv.x + uvBorder.x, uv.x + uv.z - uvBorder.x, uv.x + uv.z};
    const float vs[4] = {uv.y, uv.y + uvBorder.y, uv.y + uv.w - uvBorder.y, uv.y + uv.w};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            Quad(out, m, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]},
                 packed, clip);
}

void UiBatcher::DrawText(const Text& text, const Color& tint, std::vector<UiVertex>& out, const Clip& clip,
                         float pixelsPerUnit, bool outlined) {
    if (text.text.empty() || !fonts.ok()) return;
    const Matrix4& m = text.transform()->localToWorldMatrix();
    // Screen pixels per local unit: the length of the matrix's y axis times the canvas's pixels
    // per unit. A label scaled by 0.01 at 100 pixels per world unit gives 1.
    const float unit = glm::length(Vector3(m[1])) * pixelsPerUnit;
    // The glyphs and outlines() are references into the shared layout, filled by this call, so
    // both must be used up before the next text is laid.
    const std::vector<PlacedGlyph>& glyphs = layout.Lay(text, text.rectTransform()->rect(), unit, outlined);
    // Every outline first, so that no letter's edge covers its neighbour.
    for (const PlacedGlyph& g : layout.outlines())
        Quad(out, m, g.min, g.max, g.uv,
             PackColor(Color(Vector3(outlineColor), outlineColor.a * g.color.a * tint.a)), clip);
    for (const PlacedGlyph& g : glyphs) Quad(out, m, g.min, g.max, g.uv, PackColor(g.color * tint), clip);
}

// The identity matrix means the corners are already in screen pixels, and no mask applies.
void UiBatcher::OverlayRect(Vector2 min, Vector2 max, const Color& color) {
    Quad(overlayVertices, Matrix4(1), min, max, atlas.whiteUv(), PackColor(color), {false, {}, {}});
}

void UiBatcher::OverlayOutline(Vector2 min, Vector2 max, float t, const Color& color) {
    Outline(overlayVertices, min, max, t, color);
}

// Four strips of thickness t lying inside the rectangle, so the outline never reaches beyond min
// and max.
void UiBatcher::Outline(std::vector<UiVertex>& out, Vector2 min, Vector2 max, float t, const Color& color) {
    const Clip none{false, {}, {}};
    const uint32_t packed = PackColor(color);
    Quad(out, Matrix4(1), min, {max.x, min.y + t}, atlas.whiteUv(), packed, none);
    Quad(out, Matrix4(1), {min.x, max.y - t}, max, atlas.whiteUv(), packed, none);
    Quad(out, Matrix4(1), min, {min.x + t, max.y}, atlas.whiteUv(), packed, none);
    Quad(out, Matrix4(1), {max.x - t, min.y}, max, atlas.whiteUv(), packed, none);
}

// The rim covers 6 to 3 pixels outside the control and the line, drawn over it, 4 to 1. That
// leaves 2 pixels of rim showing, 3 of line and a 1 pixel gap around the control.
void UiBatcher::FocusFrame(std::vector<UiVertex>& out) {
    Outline(out, focusMin - Vector2(6), focusMax + Vector2(6), 3, focusRim);
    Outline(out, focusMin - Vector2(4), focusMax + Vector2(4), 3, focusLine);
}

void UiBatcher::OverlayText(std::string_view text, Vector2 topLeft, float size, const Color& color) {
    if (!fonts.ok()) return;
    for (const PlacedGlyph& g : layout.LayPlain(text, topLeft, size, color))
        Quad(overlayVertices, Matrix4(1), g.min, g.max, g.uv, PackColor(g.color), {false, {}, {}});
}

// The extent of the glyph quads themselves, wherever they lie relative to the corner. With no
// glyphs the bounds stay inverted and the result is zero.
Vector2 UiBatcher::MeasurePlain(std::string_view text, float size) {
    Vector2 lo(1e9f), hi(-1e9f);
    for (const PlacedGlyph& g : layout.LayPlain(text, Vector2(0), size, Color(1))) {
        lo = glm::min(lo, g.min);
        hi = glm::max(hi, g.max);
    }
    return hi.x > lo.x ? hi - lo : Vector2(0);
}
