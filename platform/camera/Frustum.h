#pragma once
// The space a camera's lens shows, as six planes facing inwards: a cheap test of whether a ball
// of world space can appear on screen.

#include "platform/base/Math.h"

struct Frustum {
    // xyz the inward normal (unit length), w the offset: a point p is inside when dot(xyz, p) + w >= 0.
    // The four sides come first: they are what a ball off screen is most often outside of.
    Vector4 planes[6];

    bool Overlaps(const Vector3& center, float radius) const {
        for (const Vector4& p : planes)
            if (p.x * center.x + p.y * center.y + p.z * center.z + p.w < -radius) return false;
        return true;
    }
};
