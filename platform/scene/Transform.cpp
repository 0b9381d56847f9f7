/*
 * Derives world placement lazily from local position, rotation and scale. A setter stores the
 * local value and marks the transform and its descendants dirty; the next read of a world value
 * refreshes the ancestors first, then rebuilds the cached matrix, rotation and scale. World-space
 * setters convert their argument into the parent's space and go through the local ones. Sibling
 * order lives in the parent's child list, or in the world's list of roots for a transform without
 * a parent.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <algorithm>

void Transform::MarkDirty() {
    // Counted before the early return, so a second move with no read in between still raises both
    // counts.
    ++version;
    ++changeCount;
    if (dirty) return;  // a dirty transform's descendants are dirty already
    dirty = true;
    if (watchList) watchList->push_back(watchTag);
    for (Transform* child : children) child->MarkDirty();
}

void Transform::Refresh() const {
    if (!dirty) return;
    // Translation * rotation * scale, written out: the rotation's columns scaled, the position last.
    Matrix4 local = glm::mat4_cast(localRot);
    local[0] *= localScl.x;
    local[1] *= localScl.y;
    local[2] *= localScl.z;
    local[3] = Vector4(localPos, 1);
    if (parentTransform) {
        // The parent turns clean before its child does; MarkDirty relies on this when it stops at
        // a dirty transform.
        parentTransform->Refresh();
        worldMatrix = parentTransform->worldMatrix * local;
        worldRot = parentTransform->worldRot * localRot;
        // Multiplied axis by axis, without regard to rotation: 2 above 3 gives 6.
        worldScale = parentTransform->worldScale * localScl;
    } else {
        worldMatrix = local;
        worldRot = localRot;
        worldScale = localScl;
    }
    dirty = false;
}

// Setting what is already there is not a change: mirrors of the placement (physics, labels facing
// the camera) skip what did not move.
void Transform::SetLocalPosition(const Vector3& p) {
    if (p == localPos) return;
    localPos = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalized before the comparison, so a longer quaternion for the same turn is no change. q
    // and -q still compare as different.
    const Quaternion unit = glm::normalize(q);
    if (unit == localRot) return;
    localRot = unit;
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (s == localScl) return;
    localScl = s;
    MarkDirty();
}

Vector3 Transform::position() const {
    Refresh();
    return Vector3(worldMatrix[3]);
}

Quaternion Transform::rotation() const {
    Refresh();
    return worldRot;
}

Vector3 Transform::lossyScale() const {
    Refresh();
    return worldScale;
}

const Matrix4& Transform::localToWorldMatrix() const {
    Refresh();
    return worldMatrix;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parentTransform ? glm::inverse(parentTransform->rotation()) * q : q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Kept until the placement changes: the pieces of a burst flying under one parent each set
    // their world position every frame, and the inverse is the dear part.
    const Matrix4& world = localToWorldMatrix();
    // Every change of the world placement counts in version, a dirty ancestor's included (a
    // dirty transform's descendants are dirty already, and this one was clean when kept).
    if (inverseVersion != version || !inverseKept) {
        inverseMatrix = glm::inverse(world);
        inverseVersion = version;
        // Both versions start at 0; without this flag a first call at version 0 would use the
        // initial identity matrix.
        inverseKept = true;
    }
    return Vector3(inverseMatrix * Vector4(p, 1));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (Math::SqrMagnitude(direction) < 1e-12f) return;
    SetRotation(Math::LookRotation(direction, worldUp));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion q = Math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self) SetLocalRotation(localRot * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion q = Math::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) SetLocalRotation(localRot * q);
    else SetRotation(q * rotation());
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    // TransformDirection rotates without scaling: an offset of 1 moves one world unit even at
    // scale 5.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    // IsChildOf is true for the transform itself, so this refuses self-parenting too. A cycle
    // would keep root() and Refresh() from ending.
    if (newParent && newParent->IsChildOf(*this)) {
        world().log.Error("'" + gameObject()->name + "' cannot be placed under its own descendant '" +
                          newParent->gameObject()->name + "'");
        return;
    }
    // Read before the move, while the old parent still determines the world placement.
    const Vector3 worldPos = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScl = lossyScale();
    world().Reparent(*this, newParent);
    if (worldPositionStays) {
        if (newParent) {
            localPos = newParent->InverseTransformPoint(worldPos);
            localRot = glm::normalize(glm::inverse(newParent->rotation()) * worldRotation);
            const Vector3 ps = newParent->lossyScale();
            // A world scale of 6 under a parent scale of 2 becomes 3. A zero parent axis gives 0
            // instead of a division by zero.
            localScl = Vector3(ps.x != 0 ? worldScl.x / ps.x : 0, ps.y != 0 ? worldScl.y / ps.y : 0,
                               ps.z != 0 ? worldScl.z / ps.z : 0);
        } else {
            localPos = worldPos;
            localRot = worldRotation;
            localScl = worldScl;
        }
    }
    // The fields above were written directly, so the change is announced here, also when the local
    // values were kept under a new parent.
    MarkDirty();
    gameObject()->RefreshActive(gameObject()->ParentActive());
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < int(children.size()) ? children[size_t(index)] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (current && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children)
            if (child->gameObject()->name == part && !child->gameObject()->IsDoomed()) {
                // The first live match is taken with no backtracking: if it lacks the next part, a
                // later sibling of the same name is not tried.
                next = child;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path gives nullptr, not this transform.
    return const_cast<Transform*>(current == this ? nullptr : current);
}

std::vector<Transform*>& Transform::Siblings() const {
    return parentTransform ? parentTransform->children : world().RootsOf(*gameObject());
}

int Transform::GetSiblingIndex() const {
    const auto& list = Siblings();
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = Siblings();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal: among four siblings, INT32_MAX becomes 3, the end of the
    // remaining three.
    const size_t at = size_t(std::clamp(index, 0, int(list.size())));
    list.insert(list.begin() + ptrdiff_t(at), this);
}
