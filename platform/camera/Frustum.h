#pragma once
// The space a camera's lens shows, as six planes facing inwards: a cheap test of whether a ball
// of world space can appear on screen.

#include "platform/base/Math.h"

#include <algorithm>

struct Frustum {
    // xyz the inward normal (unit length), w the offset: a point p is inside when dot(xyz, p) + w >= 0.
    // The four sides come first: they are what a ball off screen is most often outside of.
    Vector4 planes[6];

    bool Overlaps(const Vector3& center, float radius) const {
        for (const Vector4& p : planes)
            if (p.x * center.x + p.y * center.y + p.z * center.z + p.w < -radius) return false;
        return true;
    }

    // How far the ball lies outside the plane it is farthest outside of; at most 0 when it
    // overlaps (then Overlaps is true). A view moved by less than that still leaves it out.
    float Outside(const Vector3& center, float radius) const {
        float out = -radius - (planes[0].x * center.x + planes[0].y * center.y + planes[0].z * center.z + planes[0].w);
        for (int i = 1; i < 6; ++i) {
            const Vector4& p = planes[i];
            out = std::max(out, -radius - (p.x * center.x + p.y * center.y + p.z * center.z + p.w));
        }
        return out;
    }
};
