/*
 * Holds a box collider's size and reports each change through ShapeChanged; bad sizes are refused
 * in the setter but raised to zero when fields are visited.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/scene/World.h"

void BoxCollider::SetSize(const Vector3& value) {
    // Written as a negated test so that NaN, which fails each comparison, is refused too.
    if (!(value.x >= 0 && value.y >= 0 && value.z >= 0)) {
        if (gameObject()) world().log.Error("box collider of '" + gameObject()->name + "': a size below zero; kept");
        return;
    }
    boxSize = value;
    ShapeChanged();
}

void BoxCollider::VisitFields(FieldVisitor& visitor) {
    Collider::VisitFields(visitor);
    VisitField(visitor, "size", boxSize);
    boxSize = glm::max(boxSize, Vector3(0));
    ShapeChanged();
}

void BoxCollider::CopyFieldsFrom(const Component& source) {
    Collider::CopyFieldsFrom(source);
    boxSize = static_cast<const BoxCollider&>(source).boxSize;
}
