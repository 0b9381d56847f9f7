#pragma once
// The second ad network's place in the scene. It has no adapter, so it holds nothing and does
// nothing; start-up never selects it.

#include "platform/scene/All.h"

class PangolinManager final : public ComponentOf<PangolinManager> {};
