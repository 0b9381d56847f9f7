/*
 * Makes the joystick float: the press point becomes both the base's position and the centre that
 * later drags are measured from, while the knob's DragController does the placing and tinting. A
 * press must first win Take; the later handlers then act only on events that Holds accepts. Both
 * controllers write the same downType.
 */
#include "game/player/DragBgController.h"

#include "game/player/DragController.h"

void DragBgController::Awake() {
    remoteBg = transform()->Find("RemoteBg");
    if (Transform* knob = transform()->Find("RemoteBg/Core")) drag = knob->GetComponent<DragController>();
    if (!remoteBg || !drag)
        world().log.Error("DragBgController on \"" + gameObject()->name + "\" needs RemoteBg and RemoteBg/Core");
}

void DragBgController::OnPointerDown(PointerEventData& eventData) {
    if (!drag || !remoteBg || !drag->Take(eventData)) return;
    drag->downType = ConfigEnum::Down;
    nowPos = eventData.position;
    remoteBg->SetPosition({nowPos.x, nowPos.y, 0});
    drag->Down();
}

void DragBgController::OnDrag(PointerEventData& eventData) {
    if (!drag || !drag->Holds(eventData)) return;
    drag->downType = ConfigEnum::Move;
    drag->Place(nowPos, eventData.position);
}

void DragBgController::OnEndDrag(PointerEventData& eventData) {
    if (!drag || !drag->Holds(eventData)) return;
    drag->downType = ConfigEnum::Up;
    Transform* knob = drag->transform();
    knob->SetPosition({nowPos.x, nowPos.y, 0});
    // A zero local offset centres the knob wherever the base stands, so the next Update copies a
    // zero steer.
    knob->SetLocalPosition(Vector3(0));
    drag->Up();
}

void DragBgController::OnPointerUp(PointerEventData& eventData) {
    if (!drag || !remoteBg || !drag->Holds(eventData)) return;
    drag->downType = ConfigEnum::Up;
    remoteBg->SetPosition({drag->moveBackPos.x, drag->moveBackPos.y, 0});
}
