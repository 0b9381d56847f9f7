#pragma once
// A list moved by dragging: its content slides inside the viewport and never leaves a gap
// (content smaller than the viewport rests where its pivot puts it). The normalised position
// runs from 0 (left or bottom end shown) to 1 (right or top end shown). No inertia.
// Expects the content to lie below the viewport, as in Viewport/Content.

#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

class ScrollRect final : public ComponentOf<ScrollRect>, public IBeginDragHandler, public IDragHandler,
                         public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;                 // none: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);   // each axis clamped to 0 to 1
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetAxis(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetAxis(1, value); }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    FIELDS(ScrollRect, content, viewport, horizontal, vertical)

private:
    struct Bounds {
        Vector2 min, max;
    };
    RectTransform* View() const;
    bool ViewLocal(Vector2 screen, Vector2& local) const;
    Bounds ContentBounds() const;                // in the viewport's space
    void MoveContent(Vector2 offsetInView);
    void Clamp();
    void SetAxis(int axis, float value);

    Vector2 pointerStart{0};                     // in the viewport's space
    Vector2 contentStart{0};                     // content's anchored position at the start
    bool dragging = false;
};
