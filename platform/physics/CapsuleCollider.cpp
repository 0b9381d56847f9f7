/*
 * Keeps a capsule's radius, height and axis, and reports changes through ShapeChanged. The setters
 * refuse a bad value, log it when there is an object to name, and keep the old one. VisitFields
 * has no old value to go back to once the visitor has written, so it puts bad values right
 * instead.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/scene/World.h"

void CapsuleCollider::SetRadius(float value) {
    // NaN fails this comparison as well, so it never reaches the shape.
    if (!(value >= 0)) {
        if (gameObject()) world().log.Error("capsule collider of '" + gameObject()->name + "': radius " +
                                            std::to_string(value) + " is not a size; kept");
        return;
    }
    capsuleRadius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    if (!(value >= 0)) {
        if (gameObject()) world().log.Error("capsule collider of '" + gameObject()->name + "': height " +
                                            std::to_string(value) + " is not a size; kept");
        return;
    }
    capsuleHeight = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    if (value < 0 || value > 2) {
        if (gameObject()) world().log.Error("capsule collider of '" + gameObject()->name + "': direction " +
                                            std::to_string(value) + " is not 0, 1 or 2; kept " + std::to_string(axis));
        return;
    }
    axis = value;
    ShapeChanged();
}

void CapsuleCollider::VisitFields(FieldVisitor& visitor) {
    Collider::VisitFields(visitor);
    VisitField(visitor, "radius", capsuleRadius, FieldRange::AtLeast(0));
    VisitField(visitor, "height", capsuleHeight, FieldRange::AtLeast(0));
    VisitField(visitor, "direction", axis, FieldRange::Between(0, 2));  // x, y or z
    // A negative or NaN radius or height becomes 0, whatever the visitor made of the ranges above.
    if (!(capsuleRadius >= 0)) capsuleRadius = 0;
    if (!(capsuleHeight >= 0)) capsuleHeight = 0;
    // An axis out of range falls back to y, the default.
    if (axis < 0 || axis > 2) axis = 1;
    ShapeChanged();
}

void CapsuleCollider::CopyFieldsFrom(const Component& source) {
    Collider::CopyFieldsFrom(source);
    const auto& from = static_cast<const CapsuleCollider&>(source);
    capsuleRadius = from.capsuleRadius;
    capsuleHeight = from.capsuleHeight;
    axis = from.axis;
}
