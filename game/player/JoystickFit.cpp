#include "game/player/JoystickFit.h"

#include "game/player/DragController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void JoystickFit::Awake() { Fit(Scale()); }

void JoystickFit::Update() {
    if (const float scale = Scale(); scale != fittedScale) Fit(scale);
}

float JoystickFit::Scale() const {
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    return canvas ? canvas->rootCanvas()->scaleFactor() : 0;
}

void JoystickFit::Fit(float scale) {
    Transform* baseObject = transform()->Find("RemoteBg");
    Transform* knobObject = transform()->Find("RemoteBg/Core");
    RectTransform* area = GetComponent<RectTransform>();
    RectTransform* base = baseObject ? baseObject->GetComponent<RectTransform>() : nullptr;
    RectTransform* knob = knobObject ? knobObject->GetComponent<RectTransform>() : nullptr;
    if (!(scale > 0) || !area || !base || !knob) return;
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
