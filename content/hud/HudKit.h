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
inline const Anchor stretch{{0, 0}, {1, 1}, {0.5f, 0.5f}};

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
// A dialog as the scene keeps it closed: hidden, at scale 0, a frame "bg" filling it.
GameObject* Panel(World& world, const std::string& name, Transform* parent, Vector2 size, bool active = false);

}  // namespace HudKit
