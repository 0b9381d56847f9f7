/*
 * Guards the sphere's radius on its two ways in, the setter and the visited fields, and tells the
 * base collider through ShapeChanged when it may have changed.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/scene/World.h"

void SphereCollider::SetRadius(float value) {
    // Written as a negation so that NaN, which fails every comparison, is refused along with
    // negative values; zero passes.
    if (!(value >= 0)) {
        if (gameObject()) world().log.Error("sphere collider of '" + gameObject()->name + "': radius " +
                                            std::to_string(value) + " is not a size; kept " +
                                            std::to_string(sphereRadius));
        return;
    }
    sphereRadius = value;
    ShapeChanged();
}

void SphereCollider::VisitFields(FieldVisitor& visitor) {
    Collider::VisitFields(visitor);
    VisitField(visitor, "radius", sphereRadius, FieldRange::AtLeast(0));
    if (!(sphereRadius >= 0)) sphereRadius = 0;
    ShapeChanged();
}

void SphereCollider::CopyFieldsFrom(const Component& source) {
    Collider::CopyFieldsFrom(source);
    sphereRadius = static_cast<const SphereCollider&>(source).sphereRadius;
}
