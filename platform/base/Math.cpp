/*
 * Builds rotations from angles, axes and directions, reads angles back, and steps values towards a
 * goal without overshooting. Euler and EulerAngles share one axis order, so a change to either
 * must be matched in the other. Normalized turns a very short vector into zero, which AngleAxis
 * and LookRotation answer with the identity.
 */
#include "platform/base/Math.h"

#include <cmath>

namespace Math {

Quaternion Euler(const Vector3& degrees) {
    // Most turns are about one axis (spinners, headings): the other two factors are the identity.
    // Written with plain zeros, as the full product gives them.
    const bool x = degrees.x != 0, y = degrees.y != 0, z = degrees.z != 0;
    // With one angle set, the sum below is that angle; with none it is zero, and the y branch
    // gives the identity.
    if (int(x) + int(y) + int(z) <= 1) {
        const float half = (degrees.x + degrees.y + degrees.z) * Deg2Rad * 0.5f;
        const float c = std::cos(half), s = std::sin(half);
        return x ? Quaternion(c, s, 0, 0) : z ? Quaternion(c, 0, 0, s) : Quaternion(c, 0, s, 0);
    }
    const Quaternion qx = glm::angleAxis(degrees.x * Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(degrees.y * Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(degrees.z * Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

static float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle plus 360 rounds to 360 itself, so -0.000001 ends as 0 and the result
    // stays below 360.
    if (d >= 360.0f - 1e-4f) d = 0;
    return d;
}

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::abs(sinX) < 0.9999f) {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Here y and z turn about the same axis, so z is set to 0 and y takes both: (90, 30, 10)
        // comes back as (90, 20, 0).
        x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = Normalized(axis);
    if (n == Vector3(0)) return Identity();
    return glm::angleAxis(degrees * Deg2Rad, n);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = Normalized(forward);
    if (z == Vector3(0)) return Identity();
    Vector3 x = glm::cross(up, z);
    // An up parallel to forward leaves no cross product to normalise; Right steps in when forward
    // is itself near vertical.
    if (SqrMagnitude(x) < 1e-12f) x = glm::cross(std::abs(z.y) < 0.9f ? Up : Right, z);
    x = glm::normalize(x);
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same turn, hence the abs; the cap keeps rounding from handing acos a value
    // above 1.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Also keeps the division below away from zero.
    if (angle < 1e-4f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Normalized(const Vector3& v) {
    const float len = glm::length(v);
    return len > Epsilon ? v / len : Vector3(0);
}

Vector2 Normalized(const Vector2& v) {
    const float len = glm::length(v);
    return len > Epsilon ? v / len : Vector2(0);
}

Vector3 MoveTowards(const Vector3& from, const Vector3& to, float maxDistance) {
    const Vector3 d = to - from;
    const float len = glm::length(d);
    if (len <= maxDistance || len < 1e-9f) return to;
    return from + d / len * maxDistance;
}

bool Approximately(float a, float b) {
    // The tolerance is relative above magnitude 1 and absolute below it: 0.001 around 1000,
    // 0.000001 around 0.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

}  // namespace Math
