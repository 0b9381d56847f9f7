#pragma once
// Clips what lies below it to its own rectangle: for drawing and for pointer hits (the viewport
// of a scroll view).

#include "platform/scene/All.h"

class RectMask2D final : public ComponentOf<RectMask2D> {};
