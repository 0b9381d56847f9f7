#pragma once
// Marks the control that closes the dialog it is in: Escape and a gamepad's back button press it
// while that dialog is the one on top.

#include "platform/scene/All.h"

class CloseControl final : public ComponentOf<CloseControl> {};
