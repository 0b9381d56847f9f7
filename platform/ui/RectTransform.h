#pragma once
// The rectangle of a UI object, laid out in its parent's rectangle. The object's Transform stays
// the one truth for placement (localPosition is the pivot's place in the parent); the anchored
// position is derived from it:
//   size      = parent size * (anchorMax - anchorMin) + sizeDelta
//   reference = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot)
//   localPosition.xy = reference + anchoredPosition
// Changing anchors, pivot or size keeps the anchored position of this rectangle and of every
// rectangle below it, so stretched and corner-anchored children follow a resized parent.

#include "platform/scene/All.h"
#include "platform/ui/Rect.h"

#include <array>
#include <cstdint>
#include <string>

enum class RectAxis { Horizontal, Vertical };

class RectTransform final : public ComponentOf<RectTransform> {
public:
    // A new object with a rectangle, under parent.
    static RectTransform* Create(World& world, std::string name, Transform* parent = nullptr);
    // The object's rectangle, added when it has none.
    static RectTransform* Ensure(GameObject& object);

    RectTransform() { ++changeCount; }
    ~RectTransform() override { ++changeCount; }
    // Counts changes of any rectangle's own values (anchors, pivot, size) and rectangles made or
    // deleted, so what depends on sizes (a layout, cached hit areas) can tell that none changed.
    static uint64_t ChangeCount() { return changeCount; }

    const Vector2& anchorMin() const { return anchorLow; }
    const Vector2& anchorMax() const { return anchorHigh; }
    const Vector2& pivot() const { return pivotPoint; }
    const Vector2& sizeDelta() const { return sizeExtra; }
    Vector2 anchoredPosition() const;

    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    Rect rect() const;                                   // in own local space, around the pivot
    std::array<Vector3, 4> GetLocalCorners() const;      // bottom-left, top-left, top-right, bottom-right
    std::array<Vector3, 4> GetWorldCorners() const;
    RectTransform* parentRect() const;                   // none at the top of a UI tree

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void CopyFieldsFrom(const Component& source) override;

private:
    Vector2 AnchorReference() const;
    template <class Change> void Relayout(Change change);

    Vector2 anchorLow{0.5f};
    Vector2 anchorHigh{0.5f};
    Vector2 pivotPoint{0.5f};
    Vector2 sizeExtra{100, 100};
    // The parent's rectangle as last found, kept while the parent and the count of rectangle
    // changes (rectangles made and deleted among them) stay the same.
    mutable const Transform* seenParent = nullptr;
    mutable RectTransform* seenParentRect = nullptr;
    mutable uint64_t seenAt = 0;
    static inline uint64_t changeCount = 1;
};
