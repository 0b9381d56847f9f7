#pragma once
// Marks a dialog whose controls a keyboard or gamepad can step through while it is shown: the
// front end moves a visible focus over the enabled controls below the topmost shown group and
// presses the focused one.

#include "platform/scene/All.h"

class FocusGroup final : public ComponentOf<FocusGroup> {};
