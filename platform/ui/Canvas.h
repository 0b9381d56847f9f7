#pragma once
// The root of a UI tree. A screen-space canvas covers the screen: its rectangle is the screen
// size divided by the scale factor and its transform scales by that factor, so the world
// position of anything below it is in screen pixels (origin bottom-left). A world-space canvas
// is placed in the level like any object (labels over 3D objects); it takes no pointer events.
// A canvas below another canvas is part of it; only a root canvas lays itself out and sorts.

#include "platform/camera/Camera.h"
#include "platform/scene/All.h"

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
constexpr RenderMode FieldEnumLast(RenderMode) { return RenderMode::WorldSpace; }
constexpr ScaleMode FieldEnumLast(ScaleMode) { return ScaleMode::ScaleWithScreenSize; }
constexpr ScreenMatchMode FieldEnumLast(ScreenMatchMode) { return ScreenMatchMode::Shrink; }

class RectTransform;

class Canvas final : public ComponentOf<Canvas> {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;                                 // higher draws above and is hit first
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};              // the layout's own size, in canvas units
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;  // Expand: the reference area always fits
    float matchWidthOrHeight = 0;                         // MatchWidthOrHeight: 0 by width, 1 by height
    float constantScaleFactor = 1;                        // ConstantPixelSize
    Ref<Camera> worldCamera;                              // the camera a world-space canvas faces

    float scaleFactor() const;                            // screen pixels per canvas unit
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform* rectTransform() const;
    void Refresh();                                       // lays a root screen canvas out on the screen

    FIELDS(Canvas, renderMode, sortingOrder, uiScaleMode, referenceResolution, screenMatchMode, matchWidthOrHeight,
           constantScaleFactor, worldCamera)

protected:
    void Awake() override;                                // gives the object a rectangle if it has none
    void OnEnable() override;
    void OnDisable() override;
};
