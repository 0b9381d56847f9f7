/*
 * Drives the knob for presses that land on it and offers the same steps (Take, Place, Down, Up) to
 * the touch area. Handlers write downType and move the transform; Update then turns the
 * transform's local offset into the steering values, so whoever moved the knob, the hero reads one
 * source.
 */
#include "game/player/DragController.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void DragController::Start() {
    Transform* base = transform()->parent();
    if (!base) return;
    const Vector3 home = base->position();
    moveBackPos = Vector2(home.x, home.y);
    if (const RectTransform* rect = base->GetComponent<RectTransform>()) maxRadius = rect->rect().width * 0.5f;
}

void DragController::Update() {
    const Vector3& offset = transform()->localPosition();
    horizontal = offset.x;
    vertical = offset.y;
}

// The distance is clamped and the direction kept: with maxRadius 100, centre (0, 0) and pointer
// (300, 400), the length 500 becomes 100, the direction is (0.6, 0.8) and the knob lands at (60,
// 80). A negative maxRadius counts as 0.
void DragController::Place(Vector2 centre, Vector2 pointer) {
    const Vector2 d = pointer - centre;
    const float r = Math::Clamp(Math::Magnitude(d), 0.0f, std::max(maxRadius, 0.0f));
    const Vector2 u = Math::Normalized(d);
    transform()->SetPosition({centre.x + r * u.x, centre.y + r * u.y, 0});
}

bool DragController::Take(const PointerEventData& press) {
    // The holder's own id may press again at once. Before the first press holder is 0, so another
    // id is refused while pointer 0 is down.
    if (press.pointerId != holder && world().Get<EventSystem>().isPointerDown(holder)) return false;
    holder = press.pointerId;
    return true;
}

void DragController::Down() { Tint(0.7f); }

void DragController::Up() { Tint(0); }

void DragController::Tint(float alpha) {
    const Color white(1, 1, 1, alpha);
    if (Image* knob = GetComponent<Image>()) knob->color = white;
    if (Transform* base = transform()->parent())
        if (Image* image = base->GetComponent<Image>()) image->color = white;
}

void DragController::OnPointerDown(PointerEventData& eventData) {
    if (!Take(eventData)) return;
    downType = ConfigEnum::Down;
    Down();
}

void DragController::OnDrag(PointerEventData& eventData) {
    if (!Holds(eventData)) return;
    downType = ConfigEnum::Move;
    Place(moveBackPos, eventData.position);
}

void DragController::OnEndDrag(PointerEventData& eventData) {
    if (Holds(eventData)) Stop();
}

void DragController::OnPointerUp(PointerEventData& eventData) {
    if (!Holds(eventData)) return;
    downType = ConfigEnum::Up;
    Up();
}

void DragController::Stop() {
    downType = ConfigEnum::Up;
    transform()->SetPosition({moveBackPos.x, moveBackPos.y, 0});
    transform()->SetLocalPosition(Vector3(0));
    Up();
}
