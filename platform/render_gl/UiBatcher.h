#pragma once
// Turns the UI into triangles: every shown picture and text of the root canvases, in drawing order
// (screen canvases by sorting order, then hierarchy order; later is above), with their colours,
// opacities, fill amounts, slices and rectangle masks as they are this frame. Screen canvases come
// out in screen pixels, world-space canvases (labels, health bars) in world units; texts on those
// are edged in dark, as they stand over whatever ground lies behind them. The keyboard focus frame
// is drawn with its dialog, right after the dialog's own pictures, so a canvas or sibling drawn
// above the dialog covers the frame as well. Keeps its buffers from frame to frame.

#include "platform/render_gl/TextLayout.h"
#include "platform/render_gl/TextureAtlas.h"
#include "platform/scene/World.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class Canvas;
class Graphic;
class Image;
class SpriteAtlas;
class Text;

struct UiVertex {
    Vector3 position;
    Vector2 uv;
    uint32_t color;      // RGBA bytes
};

class UiBatcher {
public:
    UiBatcher(TextureAtlas& atlas, FontSet& fonts);

    // Draws the world's pictures into the atlas once each (again when the world's atlas has more).
    void PreparePictures(const SpriteAtlas& sprites);

    // worldPixelsPerUnit: how many screen pixels a world unit covers at the labels' distance, roughly.
    void Build(World& world, float worldPixelsPerUnit);
    const Vector4* PictureUv(const std::string& name) const;   // where a picture sits in the atlas
    const std::vector<UiVertex>& screen() const { return screenVertices; }
    const std::vector<UiVertex>& worldSpace() const { return worldVertices; }

    // Overlay drawing, in screen pixels, after Build: rectangles, outlines and plain text lines.
    void OverlayRect(Vector2 min, Vector2 max, const Color& color);
    void OverlayOutline(Vector2 min, Vector2 max, float thickness, const Color& color);
    void OverlayText(std::string_view text, Vector2 topLeft, float size, const Color& color);
    Vector2 MeasurePlain(std::string_view text, float size);
    const std::vector<UiVertex>& overlay() const { return overlayVertices; }
    void ClearOverlay() { overlayVertices.clear(); }

    static inline const Color focusRim{0.1f, 0.1f, 0.1f, 0.8f};     // the focus frame: a dark rim,
    static inline const Color focusLine{1, 0.9f, 0.2f, 1};         // and a yellow line inside it

    size_t QuadCount() const { return (screenVertices.size() + worldVertices.size() + overlayVertices.size()) / 6; }

private:
    struct Clip {
        bool on;
        Vector2 min, max;
    };
    void Walk(Transform* root, bool screenSpace, float pixelsPerUnit);
    void Outline(std::vector<UiVertex>& out, Vector2 min, Vector2 max, float thickness, const Color& color);
    void FocusFrame(std::vector<UiVertex>& out);
    void DrawImage(const Image& image, const Color& color, std::vector<UiVertex>& out, const Clip& clip);
    void DrawText(const Text& text, const Color& tint, std::vector<UiVertex>& out, const Clip& clip, float pixelsPerUnit,
                  bool outlined);
    void Quad(std::vector<UiVertex>& out, const Matrix4& m, Vector2 min, Vector2 max, Vector4 uv, uint32_t color,
              const Clip& clip);

    TextureAtlas& atlas;
    FontSet& fonts;
    TextLayout layout;
    std::unordered_map<std::string, Vector4> pictureUv;     // by picture name
    size_t picturesSeen = 0;
    std::vector<UiVertex> screenVertices, worldVertices, overlayVertices;
    std::vector<Canvas*> roots;
    struct Visit {
        Transform* t;
        Clip clip;
        bool frameHere = false;      // after the focused dialog's last child: its focus frame
    };
    Transform* focusLayer = nullptr;             // the dialog the keyboard focus is in, this frame
    Vector2 focusMin{0}, focusMax{0};            // the focused control, screen pixels
    std::vector<Visit> stack;
};

uint32_t PackColor(const Color& c);
