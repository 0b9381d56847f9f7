#pragma once
// Small builders of screen-space UI: rectangles placed by anchor, pictures at their native size,
// texts (fixed ones carry a term of the scene texts), buttons and panels.

#include "platform/scene/All.h"

#include <string>

class Button;
class Image;
class RectTransform;
class Text;

namespace HudKit {

struct Anchor {
    Vector2 min, max, pivot;
};
inline const Anchor center{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
inline const Anchor top{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
inline const Anchor topLeft{{0, 1}, {0, 1}, {0, 1}};
inline const Anchor topRight{{1, 1}, {1, 1}, {1, 1}};
inline const Anchor bottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
inline const Anchor left{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
inline const Anchor right{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
inline const Anchor bottomLeft{{0, 0}, {0, 0}, {0, 0}};
inline const Anchor bottomRight{{1, 0}, {1, 0}, {1, 0}};
inline const Anchor stretch{{0, 0}, {1, 1}, {0.5f, 0.5f}};

// The HUD is made for a square of 1080 x 1080 canvas units over a strip bannerRoom tall for the
// banner ad, which together always fit the screen: a portrait phone adds height (1080 x 1920), a
// landscape window width (2098 x 1180 at 1280 x 720). Dialogs fit the square, centred above the
// strip in landscape; the HUD anchors to the edges.
inline constexpr float layoutSide = 1080;
inline constexpr float bannerRoom = 100;
inline constexpr Vector2 layoutSize{layoutSide, layoutSide + bannerRoom};
inline constexpr float margin = 20;    // from the screen's edges

RectTransform* Box(World& world, const std::string& name, Transform* parent, const Anchor& anchor,
                   Vector2 position = Vector2(0), Vector2 size = Vector2(0), bool active = true);
// A size of zero takes the picture's native size from the atlas.
Image* Picture(World& world, const std::string& name, Transform* parent, const std::string& sprite,
               const Anchor& anchor, Vector2 position = Vector2(0), Vector2 size = Vector2(0), bool active = true);
// term: a key of the scene texts (translated whenever the language changes); none for a text the
// game writes itself.
Text* Label(World& world, const std::string& name, Transform* parent, const Anchor& anchor, Vector2 position,
            Vector2 size, int fontSize, const char* term = nullptr, const std::string& text = "");
// A picture that presses, with its caption "Text" (none when caption is empty and term is none).
Button* Press(World& world, const std::string& name, Transform* parent, const std::string& sprite, const Anchor& anchor,
              Vector2 position, const char* term = nullptr, Vector2 size = Vector2(0));
// A rewarded-ad button: its face, the ad picture "Icon" before the caption, and last the marker
// "AdMark", shown while no ad can be watched.
Button* AdPress(World& world, const std::string& name, Transform* parent, const Anchor& anchor, Vector2 position,
                const char* term, Vector2 size = Vector2(0));
// A dialog as the scene keeps it closed: hidden, at scale 0, a frame "bg" filling it; centred on
// the square above the banner's strip in landscape, higher up a portrait screen.
GameObject* Panel(World& world, const std::string& name, Transform* parent, Vector2 size, bool active = false);
// A dialog's title "Title" on its ribbon "header", across the dialog's top edge.
Text* Title(World& world, GameObject* panel, const char* term);
// A picture only to look at: it takes no presses.
Image* Decor(World& world, const std::string& name, Transform* parent, const std::string& sprite,
             const Anchor& anchor, Vector2 position = Vector2(0), Vector2 size = Vector2(0), bool active = true);

}  // namespace HudKit
