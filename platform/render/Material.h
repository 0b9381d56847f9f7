#pragma once
// How a mesh is coloured: a tint with opacity over its vertex colours, and optionally a picture
// of the sprite atlas laid on it by the mesh's texture coordinates. Below full opacity a mesh is
// drawn with the transparent ones, back to front.

#include "platform/base/Math.h"

#include <string>

struct Material {
    Color color{1, 1, 1, 1};
    std::string picture;                 // atlas picture name; empty: none
};
