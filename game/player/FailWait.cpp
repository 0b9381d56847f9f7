#include "game/player/FailWait.h"

void FailWait::Start() {
    // Only z moves in the goal, and z turns first in the angle order, so the turn is about the
    // object's own z axis; incremental loops add 180 degrees each.
    const Vector3 angles = transform()->eulerAngles();
    spin = Tweens::Rotate(transform(), Vector3(angles.x, angles.y, 180), sheep)
               .SetEase(Ease::Linear)
               .SetLoops(-1, LoopType::Incremental)
               .SetStored()
               .SetRealTime();
}
