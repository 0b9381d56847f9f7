#pragma once
// Base of everything drawn on a canvas (pictures, texts): a colour with opacity and whether the
// pointer can hit it. A hit needs the object's rectangle; opacity does not matter, so a picture
// faded to nothing still takes presses. While enabled and active it is listed in the world's
// GraphicRegistry, which the pointer's raycasts search; a class below that overrides OnEnable or
// OnDisable calls these.

#include "platform/scene/All.h"

#include <cstdint>

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    using Base = Component;

    Color color{1, 1, 1, 1};
    bool raycastTarget = true;                  // takes pointer hits

    RectTransform* rectTransform() const;
    Canvas* canvas() const;                     // the nearest canvas above, this object included
    // The screen point lies on the rectangle and inside every rectangle mask above it.
    bool Raycast(Vector2 screen) const;
    // Inside every enabled rectangle mask above it, and outside the area of its own enabled RaycastHole.
    bool Unmasked(Vector2 screen) const;

    FIELDS(Graphic, color, raycastTarget)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class GraphicRegistry;
    int32_t registrySlot = -1;                  // in the registry, while listed
};
