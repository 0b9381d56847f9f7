#include "game/player/JoystickFit.h"

#include "game/player/DragController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

void JoystickFit::Awake() {
    screen = &world().Get<Screen>();
    Fit();
}

void JoystickFit::Update() {
    // Every frame, so only the size is compared: the scale follows from it.
    if (screen->size() != fittedFor) Fit();
}

float JoystickFit::Scale() const {
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    return canvas ? canvas->rootCanvas()->scaleFactor() : 0;
}

void JoystickFit::Fit() {
    const float scale = Scale();
    Transform* baseObject = transform()->Find("RemoteBg");
    Transform* knobObject = transform()->Find("RemoteBg/Core");
    RectTransform* area = GetComponent<RectTransform>();
    RectTransform* base = baseObject ? baseObject->GetComponent<RectTransform>() : nullptr;
    RectTransform* knob = knobObject ? knobObject->GetComponent<RectTransform>() : nullptr;
    if (!(scale > 0) || !area || !base || !knob) return;  // tried again next frame
    fittedFor = screen->size();
    if (scale == fittedScale) return;  // what is anchored to the bottom-left corner stays put
    fittedScale = scale;

    // The knob's reach from a press, and its half size, in canvas units (the base and the knob
    // are drawn at the canvas's scale).
    const Vector2 travel = Vector2(base->rect().width * 0.5f / scale) + knob->rect().size() * 0.5f;
    const float low = bottomRoom + travel.y;
    area->SetPivot(Vector2(0.5f, 0));
    area->SetSizeDelta(Vector2(-2 * travel.x, -low));
    area->SetAnchoredPosition(Vector2(0, low));

    base->SetAnchors(Vector2(0), Vector2(0));
    base->SetPivot(Vector2(0.5f));
    base->SetAnchoredPosition(Vector2(homeX - travel.x, 0));
    if (RectTransform* tip = uiTip ? uiTip->GetComponent<RectTransform>() : nullptr) {
        tip->SetAnchors(Vector2(0), Vector2(0));
        tip->SetPivot(Vector2(0.5f));
        tip->SetAnchoredPosition(Vector2(homeX, low + tipRise));
    }

    // After a change of screen, a joystick at rest has a new home; one in use keeps its press.
    if (DragController* drag = knobObject->GetComponent<DragController>())
        if (drag->downType != ConfigEnum::Down && drag->downType != ConfigEnum::Move) {
            const Vector3 home = baseObject->position();
            drag->moveBackPos = Vector2(home.x, home.y);
        }
}
