/*
 * Works out how many screen pixels one canvas unit takes and fits a root overlay canvas to the
 * screen with it. Enabling a canvas adds it to Screen and lays it out at once through Refresh,
 * which needs the rectangle ensured by Awake and leaves nested and world-space canvases alone.
 * Root status is worked out from the enabled ancestors at each call, so it follows changes in the
 * hierarchy.
 */
#include "platform/ui/Canvas.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
    const Screen* screen = world().Find<Screen>();
    const Vector2 size = screen ? screen->size() : Vector2(1080, 1920);
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0)) return 1;
    // A 1080x2400 screen with a 1080x1920 reference gives ratios 1 and 1.25: Expand takes 1,
    // Shrink takes 1.25.
    const Vector2 ratio = size / referenceResolution;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(ratio.x, ratio.y);
    case ScreenMatchMode::Shrink: return std::max(ratio.x, ratio.y);
    case ScreenMatchMode::MatchWidthOrHeight:
        // Blended in log space, so that 0.5 treats a doubled width like a halved height.
        return std::exp2(Math::LerpUnclamped(std::log2(ratio.x), std::log2(ratio.y), Math::Clamp01(matchWidthOrHeight)));
    }
    return 1;
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // The walk goes on to the top, so the last enabled canvas found wins; with none above, this
    // one is returned.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
    return root;
}

RectTransform* Canvas::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

void Canvas::Refresh() {
    if (renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0) && uiScaleMode == ScaleMode::ScaleWithScreenSize)
        world().log.Warning("canvas '" + gameObject()->name + "': reference resolution must be positive; scale 1 used");
    const Vector2 screen = world().Get<Screen>().size();
    const float s = scaleFactor();
    rt->SetAnchors(Vector2(0), Vector2(0));
    rt->SetPivot(Vector2(0.5f));
    // At scale 1.25 a 1080x2400 screen gives 864x1920 units, which the local scale below turns
    // back into pixels.
    rt->SetSizeDelta(screen / s);
    Transform* t = transform();
    t->SetLocalRotation(Math::Identity());
    t->SetLocalScale({s, s, 1});
    t->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
}

void Canvas::Awake() { RectTransform::Ensure(*gameObject()); }

void Canvas::OnEnable() {
    world().Get<Screen>().Add(this);
    Refresh();
}

void Canvas::OnDisable() {
    // Find can give null, in which case there is no list to leave.
    if (Screen* screen = world().Find<Screen>()) screen->Remove(this);
}
