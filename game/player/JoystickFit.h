#pragma once
// Fits the joystick's touch area (the object it is on) and the base's home to the screen, so that
// wherever a press starts the knob stays on the screen and out of the strip kept free along the
// bottom (the banner ad's). The knob goes up to maxRadius screen pixels from the press (half the
// base's width, counted in pixels) and shows its own half size beyond that; in canvas units that
// depends on the screen, so the fit is made again whenever the canvas's scale changes.
//
// The area keeps the anchors it is built with; its left, right and bottom edges are moved in by
// that travel, the bottom by bottomRoom as well. The base rests on the area's bottom edge, homeX
// canvas units from the canvas's left edge, and the joystick tip uiTip (a sibling of the area, on
// the same canvas) stands centred tipRise units above it. The area's anchors start at the
// canvas's bottom-left corner.

#include "platform/scene/All.h"

class Screen;

class JoystickFit final : public ComponentOf<JoystickFit> {
public:
    float bottomRoom = 0;  // canvas units kept free along the canvas's bottom edge
    float homeX = 540;     // the base's home, from the canvas's left edge
    Ref<Transform> uiTip;  // the joystick tip, kept over the base; may be none
    float tipRise = 50;    // from the base's centre up to the tip's

    FIELDS(JoystickFit, bottomRoom, homeX, uiTip, tipRise)
    RANGES(JoystickFit, {"bottomRoom", FieldRange::AtLeast(0)}, {"homeX", FieldRange::AtLeast(0)})

protected:
    void Awake() override;   // before the knob measures its home on its first frame
    void Update() override;  // again once the screen's size has changed the canvas's scale

private:
    float Scale() const;     // screen pixels per canvas unit; 0 outside a canvas
    void Fit();

    const Screen* screen = nullptr;  // the world's, which outlives every object in it
    Vector2 fittedFor{0};            // the screen's size at the last fit
    float fittedScale = 0;
};
