/*
 * Checks that Math::Euler gives exactly the same quaternion as multiplying three axis turns. The
 * comparison is bit for bit, so a shortcut for a single axis may not differ even in rounding.
 */
#include "platform/base/Math.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

// The turn as the three factors give it: about y, then x, then z.
Quaternion Product(const Vector3& d) {
    return glm::angleAxis(d.y * Math::Deg2Rad, Vector3(0, 1, 0)) * glm::angleAxis(d.x * Math::Deg2Rad, Vector3(1, 0, 0)) *
           glm::angleAxis(d.z * Math::Deg2Rad, Vector3(0, 0, 1));
}

// Comparing bits also tells 0.0 from -0.0, which == would treat as equal.
bool SameBits(const Quaternion& a, const Quaternion& b) {
    for (int i = 0; i < 4; ++i)
        if (std::bit_cast<uint32_t>(a[i]) != std::bit_cast<uint32_t>(b[i])) return false;
    return true;
}

}  // namespace

TEST(MathTest, EulerAboutOneAxisIsTheFullProductToTheBit) {
    for (float angle : {0.0f, 1e-20f, 37.5f, -90.0f, 180.0f, -359.9f, 720.25f, 12345.6f})
        for (const Vector3& d : {Vector3(angle, 0, 0), Vector3(0, angle, 0), Vector3(0, 0, angle)})
            EXPECT_TRUE(SameBits(Math::Euler(d), Product(d))) << d.x << " " << d.y << " " << d.z;
    const Vector3 mixed(30, -45, 10);
    EXPECT_TRUE(SameBits(Math::Euler(mixed), Product(mixed)));
}
