/*
 * Keeps the values common to all shapes and ties a collider's life to the physics world. Enabling
 * adds it there and disabling removes it, while setters, field visits and copies only mark it as
 * changed. Without a physics world the queries give empty answers.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

// The world keeps a record of a disabled collider too, so OnDisable alone would leave it pointing
// at a destroyed object.
Collider::~Collider() {
    if (physics) physics->Forget(*this);
}

void Collider::SetTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& value) {
    offset = value;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return physics ? physics->AttachedBody(*this) : nullptr; }

Bounds Collider::bounds() const {
    if (!physics) return {};
    return physics->BoundsOf(*this);
}

void Collider::VisitFields(FieldVisitor& visitor) {
    VisitField(visitor, "isTrigger", trigger);
    VisitField(visitor, "center", offset);
    ShapeChanged();  // the visitor may have written them
}

void Collider::OnEnable() { world().Get<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
    if (physics) physics->Remove(*this);
}

void Collider::CopyFieldsFrom(const Component& source) {
    const auto& from = static_cast<const Collider&>(source);
    trigger = from.trigger;
    offset = from.offset;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (physics) physics->MarkChanged(*this);
}
